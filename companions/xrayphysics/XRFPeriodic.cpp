/*
 * Answers each query from xraylib, with 0 standing for its errors; the inverse K jump ratios are
 * looked up once, at construction, the rest on every call.
 */
#include "companions/xrayphysics/XRFPeriodic.h"

#include <xraylib/xraylib.h>

namespace {

// xraylib's value, or 0 when it reports an error (an element, shell or energy outside its tables).
template <class F>
double OrZero(F&& call) {
  xrl_error* error = nullptr;
  const double value = call(&error);
  if (!error) return value;
  // xraylib allocates the error object and leaves its release to the caller.
  xrl_error_free(error);
  return 0.0;
}

bool KnownElement(int z) { return z >= 1 && z <= CXRFPeriodic::kElementCount; }

} // namespace

CXRFPeriodic::CXRFPeriodic() {
  for (int z = 1; z <= kElementCount; ++z) {
    const double r = OrZero([z](xrl_error** e) { return JumpFactor(z, K_SHELL, e); });
    m_XrfElement[z - 1].m_dInvKJumpRatio = r > 0.0 ? 1.0 / r : 0.0;
  }
}

double CXRFPeriodic::MuTotal(int z, double eV) const {
  // Written as a negation so that a NaN energy is refused too.
  if (!KnownElement(z) || !(eV > 0.0)) return 0.0;
  return OrZero([&](xrl_error** e) { return CS_Total(z, eV / 1000.0, e); });
}

double CXRFPeriodic::FluorescentYield(int z, int line, double eV) const {
  if (!KnownElement(z)) return 0.0;
  const double edgeKeV = OrZero([&](xrl_error** e) { return EdgeEnergy(z, line, e); });
  // The edge itself counts as exciting: for 2.5 keV, 2500 eV passes and 2499 eV gives 0.
  if (edgeKeV <= 0.0 || eV < edgeKeV * 1000.0) return 0.0;
  return OrZero([&](xrl_error** e) { return FluorYield(z, line, e); });
}

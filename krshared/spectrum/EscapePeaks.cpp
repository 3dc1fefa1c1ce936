#include "krshared/spectrum/EscapePeaks.h"

#include <cmath>

#include "companions/xrayphysics/XRFPeriodic.h"
#include "krshared/spectrum/CountConversion.h"

namespace {

constexpr int kSilicon = 14;
constexpr int kKShell = 0;
constexpr double kSiliconKAlphaEV = 1739.98;
constexpr double kChannelEV = 20.0;
// The two channels that straddle E - 1.74 keV.
constexpr int kUpperEscapeOffset = 87;
constexpr int kLowerEscapeOffset = 88;

// Walks the parents from the top channel down, so that a parent that already gave escape counts to
// a higher one is taken with its reduced count. take(i, counts[i]) returns the two losses.
template <class F>
void WalkParents(std::span<LONG> counts, F&& take) {
  for (int i = static_cast<int>(counts.size()) - 1; i >= kFirstEscapeParent; --i) {
    const auto [upper, lower] = take(i, counts[i]);
    counts[i - kUpperEscapeOffset] = AddToCount(counts[i - kUpperEscapeOffset], -upper);
    counts[i - kLowerEscapeOffset] = AddToCount(counts[i - kLowerEscapeOffset], -lower);
  }
}

struct Losses {
  double upper;
  double lower;
};

} // namespace

double SiliconEscapeFraction(double energyEV) {
  static const double L = std::log(14.0);
  static const double C = std::exp(4.07 * L - 0.232 * L * L - 6.22);
  static const double n = std::exp(1.07 - 0.00685 * L - 0.00455 * L * L);
  const double lambda = 12398.0 / energyEV;
  const double mu = C * std::pow(lambda, n);
  const double r = (329.0 / mu) * std::log(1.0 + mu / 329.0);
  const double P = 0.5 * 0.045 * (1.0 - r);
  return P / (1.0 - P);
}

void RemoveEscapePeaksClosedForm(std::span<LONG> counts) {
  WalkParents(counts, [](int i, LONG c) {
    const double q = SiliconEscapeFraction(kChannelEV * i);
    return Losses{std::trunc(c * q * 0.4), std::trunc(c * q * 0.6)};
  });
}

void RemoveEscapePeaksPhysics(std::span<LONG> counts, const CXRFPeriodic& physics) {
  const double muKAlpha = physics.MuTotal(kSilicon, kSiliconKAlphaEV);
  const double v = physics.m_XrfElement[kSilicon - 1].m_dInvKJumpRatio;
  // Escape probability P(e) / (1 - P(e)) per eV of a 20 eV channel.
  const auto perEV = [&](double e) {
    const double x = physics.MuTotal(kSilicon, e) / muKAlpha;
    const double omega = physics.FluorescentYield(kSilicon, kKShell, e);
    const double P = 0.5 * omega * (1.0 - v) * (1.0 - std::log(1.0 + x) / x);
    return P / (1.0 - P) / kChannelEV;
  };
  WalkParents(counts, [&](int i, LONG c) {
    const double E = kChannelEV * i;
    double s1 = 0.0, s2 = 0.0;
    for (int k = 8; k >= 0; --k) s1 += c * perEV(E + k);
    for (int k = 1; k <= 12; ++k) s2 += c * perEV(E - k);
    return Losses{std::trunc(s1), std::trunc(s2)};
  });
}

/*
 * Computes the spectrum an X-ray tube emits, as photons/s per steradian, behind its window and
 * filters. TubeSpectrum first fills the continuum bin by bin, then adds the characteristic K and L
 * lines of the anode. Both parts take their self-absorption from one EbelAnode, built for the
 * anode element and the tube voltage, and both pass through BeamTransmission before they are
 * stored.
 */
#include "sim/Tube.h"

#include <cmath>
#include <numbers>

#include <xraylib/xraylib.h>

#include "sim/Shells.h"

namespace KRSim {

namespace {

constexpr double kBerylliumDensity = 1.848;  // g/cm³

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Ebel's depth distribution in the anode at tube voltage e0 (kV): the mean depth of ionisation
// ρz̄ (g/cm²) for an overvoltage u0, and the self-absorption it brings.
class EbelAnode {
public:
  EbelAnode(int z, double e0) : m_z(z) {
    double logZ = std::log(static_cast<double>(z));
    double m = 0.1382 - 0.9211 / std::sqrt(static_cast<double>(z));
    m_eta = std::pow(e0, m) * (0.1904 - 0.2236 * logZ + 0.1292 * logZ * logZ - 0.0149 * logZ * logZ * logZ);
    m_rhoZMax = AtomicWeight(z, nullptr) / z *
                (0.787e-5 * std::sqrt(0.0135 * z) * std::pow(e0, 1.5) + 0.735e-6 * e0 * e0);
  }
  // The depth is 0 at an overvoltage of 1 and grows with it, so u0 must not be below 1;
  // TubeSpectrum calls it only for energies and edges below the tube voltage.
  double MeanDepth(double u0) const {
    double logU0 = std::log(u0);
    return m_rhoZMax * logU0 * (0.49269 - 1.0987 * m_eta + 0.78557 * m_eta * m_eta) /
           (0.70256 - 1.09865 * m_eta + 1.0046 * m_eta * m_eta + logU0);
  }
  // Self-absorption of photons of energy keV made at overvoltage u0.
  double Absorption(double keV, double u0, double sinRatio) const {
    double chi = CS_Total(m_z, keV, nullptr) * 2.0 * MeanDepth(u0) * sinRatio;
    // Without absorption the quotient would be 0/0, so its limit 1 is returned. A chi of 1 gives
    // 0.632.
    return chi > 0.0 ? (1.0 - std::exp(-chi)) / chi : 1.0;
  }

private:
  int m_z;
  double m_eta = 0.0;
  double m_rhoZMax = 0.0;
};

// Ebel's line constant of the shell, photons/(s·sr·mA), with his correction of the L1 and L2
// subshells below mercury.
double LineConstant(int shell, int z) {
  // For z = 45 this is about 0.73, which lowers the L1 constant from 0.71e13 to 0.52e13.
  double correction = z >= 80 ? 1.0 : -0.4814 + 0.03781 * z - 2.413e-4 * z * z;
  switch (shell) {
    case K_SHELL: return 5.0e13;
    case L1_SHELL: return 0.71e13 * correction;
    case L2_SHELL: return 2.70e13 * correction;
    default: return 4.94e13;
  }
}

// Transmission of the tube window and the filters.
double BeamTransmission(const SIM_TUBE& tube, double keV) {
  double t = std::exp(-CS_Total(4, keV, nullptr) * kBerylliumDensity * tube.windowUm * 1e-4);
  for (const SIM_FILTER& filter : tube.filters) t *= Transmission(filter.material, filter.massThickness, keV);
  return t;
}

} // namespace

double Transmission(const COMPOSITION& composition, double massThickness, double keV) {
  return std::exp(-MassAttenuation(composition, keV) * massThickness);
}

TUBE_SPECTRUM TubeSpectrum(const SIM_TUBE& tube, double binWidth, double lowKeV) {
  TUBE_SPECTRUM spectrum;
  spectrum.binWidth = binWidth;
  const int z = tube.anode;
  const double e0 = tube.kV;
  // A flatter take-off angle lengthens the way out of the anode and raises the absorption. The
  // take-off angle must not be 0.
  const double sinRatio = std::sin(Radians(tube.electronIncidentDeg)) / std::sin(Radians(tube.takeoffDeg));
  const EbelAnode anode(z, e0);

  const double x = 1.109 - 0.00435 * z + 0.00175 * e0;
  // Energies are bin centres: from 0.5 keV in bins of 0.04 keV they run 0.52, 0.56 and so on.
  // Stopping below e0 keeps u0 - 1 positive for the power.
  for (double e = lowKeV + binWidth / 2; e < e0; e += binWidth) {
    double u0 = e0 / e;
    double n = 1.35e9 * z * std::pow(u0 - 1.0, x) * anode.Absorption(e, u0, sinRatio) * binWidth * tube.mA;
    spectrum.continuum.push_back({e, n * BeamTransmission(tube, e)});
  }

  const double j = 0.0135 * z;  // mean ionisation potential, keV
  // xraylib's line numbers are negative, so the loop counts down, from the first K line to the
  // last L3 line.
  for (int line = KL1_LINE; line >= L3Q1_LINE; --line) {
    double energy = LineEnergy(z, line, nullptr);
    double rate = RadRate(z, line, nullptr);
    int shell = ShellOfLine(line);
    double edge = EdgeEnergy(z, shell, nullptr);
    // A shell whose edge is not below the tube voltage cannot be ionised. The test also keeps the
    // divisions by edge and base away from zero.
    if (energy < lowKeV || rate <= 0.0 || edge <= 0.0 || edge >= e0) continue;
    double u0 = e0 / edge;
    double logU0 = std::log(u0);
    // Positive for every u0 above 1: at u0 = 2 it is 1.386 + 1 - 2 = 0.386.
    double base = u0 * logU0 + 1.0 - u0;
    double zb = shell == K_SHELL ? 2.0 * 0.35 : 8.0 * 0.25;
    double stopping = zb / z * base *
                      (1.0 + 16.05 * std::sqrt(j / edge) * (std::sqrt(u0) * logU0 + 2.0 * (1.0 - std::sqrt(u0))) / base);
    double backscatter = 1.0 - 0.0081517 * z + 3.613e-5 * z * z + 0.009583 * z * std::exp(-u0) + 0.001141 * e0;
    // The self-absorption takes the attenuation at the line's energy but the depth from the
    // overvoltage of the edge, since the vacancy is made there.
    double n = LineConstant(shell, z) * stopping * backscatter * FluorYield(z, shell, nullptr) * rate *
               anode.Absorption(energy, u0, sinRatio) * tube.mA;
    spectrum.lines.push_back({energy, n * BeamTransmission(tube, energy)});
  }
  return spectrum;
}

} // namespace KRSim

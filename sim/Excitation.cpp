#include "sim/Excitation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <xraylib/xraylib.h>

#include "sim/Shells.h"

namespace KRSim {

namespace {

constexpr double kFourPi = 4.0 * std::numbers::pi;

// The relative width of a Compton-scattered line, standing in for the Compton profile.
constexpr double kComptonRelativeWidth = 0.02;

// The fraction of a sample's emission that leaves it towards the detector, for attenuation
// coefficients muIn (incident) and muOut (emitted), per unit of cross section.
class SelfAbsorption {
public:
  SelfAbsorption(const SIM_SAMPLE& sample, const SIM_ANGLES& angles)
      : m_sinIn(std::sin(angles.incidentDeg * std::numbers::pi / 180.0)),
        m_sinOut(std::sin(angles.takeoffDeg * std::numbers::pi / 180.0)),
        m_thickness(sample.massThickness) {}
  double operator()(double muIn, double muOut) const {
    double chi = muIn / m_sinIn + muOut / m_sinOut;
    double depth = m_thickness > 0.0 ? -std::expm1(-chi * m_thickness) : 1.0;
    return depth / (m_sinIn * chi);
  }

private:
  double m_sinIn, m_sinOut, m_thickness;
};

struct SHELL_LINES {
  int shell;
  int reference;  // the shell's strongest line
  std::vector<FLUORESCENCE_LINE> lines;
};

// The lines of element z at or above lowKeV, by shell.
std::vector<SHELL_LINES> LinesOf(int z, double lowKeV) {
  std::vector<SHELL_LINES> shells;
  for (int line = KL1_LINE; line >= M5P5_LINE; --line) {
    double rate = RadRate(z, line, nullptr);
    double energy = LineEnergy(z, line, nullptr);
    if (rate <= 0.0 || energy < lowKeV) continue;
    int shell = ShellOfLine(line);
    if (shells.empty() || shells.back().shell != shell) shells.push_back({shell, line, {}});
    if (rate > RadRate(z, shells.back().reference, nullptr)) shells.back().reference = line;
    shells.back().lines.push_back({z, line, energy, 0.0});
  }
  return shells;
}

} // namespace

SAMPLE_EMISSION SampleEmission(const SIM_SAMPLE& sample, const std::vector<PHOTONS>& incident,
                               const SIM_ANGLES& angles, double detectorSr, double lowKeV) {
  SAMPLE_EMISSION emission;
  const SelfAbsorption absorption(sample, angles);
  std::vector<double> muIn(incident.size());
  for (size_t i = 0; i < incident.size(); ++i) muIn[i] = MassAttenuation(sample.elements, incident[i].energy);

  for (const auto& [z, weight] : sample.elements) {
    for (SHELL_LINES& shell : LinesOf(z, lowKeV)) {
      double edge = EdgeEnergy(z, shell.shell, nullptr);
      double referenceRate = RadRate(z, shell.reference, nullptr);
      std::vector<double> muOut, branch;
      for (const FLUORESCENCE_LINE& line : shell.lines) {
        muOut.push_back(MassAttenuation(sample.elements, line.energy));
        branch.push_back(RadRate(z, line.line, nullptr) / referenceRate);
      }
      for (size_t i = 0; i < incident.size(); ++i) {
        if (incident[i].energy <= edge) continue;
        // Cross section of the shell's strongest line, cascades and Coster-Kronig transitions included;
        // the other lines of the shell share its vacancies in proportion to their radiative rates.
        double sigma = CS_FluorLine_Kissel_Cascade(z, shell.reference, incident[i].energy, nullptr);
        if (sigma <= 0.0) continue;
        double source = incident[i].rate * weight * sigma * detectorSr / kFourPi;
        for (size_t l = 0; l < shell.lines.size(); ++l)
          shell.lines[l].rate += source * branch[l] * absorption(muIn[i], muOut[l]);
      }
      for (const FLUORESCENCE_LINE& line : shell.lines)
        if (line.rate > 0.0) emission.lines.push_back(line);
    }
  }

  const double theta = std::numbers::pi * (180.0 - angles.incidentDeg - angles.takeoffDeg) / 180.0;
  for (size_t i = 0; i < incident.size(); ++i) {
    const PHOTONS& in = incident[i];
    double rayleigh = 0.0, compton = 0.0;
    for (const auto& [z, weight] : sample.elements) {
      rayleigh += weight * DCS_Rayl(z, in.energy, theta, nullptr);
      compton += weight * DCS_Compt(z, in.energy, theta, nullptr);
    }
    double shifted = ComptonEnergy(in.energy, theta, nullptr);
    double sr = in.rate * detectorSr;
    emission.scatter.push_back({in.energy, sr * rayleigh * absorption(muIn[i], muIn[i]), in.width});
    double width = std::max(in.width, 1000.0 * kComptonRelativeWidth * shifted);
    emission.scatter.push_back(
        {shifted, sr * compton * absorption(muIn[i], MassAttenuation(sample.elements, shifted)), width});
  }
  return emission;
}

} // namespace KRSim

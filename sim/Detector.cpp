/*
 * Models how a silicon detector records photons of one energy. Detect scales the incoming rate by
 * Efficiency, splits off the share that EscapeFraction gives to the escape peak, and hands both
 * peaks to Spread, which adds them to the caller's channels. The channels accumulate over calls,
 * so the caller must size and zero them before the first one.
 */
#include "sim/Detector.h"

#include <algorithm>
#include <cmath>

#include <xraylib/xraylib.h>

namespace KRSim {

namespace {

constexpr double kBerylliumDensity = 1.848;
constexpr double kSiliconDensity = 2.33;
constexpr double kFwhmPerSigma = 2.3548200450309493;

// Adds rate counts/s as a Gaussian of the given FWHM at keV, integrated over each channel.
void Spread(double keV, double fwhm, double rate, double channelEV, std::vector<double>& channels) {
  const double centre = keV * 1000.0;
  const double sigma = fwhm / kFwhmPerSigma;
  const double reach = 6.0 * sigma;
  // The peak is cut at six sigma and clipped to the channels present; what falls outside them is
  // dropped. Channel i covers i to i + 1 channel widths, so at 20 eV a 6400 eV line is centred on
  // the lower edge of channel 320.
  const long first = std::max(0L, static_cast<long>(std::floor((centre - reach) / channelEV)));
  const long last = std::min(static_cast<long>(channels.size()) - 1, static_cast<long>((centre + reach) / channelEV));
  auto cdf = [&](double eV) { return 0.5 * std::erfc((centre - eV) / (sigma * std::sqrt(2.0))); };
  for (long i = first; i <= last; ++i)
    channels[static_cast<size_t>(i)] += rate * (cdf((i + 1) * channelEV) - cdf(i * channelEV));
}

} // namespace

double CrystalThicknessUm(DETECTOR_TYPE type) {
  switch (type) {
    case DT_30MM_LN:
    case DT_80MM_LN:
    case DT_ECD: return 3000.0;  // lithium-drifted crystals
    case DT_PIN_DIODE: return 300.0;
    case DT_SDD: return 450.0;
    default: return 500.0;
  }
}

double ResolutionFwhm(const SIM_DETECTOR& detector, double eV) {
  // With a zero peak of 120 eV, a 5900 eV line gets sqrt(14400 + 14024), about 169 eV.
  return std::sqrt(detector.zeroFwhm * detector.zeroFwhm +
                   kFwhmPerSigma * kFwhmPerSigma * kFanoFactor * kPairEnergy * std::max(eV, 0.0));
}

double Efficiency(const SIM_DETECTOR& detector, double keV) {
  double window = std::exp(-CS_Total(4, keV, nullptr) * kBerylliumDensity * detector.windowUm * 1e-4);
  // The factor 1e-4 turns µm into cm. expm1 keeps 1 - exp(-x) accurate when the crystal absorbs
  // little.
  double absorbed = -std::expm1(-CS_Photo(14, keV, nullptr) * kSiliconDensity * detector.crystalUm * 1e-4);
  return window * absorbed;
}

double SiliconKaKeV() { return LineEnergy(14, KA_LINE, nullptr); }

// Photons entering the crystal face on; the Si K photon made at depth x escapes backwards with the
// probability of the classic slab formula (photons absorbed deep in a thick crystal).
double EscapeFraction(double keV) {
  const double edge = EdgeEnergy(14, K_SHELL, nullptr);
  if (keV <= edge) return 0.0;
  const double jump = JumpFactor(14, K_SHELL, nullptr);
  const double omega = FluorYield(14, K_SHELL, nullptr);
  // The more strongly silicon absorbs the incoming photon, the shallower the Si K photon is made
  // and the smaller this ratio, which raises the escape: a ratio of 1 leaves the last factor at
  // 0.307.
  const double ratio = CS_Total(14, SiliconKaKeV(), nullptr) / CS_Photo(14, keV, nullptr);
  return 0.5 * omega * (1.0 - 1.0 / jump) * (1.0 - ratio * std::log1p(1.0 / ratio));
}

void Detect(const SIM_DETECTOR& detector, const PHOTONS& photons, double channelEV, std::vector<double>& channels) {
  double counted = photons.rate * Efficiency(detector, photons.energy);
  if (counted <= 0.0) return;
  double escaped = counted * EscapeFraction(photons.energy);
  // The photons' own width, in eV, adds in quadrature to the detector's resolution.
  auto width = [&](double keV) {
    double fwhm = ResolutionFwhm(detector, keV * 1000.0);
    return std::sqrt(fwhm * fwhm + photons.width * photons.width);
  };
  Spread(photons.energy, width(photons.energy), counted - escaped, channelEV, channels);
  if (escaped > 0.0) {
    double escapeKeV = photons.energy - SiliconKaKeV();
    Spread(escapeKeV, width(escapeKeV), escaped, channelEV, channels);
  }
}

} // namespace KRSim

/*
 * Computes a spectrum by passing photons through the chain of tube, sample and detector.
 * IncidentPhotons builds the beam on the sample, Emission turns it into fluorescence and scatter
 * arriving at the detector, and Simulate spreads these over the channels and converts rates to
 * counts. DetectedLines leaves the chain after the detector's efficiency, before any spreading or
 * counting. The helpers at the top translate the condition and the setup into the inputs of the
 * tube and detector models.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "krshared/system/AdvancedSettings.h"
#include "sim/Counting.h"

namespace KRSim {

namespace {

constexpr double kChannelEV = 20.0;
constexpr double kExcitationBinKeV = 0.04;
constexpr double kLowestKeV = 0.5;
// Dead time of a counted event in shaping times of the detector's amplifier.
constexpr double kDeadTimePerTimeConstant = 2.5;

// The gas between tube, sample and detector, as a layer of the path's length.
SIM_FILTER Atmosphere(const CCondition& condition, double pathCm) {
  // Each layer is a density in g/cm³ times the path. The vacuum layer has no elements and no mass,
  // so its transmission is 1. Any value other than 1 or 2 means air, whose four weight fractions
  // add up to 1.
  switch (condition.m_dwAtmosphere) {
    case 1: return {{}, 0.0};                           // vacuum
    case 2: return {{{2, 1.0}}, 1.66e-4 * pathCm};      // helium
    default: return {{{6, 0.000124}, {7, 0.755268}, {8, 0.231781}, {18, 0.012827}}, 1.205e-3 * pathCm};
  }
}

SIM_TUBE Tube(const CCondition& condition, const SIM_SETUP& setup) {
  SIM_TUBE tube;
  tube.anode = static_cast<int>(setup.geometry.m_dwAnode);
  tube.windowUm = setup.geometry.m_dTubeWindow;
  tube.electronIncidentDeg = setup.geometry.m_dElectronIncidentAngle;
  tube.takeoffDeg = setup.geometry.m_dTubeTakeoffAngle;
  tube.kV = condition.m_dwVoltage;
  tube.mA = condition.m_dCurrent;
  for (int slot = 0; slot < condition.m_filters.GetSize(); ++slot) {
    const CFilter* filter = condition.m_filters[slot];
    // Empty slots and "no filter" entries add no layer; their material is never parsed.
    if (!filter || filter->IsNoFilter()) continue;
    SIM_FILTER layer{{}, filter->m_dThickness};
    CString error;
    if (!ParseComposition(filter->m_strMaterial, layer.material, error)) AfxThrowInvalidArgException();
    tube.filters.push_back(std::move(layer));
  }
  return tube;
}

SIM_DETECTOR Detector(const SIM_SETUP& setup) {
  return {static_cast<double>(setup.system.ZeroFWHM()), setup.geometry.m_dDetectorWindow,
          CrystalThicknessUm(setup.system.m_eDetectorType)};
}

SAMPLE_EMISSION Emission(const SIM_SAMPLE& sample, const CCondition& condition, const SIM_SETUP& setup) {
  SIM_ANGLES angles{setup.geometry.m_dTubeIncidentAngle, setup.geometry.m_dDetectorTakeoffAngle};
  SAMPLE_EMISSION emission =
      SampleEmission(sample, IncidentPhotons(condition, setup), angles, setup.detectorSr, kLowestKeV);
  // This is the way from sample to detector. IncidentPhotons has already applied the same layer
  // for the way from tube to sample, so the atmosphere counts twice in total, each time with the
  // full pathCm.
  const SIM_FILTER path = Atmosphere(condition, setup.pathCm);
  for (FLUORESCENCE_LINE& line : emission.lines)
    line.rate *= Transmission(path.material, path.massThickness, line.energy);
  for (PHOTONS& photons : emission.scatter)
    photons.rate *= Transmission(path.material, path.massThickness, photons.energy);
  return emission;
}

} // namespace

std::vector<PHOTONS> IncidentPhotons(const CCondition& condition, const SIM_SETUP& setup) {
  TUBE_SPECTRUM tube = TubeSpectrum(Tube(condition, setup), kExcitationBinKeV, kLowestKeV);
  std::vector<PHOTONS> incident = std::move(tube.continuum);
  incident.insert(incident.end(), tube.lines.begin(), tube.lines.end());
  const SIM_FILTER path = Atmosphere(condition, setup.pathCm);
  // The tube model gives photons per steradian; the solid angle makes them photons/s on the
  // sample.
  for (PHOTONS& photons : incident)
    photons.rate *= setup.tubeSr * Transmission(path.material, path.massThickness, photons.energy);
  return incident;
}

std::vector<FLUORESCENCE_LINE> DetectedLines(const SIM_SAMPLE& sample, const CCondition& condition,
                                             const SIM_SETUP& setup) {
  std::vector<FLUORESCENCE_LINE> lines = Emission(sample, condition, setup).lines;
  const SIM_DETECTOR detector = Detector(setup);
  // Escape losses are not taken off here: a photon counts for its line even if Detect would put it
  // in the escape peak.
  for (FLUORESCENCE_LINE& line : lines) line.rate *= Efficiency(detector, line.energy);
  return lines;
}

Kestrava::CSpectrum Simulate(const SIM_SAMPLE& sample, const CCondition& condition, const SIM_SETUP& setup) {
  Kestrava::CSpectrum spectrum;
  // The condition has to be set first, because the number of channels read below depends on it.
  spectrum.SetCondition(condition);
  spectrum.ResetChannelData();
  const SAMPLE_EMISSION emission = Emission(sample, condition, setup);
  const SIM_DETECTOR detector = Detector(setup);
  std::vector<double> rates(static_cast<size_t>(spectrum.GetNumChannels()), 0.0);
  // Fluorescence lines are passed with energy and rate alone, while the scatter below brings its
  // own width along.
  for (const FLUORESCENCE_LINE& line : emission.lines) Detect(detector, {line.energy, line.rate}, kChannelEV, rates);
  for (const PHOTONS& photons : emission.scatter) Detect(detector, photons, kChannelEV, rates);

  const double liveTime = condition.m_dLiveTime;
  double inputRate = 0.0;
  // The dead time rests on this sum of expected rates, not on the drawn counts, so it does not
  // vary with the seed. Photons that fell outside the channels are not in it.
  for (double r : rates) inputRate += r;
  // One generator serves the channels in order, and a draw may use up several of its numbers, so a
  // changed mean in one channel can change the counts of the channels after it.
  CPoissonCounter counter(setup.seed);
  LONG* counts = spectrum.GetChannelDataPtr();
  DWORD integral = 0;
  for (size_t i = 0; i < rates.size(); ++i) {
    double mean = rates[i] * liveTime;
    double n = setup.counting ? static_cast<double>(counter.Draw(mean)) : std::round(mean);
    // Counts and integral are held at the largest value of their type instead of wrapping round.
    counts[i] = static_cast<LONG>(std::min(n, static_cast<double>(std::numeric_limits<LONG>::max())));
    integral = static_cast<DWORD>(std::min<double>(integral + static_cast<double>(counts[i]),
                                                   std::numeric_limits<DWORD>::max()));
  }
  const CAdvancedSettings advanced(false, setup.system.m_eDetectorType);
  // The time constants are in µs. A constant of 10 gives 25 µs, which at 10000 events/s is a dead
  // time of 20 percent. Count rates above 2 use the entry for 2.
  const double deadTime =
      kDeadTimePerTimeConstant * 1e-6 * advanced.m_nTimeConstant[std::min<DWORD>(condition.m_dwRate, 2)];
  spectrum.SetFinalParams(liveTime, integral, PercentDeadTime(inputRate, deadTime));
  return spectrum;
}

CCondition SimpleCondition(double kV, double uA, double liveTime) {
  CCondition condition;
  condition.m_strName = "Simulated";
  condition.m_dwVoltage = static_cast<DWORD>(std::lround(kV));
  condition.m_dCurrent = uA / 1000.0;
  condition.m_dLiveTime = liveTime;
  // Starts at the smallest range and steps up until its top energy reaches kV or the last range is
  // met. The comparison uses kV as given, not the rounded voltage.
  condition.m_dwRange = 0;
  while (condition.m_dwRange < CCondition::kMaxRange && condition.GetMaxEnergyKeV() < kV) ++condition.m_dwRange;
  return condition;
}

Kestrava::CSpectrum SimulateSpectrum(const char* composition, double kV, double uA, double liveTime,
                                     std::uint64_t seed) {
  SIM_SAMPLE sample;
  CString error;
  // A null composition is read as empty text and throws here, so it never gets as far as the
  // title.
  if (!ParseComposition(composition, sample.elements, error)) throw std::invalid_argument(error.GetString());
  SIM_SETUP setup;
  setup.seed = seed;
  Kestrava::CSpectrum spectrum = Simulate(sample, SimpleCondition(kV, uA, liveTime), setup);
  spectrum.m_strTitle = composition;
  return spectrum;
}

} // namespace KRSim

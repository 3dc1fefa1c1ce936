// Prints, as JSON, what the simulator computes for a thick sample under a tube voltage and current
// with the default setup: the geometry and detector, the photons reaching the sample and the net
// primary fluorescence per line absorbed by the detector. The fisx comparison reads it.
// Usage: sim-lines COMPOSITION KV MA
#include <cstdio>
#include <cstdlib>

#include "sim/Simulator.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sim-lines COMPOSITION KV MA\n");
    return 2;
  }
  KRSim::SIM_SAMPLE sample;
  CString error;
  if (!KRSim::ParseComposition(argv[1], sample.elements, error)) {
    std::fprintf(stderr, "sim-lines: %s\n", error.GetString());
    return 1;
  }
  CCondition condition;
  condition.m_dwVoltage = static_cast<DWORD>(std::atoi(argv[2]));
  condition.m_dCurrent = std::atof(argv[3]);
  const KRSim::SIM_SETUP setup;
  const CSystemGeometry& g = setup.geometry;
  std::printf("{\"incident_deg\": %.17g, \"takeoff_deg\": %.17g, \"detector_window_um\": %.17g, "
              "\"crystal_um\": %.17g, \"path_cm\": %.17g,\n \"composition\": [",
              g.m_dTubeIncidentAngle, g.m_dDetectorTakeoffAngle, g.m_dDetectorWindow,
              KRSim::CrystalThicknessUm(setup.system.m_eDetectorType), setup.pathCm);
  const char* sep = "";
  for (const auto& [z, w] : sample.elements) {
    std::printf("%s[%d, %.17g]", sep, z, w);
    sep = ", ";
  }
  std::printf("],\n \"beam\": [");
  sep = "";
  for (const KRSim::PHOTONS& p : KRSim::IncidentPhotons(condition, setup)) {
    std::printf("%s[%.17g, %.17g]", sep, p.energy, p.rate);
    sep = ", ";
  }
  std::printf("],\n \"lines\": [");
  sep = "";
  for (const KRSim::FLUORESCENCE_LINE& l : KRSim::DetectedLines(sample, condition, setup)) {
    std::printf("%s[%d, %d, %.17g, %.17g]", sep, l.z, l.line, l.energy, l.rate);
    sep = ", ";
  }
  std::printf("]}\n");
  return 0;
}

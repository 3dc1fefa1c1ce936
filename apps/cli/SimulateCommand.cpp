// krspec simulate --sample COMPOSITION -o OUT: a synthetic spectrum of a sample of known
// composition, from the library's spectrum simulator.
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"
#include "sim/Simulator.h"

namespace krspec {

namespace {

struct SIMULATE_OPTIONS {
  std::string sample;
  double kV = 30.0;
  double uA = 100.0;
  double liveTime = 60.0;
  // The fixed default means that runs without --seed all use the same seed; another value has to
  // be asked for.
  std::uint64_t seed = 1;
  double thickness = 0.0;
  std::string output;
  bool force = false;
};

int Run(const SIMULATE_OPTIONS& o) {
  KRSim::SIM_SAMPLE sample;
  sample.massThickness = o.thickness;
  CString error;
  // Parsing fills sample.elements or explains the problem in error. A bad composition is treated
  // as a mistake on the command line, so it ends with kUsageError before anything is simulated.
  if (!KRSim::ParseComposition(o.sample.c_str(), sample.elements, error)) {
    Complain(std::string("--sample: ") + error.GetString());
    return kUsageError;
  }
  KRSim::SIM_SETUP setup;
  // Only the seed is changed; the rest of the setup keeps the defaults of SIM_SETUP.
  setup.seed = o.seed;
  Kestrava::CSpectrum spectrum = KRSim::Simulate(sample, KRSim::SimpleCondition(o.kV, o.uA, o.liveTime), setup);
  // The composition becomes the title exactly as typed, so the spectrum carries a note of what was
  // simulated.
  spectrum.m_strTitle = o.sample.c_str();
  // The output's extension and an existing file are checked only in here, after the simulation has
  // run.
  return WriteSpectrum(spectrum, o.output, o.force);
}

} // namespace

void AddSimulateCommand(CLI::App& app, int& status) {
  auto o = std::make_shared<SIMULATE_OPTIONS>();
  CLI::App* simulate = app.add_subcommand("simulate", "Simulate the spectrum of a sample of known composition");
  simulate->add_option("-s,--sample", o->sample,
                       "a formula (\"Fe2O3\") or weight fractions of formulas (\"Fe:0.7,Ni:0.3\", \"SiO2:72%,CaO:28%\")")
      ->required();
  // The range check is part of parsing, so a voltage outside 4 to 50 kV is rejected before Run is
  // called; both limits are allowed. The current, live time and thickness are guarded in the same
  // way, while the seed has no check of its own.
  simulate->add_option("--kv", o->kV, "tube voltage, kV")->check(CLI::Range(4.0, 50.0))->capture_default_str();
  simulate->add_option("--ua", o->uA, "tube current, µA")->check(CLI::Range(1.0, 5000.0))->capture_default_str();
  simulate->add_option("-t,--live-time", o->liveTime, "live time, s")->check(CLI::Range(0.001, 1e6))->capture_default_str();
  simulate->add_option("--seed", o->seed, "seed of the counting statistics")->capture_default_str();
  simulate->add_option("--thickness", o->thickness, "mass thickness, g/cm²; 0 for a thick sample")
      ->check(CLI::Range(0.0, 1e3))->capture_default_str();
  simulate->add_option("-o,--output", o->output, "spectrum file to write (.spc or .emsa)")->required();
  simulate->add_flag("-f,--force", o->force, "replace the output file when it exists");
  simulate->callback([o, &status] { status = Run(*o); });
}

} // namespace krspec

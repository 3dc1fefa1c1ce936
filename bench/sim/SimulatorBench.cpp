// The spectrum simulator: a soil-like sample of many elements, and a binary alloy, into 2048 channels.
#include <benchmark/benchmark.h>

#include "sim/Simulator.h"

namespace {

void BM_SimulateAlloy(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KRSim::SimulateSpectrum("Fe:0.7,Ni:0.3", 30, 100, 60, 1));
}
BENCHMARK(BM_SimulateAlloy)->Unit(benchmark::kMillisecond);

void BM_SimulateSoil(benchmark::State& state) {
  const char* soil = "SiO2:0.62,Al2O3:0.12,Fe2O3:0.04,CaO:0.04,K2O:0.03,Na2O:0.015,MgO:0.017,TiO2:0.005,"
                     "Pb:0.0012,Zn:0.00035,Mn:0.00064,Sr:0.00025,Ba:0.0007,Cu:0.00011,H2O:0.1";
  for (auto _ : state) benchmark::DoNotOptimize(KRSim::SimulateSpectrum(soil, 50, 100, 60, 1));
}
BENCHMARK(BM_SimulateSoil)->Unit(benchmark::kMillisecond);

} // namespace

// Fitting and resampling a spline as the EMSA/MAS reader does with a large foreign file: knots in
// descending energy order, then one value per 20 eV channel.
#include <benchmark/benchmark.h>

#include <cmath>

#include "krshared/spectrum/SplineFit.h"

static void BM_SplineFitDescendingKnots(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CSplineFit spline;
    for (int i = n; i-- > 0;) spline.SetValue(i * 0.5, 1000.0 + 100.0 * std::sin(i * 0.01));
    spline.DoFit();
    double sum = 0;
    for (int channel = 0; channel < 2048; ++channel) sum += spline.GetValue(20.0 * channel);
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SplineFitDescendingKnots)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Complexity();

// Building a report with the RTF builder: n appends of a table row, each with attribute changes,
// for n = 20,000 and 40,000 (the time should grow with n, not with n squared).
#include <cstdio>

#include <benchmark/benchmark.h>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"

namespace {

void BM_RTFAppends(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  size_t size = 0;
  for (auto _ : state) {
    CRTFBuilder rtf;
    rtf.AddFont("Courier New");
    rtf << Font("Courier New") << AddTabStop(1440) << AddTabStop(2880);
    char row[64];
    for (int i = 0; i < n; ++i) {
      std::snprintf(row, sizeof row, "Channel %d\t%d\t%.3f\n", i, i * 7 % 1000, i * 0.02);
      rtf << Bold(i % 10 == 0) << row;
    }
    size = CString(rtf).str().size();
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["bytes"] = static_cast<double>(size);
  state.SetComplexityN(n);
}
BENCHMARK(BM_RTFAppends)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

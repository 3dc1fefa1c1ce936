// Archive throughput on a spectrum-sized body: 2048 counts and a title, through a memory file.
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Archive.h"
#include "platform/MemFile.h"

namespace {

constexpr int kChannels = 2048;

std::vector<BYTE> StoreSpectrumBody() {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << CString("NBS 2711");
  ar.WriteCount(kChannels);
  for (int i = 0; i < kChannels; ++i) ar << static_cast<LONG>(i * 7);
  // Closed before Detach, so that counts the archive still buffers are in the file when its bytes
  // are taken.
  ar.Close();
  return file.Detach();
}

void BM_StoreCounts(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(StoreSpectrumBody());
}
BENCHMARK(BM_StoreCounts);

void BM_LoadCounts(benchmark::State& state) {
  const std::vector<BYTE> bytes = StoreSpectrumBody();
  for (auto _ : state) {
    // Each pass needs a new file and archive to start again at the title, so their construction is
    // timed too.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CString title;
    ar >> title;
    const DWORD_PTR n = ar.ReadCount();
    // The stored counts are 0, 7, 14 up to 14,329, which add up to 14,672,896 and fit a LONG.
    LONG sum = 0;
    for (DWORD_PTR i = 0; i < n; ++i) {
      LONG v;
      ar >> v;
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LoadCounts);

} // namespace

// The native spectrum file of 2048 channels in memory: reading it into a spectrum and writing it,
// beside a plain copy of its bytes into a new buffer, the floor any reader stands on.
#include <vector>

#include <benchmark/benchmark.h>

#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

namespace {

using Kestrava::CSpectrum;

// A spectrum as the instrument writes it: 2048 channels (range 2), a title, a filter and three
// tube-current coefficients.
CSpectrum MakeSpectrum() {
  CSpectrum s;
  s.m_strTitle = "NBS 2711 Montana soil";
  s.m_Condition.m_strName = "Mid Za";
  s.m_Condition.m_dwRange = 2;
  s.m_Condition.SetFilter(REGULAR_FILTER, "Pd Thin");
  s.ResetChannelData();
  for (int i = 0; i < s.GetNumChannels(); ++i) s.m_ChannelData[i] = (i * 7919) % 65521;
  s.m_Coeffs.Add(0.1);
  s.m_Coeffs.Add(0.99);
  s.m_Coeffs.Add(1e-4);
  return s;
}

std::vector<BYTE> Store(const CSpectrum& s) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteClass(RUNTIME_CLASS(CSpectrum));
  const_cast<CSpectrum&>(s).Serialize(ar);
  ar.Close();
  return file.Detach();
}

const std::vector<BYTE>& StoredBytes() {
  static const std::vector<BYTE> bytes = Store(MakeSpectrum());
  return bytes;
}

void BM_CopyFileBytes(benchmark::State& state) {
  const std::vector<BYTE>& bytes = StoredBytes();
  for (auto _ : state) {
    std::vector<BYTE> copy(bytes);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CopyFileBytes);

void BM_ReadNativeSpectrum(benchmark::State& state) {
  const std::vector<BYTE>& bytes = StoredBytes();
  CSpectrum s;
  for (auto _ : state) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    s.ReadNative(file);
    benchmark::DoNotOptimize(s.GetChannelDataPtr());
  }
  if (s.GetNumChannels() != 2048) state.SkipWithError("not read back");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadNativeSpectrum);

void BM_WriteNativeSpectrum(benchmark::State& state) {
  const CSpectrum s = MakeSpectrum();
  for (auto _ : state) benchmark::DoNotOptimize(Store(s).data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * StoredBytes().size()));
}
BENCHMARK(BM_WriteNativeSpectrum);

} // namespace

// The EMSA/MAS file and the processing of 2048 channels: reading a 2048-point XY file beside a
// bare std::from_chars pass over the same numbers, writing 2048 channels, the top-hat filter at a
// narrow and a wide width, both escape-peak models, and the configuration load that the reader's
// cache saves. bench/channels/emsa_vs_hyperspy.py sets the read beside HyperSpy's reader of the
// same file.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "krshared/conditions/FilterConfig.h"
#include "krshared/settings/MachineSettingsCache.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MemFile.h"

using Kestrava::CSpectrum;

namespace {

// Settings files and the spectrum file in a folder of the run, removed at its end;
// KRS_EMSA_BENCH_FILE names another place for the spectrum file (the comparison script's).
struct BenchFiles {
  BenchFiles() {
    std::string name = (std::filesystem::temp_directory_path() / "krs-emsa-bench-XXXXXX").string();
    folder = mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::temp_directory_path();
    setenv("SystemDrive", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const char* named = std::getenv("KRS_EMSA_BENCH_FILE");
    spectrum = named ? std::filesystem::path(named) : folder / "xy2048.emsa";
    CSpectrum s = Sample();
    CFile file(spectrum.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    s.SerializeEMSA(ar);
    ar.Close();
    file.Close();
  }
  ~BenchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // 2048 channels of a smooth background with a few peaks.
  static CSpectrum Sample() {
    CSpectrum s;
    for (int i = 0; i < s.GetNumChannels(); ++i)
      s.m_ChannelData[i] = static_cast<LONG>(200.0 * std::exp(-i / 900.0) + 50000.0 * std::exp(-0.5 * std::pow((i - 320) / 6.0, 2)) +
                                             20000.0 * std::exp(-0.5 * std::pow((i - 1100) / 9.0, 2)));
    return s;
  }
  std::filesystem::path folder, spectrum;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

} // namespace

static void BM_EmsaRead2048PointXY(benchmark::State& state) {
  const std::string path = Files().spectrum.string();
  CSpectrum s;
  for (auto _ : state) {
    s.Read(path.c_str());
    benchmark::DoNotOptimize(s.GetChannelDataPtr());
  }
}
BENCHMARK(BM_EmsaRead2048PointXY)->Unit(benchmark::kMicrosecond);

// The least any reader of the file does: its bytes read into memory and every number of its data
// lines through std::from_chars, the characters between numbers stepped over without a call.
static void BM_FromCharsPassOverTheSameFile(benchmark::State& state) {
  const std::filesystem::path path = Files().spectrum;
  const auto startsNumber = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
  std::string text;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    text.resize(static_cast<std::size_t>(std::filesystem::file_size(path)));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const char* p = text.data() + text.find("#SPECTRUM");
    const char* end = text.data() + text.find("#ENDOFDATA");
    double sum = 0.0;
    while (p < end) {
      if (!startsNumber(*p)) {
        ++p;
        continue;
      }
      double v = 0.0;
      const auto [next, ec] = std::from_chars(p, end, v);
      sum += v;
      p = next > p ? next : p + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FromCharsPassOverTheSameFile)->Unit(benchmark::kMicrosecond);

// What the reader's configuration cache saves on each read: loading the filter configuration
// from the machine settings file, against the cache's check that the file is unchanged.
static void BM_FilterConfigurationLoad(benchmark::State& state) {
  Files();
  for (auto _ : state) {
    const CFilterConfig filters;
    benchmark::DoNotOptimize(&filters);
  }
}
BENCHMARK(BM_FilterConfigurationLoad)->Unit(benchmark::kMicrosecond);

static void BM_MachineSettingsCacheCheck(benchmark::State& state) {
  Files();
  for (auto _ : state) benchmark::DoNotOptimize(MachineFileStamp());
}
BENCHMARK(BM_MachineSettingsCacheCheck)->Unit(benchmark::kMicrosecond);

static void BM_EmsaWrite2048Channels(benchmark::State& state) {
  Files();
  CSpectrum s = BenchFiles::Sample();
  for (auto _ : state) {
    CMemFile file(1 << 16);
    CArchive ar(&file, CArchive::store);
    s.SerializeEMSA(ar);
    ar.Close();
    benchmark::DoNotOptimize(file.GetLength());
  }
}
BENCHMARK(BM_EmsaWrite2048Channels)->Unit(benchmark::kMicrosecond);

static void BM_TopHat2048(benchmark::State& state) {
  const CSpectrum sample = BenchFiles::Sample();
  CSpectrum s = sample;
  for (auto _ : state) {
    s.m_ChannelData.Copy(sample.m_ChannelData);
    s.TopHatFilter(static_cast<double>(state.range(0)));
    benchmark::DoNotOptimize(s.GetChannelDataPtr());
  }
}
BENCHMARK(BM_TopHat2048)->Arg(40)->Arg(4000)->Unit(benchmark::kMicrosecond);

static void BM_EscapePeaks2048(benchmark::State& state) {
  const CSpectrum sample = BenchFiles::Sample();
  CSpectrum s = sample;
  for (auto _ : state) {
    s.m_ChannelData.Copy(sample.m_ChannelData);
    s.m_bEscPeaksFiltered = false;
    s.FilterEscPeaks(state.range(0) != 0);
    benchmark::DoNotOptimize(s.GetChannelDataPtr());
  }
}
BENCHMARK(BM_EscapePeaks2048)->ArgName("closedForm")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

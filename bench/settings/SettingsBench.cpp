// Reading one key of a 52 KB Configuration.ini of 900 keys, and writing one, through the settings
// store; beside them one stat of the file (what a read costs at least, since each read checks that
// its parsed copy is still the file), the profile lookup alone and a plain parse of the same file
// by inih.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <ini.h>
#include <sys/stat.h>

#include "krshared/settings/RegReplacement.h"
#include "platform/Profile.h"

namespace {

constexpr int kSections = 30;
constexpr int kKeysPerSection = 30;

// A temporary SystemDrive and config home holding the file; removed at exit.
class BenchFolder {
public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    m_root = pattern;
    setenv("SystemDrive", m_root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    const CRegReplacement reg;  // makes the folders
    m_path = reg.m_machineFile.m_strPath.GetString();
    std::ofstream out(m_path, std::ios::binary);
    for (int s = 0; s < kSections; ++s) {
      out << "[Spectrometer model " << s << "\\Calibration]\r\n";
      for (int k = 0; k < kKeysPerSection; ++k)
        out << "Calibration parameter " << k << "=7B 14 AE 47 E1 7A 94 3F (0.02)\r\n";
    }
  }
  ~BenchFolder() { std::filesystem::remove_all(m_root); }
  const std::string& path() const { return m_path; }

private:
  std::filesystem::path m_root;
  std::string m_path;
};

const BenchFolder& Folder() {
  static const BenchFolder folder;
  return folder;
}

const char kLastSection[] = "Spectrometer model 29\\Calibration";
const char kLastKey[] = "Calibration parameter 29";

void ReportFileSize(benchmark::State& state) {
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(Folder().path()));
}

void BM_GetMachineValue(benchmark::State& state) {
  Folder();
  const CRegReplacement reg;
  double value = 0;
  for (auto _ : state) {
    if (!reg.GetMachineValue(kLastSection, kLastKey, value)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(value);
  }
  ReportFileSize(state);
}
BENCHMARK(BM_GetMachineValue);

void BM_StatOfTheFile(benchmark::State& state) {
  struct stat st {};
  for (auto _ : state) {
    if (stat(Folder().path().c_str(), &st) != 0) state.SkipWithError("stat failed");
    benchmark::DoNotOptimize(st.st_ino);
  }
  ReportFileSize(state);
}
BENCHMARK(BM_StatOfTheFile);

void BM_GetPrivateProfileString(benchmark::State& state) {
  char buffer[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetPrivateProfileString(kLastSection, kLastKey, "", buffer, sizeof buffer, Folder().path().c_str()));
  }
  ReportFileSize(state);
}
BENCHMARK(BM_GetPrivateProfileString);

struct InihLookup {
  std::string value;
};

int InihHandler(void* user, const char* section, const char* name, const char* value) {
  if (strcasecmp(section, kLastSection) == 0 && strcasecmp(name, kLastKey) == 0) static_cast<InihLookup*>(user)->value = value;
  return 1;
}

void BM_InihParse(benchmark::State& state) {
  for (auto _ : state) {
    InihLookup lookup;
    if (ini_parse(Folder().path().c_str(), InihHandler, &lookup) != 0 || lookup.value.empty()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(lookup.value.data());
  }
  ReportFileSize(state);
}
BENCHMARK(BM_InihParse);

void BM_SetMachineValue(benchmark::State& state) {
  Folder();
  const CRegReplacement reg;
  double value = 0;
  for (auto _ : state) {
    value += 1;  // a new value each time, so that every write rewrites the file
    if (!reg.SetMachineValue(kLastSection, kLastKey, value)) state.SkipWithError("write failed");
  }
  ReportFileSize(state);
}
BENCHMARK(BM_SetMachineValue);

} // namespace

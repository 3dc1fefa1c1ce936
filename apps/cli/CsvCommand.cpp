// krspec csv [FILE] [-o OUT]: the channels as energy (keV, the channel's low edge) and counts.
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"

namespace krspec {

namespace {

struct CSV_OPTIONS {
  std::string file;
  std::string output;
  bool force = false;
};

// Channel i starts at i * 0.02 keV, so channel 87 prints as 1.74, and two decimals are enough for
// the 0.02 step. The stream stays open for the caller to deal with, which lets the same function
// serve the standard output.
void Write(std::FILE* out, const Kestrava::CSpectrum& s) {
  std::fprintf(out, "energy_keV,counts\n");
  for (int i = 0; i < s.GetNumChannels(); ++i) std::fprintf(out, "%.2f,%d\n", i * 0.02, s.GetChannelDataPtr()[i]);
}

int Run(const CSV_OPTIONS& o) {
  Kestrava::CSpectrum spectrum;
  std::string shown;
  if (!ReadSpectrum(o.file, spectrum, shown)) return kFailure;
  if (o.output.empty()) {
    Write(stdout, spectrum);
    return kSuccess;
  }
  // The writer gets a temporary path, so its message uses o.output, the name the user knows.
  return WriteFile(o.output, o.force, [&](const std::string& temporary) {
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    bool written = out != nullptr;
    if (out) {
      Write(out, spectrum);
      // Buffered text may reach the disk only at fclose, so a full disk can show up here; the
      // result decides whether WriteFile puts the new file in place.
      written = std::fclose(out) == 0;
    }
    if (!written) Complain(ShownPath(o.output) + ": cannot be written");
    return written;
  });
}

} // namespace

void AddCsvCommand(CLI::App& app, int& status) {
  auto o = std::make_shared<CSV_OPTIONS>();
  CLI::App* csv = app.add_subcommand("csv", "Print the channels as energy (keV) and counts, comma-separated");
  csv->add_option("FILE", o->file, "spectrum file (the embedded sample without it)");
  csv->add_option("-o,--output", o->output, "write to this file instead of the standard output");
  csv->add_flag("-f,--force", o->force, "replace an existing output file");
  csv->callback([o, &status] { status = Run(*o); });
}

} // namespace krspec

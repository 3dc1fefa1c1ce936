/*
 * Builds a subcommand that reads a spectrum, lets the supplied function change it in memory and
 * writes the result. Only the options are set up at once; the three steps run in the callback
 * after parsing, and a failed read ends it before anything is processed or written.
 */
#include "ProcessCommand.h"

#include <memory>
#include <string>

#include "FileIO.h"

namespace krspec {

namespace {

struct PROCESS_OPTIONS {
  std::string file;
  std::string output;
  bool force = false;
};

} // namespace

CLI::App* AddProcessCommand(CLI::App& app, const char* name, const char* description, int& status,
                            std::function<void(Kestrava::CSpectrum&)> process) {
  auto o = std::make_shared<PROCESS_OPTIONS>();
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("FILE", o->file, "spectrum file (the embedded sample without it)");
  command->add_option("-o,--output", o->output, "spectrum file to write (.spc or .emsa)")->required();
  command->add_flag("-f,--force", o->force, "replace the output file when it exists");
  // The callback holds its own copies of the options pointer and of process, but only a reference
  // to status, which must therefore outlive the parsing.
  command->callback([o, process, &status] {
    Kestrava::CSpectrum spectrum;
    std::string shown;
    if (!ReadSpectrum(o->file, spectrum, shown)) {
      status = kFailure;
      return;
    }
    process(spectrum);
    status = WriteSpectrum(spectrum, o->output, o->force);
  });
  return command;
}

} // namespace krspec

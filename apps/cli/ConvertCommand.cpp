// krspec convert IN OUT [--force]: a spectrum file into the format OUT's extension names.
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"

namespace krspec {

namespace {

struct CONVERT_OPTIONS {
  std::string input;
  std::string output;
  bool force = false;
};

} // namespace

void AddConvertCommand(CLI::App& app, int& status) {
  // The options sit on the heap because the parser fills them after this function has returned;
  // the callback's copy of the pointer keeps them alive until then.
  auto o = std::make_shared<CONVERT_OPTIONS>();
  CLI::App* convert = app.add_subcommand("convert", "Convert a spectrum file to native (.spc) or EMSA/MAS (.emsa)");
  convert->add_option("IN", o->input, "spectrum file to read")->required();
  convert->add_option("OUT", o->output, "file to write; its extension .spc or .emsa picks the format")->required();
  convert->add_flag("-f,--force", o->force, "replace OUT when it exists");
  convert->callback([o, &status] {
    Kestrava::CSpectrum spectrum;
    std::string shown;
    // WriteSpectrum runs only after a successful read, and its status passes through unchanged, so
    // an unsupported extension gives kUsageError rather than kFailure.
    status = ReadSpectrum(o->input, spectrum, shown) ? WriteSpectrum(spectrum, o->output, o->force) : kFailure;
  });
}

} // namespace krspec

// krspec tophat [FILE] -o OUT [--width EV]: the zero-area top-hat filter over the channels.
#include <memory>

#include "Commands.h"
#include "ProcessCommand.h"

namespace krspec {

void AddTophatCommand(CLI::App& app, int& status) {
  auto width = std::make_shared<double>(160.0);
  CLI::App* command = AddProcessCommand(app, "tophat", "Top-hat filter the channels (peaks become positive lobes)",
                                        status, [width](Kestrava::CSpectrum& s) { s.TopHatFilter(*width); });
  command->add_option("-w,--width", *width, "width of the central lobe, eV")
      ->check(CLI::Range(0.0, 40960.0))
      ->capture_default_str();
}

} // namespace krspec

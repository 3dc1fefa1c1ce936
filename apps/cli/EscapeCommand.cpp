// krspec escape [FILE] -o OUT [--physics]: the silicon escape peaks removed.
#include <memory>

#include "Commands.h"
#include "ProcessCommand.h"

namespace krspec {

void AddEscapeCommand(CLI::App& app, int& status) {
  auto physics = std::make_shared<bool>(false);
  CLI::App* command = AddProcessCommand(app, "escape", "Remove the silicon escape peaks (1.74 keV below their parents)",
                                        status, [physics](Kestrava::CSpectrum& s) { s.FilterEscPeaks(!*physics); });
  command->add_flag("--physics", *physics, "the X-ray physics model instead of the closed-form silicon model");
}

} // namespace krspec

// The commands of krspec, one file each. Add<Name>Command registers the command on the program's
// command line; when the command runs, its callback leaves the exit status in `status`.
#pragma once

#include <CLI/CLI.hpp>

namespace krspec {

void AddInfoCommand(CLI::App& app, int& status);
void AddCsvCommand(CLI::App& app, int& status);
void AddConvertCommand(CLI::App& app, int& status);
void AddSimulateCommand(CLI::App& app, int& status);
void AddRenderCommand(CLI::App& app, int& status);
void AddPeaksCommand(CLI::App& app, int& status);
void AddShowCommand(CLI::App& app, int& status);
void AddTophatCommand(CLI::App& app, int& status);
void AddEscapeCommand(CLI::App& app, int& status);

} // namespace krspec

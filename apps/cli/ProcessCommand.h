// The frame of the commands that change a spectrum: read FILE (the embedded sample without it),
// process it, write OUT in the format its extension names (never over an existing file without
// --force). The caller adds its own options to the command returned.
#pragma once

#include <functional>

#include <CLI/CLI.hpp>

#include "krshared/spectrum/Spectrum.h"

namespace krspec {

CLI::App* AddProcessCommand(CLI::App& app, const char* name, const char* description, int& status,
                            std::function<void(Kestrava::CSpectrum&)> process);

} // namespace krspec

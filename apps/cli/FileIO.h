// What the commands of krspec share: exit statuses, how a path is shown, reading a spectrum file
// (or the library's embedded sample) and writing one in the format its extension names, without
// replacing an existing file unless asked to.
#pragma once

#include <functional>
#include <string>

#include "krshared/spectrum/Spectrum.h"

namespace krspec {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// The absolute, normalised form of a path, as every message of the program shows it.
std::string ShownPath(const std::string& path);

// Reads a native or EMSA/MAS file, or the embedded 2048-channel sample for an empty path; `shown`
// names what was read. False when it cannot be read, with the library's message on stderr.
bool ReadSpectrum(const std::string& path, Kestrava::CSpectrum& spectrum, std::string& shown);

// Writes a new file at path through `write`, which writes the path it is given and returns false
// (with its reason on stderr) when it fails. An existing file is replaced only with `force`, and
// then only once the new one is complete. Returns an exit status.
int WriteFile(const std::string& path, bool force, const std::function<bool(const std::string&)>& write);

// Writes the spectrum as a native file (".spc") or an EMSA/MAS file (".emsa"). An existing file is
// replaced only with `force`, and then only once the new one is complete. Returns an exit status:
// a usage error for another extension, a failure (reason on stderr) when it cannot be written.
int WriteSpectrum(const Kestrava::CSpectrum& spectrum, const std::string& path, bool force);

// Prints "krspec: message" on stderr.
void Complain(const std::string& message);

} // namespace krspec

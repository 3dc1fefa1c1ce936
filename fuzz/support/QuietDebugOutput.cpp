// Linked into every fuzz target: the debugger-output line (what a reader says about each bad
// input it meets) is dropped, so that a run's log holds only the fuzzer's own report.
#include <string>

#include "platform/Debug.h"

namespace {

const bool g_bQuiet = [] {
  SetDebugOutputHook([](const std::string&) {});
  return true;
}();

} // namespace

#include "sim/Shells.h"

#include <xraylib/xraylib.h>

namespace KRSim {

int ShellOfLine(int line) {
  // xraylib numbers the lines downwards from -1, shell by shell; the last line of each shell.
  constexpr int kLastLine[] = {KP5_LINE, L1P5_LINE, L2Q1_LINE, L3Q1_LINE, M1P5_LINE,
                               M2P5_LINE, M3Q1_LINE, M4P5_LINE, M5P5_LINE};
  for (int shell = K_SHELL; shell <= M5_SHELL; ++shell)
    if (line >= kLastLine[shell]) return shell;
  return -1;
}

} // namespace KRSim

// Shells of the simulator: the shell whose vacancy an xraylib line fills (K_SHELL to M5_SHELL),
// -1 beyond the M lines. Used by the tube and excitation models.
#pragma once

namespace KRSim {

int ShellOfLine(int line);

} // namespace KRSim

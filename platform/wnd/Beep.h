// MessageBeep: the system sound of a message-box type (MB_ICON*, MB_OK, or 0xFFFFFFFF for the
// simple beep). Every sound is recorded so that a test can see it; a presenter makes it audible.
#pragma once

#include <vector>

#include "platform/Types.h"

BOOL MessageBeep(UINT uType);

namespace BeepService {
std::vector<UINT> Sounded();  // the types given since the last Reset
void Reset();
} // namespace BeepService

// The private messages between a combo box and the list that it drops down. Not part of the
// public interface.
#pragma once

#include "platform/Types.h"

constexpr UINT CBP_SETCOMBO = 0x01F0;    // to the list: lParam is the combo box that owns it
constexpr UINT CBP_SELCHANGE = 0x01F1;   // to the combo box: the user moved the list's selection
constexpr UINT CBP_CLOSEUP = 0x01F2;     // to the combo box: close the list; wParam TRUE keeps the choice

// The message box on a screen: a dialog with the box's icon, its text wrapped to a readable width,
// and the buttons of its type (the default one focused). When the library is loaded it becomes
// the message-box service's presenter; while no window presenter is installed (no screen, or a
// test) it answers with the default button at once, and a test's scripted answer always comes
// first.
#pragma once

#include "platform/MessageBox.h"

// Shows the box as a modal dialog and returns the button pressed (the ID* of its type); without
// a screen, the box's default answer.
int AfxShowMessageBoxDialog(const MessageBoxRecord& box);


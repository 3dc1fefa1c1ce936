// ShellExecute: opens a document or a link with the desktop's opener, xdg-open. The target is one
// element of the opener's argument vector and is never read by a shell. Only the "open" verb,
// without parameters, is known. The opener can be replaced, so that a test records what would be
// opened instead of starting a program.
#pragma once

#include <string>
#include <vector>

#include "platform/Module.h"
#include "platform/wnd/WindowDefs.h"

// Results of 32 or less are failures.
constexpr int SE_ERR_FNF = 2;         // no such target, or the opener could not start
constexpr int SE_ERR_NOASSOC = 31;    // a verb, parameters or a target that cannot be opened
constexpr int SHELL_OPENED = 33;      // success

// Runs the opener's argument vector (the program first) and answers its exit status, or -1 when
// it could not run. A program that is still running after a few seconds counts as a success.
using ShellOpener = int (*)(const std::vector<std::string>& argv);
// Installs an opener (null: the default, which starts the program) and returns the one before.
ShellOpener AfxSetShellOpener(ShellOpener pfnOpener);

// The window, directory and show command change nothing here. A target that begins with '-'
// would read as an option of the opener and fails with SE_ERR_NOASSOC.
HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       INT nShowCmd);

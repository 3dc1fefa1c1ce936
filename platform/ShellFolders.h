// The per-user folders of the desktop that stand in for the shell's special folders, after the
// XDG base directory rules: application data (settings) and user data.
#pragma once

#include "platform/String.h"

// The per-user application data folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config. With bCreate a missing folder is made, with its parents (mode 0700). Empty when
// neither the variable nor a home folder is known.
CString GetAppDataFolder(bool bCreate);

// The per-user data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share;
// otherwise as GetAppDataFolder.
CString GetUserDataFolder(bool bCreate);

// The data folder of the system, which holds the machine settings file: the system drive
// followed by "/TAVRIN".
#pragma once

#include "platform/String.h"

// The data folder, without a trailing '/'. The drive is $SystemDrive when it is set, else the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share, created when missing), else "C:".
CString GetKRDefaultDataPath();

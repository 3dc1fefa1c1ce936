// KRShowSplashScreen: the start-up picture of the suite's programs, shown for 2.5 seconds unless
// the command line asks otherwise ("NoSplash", see CKRCommandLineInfo) or the program was started
// to register or unregister itself.
#pragma once

#include "platform/CommandLineInfo.h"

void KRShowSplashScreen(const CCommandLineInfo& info);

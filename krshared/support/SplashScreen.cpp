/*
 * Creates the splash window on the heap and keeps no pointer to it, as it deletes itself after its
 * time; the function deletes it only when Create fails.
 */
#include "krshared/support/SplashScreen.h"

#include "krshared/support/SupportResources.h"
#include "platform/toolkit/SplashWnd.h"

namespace {
constexpr UINT kSplashTime = 2500;  // milliseconds
} // namespace

void KRShowSplashScreen(const CCommandLineInfo& info) {
  if (!info.m_bShowSplash || info.m_nShellCommand == CCommandLineInfo::AppRegister ||
      info.m_nShellCommand == CCommandLineInfo::AppUnregister)
    return;
  // The window deletes itself when its time is up.
  auto* splash = new SECSplashWnd(IDB_KR_SPLASH, kSplashTime, FALSE, FALSE);
  if (!splash->Create(nullptr, WS_POPUP | WS_VISIBLE, 0)) delete splash;
}

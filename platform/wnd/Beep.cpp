/*
 * Appends each sound's type to one static log, then passes it to the window presenter if there is
 * one; the log grows until Reset.
 */
#include "platform/wnd/Beep.h"

#include "platform/wnd/Presenter.h"

namespace {

std::vector<UINT>& Log() {
  static std::vector<UINT> log;
  return log;
}

} // namespace

BOOL MessageBeep(UINT uType) {
  Log().push_back(uType);
  if (CWindowPresenter* p = AfxGetWindowPresenter()) p->Beep(uType);
  return TRUE;
}

std::vector<UINT> BeepService::Sounded() { return Log(); }
void BeepService::Reset() { Log().clear(); }

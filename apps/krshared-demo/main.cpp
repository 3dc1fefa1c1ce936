// krshared-demo: opens a window of the library's window system on the X display and runs the
// message loop until the window is closed.
#include <cstdio>

#include "DemoWnd.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/x11/X11Presenter.h"

int main() {
  CX11Presenter presenter;
  if (!presenter.IsOpen()) {
    std::fprintf(stderr, "krshared-demo: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  AfxSetWindowPresenter(&presenter);
  int code = 1;
  {
    CDemoWnd wnd;
    if (wnd.CreateTopLevel(100, 100, 520, 320)) code = AfxRunMessageLoop();
  }
  AfxSetWindowPresenter(nullptr);
  return code;
}

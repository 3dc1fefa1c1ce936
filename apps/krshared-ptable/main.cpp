// krshared-ptable: shows the periodic table control in a window on the X display and runs the
// message loop until the window is closed.
#include <cstdio>

#include "PTableDemoWnd.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/x11/X11Presenter.h"

int main() {
  CX11Presenter presenter;
  if (!presenter.IsOpen()) {
    std::fprintf(stderr, "krshared-ptable: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  AfxSetWindowPresenter(&presenter);
  int code = 1;
  {
    CPTableDemoWnd wnd;
    if (wnd.CreateTopLevel(100, 100, 740, 440)) code = AfxRunMessageLoop();
  }
  AfxSetWindowPresenter(nullptr);
  return code;
}

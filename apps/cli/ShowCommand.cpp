// krspec show [FILE]: the spectrum window live on the X display, its peaks identified; its keys and
// mouse work as in the applications. Runs until the window is closed.
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"
#include "WindowPicture.h"
#include "platform/wnd/MessageLoop.h"
#if KRS_WITH_X11
#include "platform/x11/X11Presenter.h"
#endif

namespace krspec {

namespace {

struct SHOW_OPTIONS {
  std::string file;
  PICTURE_OPTIONS picture;
};

int Run(const SHOW_OPTIONS& o) {
#if KRS_WITH_X11
  Kestrava::CSpectrum spectrum;
  std::string shown;
  // Reading comes before the display is opened, so a bad file is reported even where no X display
  // is available.
  if (!ReadSpectrum(o.file, spectrum, shown)) return kFailure;
  CX11Presenter presenter;
  if (!presenter.IsOpen()) {
    Complain("cannot open the X display (is DISPLAY set?)");
    return kFailure;
  }
  // The presenter is installed before the frame exists, so the window is opened with it in place.
  AfxSetWindowPresenter(&presenter);
  // This value stands if the frame cannot be opened; otherwise the message loop's result replaces
  // it, with 0 meaning success.
  int status = kFailure;
  {
    // The inner block destroys the frame while the presenter is still installed. Only then is the
    // presenter withdrawn, and it is itself destroyed last, when the function returns.
    CSpectrumFrame frame;
    if (frame.Open(spectrum, o.picture, shown.c_str())) status = AfxRunMessageLoop() == 0 ? kSuccess : kFailure;
  }
  AfxSetWindowPresenter(nullptr);
  return status;
#else
  (void)o;
  Complain("this krspec was built without X11");
  return kFailure;
#endif
}

} // namespace

void AddShowCommand(CLI::App& app, int& status) {
  auto o = std::make_shared<SHOW_OPTIONS>();
  CLI::App* show = app.add_subcommand("show", "Show the spectrum window on the X display until it is closed");
  show->add_option("FILE", o->file, "spectrum file (the embedded sample without it)");
  show->add_option("--width", o->picture.width, "window width, pixels")->capture_default_str();
  show->add_option("--height", o->picture.height, "window height, pixels")->capture_default_str();
  show->add_option("--element", o->picture.element, "show the line markers of this element (symbol)");
  show->callback([o, &status] { status = Run(*o); });
}

} // namespace krspec

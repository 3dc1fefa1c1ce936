// krspec render [FILE] -o OUT.png|OUT.pdf: the spectrum window's picture, its peaks identified,
// as an image of the window or as a page of a PDF file.
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"
#include "WindowPicture.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"

namespace krspec {

namespace {

struct RENDER_OPTIONS {
  std::string file;
  std::string output;
  bool force = false;
  PICTURE_OPTIONS picture;
  std::string roi;  // "LOW:HIGH" in keV
};

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the suffix. The comparison is case-sensitive, so "plot.PNG" does not end in ".png".
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The window's picture on a landscape page, the spectrum as wide as the printable area.
bool WritePdf(CSpectrumWnd& wnd, const PICTURE_OPTIONS& o, const std::string& path) {
  CPdfDC dc(path.c_str(), A4PrinterCaps(300));
  // Both calls return a positive value on success, and the page is started only if the document
  // was.
  if (dc.StartDoc("krspec") <= 0 || dc.StartPage() <= 0) return false;
  const int cx = dc.GetDeviceCaps(HORZRES);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(o.width, o.height);
  // The height follows from the width at the same scale, so the picture keeps its proportions:
  // 1000 by 500 on a page 3000 units wide becomes 3000 by 1500.
  dc.SetViewportExt(cx, cx * o.height / o.width);
  // The background has to be filled before SpectrumDisplay, or it would cover the drawing.
  dc.FillSolidRect(0, 0, o.width, o.height, wnd.GetViewBkColor());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  wnd.SpectrumDisplay(&dc);
  return dc.EndPage() > 0 && dc.EndDoc() > 0;
}

int Run(RENDER_OPTIONS& o) {
  // The format is taken from the name the user gave, since the path passed to the writer below
  // ends in ".krspec-new".
  const bool bPng = EndsWith(o.output, ".png"), bPdf = EndsWith(o.output, ".pdf");
  if (!bPng && !bPdf) {
    Complain(ShownPath(o.output) + ": the output must end in .png or .pdf");
    return kUsageError;
  }
  // sscanf returns the number of values converted: "6.2:6.6" gives 2, while "6.2" gives 1 and is
  // refused. The limits go straight into o.picture, which is why Run takes its options by
  // non-const reference.
  if (!o.roi.empty() && std::sscanf(o.roi.c_str(), "%lf:%lf", &o.picture.roiLowKeV, &o.picture.roiHighKeV) != 2) {
    Complain("--roi wants LOW:HIGH in keV");
    return kUsageError;
  }
  Kestrava::CSpectrum spectrum;
  std::string shown;
  if (!ReadSpectrum(o.file, spectrum, shown)) return kFailure;
  // Declared after the spectrum, the frame is destroyed before it.
  CSpectrumFrame frame;
  if (!frame.Open(spectrum, o.picture, shown.c_str())) return kFailure;
  // Handles the messages already waiting, so that their effects are in place before the picture is
  // taken.
  while (AfxPumpWaitingMessages() > 0) {}
  return WriteFile(o.output, o.force, [&](const std::string& temporary) {
    // The rendered surface is a temporary that lives until the end of this expression, long enough
    // for the PNG to be written.
    const bool written = bPng ? WriteSurfacePng(AfxRenderWindow(frame.Spectrum().m_hWnd).get(), temporary.c_str())
                              : WritePdf(frame.Spectrum(), o.picture, temporary);
    if (!written) Complain(ShownPath(o.output) + ": cannot be written");
    return written;
  });
}

} // namespace

void AddRenderCommand(CLI::App& app, int& status) {
  auto o = std::make_shared<RENDER_OPTIONS>();
  CLI::App* render = app.add_subcommand("render", "Draw the spectrum window with the peaks identified into a PNG or PDF file");
  render->add_option("FILE", o->file, "spectrum file (the embedded sample without it)");
  render->add_option("-o,--output", o->output, "the picture: a .png or .pdf file")->required();
  // The help text shows the value that picture holds at this moment, so its defaults must be set
  // before the option is added.
  render->add_option("--width", o->picture.width, "window width, pixels")->capture_default_str();
  render->add_option("--height", o->picture.height, "window height, pixels")->capture_default_str();
  render->add_option("--element", o->picture.element, "show the line markers of this element (symbol)");
  render->add_option("--roi", o->roi, "region of interest LOW:HIGH in keV");
  render->add_flag("-f,--force", o->force, "replace an existing output file");
  render->callback([o, &status] { status = Run(*o); });
}

} // namespace krspec

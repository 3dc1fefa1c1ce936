// Pictures in the report window: a bitmap inserted at the selection, drawn on the screen and
// printed to a PDF, pictures read from PNG, JPEG and BMP files, every other file refused with the
// OLE exception and nothing inserted, the picture kept through GetRTF and SetRTF, and undo.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RichEditCtrlEx.h"
#include "platform/LastError.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"
#include "reports/ReportWindow.h"
#include "reports/SampleReport.h"
#include "testkit/Pictures.h"
#include "testkit/Testkit.h"

namespace {

using reporttest::Output;

constexpr COLORREF kLeft = RGB(10, 200, 30), kRight = RGB(200, 20, 180);
constexpr int kWidth = 40, kHeight = 30;

class RichEditPictureTest : public reporttest::ReportWindowTest {
protected:
  testkit::TempDir dir;
  // A bitmap of two halves in the two colours.
  static void TwoColours(CBitmap& bitmap, COLORREF left = kLeft, COLORREF right = kRight) {
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, kWidth, kHeight));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth / 2, kHeight, left);
    dc.FillSolidRect(kWidth / 2, 0, kWidth - kWidth / 2, kHeight, right);
  }
  CairoSurfacePtr Screen() {
    testkit::PumpMessages();
    return AfxRenderWindow(edit.m_hWnd);
  }
  static int Pictures(const CString& rtf) {
    const std::string s = rtf.str();
    int n = 0;
    for (size_t at = s.find("{\\pict"); at != std::string::npos; at = s.find("{\\pict", at + 1)) ++n;
    return n;
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    testkit::WriteFile(path, bytes);
    return path;
  }
};

TEST_F(RichEditPictureTest, BitmapInsertedAtTheSelectionIsOneCharacterThatUndoTakesBack) {
  edit.SetRTF("{\\rtf1\\ansi\\deff0 Fe Ka lines}");
  CBitmap bitmap;
  TwoColours(bitmap);
  edit.SetSel(3, 5);  // "Ka"
  edit.InsertBitmap(bitmap.GetSafeHandle());
  EXPECT_EQ(edit.GetTextLength(), 10);
  EXPECT_EQ(Text(), "Fe   lines");  // a picture reads as a blank
  long start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  // Typed right after it, text takes the text's format, not the picture.
  edit.ReplaceSel("x", TRUE);
  EXPECT_EQ(Text(), "Fe  x lines");
  EXPECT_EQ(Pictures(edit.GetRTF()), 1);
  edit.Undo();
  EXPECT_EQ(Text(), "Fe   lines");
  // Selected and deleted like a character; undo brings it back.
  edit.SetSel(3, 4);
  edit.Clear();
  EXPECT_EQ(Text(), "Fe  lines");
  EXPECT_EQ(Pictures(edit.GetRTF()), 0);
  edit.Undo();
  EXPECT_EQ(edit.GetTextLength(), 10);
  EXPECT_NE(edit.GetRTF().Find("{\\pict\\pngblip\\picw40\\pich30\\picwgoal600\\pichgoal450"), -1);
  // Undoing the insertion itself.
  CRichEditCtrlEx other;
  ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, 6));
  other.SetRTF("{\\rtf1 ab}");
  other.SetSel(1, 1);
  other.InsertBitmap(bitmap.GetSafeHandle());
  EXPECT_EQ(other.GetTextLength(), 3);
  EXPECT_TRUE(other.Undo());
  EXPECT_EQ(other.GetTextLength(), 2);
  EXPECT_EQ(Pictures(other.GetRTF()), 0);
}

TEST_F(RichEditPictureTest, DrawnOnTheScreenFromItsOwnCopyOfThePixels) {
  edit.SetRTF("{\\rtf1\\ansi\\deff0 Spectrum }");
  edit.SetSel(9, 9);
  CBitmap bitmap;
  TwoColours(bitmap);
  edit.InsertBitmap(bitmap.GetSafeHandle());
  CairoSurfacePtr screen = Screen();
  cairo_surface_write_to_png(screen.get(), (testkit::OutputDir() / "rich-edit-picture.png").c_str());
  EXPECT_EQ(testkit::CountPixels(screen.get(), kLeft), kWidth / 2 * kHeight);
  EXPECT_EQ(testkit::CountPixels(screen.get(), kRight), kWidth / 2 * kHeight);
  // The caller's bitmap changed afterwards: the control shows what it was given.
  TwoColours(bitmap, RGB(0, 0, 255), RGB(0, 0, 255));
  edit.Invalidate();
  screen = Screen();
  EXPECT_EQ(testkit::CountPixels(screen.get(), kLeft), kWidth / 2 * kHeight);
  EXPECT_EQ(testkit::CountPixels(screen.get(), RGB(0, 0, 255)), 0);
  // Selected, with the focus: framed in the highlight colour.
  edit.SetFocus();
  edit.SetSel(9, 10);
  screen = Screen();
  EXPECT_LT(testkit::CountPixels(screen.get(), kLeft), kWidth / 2 * kHeight);
  EXPECT_GT(testkit::CountPixels(screen.get(), GetSysColor(COLOR_HIGHLIGHT)), 0);
  // A bitmap without pixels is refused.
  CBitmap empty;
  auto e = testkit::Catch<COleException>([&] { edit.InsertBitmap(empty.GetSafeHandle()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_sc, E_INVALIDARG);
  EXPECT_EQ(edit.GetTextLength(), 10);
}

TEST_F(RichEditPictureTest, PrintedToAPdfAsAnImage) {
  CRTFBuilder rtf;
  rtf = reporttest::SampleReport();
  rtf >> edit;
  edit.SetSel(0, 0);
  CBitmap bitmap;
  TwoColours(bitmap);
  edit.InsertBitmap(bitmap.GetSafeHandle());
  const std::string pdf = (testkit::OutputDir() / "rich-edit-picture.pdf").string();
  {
    CPdfDC dc(pdf.c_str());
    CPrintInfo info;
    ASSERT_TRUE(AfxPrintDocument(edit, dc, info, "Report with a picture"));
    EXPECT_EQ(info.GetMaxPage(), 1u);
  }
  if (Output("command -v pdfimages").empty()) GTEST_SKIP() << "pdfimages is absent";
  // "page num type width height ...": one image of the bitmap's size on page 1.
  const std::string list = Output("pdfimages -list '" + pdf + "'");
  const std::regex image("\\n\\s*1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)\\s");
  auto first = std::sregex_iterator(list.begin(), list.end(), image);
  ASSERT_EQ(std::distance(first, std::sregex_iterator()), 1) << list;
  EXPECT_EQ((*first)[1], "40") << list;
  EXPECT_EQ((*first)[2], "30") << list;
  const std::string text = Output("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Measurement Report"), std::string::npos);
}

TEST_F(RichEditPictureTest, PicturesFromPngJpegAndBmpFiles) {
  struct Case {
    const char* type;
    int nTolerance;  // JPEG is lossy
  } cases[] = {{"png", 0}, {"jpeg", 8}, {"bmp", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    edit.SetRTF("{\\rtf1 Sample}");
    edit.SetSel(6, 6);
    const std::string bytes = testkit::PictureFile(c.type, 48, 20, kLeft, kRight);
    ASSERT_FALSE(bytes.empty());
    edit.InsertImageFromDisk(File(std::string("picture.") + c.type, bytes).c_str());
    EXPECT_EQ(edit.GetTextLength(), 7);
    CairoSurfacePtr screen = Screen();
    // Every pixel of each half, but the ones at the seam of a lossy picture.
    EXPECT_GE(testkit::CountPixels(screen.get(), kLeft, c.nTolerance), 24 * 20 - 2 * 20 * (c.nTolerance > 0));
    EXPECT_GE(testkit::CountPixels(screen.get(), kRight, c.nTolerance), 24 * 20 - 2 * 20 * (c.nTolerance > 0));
    EXPECT_LE(testkit::CountPixels(screen.get(), kLeft, c.nTolerance), 24 * 20);
  }
}

TEST_F(RichEditPictureTest, AnyOtherFileIsRefusedAndNothingIsInserted) {
  const std::string png = testkit::PictureFile("png", 48, 20, kLeft, kRight);
  // A script that would leave a mark if anything ran it.
  const std::string marker = dir.file("ran");
  const std::string script = File("picture.sh", "#!/bin/sh\ntouch '" + marker + "'\n");
  chmod(script.c_str(), 0755);
  const std::string program = dir.file("program");
  std::filesystem::copy_file("/bin/true", program);
  // A PNG header that declares 30000 x 30000 pixels over a few bytes of data.
  const std::string huge = testkit::PngDeclaring(png, 30000, 30000);
  struct Case {
    std::string name, path;
    HRESULT sc;
  } cases[] = {
      {"text file", File("notes.txt", "Fe Ka 6.404 keV\n"), DV_E_FORMATETC},
      {"text named as a picture", File("notes.png", "not a picture"), DV_E_FORMATETC},
      {"script", script, DV_E_FORMATETC},
      {"program", program, DV_E_FORMATETC},
      {"truncated PNG", File("cut.png", png.substr(0, png.size() / 2)), E_FAIL},
      {"damaged PNG", File("damaged.png", png.substr(0, 40) + std::string(png.size() - 40, 'x')), E_FAIL},
      {"picture beyond the limits", File("huge.png", huge), E_OUTOFMEMORY},
      {"empty file", File("empty.png", ""), DV_E_FORMATETC},
      {"folder", dir.path().string(), DV_E_FORMATETC},
      {"missing file", dir.file("missing.png"), STG_E_FILENOTFOUND},
      {"empty path", "", STG_E_FILENOTFOUND},
  };
  edit.SetRTF("{\\rtf1 Sample}");
  edit.SetSel(3, 4);
  const CString before = edit.GetRTF();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = testkit::Catch<COleException>([&] { edit.InsertImageFromDisk(c.path.c_str()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(static_cast<unsigned>(e->m_sc), static_cast<unsigned>(c.sc));
    EXPECT_EQ(edit.GetRTF(), before);
    long start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 4);
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Without a window nothing is inserted either.
  CRichEditCtrlEx unmade;
  auto e = testkit::Catch<COleException>([&] { unmade.InsertImageFromDisk(File("ok.png", png).c_str()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_sc, E_UNEXPECTED);
}

TEST_F(RichEditPictureTest, PictureKeptThroughGetRtfAndSetRtf) {
  CRTFBuilder rtf;
  rtf = reporttest::SampleReport();
  rtf >> edit;
  const long at = edit.GetTextLength() / 2;
  edit.SetSel(at, at);
  CBitmap bitmap;
  TwoColours(bitmap);
  edit.InsertBitmap(bitmap.GetSafeHandle());
  const CString saved = edit.GetRTF();
  ASSERT_NE(saved.Find("\\pngblip"), -1);
  CRichEditCtrlEx again;
  ASSERT_TRUE(again.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 6));
  again.SetRTF(saved);
  EXPECT_EQ(again.GetTextLength(), edit.GetTextLength());
  CString a, b;
  edit.GetWindowText(a);
  again.GetWindowText(b);
  EXPECT_EQ(a, b);
  // The same picture group, byte for byte, and no other.
  auto group = [](const CString& rtf) {
    const int at = rtf.Find("{\\pict");
    return at < 0 ? CString() : rtf.Mid(at, rtf.Find('}', at) + 1 - at);
  };
  EXPECT_EQ(Pictures(again.GetRTF()), 1);
  EXPECT_EQ(group(again.GetRTF()), group(saved));
  // The pixels came back: the window shows both halves in full.
  again.SetSel(at, at);
  testkit::PumpMessages();
  CairoSurfacePtr screen = AfxRenderWindow(again.m_hWnd);
  EXPECT_EQ(testkit::CountPixels(screen.get(), kLeft), kWidth / 2 * kHeight);
  EXPECT_EQ(testkit::CountPixels(screen.get(), kRight), kWidth / 2 * kHeight);
}

} // namespace

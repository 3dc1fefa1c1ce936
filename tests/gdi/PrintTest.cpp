// Printing into a PDF file, read back with pdftotext, and into preview images.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/PrinterDC.h"
#include "testkit/Testkit.h"

namespace {

// Two pages laid out in thousandths of an inch, half an inch into the printable area, as the
// spectrum view prints.
class TwoPages : public CPrintClient {
public:
  // The maximum set here is what ends the print loop. Left unset, the loop stops after page 1, as
  // the print loop test of the recording DC shows.
  void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { pInfo->SetMaxPage(2); }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintClient::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(1000, 1000);
    // A window of 1000 over the dots of one inch makes a logical unit a thousandth of an inch on
    // whatever device prints. At 600 dpi, logical 1000 spans 600 dots.
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    // Logical 0 lands at (0 + 500) * dpi / 1000 dots, which is pixel 48 at 96 dpi.
    pDC->SetWindowOrg(-500, -500);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CFont font;
    // Passing the DC converts 10 points into logical units, so the mapping from OnPrepareDC must
    // already be in force. Without the DC the height would be worked out for 96 dpi.
    font.CreatePointFont(100, "Tahoma", pDC);
    CFont* pOld = pDC->SelectObject(&font);
    CPen pen(PS_SOLID, 10, RGB(0, 128, 64));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(0, 0, 1000, 1000);
    pDC->SelectObject(pOldPen);
    if (pInfo->m_nCurPage == 1) {
      pDC->TextOut(0, 1200, "Spectrum Acquired: 12.05.2026");
      // Two stops, counted from the origin 0: "kV" starts at 500 and "Cursor" at 1250.
      int tabs[] = {500, 1250};
      pDC->TabbedTextOut(0, 1400, "25\tkV\tCursor = 6.40 keV", 2, tabs, 0);
    } else {
      CRect rc(0, 1200, 3000, 2000);
      // The text is in single-byte Windows characters. The literal is split because "e" is a hex
      // digit and would otherwise be read as part of the \xDF escape.
      pDC->DrawText("Thickness 5 \xB5m, Gr\xF6\xDF" "e", &rc, DT_WORDBREAK);
    }
    // The font is a local object, so the old one goes back before it is destroyed.
    pDC->SelectObject(pOld);
  }
};

// Runs pdftotext with "-" as its output, so the text arrives through the pipe. Its error output is
// dropped, so a missing or broken PDF shows up as empty text, not as a message.
std::string PdfText(const std::string& path) {
  std::string text;
  FILE* p = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r");
  if (!p) return text;
  char buf[4096];
  // Appends the count that was read, since the buffer has no terminating zero. A count of 0, at
  // the end or on an error, stops the loop.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  return text;
}

TEST(Print, TwoPagesLandInAPdfFile) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string path = (testkit::OutputDir() / "print-two-pages.pdf").string();
  // A file left from an earlier run could otherwise satisfy the checks even if this job wrote
  // nothing.
  std::filesystem::remove(path);
  CPdfDC dc(path.c_str());
  CPrintInfo info;
  TwoPages pages;
  // The DC is still alive when the file is read below, so the job has to finish the PDF before
  // this call returns.
  ASSERT_TRUE(AfxPrintDocument(pages, dc, info, "Spectrum"));
  const std::string text = PdfText(path);
  const size_t nBreak = text.find('\f');
  ASSERT_NE(nBreak, std::string::npos) << text;
  const std::string first = text.substr(0, nBreak), second = text.substr(nBreak + 1);
  EXPECT_NE(first.find("Spectrum Acquired: 12.05.2026"), std::string::npos) << first;
  EXPECT_NE(first.find("Cursor = 6.40 keV"), std::string::npos) << first;
  // Text of page 2 on page 1 would mean that the page break came too late or that m_nCurPage did
  // not advance.
  EXPECT_EQ(first.find("Thickness"), std::string::npos);
  EXPECT_NE(second.find("Thickness 5 \xC2\xB5m, Gr\xC3\xB6\xC3\x9F" "e"), std::string::npos) << second;  // UTF-8
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << "pdftotext ends each page with a form feed";
}

TEST(Print, FailedJobsReportFailure) {
  // The folder does not exist, so the output file cannot be created and the job has to fail at its
  // start.
  CPdfDC dc("/nonexistent-folder/out.pdf");
  CPrintInfo info;
  TwoPages pages;
  EXPECT_FALSE(AfxPrintDocument(pages, dc, info, "Spectrum"));
  // With no job running, the page and document calls must report an error too.
  EXPECT_EQ(dc.StartPage(), SP_ERROR);
  EXPECT_EQ(dc.EndDoc(), SP_ERROR);
}

TEST(Print, PreviewRendersPagesToImages) {
  const DEVICE_CAPS caps = A4PrinterCaps(600);
  CPreviewDC dc(caps, 96);
  CPrintInfo info;
  info.m_bPreview = TRUE;
  TwoPages pages;
  ASSERT_TRUE(AfxPrintDocument(pages, dc, info, "Spectrum"));
  ASSERT_EQ(dc.GetPageCount(), 2);
  // Page indexes count from 0, so two pages are 0 and 1, and 2 is already out of range. m_nCurPage
  // counts from 1.
  EXPECT_EQ(dc.GetPage(2), nullptr);
  cairo_surface_t* page = dc.GetPage(0);
  EXPECT_EQ(cairo_image_surface_get_width(page), MulDiv(caps.nHorzRes, 96, 600));
  // The frame from half an inch to an inch and a half of the printable area: 48 to 144 pixels.
  cairo_surface_flush(page);
  // Cairo keeps a pixel as a 32-bit word, which on a little-endian machine puts blue first, then
  // green and red. Rows are stride bytes apart, which need not equal 4 times the width.
  const auto pixel = [&](int x, int y) {
    const unsigned char* p = cairo_image_surface_get_data(page) + y * cairo_image_surface_get_stride(page) + 4 * x;
    return RGB(p[2], p[1], p[0]);
  };
  // The middle of the left edge, then of the top edge, then the centre of the frame, and last a
  // point 8 pixels outside it.
  EXPECT_EQ(pixel(48, 96), RGB(0, 128, 64));
  EXPECT_EQ(pixel(96, 48), RGB(0, 128, 64));
  EXPECT_EQ(pixel(96, 96), RGB(255, 255, 255));
  EXPECT_EQ(pixel(40, 96), RGB(255, 255, 255));
  for (int i = 0; i < dc.GetPageCount(); ++i) {
    const std::string path = (testkit::OutputDir() / ("print-preview-" + std::to_string(i + 1) + ".png")).string();
    EXPECT_TRUE(dc.WritePagePng(i, path.c_str()));
  }
}

} // namespace

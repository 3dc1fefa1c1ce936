// The report window: page geometry through GetRTF and SetRTF, the builder streaming into it,
// FormatToControl, and printing through the print protocol; the sample report saved, read by
// pandoc, loaded again and printed to a PDF of several pages read by pdftotext.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RTFReport.h"
#include "krshared/reports/RichEditCtrlEx.h"
#include "platform/gdi/PrinterDC.h"
#include "reports/ReportWindow.h"
#include "reports/SampleReport.h"
#include "testkit/Testkit.h"

namespace {

using reporttest::Output;
using reporttest::SampleReport;

class RichEditCtrlExTest : public reporttest::ReportWindowTest {
protected:
  CHARFORMAT2 FormatAt(long n) {
    edit.SetSel(n, n + 1);
    CHARFORMAT2 cf;
    edit.GetSelectionCharFormat(cf);
    return cf;
  }
  // Many rows of the sample's table: a report of several pages.
  void LongReport() {
    CRTFBuilder rtf;
    rtf << Bold << "Long report\n" << Bold(0) << AddTabStop(1440);
    for (int i = 0; i < 150; ++i) rtf << "Row " << i << "\t" << i * 1.5 << "\n";
    rtf << Write(edit);
  }
};

TEST_F(RichEditCtrlExTest, PageGeometryAndMarginsThroughTheRtf) {
  EXPECT_EQ(edit.GetPaperSize(), CSize(12240, 15840));
  EXPECT_EQ(edit.GetMargins(), CRect(720, 720, 720, 720));
  EXPECT_EQ(edit.GetPrintRect(), CRect(720, 720, 11520, 15120));
  EXPECT_EQ(edit.GetPageRect(), CRect(0, 0, 12240, 15840));
  CRTFBuilder rtf;
  rtf << "Fe Ka";
  rtf >> edit;
  EXPECT_TRUE(CString(rtf).IsEmpty());  // written, then empty
  const CString saved = edit.GetRTF();
  EXPECT_EQ(saved.Find("\\deff0\\margl720\\margr720\\margt720\\margb720"), saved.Find("\\deff0")) << saved.GetString();
  edit.SetMargins(CRect(1, 2, 3, 4));
  edit.SetRTF(saved);
  EXPECT_EQ(edit.GetMargins(), CRect(720, 720, 720, 720));
  EXPECT_EQ(Text(), "Fe Ka");
  // Margins of its own are kept, each read up to the next word.
  edit.SetRTF("{\\rtf1\\margl1440\\margr360\\margt100\\margb50\\ansi x}");
  EXPECT_EQ(edit.GetMargins(), CRect(1440, 100, 360, 50));
  EXPECT_EQ(edit.GetRTF().Find("\\margl"), edit.GetRTF().Find("\\margl1440"));
  // A text without "\deff0" gets the words after its first word, not inside it.
  EXPECT_EQ(AddMarginWords("{\\rtf1\\ansi x}", CRect(720, 720, 720, 720)),
            "{\\rtf1\\margl720\\margr720\\margt720\\margb720\\ansi x}");
  edit.SetPaperSize(CSize(11906, 16838));
  EXPECT_EQ(edit.GetPrintRect(), CRect(1440, 100, 11546, 16788));
}

TEST_F(RichEditCtrlExTest, EnableDisableReadOnlyAndDeleteContents) {
  edit.Disable(0);
  EXPECT_FALSE(edit.IsWindowEnabled());
  edit.Disable(1);  // as Enable(1)
  EXPECT_TRUE(edit.IsWindowEnabled());
  edit.Enable(0);
  EXPECT_FALSE(edit.IsWindowEnabled());
  edit.Enable(1);
  edit.ReadOnly(1);
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  edit.Writable(1);
  EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
  edit.ReplaceSel("typed", TRUE);
  EXPECT_TRUE(edit.CanUndo());
  edit.DeleteContents();
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(edit.CanUndo());
}

TEST_F(RichEditCtrlExTest, StreamInHandsOutTheWholeTextInChunks) {
  // Far more than one buffer of the control, none of it lost or repeated at the chunk edges.
  std::string body;
  for (int i = 0; i < 3000; ++i) body += "w" + std::to_string(i) + " ";
  const CString rtf(("{\\rtf1 " + body + "}").c_str());
  EXPECT_EQ(CRichEditCtrlEx::StreamText(edit, rtf, SF_RTF), static_cast<long>(body.size()));
  EXPECT_EQ(Text(), CString(body.c_str()));
  EXPECT_EQ(rtf.GetLength(), static_cast<int>(body.size()) + 8);  // the caller's text stays
}

TEST_F(RichEditCtrlExTest, FormatToControlFormatsWhatItAppends) {
  CRTFBuilder rtf;
  FormatToControl(edit, rtf, 360, PFA_RIGHT, 0, nullptr);  // an empty builder does nothing
  EXPECT_EQ(edit.GetTextLength(), 0);
  rtf << "first\n";
  rtf >> edit;
  long tabs[40];
  for (int i = 0; i < 40; ++i) tabs[i] = 100 * (i + 1);
  rtf << "second";
  FormatToControl(edit, rtf, 360, PFA_CENTER, 40, tabs);  // a paragraph holds 32 tab stops
  EXPECT_EQ(Text(), "first\r\nsecond");
  long a = 0, b = 0;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 12);
  PARAFORMAT pf;
  edit.GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_CENTER);
  EXPECT_EQ(pf.dxOffset, 360);
  ASSERT_EQ(pf.cTabCount, 32);
  EXPECT_EQ(pf.rgxTabs[31], 3200);
  edit.SetSel(0, 0);
  edit.GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_LEFT);
  EXPECT_EQ(pf.dxOffset, 0);
}

TEST_F(RichEditCtrlExTest, PaginationAndPrintingThroughThePrintProtocol) {
  CPreviewDC dc;
  CPrintInfo info;
  edit.OnBeginPrinting(&dc, &info);  // an empty control has no pages
  EXPECT_EQ(info.GetMaxPage(), 0u);
  edit.OnEndPrinting(&dc, &info);
  LongReport();
  CPrintInfo job;
  ASSERT_TRUE(AfxPrintDocument(edit, dc, job, "report"));
  EXPECT_GE(job.GetMaxPage(), 2u);
  EXPECT_EQ(dc.GetPageCount(), static_cast<int>(job.GetMaxPage()));
  // Out of the pages found: invalid argument.
  edit.OnBeginPrinting(&dc, &info);
  info.m_nCurPage = info.GetMaxPage() + 1;
  testkit::Catch<CInvalidArgException>([&] { edit.OnPrint(&dc, &info); });
  edit.OnEndPrinting(&dc, &info);
  EXPECT_EQ(edit.GetPageStarts().GetSize(), 0);
}

TEST_F(RichEditCtrlExTest, SampleReportSavedReadByPandocLoadedAndPrinted) {
  CRTFBuilder rtf;
  rtf = SampleReport();
  rtf >> edit;
  const CString text = Text();
  ASSERT_NE(text.Find("Measurement Report"), -1);
  const CString saved = edit.GetRTF();
  // Loaded again: the same text and attributes.
  CRichEditCtrlEx again;
  ASSERT_TRUE(again.Create(WS_CHILD, CRect(0, 0, 100, 100), &host, 6));
  again.SetRTF(saved);
  CString text2;
  again.GetWindowText(text2);
  EXPECT_EQ(text2, text);
  for (long n = 0; n < edit.GetTextLength(); n += 7) {
    const CHARFORMAT2 a = FormatAt(n);
    again.SetSel(n, n + 1);
    CHARFORMAT2 b;
    again.GetSelectionCharFormat(b);
    EXPECT_EQ(a.dwEffects, b.dwEffects) << n;
    EXPECT_EQ(a.yHeight, b.yHeight) << n;
    EXPECT_EQ(a.crTextColor, b.crTextColor) << n;
    EXPECT_STREQ(a.szFaceName, b.szFaceName) << n;
  }
  const std::filesystem::path out = testkit::OutputDir();
  const std::string rtfPath = (out / "sample-report-saved.rtf").string();
  testkit::WriteFile(rtfPath, saved.str());
  if (!Output("command -v pandoc").empty()) {
    const std::string plain = Output("pandoc -f rtf -t plain --wrap=none '" + rtfPath + "'");
    EXPECT_NE(plain.find("Measurement Report"), std::string::npos) << plain;
    EXPECT_TRUE(std::regex_search(plain, std::regex("Fe\\s+6\\.404\\s+48211"))) << plain;
    const std::string md = Output("pandoc -f rtf -t markdown --wrap=none '" + rtfPath + "'");
    EXPECT_NE(md.find("**Measurement Report**"), std::string::npos) << md;
    EXPECT_EQ(md.find("**Fe"), std::string::npos) << md;  // the table is not bold
  }
  // Printed after a long tail: several pages, the words in them.
  rtf << Alignment(0) << "\n" << AddTabStop(1440);
  for (int i = 0; i < 120; ++i) rtf << "Row " << i << "\t" << i * 2 << "\n";
  rtf >> edit;
  const std::string pdf = (out / "sample-report.pdf").string();
  CPdfDC dc(pdf.c_str());
  CPrintInfo info;
  ASSERT_TRUE(AfxPrintDocument(edit, dc, info, "Sample report"));
  EXPECT_GE(info.GetMaxPage(), 3u);
  if (!Output("command -v pdftotext").empty()) {
    const std::string pages = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(pages.find("Measurement Report"), std::string::npos);
    EXPECT_TRUE(std::regex_search(pages, std::regex("Fe\\s+6\\.404\\s+48211"))) << pages.substr(0, 800);
    EXPECT_NE(pages.find("Row 119"), std::string::npos);
    EXPECT_GE(std::count(pages.begin(), pages.end(), '\f'), 3);
  }
}

} // namespace

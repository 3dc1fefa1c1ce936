// The recording DC: exact calls, coordinates and state; object selection, saved states,
// mapping, clipping, text layout with the fixed metrics, and the print loop.
#include <gtest/gtest.h>

#include "platform/gdi/PrintInfo.h"
#include "platform/gdi/RecordingDC.h"
#include "testkit/Testkit.h"

namespace {

using Calls = std::vector<CString>;

TEST(RecordingDC, LogsCallsWithLogicalCoordinatesAndState) {
  CRecordingDC dc;
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  CBrush blue(RGB(0, 0, 255));
  // Recorded before the red pen is selected, so this entry has to keep the default pen even though
  // the pen changes afterwards.
  dc.MoveTo(0, 20);
  CPen* pOldPen = dc.SelectObject(&red);
  CBrush* pOldBrush = dc.SelectObject(&blue);
  dc.LineTo(10, 20);
  // The bottom lies above the top here, and the log must show the corners as they were passed, not
  // sorted.
  dc.Rectangle(10, 20, 30, 5);
  dc.SetTextColor(RGB(255, 255, 0));
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(25, 9, "Fe");
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
  const POINT pts[] = {{1, 2}, {3, 4}, {5, 6}};
  dc.Polyline(pts, 3);
  const CRect rc(1, 2, 3, 4);
  dc.FillSolidRect(&rc, RGB(1, 2, 3));

  // Six entries come from the drawing calls and MoveTo. Selecting objects and setting colours or
  // modes leaves no entry of its own and shows up in the state of the later calls.
  EXPECT_EQ(dc.GetCallTexts(), (Calls{"MoveTo(0,20)", "LineTo(10,20)", "Rectangle(10,20,30,5)", "TextOut(25,9,\"Fe\")",
                                      "Polyline(1,2 3,4 5,6)", "FillSolidRect(1,2,3,4,RGB(1,2,3))"}));
  const auto& calls = dc.GetCalls();
  EXPECT_EQ(calls[0].pen.lopnColor, RGB(0, 0, 0));  // the default black pen
  EXPECT_EQ(calls[1].pen.lopnColor, RGB(255, 0, 0));
  EXPECT_EQ(calls[2].brush.lbColor, RGB(0, 0, 255));
  // Format adds the state at the time of the call to the text: pen, brush, font, text colour and
  // background.
  EXPECT_EQ(calls[3].Format(),
            "TextOut(25,9,\"Fe\") pen=solid,1,RGB(255,0,0) brush=RGB(0,0,255) font=\"System\",16,7,700 "
            "text=RGB(255,255,0) bk=transparent,RGB(255,255,255)");
  EXPECT_EQ(calls[4].pen.lopnColor, RGB(0, 0, 0));
  EXPECT_EQ(calls[4].brush.lbColor, RGB(255, 255, 255));  // the default white brush is back
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 20));    // Polyline leaves the position alone
}

TEST(RecordingDC, SelectObjectReturnsTheObjectReplaced) {
  CRecordingDC dc;
  EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.GetCurrentFont(), GetStockObject(SYSTEM_FONT));
  CPen pen(PS_DASH, 1, RGB(1, 2, 3));
  EXPECT_EQ(dc.SelectObject(&pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.SelectStockObject(NULL_PEN), &pen);
  // Through the base class pointer the DC still has to find out that this is a pen, and so returns
  // the pen it replaces.
  EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&pen)), GetStockObject(NULL_PEN));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 4));
  EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);  // only a memory DC takes a bitmap
  CPen empty;
  // A pen without a created GDI object cannot be selected. The call returns null and the pen
  // selected before stays in place, as the next line checks.
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);
  EXPECT_EQ(dc.GetCurrentPen(), &pen);
}

TEST(RecordingDC, ObjectDeletedWhileSelectedStaysUsable) {
  CRecordingDC dc;
  CPen other(PS_SOLID, 1, 0);
  {
    CPen pen(PS_DOT, 3, RGB(9, 8, 7));
    // The pen is destroyed at the end of this block while it is still selected.
    dc.SelectObject(&pen);
  }
  dc.LineTo(1, 1);
  EXPECT_EQ(dc.GetCalls().back().pen.lopnColor, RGB(9, 8, 7));
  // The deleted pen comes back as a temporary object with its description.
  CPen* pTemp = dc.SelectObject(&other);
  ASSERT_NE(pTemp, nullptr);
  LOGPEN lp{};
  EXPECT_EQ(pTemp->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, PS_DOT);
  EXPECT_EQ(lp.lopnWidth.x, 3);
  // The temporary object can be selected again like an ordinary pen, and GetCurrentPen then
  // returns the same pointer.
  EXPECT_EQ(dc.SelectObject(pTemp), &other);
  EXPECT_EQ(dc.GetCurrentPen(), pTemp);
}

TEST(RecordingDC, SaveAndRestoreDC) {
  CRecordingDC dc;
  CPen pen(PS_SOLID, 1, RGB(1, 1, 1));
  dc.SetTextColor(RGB(1, 0, 0));
  // SaveDC returns the number of the saved level, which RestoreDC accepts later. This level holds
  // text colour 1, the black pen and text mode.
  const int nFirst = dc.SaveDC();
  dc.SelectObject(&pen);
  dc.SetTextColor(RGB(2, 0, 0));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(10, 10);
  dc.SetViewportExt(20, 20);
  const int nSecond = dc.SaveDC();
  EXPECT_EQ(nSecond, nFirst + 1);
  dc.SetTextColor(RGB(3, 0, 0));
  // A negative argument counts back from the newest level, so this undoes just the change to
  // colour 3. The mapping was set before the second save and survives.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(2, 0, 0));
  EXPECT_EQ(dc.GetViewportExt(), CSize(20, 20));
  // The restored level was removed from the stack, so its number is given out again.
  EXPECT_EQ(dc.SaveDC(), nSecond);
  EXPECT_TRUE(dc.RestoreDC(nFirst));  // drops the later level too
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 0, 0));
  EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  // Both levels are gone, so neither the relative nor the absolute form has anything left to
  // restore.
  EXPECT_FALSE(dc.RestoreDC(-1));
  EXPECT_FALSE(dc.RestoreDC(1));
}

TEST(RecordingDC, Mapping) {
  struct Case {
    const char* name;
    int nMode;
    CPoint winOrg, vpOrg;
    CSize winExt, vpExt;
    // Device = (logical - window origin) * viewport extent / window extent + viewport origin,
    // rounded to the nearest. In the rounding case x is 101 * 600 / 1000 + 10 = 70.6, so 71, and y
    // is 101 * 600 / 2000 + 20 = 50.3, so 50. With the flipped axis, y is 100 - 30 = 70.
    CPoint logical, device;
  };
  const Case cases[] = {
      {"text mode ignores extents", MM_TEXT, {5, 0}, {0, 7}, {10, 10}, {20, 20}, {15, 3}, {10, 10}},
      {"anisotropic scales", MM_ANISOTROPIC, {0, 0}, {0, 0}, {1000, 1000}, {600, 600}, {1000, 500}, {600, 300}},
      {"origins and rounding", MM_ANISOTROPIC, {-100, -100}, {10, 20}, {1000, 2000}, {600, 600}, {1, 1}, {71, 50}},
      {"flipped axis", MM_ANISOTROPIC, {0, 0}, {0, 100}, {10, 10}, {10, -10}, {3, 30}, {3, 70}},
  };
  for (const Case& c : cases) {
    CRecordingDC dc;
    dc.SetMapMode(c.nMode);
    dc.SetWindowOrg(c.winOrg);
    dc.SetViewportOrg(c.vpOrg);
    dc.SetWindowExt(c.winExt);
    dc.SetViewportExt(c.vpExt);
    CPoint pt = c.logical;
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, c.device) << c.name;
    // The way back is tested by mapping forward again, not against c.logical, because several
    // logical values can share a device pixel. In the rounding case x = 1 gives 70.6 and x = 2
    // gives 71.2, and both become 71.
    CPoint back = c.device;
    dc.DPtoLP(&back);
    CPoint again = back;
    dc.LPtoDP(&again);
    EXPECT_EQ(again, c.device) << c.name;
  }
}

TEST(RecordingDC, Clipping) {
  CRecordingDC dc(ScreenCaps(100, 80));
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 100, 80));
  dc.SaveDC();
  EXPECT_EQ(dc.IntersectClipRect(10, 10, 50, 40), SIMPLEREGION);
  // Clip rectangles intersect, so a larger one cannot widen the area: 10 to 50 by 10 to 40 becomes
  // 30 to 50 by 10 to 40.
  EXPECT_EQ(dc.IntersectClipRect(30, 0, 200, 200), SIMPLEREGION);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(30, 10, 50, 40));
  const struct {
    CRect rect;
    bool bVisible;
  } rects[] = {{{0, 0, 30, 10}, false}, {{49, 39, 60, 60}, true}, {{50, 10, 60, 40}, false}, {{40, 50, 20, 5}, true}};
  // The first rectangle touches the clip at its corner and the third at its right edge, and
  // neither counts because those edges are exclusive. The second shares the single pixel (49,39).
  // The last has its corners reversed and overlaps once they are sorted.
  for (const auto& r : rects) EXPECT_EQ(dc.RectVisible(&r.rect), r.bVisible) << r.rect.left << "," << r.rect.top;
  EXPECT_TRUE(dc.PtVisible(30, 10));
  EXPECT_FALSE(dc.PtVisible(50, 39));
  // An empty intersection leaves nothing to draw on. The box still holds the earlier clip area,
  // and the next check shows that even this is no longer visible.
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 0, 0), NULLREGION);
  EXPECT_FALSE(dc.RectVisible(&box));
  dc.RestoreDC(-1);
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 100, 80));
}

// The fixed metrics: the system font is 16 high and 7 wide per character.
TEST(RecordingDC, TextMeasuresWithFixedMetrics) {
  CRecordingDC dc;
  EXPECT_EQ(dc.GetTextExtent("Fe"), CSize(14, 16));
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
  CFont font;
  font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  dc.SelectObject(&font);
  // The character height of 20 gives 10 units per character, so three characters are 30 wide.
  EXPECT_EQ(dc.GetTextExtent(CString("abc")), CSize(30, 20));
  char face[LF_FACESIZE];
  dc.GetTextFace(LF_FACESIZE, face);
  EXPECT_STREQ(face, "Tahoma");
}

TEST(RecordingDC, PointFontFollowsTheMappingOfTheDC) {
  // A printer at 600 dpi mapped to thousandths of an inch: 10 points are 83 dots, 138 units.
  CRecordingDC dc(A4PrinterCaps(600));
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(600, 600);
  CFont font;
  // The size is in tenths of a point, and the mapping must be set before this call because the
  // height is converted into logical units of the DC.
  ASSERT_TRUE(font.CreatePointFont(100, "Tahoma", &dc));
  LOGFONT lf;
  font.GetLogFont(&lf);
  // 10 * 600 / 72 rounds to 83 dots, and 83 * 1000 / 600 to 138 units. The minus sign marks a
  // character height.
  EXPECT_EQ(lf.lfHeight, -138);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  CFont screen;
  screen.CreatePointFont(100, "Arial");
  screen.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -13);  // 96 dpi
  // Text measured in device units comes back in logical units: 5 characters of 42 dots.
  dc.SelectObject(&font);
  // 5 * 42 = 210 dots are 210 * 1000 / 600 = 350 units.
  EXPECT_EQ(dc.GetTextExtent("00.00"), CSize(MulDiv(5 * 42, 1000, 600), 138));
}

TEST(RecordingDC, DrawTextCalcRect) {
  struct Case {
    const char* text;
    UINT nFormat;
    // At 7 by 16 units per character, "two\nlines" is 5 * 7 = 35 wide on two lines, but 9 * 7 = 63
    // as a single line, where the newline counts as a character. A width of 70 holds ten
    // characters, so "the quick" and "brown fox" take a line each. A single & is a prefix without
    // width and && counts as one character, unless DT_NOPREFIX is set.
    CRect start, expected;
    int nHeight;
  };
  const Case cases[] = {
      {"Ka", DT_CALCRECT | DT_CENTER, {10, 0, 10, 0}, {10, 0, 24, 16}, 16},
      {"two\nlines", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 35, 32}, 32},
      {"two\nlines", DT_CALCRECT | DT_SINGLELINE, {0, 0, 0, 0}, {0, 0, 63, 16}, 16},
      {"the quick brown fox", DT_CALCRECT | DT_WORDBREAK, {0, 0, 70, 0}, {0, 0, 63, 32}, 32},
      {"&Default", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 49, 16}, 16},
      {"&Default", DT_CALCRECT | DT_NOPREFIX, {0, 0, 0, 0}, {0, 0, 56, 16}, 16},
      {"a && b", DT_CALCRECT, {0, 0, 0, 0}, {0, 0, 35, 16}, 16},
  };
  for (const Case& c : cases) {
    CRecordingDC dc;
    CRect rc = c.start;
    EXPECT_EQ(dc.DrawText(c.text, -1, &rc, c.nFormat), c.nHeight) << c.text;
    EXPECT_EQ(rc, c.expected) << c.text;
  }
}

TEST(RecordingDC, DrawTextReturnsTheOffsetOfCentredText) {
  CRecordingDC dc;
  CRect rc(0, 0, 100, 40);
  // The result is the distance from the top of the rectangle to the bottom of the text: an offset
  // of (40 - 16) / 2 = 12 plus the line height of 16.
  EXPECT_EQ(dc.DrawText("x", &rc, DT_SINGLELINE | DT_VCENTER), 12 + 16);
  // Bottom alignment moves the line down by 40 - 16 = 24, and 24 + 16 = 40.
  EXPECT_EQ(dc.DrawText("x", &rc, DT_SINGLELINE | DT_BOTTOM), 40);
  EXPECT_EQ(dc.DrawText("x", &rc, DT_VCENTER), 16);  // only a single line is centred
  // The log ends with the format flags in hex; 0x4 is DT_VCENTER alone.
  EXPECT_EQ(dc.GetCallTexts().back(), "DrawText(\"x\",0,0,100,40,0x4)");
}

TEST(RecordingDC, TabbedText) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> tabs;
    int nOrigin;
    // The last character adds 7 to the stop where it begins. With one interval of 20, "a" ends at
    // 7, "b" starts at 20 and ends at 27, and "c" starts at 40. "abcde" ends at 35, beyond both of
    // its stops, so the default stop 56 applies. An origin of 100 moves the stop at 30 to 130.
    int cx;
  };
  // 7 units per character; the default stops lie every 8 average characters (56).
  const Case cases[] = {
      {"default stops", "a\tb", {}, 0, 56 + 7},
      {"one interval", "a\tb\tc", {20}, 0, 40 + 7},
      {"stops", "a\tb\tc", {30, 100}, 0, 100 + 7},
      {"past the last stop", "abcde\tb", {10, 20}, 0, 56 + 7},
      {"origin", "a\tb", {30, 60}, 100, 130 + 7},
  };
  for (const Case& c : cases) {
    CRecordingDC dc;
    std::vector<int> tabs = c.tabs;
    const int nTabs = static_cast<int>(tabs.size());
    // An empty list goes in as a count of 0 with a null pointer, which selects the default stops.
    const CSize out = dc.TabbedTextOut(0, 0, c.text, -1, nTabs, tabs.empty() ? nullptr : tabs.data(), c.nOrigin);
    EXPECT_EQ(out.cx, c.cx) << c.name;
    EXPECT_EQ(out.cy, 16) << c.name;
    // GetTabbedTextExtent has no origin parameter, so the two results can be compared just for
    // stops counted from 0.
    if (c.nOrigin == 0) {
      EXPECT_EQ(dc.GetTabbedTextExtent(c.text, -1, nTabs, tabs.empty() ? nullptr : tabs.data()).cx, c.cx) << c.name;
    }
  }
}

// A document of a fixed or unknown number of pages; OnPrint can be made to throw.
class Pages : public CPrintClient {
public:
  // A page count of 0 leaves the maximum unset. Pages count from 1, so 0 as the throwing page
  // means that no page throws.
  explicit Pages(UINT nMaxPage, UINT nThrowOnPage = 0) : m_nMaxPage(nMaxPage), m_nThrowOnPage(nThrowOnPage) {}
  void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override {
    if (m_nMaxPage) pInfo->SetMaxPage(m_nMaxPage);
    m_strEvents += "B";
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    // Throws before anything is drawn or noted, so the failing page adds no "P" to the events.
    if (pInfo->m_nCurPage == m_nThrowOnPage) AfxThrowUserException();
    CString s;
    s.Format("page %u", pInfo->m_nCurPage);
    pDC->TextOut(pInfo->m_rectDraw.left, pInfo->m_rectDraw.top, s);
    m_strEvents += "P";
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { m_strEvents += "E"; }
  // The order of the callbacks: B for begin, P for a finished page, E for end.
  CString m_strEvents;

private:
  UINT m_nMaxPage, m_nThrowOnPage;
};

TEST(RecordingDC, PrintLoop) {
  struct Case {
    const char* name;
    UINT nMaxPage;
    Calls calls;
  };
  const Case cases[] = {
      {"two pages", 2, {"StartDoc(\"Job\")", "StartPage()", "TextOut(0,0,\"page 1\")", "EndPage()", "StartPage()", "TextOut(0,0,\"page 2\")", "EndPage()", "EndDoc()"}},
      {"unknown page count prints page 1", 0, {"StartDoc(\"Job\")", "StartPage()", "TextOut(0,0,\"page 1\")", "EndPage()", "EndDoc()"}},
  };
  for (const Case& c : cases) {
    CRecordingDC dc(A4PrinterCaps());
    CPrintInfo info;
    Pages pages(c.nMaxPage);
    EXPECT_TRUE(AfxPrintDocument(pages, dc, info, "Job")) << c.name;
    // The job calls are logged with the drawing, so this checks that the text falls between the
    // StartPage and EndPage of its own page.
    EXPECT_EQ(dc.GetCallTexts(), c.calls) << c.name;
    // The drawing area is the full printable area in device dots, as this client sets no mapping
    // of its own.
    EXPECT_EQ(info.m_rectDraw, CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES))) << c.name;
  }
}

TEST(RecordingDC, PrintLoopEndsTheJobWhenAPageThrows) {
  CRecordingDC dc(A4PrinterCaps());
  CPrintInfo info;
  // Three pages, of which the second throws, so one page is finished before the failure.
  Pages pages(3, 2);
  auto e = testkit::Catch<CUserException>([&] { AfxPrintDocument(pages, dc, info, "Job"); });
  EXPECT_NE(e, nullptr);
  // OnEndPrinting runs although the exception leaves the loop, so a client can free there what it
  // set up in OnBeginPrinting.
  EXPECT_EQ(pages.m_strEvents, "BPE");
  // The job ends with AbortDoc and not EndDoc, and the exception still reaches the caller.
  EXPECT_EQ(dc.GetCallTexts().back(), "AbortDoc()");
}

TEST(RecordingDC, ScreenDCRefusesThePageProtocol) {
  CRecordingDC dc;
  CPrintInfo info;
  Pages pages(1);
  EXPECT_FALSE(AfxPrintDocument(pages, dc, info, "Job"));
  // The begin and end callbacks stay paired even when the job cannot start, and OnPrint is not
  // called.
  EXPECT_EQ(pages.m_strEvents, "BE");
}

} // namespace

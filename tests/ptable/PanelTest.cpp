/*
 * Checks SECPanel's geometry, hit testing, drawing order and colours. CTestPanel overrides the
 * drawing parts to log a letter for each, and PanelInWindow creates one at (10, 20, 49, 39) inside
 * a parent window. Container edges are inclusive while the face rectangle is exclusive at the
 * right and bottom, which explains most of the expected numbers. A change of bevel, selection or
 * container affects the face the next time GetFaceRect is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableTesting.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/panel/Panel.h"

namespace {

// A panel that logs its parts as they are drawn and writes "x" as its label.
class CTestPanel : public SECPanel {
public:
  std::string m_log;
  // Returned by OnDrawLabel in place of the base class result, so a test can make one part fail.
  BOOL m_bLabelResult = TRUE;
  BOOL OnDrawOutline(CDC* pDC) override { m_log += 'o'; return SECPanel::OnDrawOutline(pDC); }
  BOOL OnDrawBevel(CDC* pDC) override { m_log += 'b'; return SECPanel::OnDrawBevel(pDC); }
  BOOL OnDrawFace(CDC* pDC) override { m_log += 'f'; return SECPanel::OnDrawFace(pDC); }
  BOOL OnDrawLabel(CDC*) override { m_log += 'l'; return m_bLabelResult; }
  BOOL OnDrawHighlight(CDC* pDC) override { m_log += 'h'; return SECPanel::OnDrawHighlight(pDC); }
  using SECPanel::LabelOrigin;
};

// The parent is declared first, so it is created before the panel and destroyed after it.
struct PanelInWindow {
  CWnd parent;
  CTestPanel panel;
  PanelInWindow(DWORD dwPanelStyle, DWORD dwBevelStyle, int nMarginX = 0, int nMarginY = 0, UINT nOutline = 1,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE) {
    EXPECT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_TRUE(panel.Create(CRect(10, 20, 49, 39), &parent, 5, dwStyle, nMarginX, nMarginY, dwPanelStyle, dwBevelStyle,
                             nOutline));
  }
};

} // namespace

TEST(Panel, NeedsAParentWindow) {
  CTestPanel panel;
  CWnd unborn;
  EXPECT_FALSE(panel.Create(CRect(0, 0, 10, 10), nullptr, 1, 0, 0, 0, 0, 0, 1));
  EXPECT_FALSE(panel.Create(CRect(0, 0, 10, 10), &unborn, 1, 0, 0, 0, 0, 0, 1));
}

TEST(Panel, TheFaceIsInsetByOutlineSelectionBevelAndMargins) {
  // The container (10, 20, 49, 39) covers the pixels 10..49 and 20..39.
  const struct {
    const char* what;
    DWORD dwBevel;
    int nMarginX, nMarginY;
    UINT nOutline;
    BOOL bSelected;
    CRect face;
  } cases[] = {
      {"flat", 0, 0, 0, 1, FALSE, CRect(11, 21, 49, 39)},
      {"no outline", 0, 0, 0, 0, FALSE, CRect(10, 20, 50, 40)},
      {"raised", PNB_RAISED, 0, 0, 1, FALSE, CRect(13, 23, 47, 37)},
      {"outer bevel only", PNB_RAISEDOUTER, 0, 0, 1, FALSE, CRect(12, 22, 48, 38)},
      {"raised and selected", PNB_RAISED, 0, 0, 1, TRUE, CRect(14, 24, 46, 36)},
      {"margins", 0, 3, 2, 2, FALSE, CRect(15, 24, 45, 36)},
  };
  for (const auto& c : cases) {
    PanelInWindow p(0, c.dwBevel, c.nMarginX, c.nMarginY, c.nOutline);
    p.panel.SetSelected(c.bSelected);
    EXPECT_EQ(p.panel.GetFaceRect(), c.face) << c.what;
  }
}

TEST(Panel, ChangesOfTheInsetsMakeTheFaceBeRecomputed) {
  PanelInWindow p(0, 0);
  EXPECT_EQ(p.panel.GetFaceRect(), CRect(11, 21, 49, 39));
  p.panel.ModifyBevelStyle(0, PNB_RAISED);
  // A change only marks the geometry as out of date; the GetFaceRect call below does the
  // computing, so this check has to come first.
  EXPECT_FALSE(p.panel.IsGeometryValid());
  EXPECT_EQ(p.panel.GetFaceRect(), CRect(13, 23, 47, 37));
  p.panel.SetContainerRect(CRect(0, 0, 9, 9));
  // Edges 0 and 9 cover ten pixels; an inset of 3 on each side leaves 3 up to, but not including,
  // 7.
  EXPECT_EQ(p.panel.GetFaceRect(), CRect(3, 3, 7, 7));
  p.panel.SetSelected(TRUE);
  EXPECT_EQ(p.panel.GetFaceRect(), CRect(4, 4, 6, 6));
}

TEST(Panel, HitTestingIncludesTheRightAndBottomEdges) {
  PanelInWindow p(0, 0);
  // CRect::PtInRect would exclude x = 49 and y = 39; the container counts them as its own pixels.
  const struct {
    CPoint pt;
    BOOL bHit;
  } cases[] = {{{10, 20}, TRUE}, {{49, 39}, TRUE}, {{50, 30}, FALSE}, {{30, 40}, FALSE}, {{9, 30}, FALSE}, {{30, 19}, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(p.panel.HitTest(c.pt), c.bHit) << c.pt.x << "," << c.pt.y;
}

TEST(Panel, DrawsItsPartsInOrderAndReportsAFailedOne) {
  PanelInWindow p(0, PNB_RAISED);
  CRecordingDC dc;
  EXPECT_TRUE(p.panel.OnDraw(&dc));
  EXPECT_EQ(p.panel.m_log, "obflh");
  p.panel.m_log.clear();
  p.panel.m_bLabelResult = FALSE;
  EXPECT_FALSE(p.panel.OnDraw(&dc));
  EXPECT_EQ(p.panel.m_log, "obflh") << "the parts after a failed one are drawn too";
}

TEST(Panel, AHiddenPanelDrawsNothing) {
  // WS_CHILD without WS_VISIBLE creates the panel hidden; OnDraw then returns TRUE before any part
  // is logged.
  PanelInWindow p(0, PNB_RAISED, 0, 0, 1, WS_CHILD);
  CRecordingDC dc;
  EXPECT_TRUE(p.panel.OnDraw(&dc));
  EXPECT_EQ(p.panel.m_log, "");
  EXPECT_TRUE(dc.GetCalls().empty());
}

TEST(Panel, OutlineBevelFaceAndMarksInTheCachedColours) {
  const PANEL_COLORS& colors = AfxGetPanelColors();
  PanelInWindow p(0, PNB_RAISED);
  p.panel.SetSelected(TRUE);
  p.panel.SetHighlighted(TRUE);
  CImageDC dc(100, 100, RGB(1, 2, 3));
  p.panel.OnDraw(&dc);
  // From the left the layers are outline 10, selection 11, outer bevel 12, inner bevel 13, face
  // from 14. From the right they are 49, 48, 47 and 46, with the face ending at 45.
  const struct {
    const char* what;
    int x, y;
    COLORREF cr;
  } pixels[] = {
      {"outline, top-left", 10, 20, colors.crOutline},     {"outline, bottom-right", 49, 39, colors.crOutline},
      {"selection mark", 11, 21, colors.crMark},           {"outer bevel, top", 20, 22, colors.crHighlight},
      {"outer bevel, bottom", 20, 37, colors.crDarkShadow}, {"inner bevel, left", 13, 30, colors.crLight},
      {"inner bevel, right", 46, 30, colors.crShadow},     {"highlight mark on the face edge", 14, 30, colors.crMark},
      {"face", 30, 30, colors.crFace},                      {"outside", 50, 40, RGB(1, 2, 3)},
  };
  for (const auto& px : pixels) EXPECT_EQ(dc.GetPixel(px.x, px.y), px.cr) << px.what;
}

TEST(Panel, ALabelIsCentredOrStartsATenthIn) {
  const CRect rc(10, 20, 50, 40);
  PanelInWindow centred(PNS_CENTERLABEL, 0);
  // Each half is rounded down separately: 40 / 2 - 11 / 2 = 20 - 5 = 15. Halving the difference,
  // (40 - 11) / 2, would give 14.
  EXPECT_EQ(centred.panel.LabelOrigin(rc, CSize(11, 7)), CPoint(10 + (20 - 5), 20 + (10 - 3)));
  PanelInWindow plain(0x17F, 0);
  // A tenth of 40 x 20 is 4 and 2, hence (14, 22); the text size plays no part here.
  EXPECT_EQ(plain.panel.LabelOrigin(rc, CSize(11, 7)), CPoint(14, 22));
}

TEST(Panel, ColoursStartFromTheCache) {
  CTestPanel panel;
  EXPECT_EQ(panel.GetTextColor(), AfxGetPanelColors().crDefaultText);
  EXPECT_EQ(panel.GetDefaultTextColor(), AfxGetPanelColors().crDefaultText);
  EXPECT_EQ(panel.GetDisabledTextColor(), AfxGetPanelColors().crGrayText);
  // The setter returns the colour it replaces, here still the one taken from the cache when the
  // panel was constructed.
  EXPECT_EQ(panel.SetTextColor(RGB(9, 9, 9)), AfxGetPanelColors().crDefaultText);
  EXPECT_EQ(panel.GetDefaultTextColor(), AfxGetPanelColors().crDefaultText) << "the default stays";
}

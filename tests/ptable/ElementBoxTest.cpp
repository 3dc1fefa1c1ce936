/*
 * Checks how an element box draws itself, changes state, is created and fits its font to a
 * rectangle. The drawing tests run OnDraw against a CRecordingDC and then search the recorded
 * calls: LabelCall finds the text output, while Filled and DrewColour look for solid fills by
 * their text. Most tests borrow a box from the table in TableInOwner, since a box needs a table
 * with a window to be created. The font tests pass a LOGFONT and a rectangle to FontSizeFromRect
 * and measure the result again with RectSizeFromFont; CMetricsDC replaces the text metrics there
 * to provoke awkward searches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "TableTesting.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SysColor.h"

using namespace ptabletest;

namespace {

// The label output of a drawing: the one ExtTextOut call.
const DC_CALL* LabelCall(const CRecordingDC& dc) {
  // Find() == 0 means the call starts with the name. The result points into the DC's own list, so
  // it is good only while that DC lives and records nothing more; it is null when no label was
  // drawn.
  const auto& calls = dc.GetCalls();
  const auto it = std::find_if(calls.begin(), calls.end(), [](const DC_CALL& c) { return c.strCall.Find("ExtTextOut") == 0; });
  return it == calls.end() ? nullptr : &*it;
}

// Compares the whole call text, so the rectangle and the colour must both match exactly. The
// format has to stay in step with what the recording DC writes.
bool Filled(const CRecordingDC& dc, const CRect& rc, COLORREF cr) {
  CString s;
  s.Format("FillSolidRect(%d,%d,%d,%d,RGB(%d,%d,%d))", rc.left, rc.top, rc.right, rc.bottom, GetRValue(cr), GetGValue(cr), GetBValue(cr));
  for (const CString& call : dc.GetCallTexts())
    if (call == s) return true;
  return false;
}

// Matches a fill of any rectangle by comparing only the end of the call text, such as
// "RGB(255,0,0))". The last parenthesis closes the call itself.
bool DrewColour(const CRecordingDC& dc, COLORREF cr) {
  CString s;
  s.Format("RGB(%d,%d,%d))", GetRValue(cr), GetGValue(cr), GetBValue(cr));
  for (const CString& call : dc.GetCallTexts())
    if (call.Find("FillSolidRect") == 0 && call.Right(s.GetLength()) == s) return true;
  return false;
}

// A DC whose text extents come from a function of the font's device height and width.
class CMetricsDC : public CRecordingDC {
public:
  explicit CMetricsDC(std::function<CSize(const LOGFONT&)> metrics) : m_metrics(std::move(metrics)) {}
  // Mutable because DoMeasureText is const; the count lets a test limit how long a search may
  // take.
  mutable int m_nMeasured = 0;

protected:
  // The text is ignored, so the extent depends on the font alone and a test can choose any
  // relation between the two.
  CSize DoMeasureText(const LOGFONT& lf, std::string_view) const override {
    ++m_nMeasured;
    return m_metrics(lf);
  }

private:
  std::function<CSize(const LOGFONT&)> m_metrics;
};

} // namespace

TEST(ElementBoxDrawing, EveryStateInItsColours) {
  TableInOwner t;
  const PANEL_COLORS& colors = AfxGetPanelColors();
  CElementBox& iron = t.table.GetElement(25);
  const struct {
    FluorescenceState state;
    COLORREF crText, crBk;
    bool bRaised;
  } cases[] = {
      {FS_LABEL, iron.GetDefaultTextColor(), colors.crLabelBk, false},
      {FS_UNMEASURED, GetSysColor(COLOR_GRAYTEXT), colors.crFace, false},
      {FS_POOR, RGB(128, 0, 0), colors.crFace, true},
      {FS_PARTIAL, RGB(128, 128, 0), colors.crFace, true},
      {FS_OPTIMAL, RGB(0, 128, 0), colors.crFace, true},
      {FS_EXCLUDED, iron.GetDefaultTextColor(), RGB(255, 0, 0), true},
      {FS_INCLUDED, iron.GetDefaultTextColor(), RGB(0, 255, 0), true},
      {FS_NORMAL, colors.crText, colors.crFace, true},
      {FS_GREEN_ON_DARK, RGB(0, 255, 0), RGB(0, 128, 0), true},
      {FS_BLACK_ON_GREEN, RGB(0, 0, 0), RGB(0, 255, 0), true},
  };
  for (const auto& c : cases) {
    iron.SetState(c.state);
    CRecordingDC dc;
    // Two colours that no state uses, so that the checks at the end of the loop can tell whether
    // OnDraw put the DC's colours back.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    EXPECT_TRUE(iron.OnDraw(&dc));
    const DC_CALL* pLabel = LabelCall(dc);
    // ASSERT and not EXPECT, because the pointer is dereferenced in the lines that follow.
    ASSERT_NE(pLabel, nullptr) << c.state;
    EXPECT_EQ(pLabel->crText, c.crText) << "state " << c.state;
    EXPECT_EQ(pLabel->crBk, c.crBk) << "state " << c.state;
    EXPECT_NE(pLabel->strCall.Find("\"Fe\""), -1) << pLabel->strCall.GetString();
    EXPECT_NE(pLabel->strCall.Find(",0x2,"), -1) << "opaque: " << pLabel->strCall.GetString();
    // A raised box draws its bevel and face; a flat one only its outline and label.
    EXPECT_EQ(DrewColour(dc, colors.crHighlight), c.bRaised) << "state " << c.state;
    // A raised box fills its face in crFace even when the label background has another colour, as
    // with FS_EXCLUDED; the opaque label then covers it.
    EXPECT_EQ(Filled(dc, iron.GetFaceRect(), colors.crFace), c.bRaised) << "state " << c.state;
    EXPECT_TRUE(DrewColour(dc, colors.crOutline)) << "state " << c.state;
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3)) << "restored";
    EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6)) << "restored";
  }
}

TEST(ElementBoxDrawing, RaisedLabelsFillTheFaceAndFlatOnesTheInsideOfTheOutline) {
  TableInOwner t;
  CElementBox& iron = t.table.GetElement(25);  // (140, 60, 159, 79)
  iron.SetState(FS_BLACK_ON_GREEN);
  CRecordingDC raised;
  iron.OnDraw(&raised);
  const CRect& rcFace = iron.GetFaceRect();
  CString strFace;
  strFace.Format("%d,%d,%d,%d,\"Fe\")", rcFace.left, rcFace.top, rcFace.right, rcFace.bottom);
  // The rectangle follows the function name and the text position in the call, so it is found at
  // an index above 0.
  EXPECT_TRUE(LabelCall(raised)->strCall.Find(strFace) > 0) << LabelCall(raised)->strCall.GetString();

  iron.SetState(FS_UNMEASURED);
  CRecordingDC flat;
  iron.OnDraw(&flat);
  // The outline takes one pixel on each side: 140 + 1 and 60 + 1 at the top left. Right and bottom
  // stay 159 and 79, since the box includes those pixels for its outline while the label's
  // rectangle excludes them.
  EXPECT_TRUE(LabelCall(flat)->strCall.Find("141,61,159,79,\"Fe\")") > 0) << LabelCall(flat)->strCall.GetString();
}

TEST(ElementBoxDrawing, TheLabelIsCentredOnItsRectangle) {
  TableInOwner t;
  CElementBox& iron = t.table.GetElement(25);
  CRecordingDC dc;
  LOGFONT lf{};
  lf.lfHeight = 8;
  lf.lfWidth = 3;
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);  // "Fe" is 6 x 8 in the recording DC's metrics
  iron.SetState(FS_OPTIMAL);
  iron.OnDraw(&dc);
  const CRect& f = iron.GetFaceRect();
  CString strAt;
  // Half of the 6 x 8 text, 3 and 4, is taken from the middle of the face.
  strAt.Format("ExtTextOut(%d,%d,", f.left + (f.Width() / 2 - 3), f.top + (f.Height() / 2 - 4));
  EXPECT_EQ(LabelCall(dc)->strCall.Find(strAt), 0) << LabelCall(dc)->strCall.GetString();
}

TEST(ElementBoxDrawing, TheHighlightMarkUnderlinesAndTheSelectionMarkFrames) {
  TableInOwner t;
  CElementBox& iron = t.table.GetElement(25);
  iron.SetHighlighted(TRUE);
  iron.SetSelected(TRUE);
  CRecordingDC dc;
  iron.OnDraw(&dc);
  // The underline is part of the font in use when the label is written, so it is read from the
  // recorded call and not from the DC afterwards.
  EXPECT_EQ(LabelCall(dc)->font.lfUnderline, TRUE);
  EXPECT_TRUE(DrewColour(dc, AfxGetPanelColors().crMark));
  EXPECT_EQ(dc.GetCurrentFont()->GetSafeHandle(), GetStockObject(SYSTEM_FONT)->GetSafeHandle()) << "font restored";
}

TEST(ElementBoxDrawing, AStateOutsideTheTableKeepsTheColours) {
  TableInOwner t;
  CElementBox& iron = t.table.GetElement(25);
  // No state in the colour table has the value 12, so the lookup finds nothing and the colours
  // already set on the DC remain.
  iron.SetState(static_cast<FluorescenceState>(12));
  CRecordingDC dc;
  iron.OnDraw(&dc);
  EXPECT_EQ(LabelCall(dc)->crText, iron.GetTextColor());  // as OnDraw set them
  EXPECT_EQ(LabelCall(dc)->crBk, AfxGetPanelColors().crFace);
}

TEST(ElementBoxDrawing, ABoxThatWasNeverMadeHasNoLabel) {
  CElementBox box;
  CRecordingDC dc;
  // A box that is not visible reports success without drawing, so TRUE does not prove that
  // anything was drawn.
  EXPECT_TRUE(box.OnDraw(&dc));
  EXPECT_TRUE(dc.GetCalls().empty()) << "not shown";
  // Calling the label part directly goes past the visibility check in OnDraw. Without an element
  // the text is empty, but it is still written.
  EXPECT_TRUE(box.OnDrawLabel(&dc));
  ASSERT_NE(LabelCall(dc), nullptr);
  EXPECT_NE(LabelCall(dc)->strCall.Find("\"\")"), -1) << LabelCall(dc)->strCall.GetString();
}

TEST(ElementBoxState, SetStateReturnsThePreviousOneAndRaisesFromPoorOn) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(30);
  // Walks the states by number, so both this loop and the s >= FS_POOR test depend on the order of
  // the enumerators: the flat states must stay below FS_POOR.
  for (int s = FS_LABEL; s <= FS_BLACK_ON_GREEN; ++s) {
    const FluorescenceState before = box.GetState();
    EXPECT_EQ(box.SetState(static_cast<FluorescenceState>(s)), before);
    EXPECT_EQ(box.GetBevelStyle() & PNB_RAISED, s >= FS_POOR ? PNB_RAISED : 0u) << s;
  }
}

TEST(ElementBoxState, ColourSettersReturnThePreviousColour) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(30);
  // The setters take a COLORREF by non-const reference, so they need variables and would not
  // accept RGB(...) directly.
  COLORREF colours[] = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4)};
  EXPECT_EQ(box.SetOptimalColor(colours[0]), RGB(0, 128, 0));
  EXPECT_EQ(box.SetPartialColor(colours[1]), RGB(128, 128, 0));
  EXPECT_EQ(box.SetPoorColor(colours[2]), RGB(128, 0, 0));
  EXPECT_EQ(box.SetUnmeasured(colours[3]), GetSysColor(COLOR_GRAYTEXT));
  // The optimal colour doubles as the panel's text colour, and the unmeasured colour as its
  // disabled text colour.
  EXPECT_EQ(box.GetTextColor(), RGB(1, 1, 1));
  EXPECT_EQ(box.GetDisabledTextColor(), RGB(4, 4, 4));
}

TEST(ElementBoxCreate, RefusesIndexesPastTheMarkersAndTablesWithoutWindow) {
  TableInOwner t;
  CElementBox box;
  // Valid indexes run from 0 to kElementBoxCount - 1, which is 106. A refused call leaves the
  // index at -1.
  EXPECT_FALSE(box.Create(kElementBoxCount, CRect(0, 0, 10, 10), &t.table, 1, WS_CHILD, 0, 0, 1));
  EXPECT_EQ(box.GetIndex(), -1);
  EXPECT_TRUE(box.Create(kElementBoxCount - 1, CRect(0, 0, 10, 10), &t.table, 1, WS_CHILD, 0, 0, 1));
  EXPECT_EQ(box.GetIndex(), 106);
  // This table object exists but has no window, which is enough for Create to refuse it.
  CPeriodicTable unborn;
  CElementBox orphan;
  EXPECT_FALSE(orphan.Create(0, CRect(0, 0, 10, 10), &unborn, 1, WS_CHILD, 0, 0, 1));
}

TEST(ElementBoxCreate, IsCreatableByClassName) {
  // CreateObject looks the class up by its name at run time and hands over a new object, which the
  // caller has to delete.
  CObject* p = CRuntimeClass::CreateObject("CElementBox");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(SECPanel)));
  delete p;
  p = CRuntimeClass::CreateObject("CPeriodicTable");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CWnd)));
  delete p;
}

TEST(ElementBoxBorder, IsTheLargerInsetWithBothMarksAndLeavesTheBoxAsItWas) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(30);
  box.SetState(FS_UNMEASURED);
  // Reading the face here also makes the geometry valid, so the IsGeometryValid check below shows
  // the effect of GetBorderSize.
  const CRect rcFlatFace = box.GetFaceRect();
  const CSize border = box.GetBorderSize();
  EXPECT_EQ(border.cx, border.cy);
  // Outline 1, selection mark 1 and two bevel lines on each side.
  EXPECT_EQ(border.cx, 2 * (1 + 1 + 2));
  EXPECT_EQ(box.GetState(), FS_UNMEASURED);
  EXPECT_FALSE(box.IsSelected());
  EXPECT_FALSE(box.IsHighlighted());
  // Must come before the next GetFaceRect, which computes the face again and makes the geometry
  // valid. GetBorderSize restores the state and marks but leaves the cached face to be recomputed.
  EXPECT_FALSE(box.IsGeometryValid());
  EXPECT_EQ(box.GetFaceRect(), rcFlatFace);
}

TEST(ElementBoxFont, AnAllZeroRectangleGivesAFontOfSizeZero) {
  TableInOwner t;
  CRecordingDC dc;
  LOGFONT lf{};
  lf.lfHeight = 16;
  lf.lfWidth = 7;
  CRect rcZero;
  const LOGFONT fitted = t.table.GetElement(0).FontSizeFromRect(&dc, &lf, &rcZero);
  EXPECT_EQ(fitted.lfHeight, 0);
  EXPECT_EQ(fitted.lfWidth, 0);
}

TEST(ElementBoxFont, FittingGrowsOrShrinksTheFontToTheLargestThatFits) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(0);
  // With a border of 8, a 19 x 19 rectangle leaves 11 pixels for text, while the 9 x 9 one leaves
  // a single pixel and no font fits.
  struct {
    CRect rect;
    bool bRoom;  // whether any font leaves room for the border of 8
  } rects[] = {{CRect(0, 0, 19, 19), true}, {CRect(0, 0, 200, 120), true}, {CRect(0, 0, 30, 400), true},
               {CRect(5, 5, 14, 14), false}};
  for (auto& [rc, bRoom] : rects) {
    // The starts cover a font near the fit, one that must grow, one that must shrink, and a
    // negative height, which in a LOGFONT means character height and not cell height.
    for (const LONG start : {16, 2, 300, -16}) {
      CRecordingDC dc;
      LOGFONT lf{};
      lf.lfHeight = start;
      lf.lfWidth = std::abs(start) / 2;
      LOGFONT fitted = box.FontSizeFromRect(&dc, &lf, &rc);
      const CString where = CString("start ") + std::to_string(start).c_str() + " in " + std::to_string(rc.Width()).c_str() + "x" +
                            std::to_string(rc.Height()).c_str();
      if (!bRoom) {
        EXPECT_EQ(fitted.lfHeight, 0) << where.GetString() << ": nothing fits";
        continue;
      }
      ASSERT_NE(fitted.lfHeight, 0) << where.GetString();
      const CSize need = box.RectSizeFromFont(&dc, &t.table, &fitted);
      EXPECT_LE(need.cx, rc.Width()) << where.GetString();
      EXPECT_LE(need.cy, rc.Height()) << where.GetString();
      EXPECT_EQ(fitted.lfHeight < 0, start < 0) << where.GetString() << ": the kind of height stays";
      // A tenth larger no longer fits, or the font has grown as far as doubling the start got.
      LOGFONT larger = fitted;
      // Adds a tenth but at least one pixel, away from zero: 5 becomes 6, and -16 becomes -18.
      // Without the extra pixel, heights below 10 would not change at all.
      larger.lfHeight += larger.lfHeight / 10 + (larger.lfHeight < 0 ? -1 : 1);
      larger.lfWidth += larger.lfWidth / 10 + 1;
      const CSize needLarger = box.RectSizeFromFont(&dc, &t.table, &larger);
      EXPECT_TRUE(needLarger.cx > rc.Width() || needLarger.cy > rc.Height() || std::abs(fitted.lfHeight) >= std::abs(start))
          << where.GetString() << " fitted " << fitted.lfHeight;
    }
  }
}

TEST(ElementBoxFont, FittingEndsWhateverTheMetrics) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(0);
  // Metrics that give a search by doubling and shrinking no natural end. In the growth row even
  // the largest positive height gives a width of only 1 + 31 = 32, far below 1000, so the search
  // has to stop for another reason than a full rectangle.
  struct {
    const char* name;
    std::function<CSize(const LOGFONT&)> metrics;
    CRect rect;
    LONG height, width;
  } cases[] = {
      {"nothing ever fits", [](const LOGFONT&) { return CSize(1000, 1000); }, CRect(0, 0, 19, 19), 16, 7},
      {"everything fits and nothing grows", [](const LOGFONT&) { return CSize(0, 0); }, CRect(0, 0, 19, 19), 16, 7},
      {"text of no height", [](const LOGFONT& lf) { return CSize(lf.lfWidth, 0); }, CRect(0, 0, 500, 19), 16, 7},
      {"growth by one pixel a doubling", [](const LOGFONT& lf) { return CSize(lf.lfHeight > 0 ? 1 + std::bit_width(static_cast<unsigned>(lf.lfHeight)) : 1, 1); }, CRect(0, 0, 1000, 1000), 1, 1},
      {"a zero-sized rectangle not at the origin", [](const LOGFONT& lf) { return CSize(lf.lfWidth, lf.lfHeight); }, CRect(7, 7, 7, 7), 16, 7},
      {"a font of default size", [](const LOGFONT&) { return CSize(30, 30); }, CRect(0, 0, 19, 19), 0, 0},
      {"proportional width", [](const LOGFONT& lf) { return CSize(std::abs(lf.lfHeight), std::abs(lf.lfHeight)); }, CRect(0, 0, 19, 19), 40, 0},
      {"an inverted rectangle", [](const LOGFONT& lf) { return CSize(lf.lfWidth, lf.lfHeight); }, CRect(20, 20, 0, 0), 16, 7},
  };
  for (auto& c : cases) {
    CMetricsDC dc(c.metrics);
    LOGFONT lf{};
    lf.lfHeight = c.height;
    lf.lfWidth = c.width;
    const LOGFONT fitted = box.FontSizeFromRect(&dc, &lf, &c.rect);
    // Limits a search that does end; one that never ended would hang in the call above.
    EXPECT_LT(dc.m_nMeasured, 100000) << c.name;
    EXPECT_GE(fitted.lfHeight, 0) << c.name;
    EXPECT_GE(fitted.lfWidth, 0) << c.name;
    // A width of 0 lets the font mapper choose the width that suits the height. Scaling must keep
    // the 0, or the font would get a fixed width of its own.
    if (c.width == 0) {
      EXPECT_EQ(fitted.lfWidth, 0) << c.name << ": proportional stays proportional";
    }
  }
}

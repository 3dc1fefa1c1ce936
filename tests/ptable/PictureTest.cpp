// Pictures of the periodic table for a person to look at, written into the build folder's test
// output: every state with every combination of the two marks, the table in the default states,
// and a large table with all ten states. Each picture is also checked where a look shows.
#include <gtest/gtest.h>

#include <cstring>

#include "TableTesting.h"
#include "platform/gdi/ImageDC.h"
#include "testkit/Testkit.h"

using namespace ptabletest;

namespace {

constexpr const char* kStateNames[] = {"FS_LABEL",   "FS_UNMEASURED", "FS_POOR",   "FS_PARTIAL",        "FS_OPTIMAL",
                                       "FS_EXCLUDED", "FS_INCLUDED",  "FS_NORMAL", "FS_GREEN_ON_DARK", "FS_BLACK_ON_GREEN"};
constexpr int kStates = 10;

// Sets the state (i mod 10) on box i and selects every seventh element box.
class CCyclingStates : public CElementStateInterface {
public:
  BOOL SetStates(CElementBox* const boxes) const override {
    for (UINT i = 0; i < kElementBoxCount; ++i) {
      boxes[i].SetState(static_cast<FluorescenceState>(i % kStates));
      boxes[i].SetSelected(i < kFirstMarkerBox && i % 7 == 0);
    }
    return TRUE;
  }
};

// A point of the face that the label does not cover.
CPoint FaceCorner(CElementBox& box) { return box.GetFaceRect().TopLeft(); }

} // namespace

TEST(PeriodicTablePictures, EveryStateWithEveryMarkCombination) {
  TableInOwner t;
  CElementBox& box = t.table.GetElement(25);  // iron, drawn once per cell
  constexpr int kNameWidth = 170, kHeader = 24, kCellW = 90, kCellH = 50;
  const char* const marks[] = {"plain", "selected", "highlighted", "both"};
  CImageDC dc(kNameWidth + 4 * kCellW, kHeader + kStates * kCellH, AfxGetPanelColors().crFace);

  CFont fontText;
  fontText.CreatePointFont(90, "Arial", &dc);
  CFont* pOldFont = dc.SelectObject(&fontText);
  dc.SetBkMode(TRANSPARENT);
  for (int m = 0; m < 4; ++m) dc.TextOut(kNameWidth + m * kCellW + 4, 4, marks[m], -1);
  for (int s = 0; s < kStates; ++s) dc.TextOut(4, kHeader + s * kCellH + kCellH / 3, kStateNames[s], -1);
  dc.SetBkMode(OPAQUE);

  LOGFONT lfArial{};
  std::strcpy(lfArial.lfFaceName, "Arial");
  lfArial.lfHeight = 16;
  lfArial.lfWidth = 7;
  CRect rcFirst(kNameWidth, kHeader, kNameWidth + kCellW - 2, kHeader + kCellH - 2);
  const LOGFONT lfFitted = box.FontSizeFromRect(&dc, &lfArial, &rcFirst);
  ASSERT_GT(lfFitted.lfHeight, 0);
  CFont fontSymbol;
  fontSymbol.CreateFontIndirect(&lfFitted);
  dc.SelectObject(&fontSymbol);

  CPoint faceOf[kStates][4];
  for (int s = 0; s < kStates; ++s) {
    for (int m = 0; m < 4; ++m) {
      const CRect rc(kNameWidth + m * kCellW, kHeader + s * kCellH, kNameWidth + (m + 1) * kCellW - 2,
                     kHeader + (s + 1) * kCellH - 2);
      box.SetContainerRect(rc);
      box.SetState(static_cast<FluorescenceState>(s));
      box.SetSelected(m == 1 || m == 3);
      box.SetHighlighted(m == 2 || m == 3);
      EXPECT_TRUE(box.OnDraw(&dc));
      faceOf[s][m] = FaceCorner(box);
    }
  }
  dc.SelectObject(pOldFont);
  EXPECT_TRUE(dc.WritePng((testkit::OutputDir() / "ptable_states.png").string().c_str()));

  // The backgrounds of the states with their own, on every mark combination.
  const struct {
    FluorescenceState state;
    COLORREF crBk;
  } backgrounds[] = {{FS_LABEL, AfxGetPanelColors().crLabelBk},
                     {FS_PARTIAL, AfxGetPanelColors().crFace},
                     {FS_EXCLUDED, RGB(255, 0, 0)},
                     {FS_INCLUDED, RGB(0, 255, 0)},
                     {FS_GREEN_ON_DARK, RGB(0, 128, 0)},
                     {FS_BLACK_ON_GREEN, RGB(0, 255, 0)}};
  for (const auto& b : backgrounds)
    for (int m = 0; m < 4; ++m)
      EXPECT_EQ(dc.GetPixel(faceOf[b.state][m] + CSize(1, 1)), b.crBk) << kStateNames[b.state] << " " << marks[m];
}

TEST(PeriodicTablePictures, TheTableInItsDefaultStates) {
  TableInOwner t(360, 200);
  testkit::PumpMessages();
  const CairoSurfacePtr shot = AfxRenderWindow(t.owner.m_hWnd);
  EXPECT_TRUE(WriteSurfacePng(shot.get(), (testkit::OutputDir() / "ptable_default.png").string().c_str()));
  // Oxygen flat on the face colour, iron raised: its bevel's top-left is the highlight colour.
  const PANEL_COLORS& colors = AfxGetPanelColors();
  EXPECT_EQ(PixelAt(shot.get(), 302, 22), colors.crFace);
  EXPECT_EQ(PixelAt(shot.get(), 141, 61), colors.crHighlight);
  EXPECT_EQ(PixelAt(shot.get(), 142, 62), colors.crLight);
  // The gap row and the empty middle show the table's background.
  EXPECT_EQ(PixelAt(shot.get(), 100, 150), colors.crFace);
  EXPECT_EQ(PixelAt(shot.get(), 150, 30), colors.crFace);
}

TEST(PeriodicTablePictures, ALargeTableWithAllTenStates) {
  CCyclingStates states;
  TableInOwner t(900, 500, &states);
  testkit::PumpMessages();
  const CairoSurfacePtr shot = AfxRenderWindow(t.owner.m_hWnd);
  EXPECT_TRUE(WriteSurfacePng(shot.get(), (testkit::OutputDir() / "ptable_all_states.png").string().c_str()));
  const struct {
    UINT box;
    COLORREF crBk;
  } faces[] = {{5, RGB(255, 0, 0)}, {6, RGB(0, 255, 0)}, {8, RGB(0, 128, 0)}, {9, RGB(0, 255, 0)}, {99, RGB(0, 255, 0)}};
  for (const auto& f : faces) {
    const CPoint pt = FaceCorner(t.table.GetElement(f.box)) + CSize(1, 1);
    EXPECT_EQ(PixelAt(shot.get(), pt.x, pt.y), f.crBk) << "box " << f.box;
  }
  // Elements 1 (box 0) and 8 (box 7) are selected: their mark lies inside the outline.
  const CRect rcSelected = t.table.GetElement(7).GetContainerRect();
  EXPECT_EQ(PixelAt(shot.get(), rcSelected.left + 1, rcSelected.top + 5), AfxGetPanelColors().crMark);
}

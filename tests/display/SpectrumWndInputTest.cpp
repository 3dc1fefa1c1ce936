/*
 * Drives a spectrum window 800 pixels wide with keys, mouse messages and direct calls, and checks
 * the zoom, the cursor, the scales, the ROI and the line labels. Load makes a flat spectrum, gives
 * it to the window and paints; a test then sends input and reads the window's state. Expected
 * channels follow from the scale: 2048 channels over 800 pixels make 2.56 channels a pixel, and a
 * channel is 20 eV wide. The parent window's log shows the messages that an ROI drag sends out.
 */
#include <algorithm>
#include <set>

#include "SpectrumTesting.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Input.h"
#include "platform/gdi/RecordingDC.h"

using spectest::MakeSpectrum;
using spectest::SpectrumWndTest;

namespace {

class SpectrumInputTest : public SpectrumWndTest {
protected:
  void Load(size_t n = 2048, LONG value = 10) {
    m_spectrum = MakeSpectrum(std::vector<LONG>(n, value));
    m_wnd.SetSpectrum(&m_spectrum);
    Pump();
  }
  // The energies are dropped and equal texts count once, so this shows which texts exist but not
  // how many labels or where.
  std::set<CString> LabelTexts() const {
    std::set<CString> texts;
    UINT eV;
    CString text;
    for (POSITION pos = m_wnd.GetLabels().GetStartPosition(); pos;) {
      m_wnd.GetLabels().GetNextAssoc(pos, eV, text);
      texts.insert(text);
    }
    return texts;
  }
  // Puts the cursor on the channel of eV and paints.
  void ClickAt(UINT eV) {
    m_wnd.SetCursorPosition(static_cast<float>(eV));
    Pump();
  }
  // The cursor line's x as painted: the middle of the cursor channel.
  float PaintedCursor() const {
    // Half a channel is 0.2 pixels with 2048 channels in view but 6.25 with 64, where the middle
    // and the left edge are plainly apart.
    return m_wnd.ChannelToCursor(m_wnd.GetCurChannel()) + 0.5f * 800.0f / static_cast<float>(m_wnd.GetScaleHorizontal());
  }
  void Click(int x) {
    Mouse(WM_LBUTTONDOWN, x, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x);
  }
  Kestrava::CSpectrum m_spectrum;
};

TEST_F(SpectrumInputTest, ZoomInStopsAt32ChannelsAndZoomOutAtTheWholeSpectrum) {
  Load();
  // Each press doubles the expansion until 2048 / 64 = 32 channels are left; the later presses
  // change nothing.
  for (int i = 0; i < 10; ++i) Key(VK_END);
  EXPECT_EQ(m_wnd.m_nExpansion, 64u);
  EXPECT_EQ(m_wnd.GetScaleHorizontal(), 32u);
  for (int i = 0; i < 10; ++i) Key(VK_NEXT);
  EXPECT_EQ(m_wnd.m_nExpansion, 1u);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 0u);
  // The view's explicit expansion: the repeat count with flags 1.
  m_wnd.OnKeyDown(VK_END, 8, 1);
  EXPECT_EQ(m_wnd.m_nExpansion, 8u);
  // 2048 / 1000 is cut to 2, which shows 1024 channels.
  m_wnd.SetScaleHorizontal(1000);
  EXPECT_EQ(m_wnd.m_nExpansion, 2u);
}

TEST_F(SpectrumInputTest, ZoomingInCentresTheViewOnTheCursorWithinTheSpectrum) {
  Load();
  // A view of 1024 channels around 2040 would start at 1528 and run past the end, so it starts at
  // 2048 - 1024.
  m_wnd.m_nCurChannel = 2040;
  Key(VK_END);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 1024u);
  Key(VK_NEXT);
  m_wnd.m_nCurChannel = 1000;
  Key(VK_END);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 1000u - 512u);
  Key(VK_NEXT);
  // 10 - 512 is below zero and the channel is unsigned, so the start has to be held at 0.
  m_wnd.m_nCurChannel = 10;
  Key(VK_END);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 0u);
}

TEST_F(SpectrumInputTest, FewerThan32ChannelsKeepAnExpansionOfOne) {
  Load(20);
  Key(VK_END);
  EXPECT_EQ(m_wnd.m_nExpansion, 1u);
  // Nothing is checked in the result; painting so few channels must simply work.
  Draw();
}

TEST_F(SpectrumInputTest, CtrlWithTheArrowsPicksTheMarkerElementWithin9To96) {
  Load();
  // Up from 92 goes more than one element and stops at 96; Left goes back by one.
  m_wnd.SetKLMElement(92);
  KeyWithCtrl(VK_UP);
  EXPECT_EQ(m_wnd.GetKLMElement(), 96);
  KeyWithCtrl(VK_RIGHT);
  EXPECT_EQ(m_wnd.GetKLMElement(), 96);
  KeyWithCtrl(VK_LEFT);
  EXPECT_EQ(m_wnd.GetKLMElement(), 95);
  m_wnd.SetKLMElement(12);
  KeyWithCtrl(VK_DOWN);
  EXPECT_EQ(m_wnd.GetKLMElement(), 9);
  EXPECT_EQ(m_wnd.GetCurChannel(), 0u);  // the cursor stayed
  m_wnd.SetKLMOn(FALSE);
  KeyWithCtrl(VK_UP);
  EXPECT_EQ(m_wnd.GetKLMElement(), 9);  // markers off: nothing
  EXPECT_STREQ(m_wnd.GetAtomicSymbol(), nullptr);
  Key('K');
  EXPECT_STREQ(m_wnd.GetAtomicSymbol(), "F");
}

TEST_F(SpectrumInputTest, ArrowsStepTheCursorAndScrollAZoomedViewAtItsEdges) {
  Load();
  // Right is one channel and Up is ten.
  Key(VK_RIGHT);
  Key(VK_UP);
  EXPECT_EQ(m_wnd.GetCurChannel(), 11u);
  EXPECT_FLOAT_EQ(m_wnd.m_fCursor, PaintedCursor());
  Key(VK_DOWN);
  Key(VK_LEFT);
  EXPECT_EQ(m_wnd.GetCurChannel(), 0u);
  Key(VK_LEFT);  // at channel 0: nothing
  EXPECT_EQ(m_wnd.GetCurChannel(), 0u);

  for (int i = 0; i < 5; ++i) Key(VK_END);  // 64 channels from 0
  // The channel and the painted x are separate members, so both are set to agree.
  m_wnd.m_nCurChannel = 60;
  m_wnd.m_fCursor = m_wnd.ChannelToCursor(60);
  // Each press leaves the 64 channels in view, which move along by 10, so the cursor stays 60 from
  // the first channel.
  for (int i = 0; i < 10; ++i) Key(VK_UP);
  EXPECT_EQ(m_wnd.GetCurChannel(), 160u);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 100u);
  m_wnd.m_nCurChannel = 2040;
  m_wnd.m_nFirstChannel = 1984;
  Key(VK_UP);
  Key(VK_UP);
  // 2040 + 10 is held at 2048, one past the last channel index.
  EXPECT_EQ(m_wnd.GetCurChannel(), 2048u);
  EXPECT_EQ(m_wnd.m_nFirstChannel, 2048u - 64u);  // the view stays within the spectrum
  Draw();
}

TEST_F(SpectrumInputTest, PageUpAndHomeSetTheScaleByHandWithinItsLimits) {
  Load();
  // The highest linear scale: Page Up cannot double it, but the key still turns automatic scaling
  // off.
  m_wnd.SetScaleVertical(16777216);
  Key(VK_PRIOR);
  EXPECT_EQ(m_wnd.GetScaleVertical(), 16777216u);
  EXPECT_FALSE(m_wnd.GetAutoScale());
  Key(VK_HOME);
  EXPECT_EQ(m_wnd.GetScaleVertical(), 8388608u);
  Key('L');
  // While the display is logarithmic the vertical scale is the number of decades and stops at 1.
  Key(VK_HOME);
  Key(VK_HOME);
  EXPECT_EQ(m_wnd.GetScaleVertical(), 1u);
  Key(VK_F5);
  EXPECT_FALSE(m_wnd.GetLogOn());
  Key('A');
  EXPECT_TRUE(m_wnd.GetAutoScale());
  KeyWithCtrl(VK_F5);
  EXPECT_TRUE(m_wnd.m_bBipolar);
  Key('B');
  EXPECT_FALSE(m_wnd.m_bBipolar);
}

TEST_F(SpectrumInputTest, ROIAndNetKeysToggleTogether) {
  Load();
  Key('N');
  EXPECT_FALSE(m_wnd.GetNetOn());  // no ROI: net stays off
  Key('R');
  Key(VK_F4);
  EXPECT_TRUE(m_wnd.GetROIOn());
  EXPECT_TRUE(m_wnd.GetNetOn());
  // Switching the ROI off takes net with it.
  Key(VK_F3);
  EXPECT_FALSE(m_wnd.GetROIOn());
  EXPECT_FALSE(m_wnd.GetNetOn());
}

TEST_F(SpectrumInputTest, F2TwiceOnALineAddsItsLabelAndRemovesItAgain) {
  Load();
  m_wnd.SetKLMElement(26);
  ClickAt(6398);
  // 6398 / 20 is cut to channel 319, whose middle is 6390 eV; the label is still stored under the
  // line's own 6398.
  EXPECT_EQ(m_wnd.GetCurChannel(), 6398u / 20);
  EXPECT_EQ(m_wnd.LineEnergy(), 6398.0f);
  EXPECT_STREQ(m_wnd.LineName(), "Ka");
  EXPECT_TRUE(m_wnd.IsLineMatched());
  Key(VK_F2);
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Fe"}));
  CString text;
  EXPECT_TRUE(m_wnd.GetLabels().Lookup(6398, text));
  Key(VK_F2);
  EXPECT_TRUE(m_wnd.GetLabels().IsEmpty());
}

TEST_F(SpectrumInputTest, CtrlF2LabelsTheFirstLinesOfTheAlphaBetaAndGammaFamilies) {
  Load();
  m_wnd.m_PeakIDSettings.m_bIncludeLineNames = true;
  m_wnd.SetKLMElement(50);
  KeyWithCtrl(VK_F2);
  // One line of each family, so Ka1 but not Ka2. Iron below gets no gamma label, and its line
  // names carry no number.
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Sn - Ka1", "Sn - Kb1", "Sn - La1", "Sn - Lb1", "Sn - Lg1"}));
  KeyWithCtrl(VK_F2);
  EXPECT_TRUE(m_wnd.GetLabels().IsEmpty());
  m_wnd.SetKLMElement(26);
  m_wnd.LabelAll();
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Fe - La", "Fe - Ka", "Fe - Kb"}));
}

TEST_F(SpectrumInputTest, RemovingAnElementsLabelsLeavesThoseOfOtherElements) {
  Load();
  // The symbol F is also the first letter of Fe, so a search by the first letters alone would
  // remove this label too.
  m_wnd.AddLabel(706, "Fe - La");
  m_wnd.AddLabel(677, "F");
  m_wnd.SetKLMElement(9);
  ClickAt(677);
  m_wnd.LabelCursor();
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Fe - La"}));
  m_wnd.LabelCursor();
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Fe - La", "F"}));
  EXPECT_TRUE(m_wnd.IsInMap(9));    // a label without a blank is found
  EXPECT_TRUE(m_wnd.IsInMap(26));
  EXPECT_FALSE(m_wnd.IsInMap(29));
}

TEST_F(SpectrumInputTest, ADoubleClickOnALabelRemovesItEvenWithTheMarkersOff) {
  std::vector<LONG> counts(2048, 10);
  m_spectrum = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&m_spectrum);
  m_wnd.AddLabel(20000, "Zr");
  const CRect rc = [&] {
    CRecordingDC dc;
    return m_wnd.GetLabelRect(20000, "Zr", &dc);
  }();
  const CPoint inside = rc.CenterPoint();
  // The times are given, not measured: presses at 5000 and 5100 are close enough for a double
  // click.
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONDOWN, inside, MK_LBUTTON, 5000);
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONUP, inside, 0, 5010);
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONDOWN, inside, MK_LBUTTON, 5100);
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONUP, inside, 0, 5110);
  Pump();
  EXPECT_TRUE(m_wnd.GetLabels().IsEmpty());
  // With the markers on, a double click away from labels labels the marker element's lines there.
  m_wnd.SetKLMElement(26);
  const CPoint fe(static_cast<int>(m_wnd.EnergyToCursor(6398)), 300);
  // Nearly four seconds after the last click, so this press begins a new double click.
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONDOWN, fe, MK_LBUTTON, 9000);
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONUP, fe, 0, 9010);
  AfxPostMouseInput(m_parent.m_hWnd, WM_LBUTTONDOWN, fe, MK_LBUTTON, 9100);
  Pump();
  EXPECT_EQ(LabelTexts(), (std::set<CString>{"Fe"}));
}

TEST_F(SpectrumInputTest, ShiftDragDrawsANewROIAndTellsTheNotifyWindow) {
  Load();
  Key(VK_SHIFT);
  EXPECT_EQ(GetCursor(), AfxLoadCursor(24584));
  EXPECT_EQ(CWnd::GetCapture(), &m_wnd);
  m_parent.m_messages.clear();
  Mouse(WM_LBUTTONDOWN, 100, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_MOUSEMOVE, 101, MK_LBUTTON | MK_SHIFT);  // within 2 pixels: only touched
  EXPECT_EQ(m_parent.Count(1033), 1u);
  EXPECT_FALSE(m_wnd.GetROIOn());
  Mouse(WM_MOUSEMOVE, 200, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(GetCursor(), AfxLoadCursor(24582));
  Mouse(WM_LBUTTONUP, 200, MK_SHIFT);
  EXPECT_TRUE(m_wnd.GetROIOn());
  // x 100 is channel 256 and x 200 is channel 512.
  EXPECT_EQ(m_wnd.m_nROILow, m_wnd.CursorToChannel(100));
  EXPECT_EQ(m_wnd.m_nROIHigh, m_wnd.CursorToChannel(200));
  EXPECT_EQ(m_parent.Count(1033), 2u);
  // Right to left: the anchor is the last channel.
  Mouse(WM_LBUTTONDOWN, 400, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_MOUSEMOVE, 300, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_LBUTTONUP, 300, MK_SHIFT);
  EXPECT_EQ(m_wnd.m_nROILow, m_wnd.CursorToChannel(300));
  EXPECT_EQ(m_wnd.m_nROIHigh, m_wnd.CursorToChannel(400));
  Key(VK_SHIFT, true);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SpectrumInputTest, AnROIEdgeIsDraggedWithShift) {
  Load();
  m_wnd.SetROILow(20 * 512);
  m_wnd.SetROIHigh(20 * 767);
  // The ROI includes channel 767, so its high edge is the left side of channel 768, at x = 300.
  const int edge = static_cast<int>(m_wnd.ChannelToCursor(768));
  Mouse(WM_MOUSEMOVE, edge + 2, MK_SHIFT);
  EXPECT_EQ(GetCursor(), AfxLoadCursor(24582));
  Mouse(WM_LBUTTONDOWN, edge + 2, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_MOUSEMOVE, edge + 50, MK_LBUTTON | MK_SHIFT);
  Mouse(WM_LBUTTONUP, edge + 50, MK_SHIFT);
  EXPECT_EQ(m_wnd.m_nROILow, 512u);
  // The edge goes to the pointer itself, x 350 or channel 896, without keeping the 2 pixels by
  // which it was gripped.
  EXPECT_EQ(m_wnd.m_nROIHigh, m_wnd.CursorToChannel(static_cast<float>(edge + 50)));
}

TEST_F(SpectrumInputTest, CtrlDragMovesTheMarkerElementAndAPlainDragTheCursor) {
  Load();
  m_wnd.SetKLMElement(26);
  Key(VK_CONTROL);
  EXPECT_EQ(GetCursor(), AfxLoadCursor(24585));
  Mouse(WM_LBUTTONDOWN, 300, MK_LBUTTON | MK_CONTROL);
  Mouse(WM_MOUSEMOVE, 320, MK_LBUTTON | MK_CONTROL);
  Mouse(WM_MOUSEMOVE, 340, MK_LBUTTON | MK_CONTROL);
  Mouse(WM_MOUSEMOVE, 330, MK_LBUTTON | MK_CONTROL);
  Mouse(WM_LBUTTONUP, 330, MK_CONTROL);
  Key(VK_CONTROL, true);
  // Each move steps one element in its direction, whatever the distance: 27, 28, then back to 27.
  EXPECT_EQ(m_wnd.GetKLMElement(), 27);
  Mouse(WM_LBUTTONDOWN, 100, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 250, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 250);
  EXPECT_EQ(m_wnd.GetCurChannel(), m_wnd.CursorToChannel(250));
  EXPECT_FLOAT_EQ(m_wnd.GetCursor(), PaintedCursor());
}

TEST_F(SpectrumInputTest, TheCursorIsPlacedByEnergyWithinTheSpectrum) {
  Load(1024);
  // 5 eV lies in channel 0, but placing by energy goes no lower than 1; at the other end 1e6 eV is
  // held at 1024.
  m_wnd.SetCursorPosition(5);
  EXPECT_EQ(m_wnd.GetCurChannel(), 1u);
  m_wnd.SetCursorPosition(6410);
  EXPECT_EQ(m_wnd.GetCurChannel(), 320u);
  EXPECT_FLOAT_EQ(m_wnd.GetCursorPosition(), 6410.0f);
  m_wnd.SetCursorPosition(1e6f);
  EXPECT_EQ(m_wnd.GetCurChannel(), 1024u);
  // Without this answer a dialog would take the arrow keys to move between its controls.
  EXPECT_EQ(m_wnd.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
}

} // namespace

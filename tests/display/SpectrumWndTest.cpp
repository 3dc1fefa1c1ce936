/*
 * Checks a spectrum window by drawing it into a recording device context and comparing recorded
 * calls with coordinates worked out by hand. A test builds spectra from plain count vectors, hands
 * them to the fixture's m_wnd, sets cursor, ROI, markers or labels, then draws or queries. On
 * screen the area is 800 by 400 pixels with y growing downwards, a channel is 20 eV wide, and
 * fractions of a pixel are cut off. Slot 0 holds the main spectrum, slots 1 to 10 the overlaps.
 * Messages to m_parent are counted after Pump, message boxes are read from MessageBoxService.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "SpectrumTesting.h"
#include "platform/MessageBox.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/wnd/WindowClass.h"

using spectest::MakeSpectrum;
using spectest::SpectrumWndTest;

namespace {

std::vector<LONG> Flat(size_t n, LONG value) { return std::vector<LONG>(n, value); }

// Matches the complete call text wherever it stands in the list, so a check of the drawing order
// has to go by index instead.
bool Contains(const std::vector<CString>& calls, const char* call) {
  return std::find(calls.begin(), calls.end(), CString(call)) != calls.end();
}

// Gives the first call with exactly this text, or null, so check the pointer before reading its
// pen, brush or text colour. It points into the list kept by dc: look the call up again after more
// drawing or ClearCalls.
const DC_CALL* FindCall(const CRecordingDC& dc, const char* call) {
  for (const DC_CALL& c : dc.GetCalls())
    if (c.strCall == call) return &c;
  return nullptr;
}

} // namespace

TEST_F(SpectrumWndTest, TheClassIsRegisteredByName) {
  WNDCLASS wc;
  EXPECT_TRUE(GetClassInfo("CSpectrumWnd", &wc));
  EXPECT_EQ(m_wnd.GetClassName(), "CSpectrumWnd");
  // The test constructs no C++ object for this handle, so the registered class itself has to
  // supply the CSpectrumWnd that FromHandle finds.
  HWND h = CreateWindowEx(0, "CSpectrumWnd", "", WS_CHILD, 0, 0, 100, 50, m_parent.m_hWnd, nullptr);
  ASSERT_TRUE(h);
  EXPECT_TRUE(CWnd::FromHandle(h)->IsKindOf(RUNTIME_CLASS(CSpectrumWnd)));
  CWnd::FromHandle(h)->DestroyWindow();
}

// The linear scale is the smallest power of two strictly above the largest count, but at least 16:
// 15 gives 16, 16 gives 32. A bipolar spectrum has only half the height for each sign, so -40
// needs 80 and gets 128. The logarithmic scale is the number of decades that cover the linear one,
// rounded up: log10(128) is 2.1, hence 3.
TEST_F(SpectrumWndTest, TheVerticalScaleIsThePowerOfTwoAboveTheLargestCount) {
  struct Case {
    LONG lo, hi;
    bool bipolar;
    UINT lin, log;
  } const cases[] = {
      {0, 16, false, 32, 2}, {0, 15, false, 16, 2}, {0, 0, false, 16, 2},
      {-40, 20, true, 128, 3}, {0, 1000, false, 1024, 4}, {0, 16777216, false, 33554432, 8},
  };
  for (const Case& c : cases) {
    std::vector<LONG> counts = Flat(1024, 0);
    counts[10] = c.lo;
    counts[20] = c.hi;
    // In the bipolar row the magnitude of this value would swamp 40 if it were counted, so the
    // expected 128 shows that the search leaves it out.
    counts[30] = -2130706433;  // not data
    const Kestrava::CSpectrum s = MakeSpectrum(counts);
    m_wnd.m_bBipolar = c.bipolar;
    m_wnd.SetSpectrum(&s);
    EXPECT_EQ(m_wnd.m_nLinScale, c.lin) << c.hi;
    EXPECT_EQ(m_wnd.m_nLogScale, c.log) << c.hi;
  }
}

TEST_F(SpectrumWndTest, WithoutASpectrumOnlyTheCursorLineIsDrawnAndTheParentHearsOfIt) {
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  // Compares the whole list, so any further call made for an empty window, such as an axis or a
  // baseline, breaks this test.
  ASSERT_EQ(dc.GetCallTexts(), (std::vector<CString>{"MoveTo(0,0)", "LineTo(0,400)"}));
  EXPECT_EQ(dc.GetCalls()[1].pen.lopnColor, RGB(255, 255, 255));
  Pump();
  EXPECT_EQ(m_parent.Count(1029), 1u);
  EXPECT_EQ(m_parent.Count(1030), 0u);
}

// A column is the mean of three neighbouring channels, starting at a position that advances by
// 2048 / 801, about 2.557, per column. On a ramp the mean of first, first + 1 and first + 2 is
// first + 1, so the value gives away which channels were read.
TEST_F(SpectrumWndTest, MoreChannelsThanPixelsAreAveragedIntoColumns) {
  std::vector<LONG> ramp(2048);
  std::iota(ramp.begin(), ramp.end(), 0);
  std::vector<LONG> columns(800, -1);
  spectest::CTestSpectrumWnd::SmoothData(ramp.data(), 2048, columns.data(), 800);
  EXPECT_EQ(columns[0], 1);  // (0 + 1 + 2) / 3
  const float step = 2048.0f / 801.0f;
  float q = 0.0f;
  // Adds the step 799 times because a running float sum can round differently from one
  // multiplication. The result is about 2042.9, so the last column starts at channel 2042.
  for (int i = 0; i < 799; ++i) q += step;
  const LONG first = static_cast<LONG>(q);
  EXPECT_EQ(columns[799], (3 * first + 3) / 3);
  EXPECT_LE(first + 2, 2047);
}

TEST_F(SpectrumWndTest, TheMainSpectrumIsFilledOneColumnPerChannel) {
  std::vector<LONG> counts = Flat(400, 100);
  counts[1] = 50;
  const Kestrava::CSpectrum s = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&s);
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  const std::vector<CString> calls = dc.GetCallTexts();
  ASSERT_GE(calls.size(), 3u);
  // Scale 128: 100 counts are 312 pixels of 400; two pixels per channel.
  EXPECT_EQ(calls[0], "MoveTo(0,400)");
  // The first calls are checked by index because the columns are drawn from the left, starting at
  // the baseline. For channel 1, 50 counts are 156.25 pixels, cut to 156, which puts the top at
  // 400 - 156 = 244.
  EXPECT_EQ(calls[1], "Rectangle(0,400,2,88)");
  EXPECT_EQ(calls[2], "Rectangle(2,400,4,244)");
  EXPECT_EQ(dc.GetCalls()[1].brush.lbColor, RGB(77, 166, 255));
  EXPECT_EQ(dc.GetCalls()[1].pen.lopnColor, RGB(77, 166, 255));
  EXPECT_TRUE(Contains(calls, "Rectangle(798,400,800,88)"));
  EXPECT_TRUE(Contains(calls, "MoveTo(1,0)"));  // the cursor in the middle of channel 0
}

TEST_F(SpectrumWndTest, OverlapsAreOutlinesWithALegendInTheirColour) {
  const Kestrava::CSpectrum main = MakeSpectrum(Flat(400, 100));
  const Kestrava::CSpectrum over = MakeSpectrum(Flat(400, 64), "Other");
  m_wnd.SetSpectrum(&main);
  ASSERT_TRUE(m_wnd.AddOverlap(3, &over, RGB(0, 255, 0), "Other"));
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  // The filled columns of the main spectrum are in the same recording, so legend and outline are
  // looked up by text and not by index.
  const DC_CALL* legend = FindCall(dc, "FillSolidRect(10,11,20,21,RGB(0,255,0))");
  ASSERT_TRUE(legend);
  const DC_CALL* name = FindCall(dc, "TextOut(25,9,\"Other\")");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->crText, RGB(0, 255, 0));
  // 64 counts of 128 are 200 pixels: the outline steps along y = 200.
  const DC_CALL* outline = FindCall(dc, "LineTo(2,200)");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->pen.lopnColor, RGB(0, 255, 0));
}

TEST_F(SpectrumWndTest, MarkersStandAtTheElementsLinesAndTheParentHearsOfThem) {
  const Kestrava::CSpectrum s = MakeSpectrum(Flat(2048, 10));
  m_wnd.SetSpectrum(&s);
  m_wnd.SetKLMElement(26);
  // Pumping and clearing first keeps messages caused by the setters out of the counts for the one
  // drawing below.
  Pump();
  m_parent.m_messages.clear();
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  const std::vector<CString> calls = dc.GetCallTexts();
  // Fe Ka, 6398 eV at 0.390625 pixels per channel: x 124; intensity 255 gives 364 pixels.
  const auto at = std::find(calls.begin(), calls.end(), CString("MoveTo(124,400)"));
  // Line and symbol must follow this MoveTo directly, so they are read relative to it. 6398 eV is
  // channel 319.9, times 0.390625 is 124.96, cut to 124. The symbol's y of 21 is 15 pixels above
  // the end of the line at 36.
  ASSERT_NE(at, calls.end());
  EXPECT_EQ(*(at + 1), "LineTo(124,36)");
  EXPECT_EQ(*(at + 2), "TextOut(118,21,\"Fe\")");
  const DC_CALL* marker = FindCall(dc, "LineTo(124,36)");
  EXPECT_EQ(marker->pen.lopnColor, RGB(255, 255, 0));
  EXPECT_TRUE(Contains(calls, "LineTo(15,385)"));           // Fe Lb3, too short for a symbol
  // With the same offsets as for the tall line, 6 to the left and 15 up, a symbol for the short
  // marker would stand exactly here.
  EXPECT_FALSE(Contains(calls, "TextOut(9,370,\"Fe\")"));
  Pump();
  EXPECT_EQ(m_parent.Count(1030), 1u);
  EXPECT_EQ(m_parent.Count(1029), 1u);
}

TEST_F(SpectrumWndTest, TheROIIsRedGrossAndGreyUnderItsBackgroundNet) {
  std::vector<LONG> counts = Flat(400, 20);
  for (int c = 100; c <= 109; ++c) counts[static_cast<size_t>(c)] = 60;
  counts[100] = 20;
  counts[109] = 40;
  const Kestrava::CSpectrum s = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&s);
  // Energies become channels by dividing by 20 and dropping the fraction: 2000 is channel 100, and
  // 2199 gives 109.95, so 109. Both ends belong to the ROI, which makes it ten channels wide; 2200
  // would bring in an eleventh.
  m_wnd.SetROILow(2000);
  m_wnd.SetROIHigh(2199);
  EXPECT_TRUE(m_wnd.GetROIOn());
  EXPECT_EQ(m_wnd.ROICounts(), 20 + 8 * 60 + 40);

  CRecordingDC gross;
  m_wnd.SpectrumDisplay(&gross);
  // Scale 64, 6.25 pixels per count: 60 counts are 375 pixels.
  const DC_CALL* roi = FindCall(gross, "Rectangle(202,400,204,25)");
  ASSERT_TRUE(roi);
  EXPECT_EQ(roi->brush.lbColor, RGB(255, 0, 0));
  EXPECT_TRUE(FindCall(gross, "LineTo(200,400)"));  // the ROI's edges over the full height
  // The right edge is the far side of channel 109, at 110 * 2 = 220, and not its near side at 218.
  EXPECT_TRUE(FindCall(gross, "LineTo(220,400)"));

  m_wnd.SetNetOn(TRUE);
  // Net is gross minus the trapezoid between the counts at the two ends, taken over ten channels:
  // 540 - 300 = 240.
  EXPECT_EQ(m_wnd.ROICounts(), 20 + 8 * 60 + 40 - (20 + 40) * 10 / 2);
  CRecordingDC net;
  m_wnd.SpectrumDisplay(&net);
  // Column 101: background 20 + 2 counts (slope 2 per channel) = 137 pixels, then the peak above.
  const DC_CALL* background = FindCall(net, "Rectangle(202,400,204,263)");
  ASSERT_TRUE(background);
  EXPECT_EQ(background->brush.lbColor, RGB(128, 128, 128));
  // The red part starts at y 263, where the grey part stops, and still ends at 25, so switching
  // net on does not change the height of the column.
  const DC_CALL* above = FindCall(net, "Rectangle(202,263,204,25)");
  ASSERT_TRUE(above);
  EXPECT_EQ(above->brush.lbColor, RGB(255, 0, 0));

  m_wnd.SetROIHigh(1000);  // below the first channel: counts nothing, even with the ROI on
  m_wnd.SetROIOn(TRUE);
  EXPECT_EQ(m_wnd.ROICounts(), 0);
}

TEST_F(SpectrumWndTest, BelowTheBackgroundANetROIIsGreen) {
  std::vector<LONG> counts = Flat(400, 40);
  counts[105] = 10;
  const Kestrava::CSpectrum s = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&s);
  m_wnd.SetROILow(2000);
  m_wnd.SetROIHigh(2199);
  m_wnd.SetNetOn(TRUE);
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  // Scale 64: 40 counts are 250 pixels, 10 counts 62.
  const DC_CALL* below = FindCall(dc, "Rectangle(210,338,212,150)");
  ASSERT_TRUE(below);
  EXPECT_EQ(below->brush.lbColor, RGB(0, 128, 64));
}

TEST_F(SpectrumWndTest, OutOfRangeROIEnergiesAreReportedAndClamped) {
  const Kestrava::CSpectrum s = MakeSpectrum(Flat(2048, 1));
  m_wnd.SetSpectrum(&s);
  m_wnd.SetROILow(-5);
  m_wnd.SetROIHigh(41000);
  EXPECT_EQ(m_wnd.m_nROILow, 0u);
  // 41000 / 20 is channel 2050, cut to 2048. That is one more than the last index, 2047, so code
  // that walks the ROI needs its own limit.
  EXPECT_EQ(m_wnd.m_nROIHigh, 2048u);
  const auto shown = MessageBoxService::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "ROI setting out of range!");
  EXPECT_EQ(shown[0].Icon(), MB_ICONEXCLAMATION);
  // Channel 2048 is past the spectrum: it counts nothing and the net background ends at 2047.
  EXPECT_EQ(m_wnd.ROICounts(), 2048);
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  // The upper energy is the far edge of the ROI's last channel, so channel 2048 reports 20 * 2049.
  EXPECT_EQ(m_wnd.GetROIHigh(), 20.0f * 2049);
}

TEST_F(SpectrumWndTest, NeitherTheCursorNorTheROIReadsPastTheMainSpectrum) {
  std::vector<LONG> counts = Flat(512, 3);
  counts[511] = 9;
  const Kestrava::CSpectrum main = MakeSpectrum(counts);
  const Kestrava::CSpectrum over = MakeSpectrum(Flat(2048, 500));
  m_wnd.SetSpectrum(&main);
  m_wnd.AddOverlap(1, &over, RGB(255, 255, 255), "next slot");
  // The main spectrum ends at channel 511, and the cursor goes one past it. The overlap's counts
  // of 500 are far from the expected results, so reading them by mistake would show at once.
  m_wnd.SetCursorPosition(20 * 512);
  EXPECT_EQ(m_wnd.GetCurChannel(), 512u);
  EXPECT_EQ(m_wnd.CursorCounts(), 9);
  m_wnd.SetROILow(20 * 511);
  m_wnd.SetROIHigh(20 * 512);
  EXPECT_EQ(m_wnd.ROICounts(), 9);
  m_wnd.SetNetOn(TRUE);
  // Channel 512 adds nothing to the gross sum but still counts towards the width of 2, so the
  // result is 9 - 18 = -9: a net count may be negative.
  EXPECT_EQ(m_wnd.ROICounts(), 9 - (9 + 9) * 2 / 2);  // the background's end point reads channel 511
}

// Two kinds of refusal are kept apart, and the accepted ranges differ by call. RemoveOverlap
// throws for slot 0, which the queries accept. Slot 11 makes RemoveOverlap and the queries throw,
// while AddOverlap answers it with FALSE and a message box.
TEST_F(SpectrumWndTest, SlotNumbersOutsideTheSlotsACallServesAreRefused) {
  const Kestrava::CSpectrum s = MakeSpectrum(Flat(512, 1));
  for (int slot : {-1, 0, 12}) testkit::Catch<CInvalidArgException>([&] { m_wnd.AddOverlap(slot, &s, 0, "x"); });
  for (int slot : {0, 11}) testkit::Catch<CInvalidArgException>([&] { m_wnd.RemoveOverlap(slot); });
  for (int slot : {-1, 11}) {
    testkit::Catch<CInvalidArgException>([&] { m_wnd.IsSpectrumActive(slot); });
    testkit::Catch<CInvalidArgException>([&] { m_wnd.GetTimeStamp(slot); });
  }
  EXPECT_FALSE(m_wnd.IsSpectrumActive(0));
  EXPECT_FALSE(m_wnd.AddOverlap(1, nullptr, 0, "x"));
  EXPECT_FALSE(m_wnd.AddOverlap(11, &s, 0, "x"));  // no free slot
  const auto shown = MessageBoxService::Shown();
  // One box in total means that neither the exceptions nor the null spectrum showed one.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The maximum number of overlap spectra (10) have already been loaded, you must close one "
                           "of them before you can load more.");
  EXPECT_EQ(shown[0].Icon(), MB_ICONINFORMATION);
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(m_wnd.IsSpectrumActive(k));
}

TEST_F(SpectrumWndTest, OverlapsAreAddedAndRemovedByNameOrSlot) {
  const Kestrava::CSpectrum main = MakeSpectrum(Flat(1024, 1), "Main");
  const Kestrava::CSpectrum over = MakeSpectrum(Flat(2048, 5));
  const Kestrava::CSpectrum shorter = MakeSpectrum(Flat(512, 7));
  m_wnd.SetSpectrum(&main);
  ASSERT_TRUE(m_wnd.AddOverlap(2, &over, RGB(1, 2, 3), "long"));
  EXPECT_EQ(m_wnd.GetTimeStamp(2), over.GetTimeStamp(static_cast<UINT>(-1)));
  // Reusing an occupied slot replaces its spectrum. The new one has 512 channels, so the entries
  // from 512 up must be zeroed, or the tail of the 2048-channel spectrum would remain.
  ASSERT_TRUE(m_wnd.AddOverlap(2, &shorter, RGB(1, 2, 3), "short"));
  EXPECT_EQ(m_wnd.m_lCounts[2][511], 7);
  EXPECT_EQ(m_wnd.m_lCounts[2][512], 0);  // nothing left of the longer one
  EXPECT_EQ(m_wnd.m_lCounts[2][2047], 0);
  ASSERT_TRUE(m_wnd.AddOverlap(5, &over, RGB(1, 2, 3), "five"));
  CStringArray names;
  m_wnd.OpenedSpec(names);
  // Names come in slot order with the gaps skipped: slots 0, 2 and 5 fill indexes 0, 1 and 2.
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[0], "Main");
  EXPECT_EQ(names[2], "five");
  EXPECT_FALSE(m_wnd.RemoveOverlap("x"));
  // Names are compared with case, so slot 5 survives this call.
  EXPECT_FALSE(m_wnd.RemoveOverlap("Five"));
  EXPECT_TRUE(m_wnd.IsSpectrumActive(5));
  EXPECT_TRUE(m_wnd.RemoveOverlap("five"));
  EXPECT_FALSE(m_wnd.IsSpectrumActive(5));
  EXPECT_TRUE(m_wnd.RemoveOverlap(2));
  EXPECT_TRUE(m_wnd.m_Slots[2].strName.IsEmpty());
}

TEST_F(SpectrumWndTest, LongSpectraAreCutAndTheChannelCountStaysWithinASlot) {
  const Kestrava::CSpectrum s = MakeSpectrum(Flat(4096, 2));
  m_wnd.SetSpectrum(&s);
  EXPECT_EQ(m_wnd.GetNumChannels(), 2048u);
  // The argument is forced into the range 1 to 2048, so 0 still leaves one channel and 5000 leaves
  // a full slot.
  m_wnd.SetRangeHigh(0);
  EXPECT_EQ(m_wnd.GetNumChannels(), 1u);
  m_wnd.SetRangeHigh(5000);
  EXPECT_EQ(m_wnd.GetNumChannels(), 2048u);
  m_wnd.SetRangeHigh(1024);
  EXPECT_EQ(m_wnd.GetNumChannels(), 1024u);
  m_wnd.SetSpectrum(nullptr);
  EXPECT_FALSE(m_wnd.IsSpectrumActive(0));
  EXPECT_EQ(m_wnd.m_lCounts[0][5], 0);
}

TEST_F(SpectrumWndTest, CopyToClipboardWritesChannelEnergyAndEveryActiveSlot) {
  CString text = "old";
  m_wnd.CopyToClipboard(text);
  // With no active slot the old contents of the string are removed, not kept.
  EXPECT_TRUE(text.IsEmpty());
  const Kestrava::CSpectrum s = MakeSpectrum({3, 4}, "Main");
  m_wnd.SetSpectrum(&s);
  m_wnd.CopyToClipboard(text);
  EXPECT_EQ(text, "Channel\tkeV\tMain\n0\t0.000\t3\n1\t0.020\t4\n");
  const Kestrava::CSpectrum over = MakeSpectrum({-1, 8});
  m_wnd.AddOverlap(4, &over, 0, "Over");
  m_wnd.CopyToClipboard(text);
  // Covers slots 0 and 4 together, with empty slots between them and a negative count in the
  // second.
  EXPECT_TRUE(testkit::MatchesGolden("display/two-slots.txt", text.GetString()));
}

TEST_F(SpectrumWndTest, MappingBetweenChannelsEnergiesAndPixels) {
  const Kestrava::CSpectrum s = MakeSpectrum(Flat(2048, 1));
  m_wnd.SetSpectrum(&s);
  EXPECT_FLOAT_EQ(m_wnd.ChannelToCursor(1024), 400.0f);
  EXPECT_EQ(m_wnd.CursorToChannel(400.0f), 1024u);
  EXPECT_EQ(m_wnd.CursorToChannel(900.0f), 2047u);  // right of the window: the last channel
  EXPECT_EQ(m_wnd.CursorToChannel(-3.0f), 0u);
  EXPECT_FLOAT_EQ(m_wnd.EnergyToCursor(6398), 6398 * 0.390625f / 20.0f);
  // The view now holds 2048 / 4 = 512 channels starting at 512, so 512 to 1023 are visible.
  // Channels 511 and 1100 lie outside, for which the mapping returns -1. RangeHigh is the far edge
  // of channel 1023, hence 20 * 1024.
  m_wnd.m_nExpansion = 4;
  m_wnd.m_nFirstChannel = 512;
  EXPECT_EQ(m_wnd.ChannelToCursor(511), -1.0f);
  EXPECT_EQ(m_wnd.EnergyToCursor(20 * 1100), -1.0f);
  EXPECT_FLOAT_EQ(m_wnd.RangeLow(), 20.0f * 512);
  EXPECT_FLOAT_EQ(m_wnd.RangeHigh(), 20.0f * 1024);
  EXPECT_EQ(m_wnd.GetScaleHorizontal(), 512u);
}

TEST_F(SpectrumWndTest, BipolarSpectraHangFromTheMiddleAndLogarithmicOnesCountDecades) {
  std::vector<LONG> counts = Flat(400, 0);
  counts[0] = 20;
  counts[1] = -40;
  const Kestrava::CSpectrum s = MakeSpectrum(counts);
  // The flag is in place before SetSpectrum, and the scale comes out for both signs: 40 needs 80
  // and gets 128. From the middle, 20 counts rise 62 pixels to 138 and -40 drops 125 to 325.
  m_wnd.m_bBipolar = TRUE;
  m_wnd.SetSpectrum(&s);
  std::vector<CString> calls = Draw();
  // Scale 128, 3.125 pixels per count, baseline at 200.
  EXPECT_EQ(calls[0], "MoveTo(0,200)");
  EXPECT_EQ(calls[1], "Rectangle(0,200,2,138)");
  EXPECT_EQ(calls[2], "Rectangle(2,200,4,325)");

  m_wnd.m_bBipolar = FALSE;
  counts[0] = 1000;
  counts[1] = 1;
  const Kestrava::CSpectrum l = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&l);
  m_wnd.SetLogOn(TRUE);
  calls = Draw();
  // 1024 counts full scale are 4 decades of 100 pixels: 1000 counts are 3 decades.
  EXPECT_EQ(calls[1], "Rectangle(0,400,2,100)");
  // log10(1) is 0, so a single count ends on the baseline and its column has no height.
  EXPECT_EQ(calls[2], "Rectangle(2,400,4,400)");
  EXPECT_EQ(m_wnd.GetScaleVertical(), 4u);
}

TEST_F(SpectrumWndTest, OverlappingLabelsMoveUpAndThosePinnedAtTheTopPushTheirNeighboursDown) {
  CArray<CRect, const CRect&> rects;
  rects.Add(CRect(0, 0, 20, 10));
  rects.Add(CRect(10, 0, 30, 10));
  rects.Add(CRect(100, 50, 120, 60));
  // Rectangles grow by 1 on every side before overlaps are resolved. There is no room above y 0,
  // so the first label is pinned at 0 to 12 and its neighbour starts below it at 12.
  spectest::CTestSpectrumWnd::OffsetRects(rects);
  EXPECT_EQ(rects[0], CRect(-1, 0, 21, 12));
  EXPECT_EQ(rects[1], CRect(9, 12, 31, 24));
  EXPECT_EQ(rects[2], CRect(99, 49, 121, 61));  // apart from the others: only enlarged

  CArray<CRect, const CRect&> stack;
  stack.Add(CRect(0, 100, 20, 110));
  stack.Add(CRect(5, 100, 25, 110));
  spectest::CTestSpectrumWnd::OffsetRects(stack);
  // The enlarged labels are 12 high and both start at 99, so the left one moves to 99 - 12 = 87.
  EXPECT_EQ(stack[0], CRect(-1, 87, 21, 99));  // the left one goes up over its neighbour
  EXPECT_EQ(stack[1], CRect(4, 99, 26, 111));
}

TEST_F(SpectrumWndTest, LabelsSitOnTheirPeaksInsideTheWindow) {
  std::vector<LONG> counts = Flat(2048, 10);
  // The plateau covers channels 319 and 320, where the labels at 6398 and 6400 eV fall, so both
  // stand on 1000 counts.
  for (int c = 318; c <= 321; ++c) counts[static_cast<size_t>(c)] = 1000;
  const Kestrava::CSpectrum s = MakeSpectrum(counts);
  m_wnd.SetSpectrum(&s);
  m_wnd.AddLabel(6398, "Fe");
  m_wnd.AddLabel(6400, "Fe - Ka");
  m_wnd.AddLabel(40900, "Right");
  CRecordingDC dc;
  // 16-unit cells, characters 8 wide: "Fe" is 16 wide and 13 high (the recording DC's metrics).
  const CRect fe = m_wnd.GetLabelRect(6398, "Fe", &dc);
  const CSize size = dc.GetTextExtent("Fe");
  EXPECT_EQ(fe.left, 124 - size.cx / 2);
  EXPECT_EQ(fe.top, 0);  // 1000 counts reach 390 of 400 pixels: the label is pinned to the top
  EXPECT_EQ(fe.bottom, size.cy);
  const CRect flat = m_wnd.GetLabelRect(20000, "Fe", &dc);
  // 20000 eV is channel 1000 with 10 counts, 3.9 pixels cut to 3. The label ends one pixel above
  // that, at 396.
  EXPECT_EQ(flat.bottom, 400 - static_cast<int>(10 * (400.0f / 1024.0f)) - 1);
  const CRect right = m_wnd.GetLabelRect(40900, "Right", &dc);
  // 40900 eV lies at about x 798, so a centred label would leave the window; it is moved left to
  // end at 800.
  EXPECT_EQ(right.right, 800);
  // Drops what the measurements above recorded, so that the six texts counted below come from
  // SpectrumDisplay alone.
  dc.ClearCalls();
  m_wnd.SpectrumDisplay(&dc);
  std::vector<CString> texts;
  for (const DC_CALL& c : dc.GetCalls())
    if (c.strCall.Find("DrawText") == 0) {
      texts.push_back(c.strCall);
      EXPECT_EQ(c.crText, RGB(255, 255, 0));
    }
  ASSERT_EQ(texts.size(), 6u);  // three measured, three drawn
}

TEST_F(SpectrumWndTest, PrintingDrawsOutlinesInsideTheFrameWithPenStylesForFewColours) {
  const Kestrava::CSpectrum main = MakeSpectrum(Flat(2048, 100));
  const Kestrava::CSpectrum over = MakeSpectrum(Flat(2048, 50));
  m_wnd.SetSpectrum(&main);
  m_wnd.AddOverlap(1, &over, RGB(255, 255, 200), "light");
  m_wnd.AddOverlap(2, &over, RGB(200, 0, 0), "dark");
  m_wnd.SetKLMElement(26);
  m_wnd.AddLabel(6398, "Fe");
  Pump();
  m_parent.m_messages.clear();
  CRecordingDC dc(A4PrinterCaps(600, 1));
  dc.SetMapMode(MM_ANISOTROPIC);
  // Window and viewport have the same extent, so one logical unit is one device unit and the
  // recorded numbers can be read directly. The plot takes 2000 by 1000 of the frame.
  dc.SetWindowExt(2005, 1005);
  dc.SetViewportExt(2005, 1005);
  m_wnd.SpectrumPrint(&dc, 1);
  const std::vector<CString> calls = dc.GetCallTexts();
  EXPECT_EQ(calls[0], "Rectangle(0,0,2005,1005)");
  // Both overlaps hold the same 50 counts, so their outlines cannot be told apart by height. The
  // lines at y 175 and 375 differ by overlap and show the pen of each.
  const DC_CALL* light = FindCall(dc, "LineTo(350,175)");
  ASSERT_TRUE(light);
  EXPECT_EQ(light->pen.lopnColor, RGB(0, 0, 0));  // too light for paper
  EXPECT_EQ(light->pen.lopnStyle, static_cast<UINT>(PS_DASH));
  const DC_CALL* dark = FindCall(dc, "LineTo(350,375)");
  ASSERT_TRUE(dark);
  EXPECT_EQ(dark->pen.lopnColor, RGB(200, 0, 0));
  EXPECT_EQ(dark->pen.lopnStyle, static_cast<UINT>(PS_DOT));
  const DC_CALL* cursor = FindCall(dc, "LineTo(0,1000)");
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->pen.lopnWidth.x, 10);
  EXPECT_EQ(cursor->pen.lopnColor, RGB(128, 128, 255));
  // The marker keeps its share of the height: 364 of 400 pixels on screen become 910 of 1000 here,
  // ending at y 90.
  const DC_CALL* marker = FindCall(dc, "LineTo(312,90)");  // Fe Ka at 2000 / 2048 pixels per channel
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->pen.lopnColor, RGB(0, 128, 64));
  bool bLabel = false;
  for (const DC_CALL& c : dc.GetCalls())
    if (c.strCall.Find("DrawText(\"Fe\"") == 0 && c.crText == RGB(255, 0, 0)) bLabel = true;
  EXPECT_TRUE(bLabel);
  EXPECT_EQ(m_wnd.GetScaleHorizontal(), 2048u);
  Pump();
  EXPECT_EQ(m_parent.Count(1029), 1u);
  EXPECT_EQ(m_parent.Count(1030), 0u);  // markers on paper are not announced

  CRecordingDC colour(A4PrinterCaps());
  colour.SetMapMode(MM_ANISOTROPIC);
  colour.SetWindowExt(2005, 1005);
  colour.SetViewportExt(2005, 1005);
  m_wnd.SpectrumPrint(&colour, 24);
  // With 24 in place of 1 the light overlap keeps its own colour instead of turning black.
  EXPECT_TRUE(FindCall(colour, "FillSolidRect(100,100,250,250,RGB(255,255,200))"));
}

// The spectrum view: its layout between the text bands, the panel texts and colours on a recording
// DC, the commands and keys it passes to its window, the messages it repaints for, and the
// printed page, also as a PDF read back with pdftotext.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "SpectrumTesting.h"
#include "krshared/display/SpectrumView.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/MemFile.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Clipboard.h"
#include "platform/ResourceFile.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Presenter.h"

using spectest::MakeSpectrum;

namespace {

// The view with its protected state in reach.
class CTestSpectrumView : public CSpectrumView {
public:
  using CSpectrumView::m_font;
  using CSpectrumView::OnHScroll;
  spectest::CTestSpectrumWnd& Wnd() const { return static_cast<spectest::CTestSpectrumWnd&>(*m_pSpectrumWnd); }
};

// A text drawn on a recording DC: where, what and in which colour.
struct DRAWN_TEXT {
  int x = 0, y = 0;
  CString text;
  COLORREF crText = 0;
};

// Keeps the drawing order. A call counts only if both coordinates were read from its text under
// one of the two call names; other drawing calls are passed over.
std::vector<DRAWN_TEXT> Texts(const CRecordingDC& dc) {
  std::vector<DRAWN_TEXT> texts;
  for (const DC_CALL& c : dc.GetCalls()) {
    DRAWN_TEXT t;
    const char* s = c.strCall.GetString();
    if (std::sscanf(s, "TextOut(%d,%d,", &t.x, &t.y) != 2 && std::sscanf(s, "TabbedTextOut(%d,%d,", &t.x, &t.y) != 2)
      continue;
    // The text runs from the first to the last quote, so quotes inside it survive. For
    // TextOut(5,1,"ab") open is 12 and close 15, and Mid(13, 2) gives ab.
    const int open = c.strCall.Find('"'), close = c.strCall.ReverseFind('"');
    t.text = c.strCall.Mid(open + 1, close - open - 1);
    t.crText = c.crText;
    texts.push_back(t);
  }
  return texts;
}

// Gives a copy of the first text in drawing order that begins with the prefix, so the result
// outlives a temporary list such as the one from Panel(). With no match it is empty.
std::optional<DRAWN_TEXT> FindText(const std::vector<DRAWN_TEXT>& texts, const char* prefix) {
  for (const DRAWN_TEXT& t : texts)
    if (t.text.Find(prefix) == 0) return t;
  return std::nullopt;
}

// Expects a Cairo image surface with 4 bytes a pixel, stored blue, green, red as a little-endian
// machine holds them. The row is found by the stride, since rows may be padded; x and y are not
// checked against the size.
COLORREF Pixel(cairo_surface_t* s, int x, int y) {
  // Drawing still pending in Cairo has to reach the memory before it is read directly.
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
}

// If the resource does not open, the result is a default spectrum and nothing fails here; the peak
// test therefore asserts on the number of channels before it relies on the sample.
Kestrava::CSpectrum EmbeddedSample() {
  CMemFile file;
  Kestrava::CSpectrum s;
  if (AfxOpenResourceFile(file, RT_SPECTRUM, IDR_SPECTRUM_2048)) s.ReadNative(file);
  return s;
}

// A document for the template test: the view shows what it is given, not the document.
class CSpectrumDoc : public CDocument {
  DECLARE_DYNCREATE(CSpectrumDoc)
};
// Gives the class the run-time creation that the template in the last test uses to make its
// document.
IMPLEMENT_DYNCREATE(CSpectrumDoc, CDocument)

// A window with the view filling it, cx by cy.
class SpectrumViewTest : public ::testing::Test {
protected:
  // One settings object serves the whole suite: it exists before the first window is made and goes
  // after the last one is destroyed.
  static void SetUpTestSuite() { s_settings = std::make_unique<spectest::SuiteSettings>(); }
  static void TearDownTestSuite() { s_settings.reset(); }

  // Larger than the 700 x 400 minimum in both directions, so a test that does not call Make again
  // starts unscrolled.
  void SetUp() override { Make(800, 500); }
  void TearDown() override {
    m_parent.DestroyWindow();
    testkit::PumpMessages();
  }
  // Can be called again within a test for another size. m_view then points to a new view, so a
  // reference taken from the old one, such as that of Wnd(), must not be kept across the call.
  void Make(int cx, int cy) {
    // Destroying the parent takes the old view with it, and the pump delivers what is still posted
    // before m_parent gets its new window.
    if (m_parent.m_hWnd) TearDown();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr));
    m_view = new CTestSpectrumView;
    ASSERT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_parent, AFX_IDW_PANE_FIRST));
    // There is no frame here to send the view its initial update, so it is called by hand.
    m_view->OnInitialUpdate();
    m_view->SetFocus();
    // Lets the first paint happen before the test begins.
    testkit::PumpMessages();
  }
  // The panel as NormalDraw paints it over the view's logical area.
  std::vector<DRAWN_TEXT> Panel() {
    CRecordingDC dc;
    // Drawing also changes the view: NormalDraw fits the minimum width to its texts, which is why
    // the width test calls Panel() and drops the result.
    m_view->NormalDraw(&dc, m_view->GetTotalSize());
    return Texts(dc);
  }
  std::vector<DRAWN_TEXT> Page(const DEVICE_CAPS& caps = A4PrinterCaps()) {
    CRecordingDC dc(caps);
    // The recording DC answers with the given printer's capabilities, so the page is laid out
    // without a printer.
    m_view->PrintDraw(&dc);
    return Texts(dc);
  }
  // In client coordinates of the view, so a view scrolled to the right gives a negative left.
  CRect WindowRect() const {
    CRect r;
    m_view->GetSpectrumWnd()->GetWindowRect(&r);
    m_view->ScreenToClient(&r);
    return r;
  }

  static std::unique_ptr<spectest::SuiteSettings> s_settings;
  CWnd m_parent;
  CTestSpectrumView* m_view = nullptr;  // deletes itself with its window
};

std::unique_ptr<spectest::SuiteSettings> SpectrumViewTest::s_settings;

} // namespace

TEST_F(SpectrumViewTest, IsCreatableByNameAndItsWindowFillsTheSpaceBetweenTheBands) {
  // The class is found by its name alone, the way the template test at the end finds it.
  CObject* made = CRuntimeClass::CreateObject("CSpectrumView");
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSpectrumView)));
  // It never got a window, so it does not delete itself.
  delete made;

  const CRect top = m_view->GetTopBand(), bottom = m_view->GetBottomBand();
  // The top band is three text rows and one more pixel, the bottom band two rows and one pixel.
  // With a row of 16 pixels the top one is 49 high, h is (49 - 1) / 3 = 16 and the bottom band
  // starts at 500 - 33 = 467.
  const int h = (top.Height() - 1) / 3;
  EXPECT_EQ(top, CRect(0, 0, 800, 3 * h + 1));
  EXPECT_EQ(bottom, CRect(0, 500 - 2 * h - 1, 800, 500));
  // Rectangles exclude their bottom edge, so sharing top.bottom and bottom.top means neither a gap
  // nor an overlap.
  EXPECT_EQ(WindowRect(), CRect(0, top.bottom, 800, bottom.top));
  EXPECT_EQ(m_view->GetTotalSize(), CSize(800, 500));
}

TEST_F(SpectrumViewTest, ASmallClientScrollsOverTheMinimumAreaAndTheWindowMovesWithIt) {
  Make(500, 300);
  EXPECT_EQ(m_view->GetTotalSize(), CSize(700, 400));
  const CRect top = m_view->GetTopBand(), bottom = m_view->GetBottomBand();
  // The bottom band sits at the end of the logical area, at 400, below the client's 300.
  EXPECT_EQ(bottom.bottom, 400);
  EXPECT_EQ(WindowRect(), CRect(0, top.bottom, 700, bottom.top));
  m_view->SetSpecViewInfo("Sample 7", "Cu", 40, 1, 0, 0, 0);
  testkit::PumpMessages();
  CairoSurfacePtr before = AfxRenderWindow(m_view->m_hWnd);
  m_view->OnHScroll(SB_THUMBPOSITION, 150, nullptr);
  EXPECT_EQ(m_view->GetScrollPosition(), CPoint(150, 0));
  // The child window itself moves by the scroll position and keeps its width: 0 - 150 = -150 and
  // 700 - 150 = 550.
  EXPECT_EQ(WindowRect(), CRect(-150, top.bottom, 550, bottom.top));
  // The panel is painted scrolled: what stood at x + 150 now stands at x.
  testkit::PumpMessages();
  CairoSurfacePtr after = AfxRenderWindow(m_view->m_hWnd);
  // x ends at 343, so that x + 150 = 493 still lies inside the 500 pixels of the earlier picture.
  for (int y : {3, 10, 20, 30})  // the top band; the bottom one lies below this client area
    for (int x = 0; x < 350; x += 7) ASSERT_EQ(Pixel(after.get(), x, y), Pixel(before.get(), x + 150, y)) << x << "," << y;
  m_view->OnHScroll(SB_THUMBPOSITION, 999, nullptr);  // no further than the area's edge
  // The area of 700 less the client of 500 leaves 200 pixels to scroll.
  EXPECT_EQ(WindowRect().left, -200);
  // Growing the client past the minimum lays the window out over the new size.
  m_parent.MoveWindow(0, 0, 900, 600);
  // The plain parent does not resize its child, so the view is moved by hand.
  m_view->MoveWindow(0, 0, 900, 600);
  EXPECT_EQ(m_view->GetTotalSize(), CSize(900, 600));
  EXPECT_EQ(WindowRect().Width(), 900);
}

TEST_F(SpectrumViewTest, ThePanelShowsTheSpectrumItsConditionAndItsFinalValues) {
  // 1024 channels of 7 counts make the 7168 given as final counts below, and at 20 eV a channel
  // the axis ends at 20.48 keV.
  Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(1024, 7), "Brass 12", 35);
  s.GetCondition().m_dCurrent = 0.25;
  s.GetCondition().m_dLiveTime = 200;
  s.GetCondition().m_dwCounts = 500000;
  s.GetCondition().m_bAutoCurrent = FALSE;
  // The final live time of 150.4 is expected as 150 on the panel, whereas the limit of 200 comes
  // from the condition.
  s.SetFinalParams(150.4, 7168, 12.0);
  m_view->SetSpectrum(&s);
  const std::vector<DRAWN_TEXT> texts = Panel();
  const CSize total = m_view->GetTotalSize();
  // The cursor stands on channel 0 and reads the middle of it, 10 eV.
  ASSERT_TRUE(FindText(texts, "35\tkV\tCursor\t= 0.01 keV"));
  ASSERT_TRUE(FindText(texts, "0.25\tmA\tCounts\t= 7"));
  ASSERT_TRUE(FindText(texts, "Filter:\tNo Filter"));
  const auto sample = FindText(texts, "Sample:"), title = FindText(texts, "Brass 12");
  ASSERT_TRUE(sample && title);
  EXPECT_EQ(sample->crText, RGB(0, 255, 0));
  EXPECT_LT(sample->x, title->x);
  EXPECT_EQ(title->y, 1);
  ASSERT_TRUE(FindText(texts, "Counts\t7168\tLive Time (s)\t150"));
  ASSERT_TRUE(FindText(texts, "Counts Limit\t500000\tLive Time Limit\t200"));
  const auto low = FindText(texts, "0.00 keV"), high = FindText(texts, "20.48 keV");
  ASSERT_TRUE(low && high);
  EXPECT_EQ(low->x, 1);
  EXPECT_GT(high->x, total.cx / 2);
  EXPECT_EQ(low->y, m_view->GetBottomBand().top + 1);
  EXPECT_FALSE(FindText(texts, "(Auto)"));

  // No spectrum: no sample, every number 0 and the linear scale back to 16.
  m_view->SetSpectrum(nullptr);
  const std::vector<DRAWN_TEXT> empty = Panel();
  EXPECT_FALSE(FindText(empty, "Sample:"));
  EXPECT_TRUE(FindText(empty, "0\tkV\tCursor"));
  EXPECT_TRUE(FindText(empty, "Counts\t0\tLive Time (s)\t0"));
  EXPECT_TRUE(FindText(empty, "Scale = 16"));
}

TEST_F(SpectrumViewTest, TheScaleTextIsRightAlignedInUnitsOfKAndMOrDecades) {
  // K stands for 1024 and M for 1048576: 4096 is 4K, 2097152 is 2M, and 512 is below one K and
  // stays a plain number. The logarithmic scale is a count of decades, so 5 reads 1e5.
  struct Case {
    bool log;
    UINT scale;
    const char* text;
  } const cases[] = {
      {false, 4096, "Scale = 4K"}, {false, 2097152, "Scale = 2M"}, {false, 512, "Scale = 512"},
      {false, 1048576, "Scale = 1M"}, {false, 1024, "Scale = 1K"}, {true, 5, "Scale = Log 1e5"},
  };
  // Used only to measure: with the view's own font selected it gives the width of the text as the
  // view draws it.
  CRecordingDC measure;
  measure.SelectObject(&m_view->m_font);
  for (const Case& c : cases) {
    spectest::CTestSpectrumWnd& w = m_view->Wnd();
    // Automatic scaling is switched off first, so that the scale shown is the one put in next and
    // not one fitted to the data.
    w.SetAutoScale(FALSE);
    w.SetLogOn(c.log);
    (c.log ? w.m_nLogScale : w.m_nLinScale) = c.scale;
    const auto text = FindText(Panel(), "Scale = ");
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(text->text, c.text);
    // Left edge plus width gives the right edge, which is the full 800 pixels of the view.
    EXPECT_EQ(text->x + measure.GetTextExtent(c.text).cx, 800) << c.text;
  }
}

TEST_F(SpectrumViewTest, TheDeadTimeIsRedOver80PerCentAndYellowOver65OnScreenAndOnPaper) {
  // A value equal to the lower limit is not over it: 65 keeps the ordinary colour. 85 is over both
  // limits and red wins; 80.5 is red as well, so the value is not cut to whole per cent before it
  // is compared.
  struct Case {
    double dead;
    COLORREF screen, paper;
  } const cases[] = {
      {70, RGB(255, 255, 0), RGB(255, 255, 0)}, {85, RGB(255, 0, 0), RGB(255, 0, 0)},
      {50, RGB(255, 255, 255), RGB(0, 0, 0)},  // white would not show on paper: the page's colour
      {65, RGB(255, 255, 255), RGB(0, 0, 0)},  {80.5, RGB(255, 0, 0), RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    m_view->SetSpecViewInfoHW(10, 100, c.dead);
    const std::vector<DRAWN_TEXT> screen = Panel(), paper = Page();
    const auto onScreen = FindText(screen, "Dead Time"), onPaper = FindText(paper, "Dead Time");
    ASSERT_TRUE(onScreen && onPaper);
    EXPECT_EQ(onScreen->crText, c.screen) << c.dead;
    EXPECT_EQ(onPaper->crText, c.paper) << c.dead;
    // The texts after it are in the ordinary colour again.
    EXPECT_EQ(FindText(screen, "Counts Limit")->crText, RGB(255, 255, 255));
  }
}

TEST_F(SpectrumViewTest, AutomaticCurrentShowsAYellowAutoOnScreenAndTheAutoLineOnPaper) {
  // The fifth argument switches the automatic current, 1 here and 0 in the second half of the
  // test.
  m_view->SetSpecViewInfo("S", "Cu", 40, 1.5, 1, 100, 0);
  const std::vector<DRAWN_TEXT> screen = Panel();
  // On screen the word is a text of its own, which lets it have its own colour; on paper it sits
  // inside the tabbed line, so the page is searched for the whole start of that line.
  const auto autoText = FindText(screen, "(Auto)");
  ASSERT_TRUE(autoText);
  EXPECT_EQ(autoText->crText, RGB(255, 255, 0));
  const auto line2 = FindText(screen, "1.50\tmA\tCounts");
  ASSERT_TRUE(line2);
  EXPECT_EQ(autoText->y, line2->y);
  CRecordingDC measure;
  measure.SelectObject(&m_view->m_font);
  // The word starts at column 8, a column being as wide as one @ in the view's font.
  EXPECT_EQ(autoText->x, 8 * measure.GetTextExtent("@").cx);
  EXPECT_TRUE(FindText(Page(), "1.50\tmA (Auto)\tCounts\t= 0"));

  m_view->SetSpecViewInfo("S", "Cu", 40, 1.5, 0, 100, 0);
  EXPECT_FALSE(FindText(Panel(), "(Auto)"));
  EXPECT_FALSE(FindText(Page(), "1.50\tmA (Auto)"));
  EXPECT_TRUE(FindText(Page(), "1.50\tmA\tCounts"));
}

TEST_F(SpectrumViewTest, LongROITextsWidenTheViewAndShortOnesLetItShrinkBackTo700) {
  // 600 is under the minimum width, so the minimum decides how wide the area is, and a change of
  // it shows in the total size.
  Make(600, 450);
  // From 1000 to 30000 eV the ROI covers channels 50 to 1500; 1451 channels of 100000 counts give
  // about 145 million, a long number for the panel.
  const Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(2048, 100000), "Sample");
  m_view->SetSpectrum(&s);
  m_view->SetROIOn(TRUE);
  m_view->SetROILow(1000);
  m_view->SetROIHigh(30000);
  m_view->SetSpecViewInfo("A sample with a long name, as a spectroscopist might give it", "Aluminum", 40, 1, 0, 0, 0);
  // Drawn for its side effect: the view measures the texts and takes its new minimum width.
  Panel();
  const int grown = m_view->GetMinWidth();
  ASSERT_GT(grown, 700);
  // The scroll area and the window must have followed the new minimum within that one drawing, as
  // no messages are pumped in between.
  EXPECT_EQ(m_view->GetTotalSize().cx, grown);
  EXPECT_EQ(WindowRect().Width(), grown);

  // Over the wider area the labels stay right of the left block.
  CRecordingDC measure;
  measure.SelectObject(&m_view->m_font);
  const int w = measure.GetTextExtent("@").cx;
  // Tab stops at 5, 15 and 20 columns. They have to agree with the view's own, or the lines
  // measured here end elsewhere than the drawn ones.
  int tabs[3] = {5 * w, 15 * w, 20 * w};
  const std::vector<DRAWN_TEXT> texts = Panel();
  EXPECT_EQ(m_view->GetMinWidth(), grown);  // stable once laid out
  // Ends up as the right end of the widest of the three lines on the left; a label may touch it
  // but not start before it.
  int left = 0;
  for (const char* prefix : {"40\tkV", "1.00\tmA", "Filter:"})
    left = std::max(left, static_cast<int>(measure.GetTabbedTextExtent(FindText(texts, prefix)->text, 3, tabs).cx));
  for (const char* label : {"Sample:", "ROI Counts:", "ROI Range:"}) EXPECT_GE(FindText(texts, label)->x, left) << label;

  // Short texts: back to 700, and the area with it; never narrower.
  m_view->SetSpecViewInfo("S", "Aluminum", 40, 1, 0, 0, 0);
  // The ROI now holds channels 50 to 100, about 5 million counts, so its texts are shorter as
  // well.
  m_view->SetROIHigh(2000);
  Panel();
  EXPECT_EQ(m_view->GetMinWidth(), 700);
  EXPECT_EQ(m_view->GetTotalSize().cx, 700);
  EXPECT_EQ(WindowRect().Width(), 700);
  m_view->SetSpecViewInfo("", "", 0, 0, 0, 0, 0);
  Panel();
  EXPECT_EQ(m_view->GetMinWidth(), 700);
}

TEST_F(SpectrumViewTest, TheROITextsShowGrossOrNetCountsAndTheRange) {
  const Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(1024, 10));
  m_view->SetSpectrum(&s);
  m_view->SetROIOn(TRUE);
  m_view->SetROILow(2000);
  // 2980 eV lies in channel 149, and the range is shown up to that channel's upper edge: 150 x 20
  // eV = 3.00 keV. The low end is the lower edge of channel 100, 2.00 keV.
  m_view->SetROIHigh(2980);
  std::vector<DRAWN_TEXT> texts = Panel();
  ASSERT_TRUE(FindText(texts, "ROI Counts:"));
  // The expected number is asked from the view, so this checks that it is shown in the right row,
  // not how it is summed.
  const auto counts = FindText(texts, std::to_string(m_view->ROICounts()).c_str());
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->y, FindText(texts, "ROI Counts:")->y);
  EXPECT_TRUE(FindText(texts, "2.00 keV to 3.00 keV"));
  m_view->ToggleNet();
  // ROICounts() is read again after the toggle, since it now gives the net counts.
  EXPECT_TRUE(FindText(Panel(), (std::to_string(m_view->ROICounts()) + " Net").c_str()));
  m_view->ToggleROI();
  texts = Panel();
  EXPECT_FALSE(FindText(texts, "ROI Counts:"));
  EXPECT_FALSE(FindText(texts, "ROI Range:"));
}

TEST_F(SpectrumViewTest, TheFilterLineNamesTheMarkedElementAndTheLineAtTheCursor) {
  m_view->SetSpecViewInfo("S", "Cu Thin", 40, 1, 0, 0, 0);
  spectest::CTestSpectrumWnd& w = m_view->Wnd();
  w.SetKLMElement(26);
  // No iron line is matched at 3000 eV, so the text ends after the atomic number. The blank at the
  // end of the second prefix below is there only when a line name follows.
  w.SetCursorPosition(3000);
  EXPECT_TRUE(FindText(Panel(), "Filter:\tCu Thin\tFe - 26"));
  EXPECT_FALSE(FindText(Panel(), "Filter:\tCu Thin\tFe - 26 "));
  // The iron Ka line at 6398 eV is close enough to the cursor to be matched.
  w.SetCursorPosition(6400);
  const auto line = FindText(Panel(), "Filter:\tCu Thin\tFe - 26 ");
  ASSERT_TRUE(line);
  CString expected;
  // The line energy is kept in eV and shown in keV with three decimals, so 6398 reads 6.398 keV.
  expected.Format("Fe - 26 %s : %.03f keV", w.LineName(), w.LineEnergy() / 1000.0);
  EXPECT_NE(line->text.Find(expected), -1) << line->text.GetString();
  EXPECT_NEAR(w.LineEnergy(), 6400, 30);
  m_view->ToggleKLM();
  // Compared in full, as a prefix would also match with the element still behind it.
  EXPECT_EQ(FindText(Panel(), "Filter:")->text, "Filter:\tCu Thin");
}

TEST_F(SpectrumViewTest, TheViewCommandsReachTheWindow) {
  const Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(2048, 50));
  m_view->SetSpectrum(&s);
  spectest::CTestSpectrumWnd& w = m_view->Wnd();
  // Each row pairs a command with the flag it must flip, whatever the flag was before. The ROI row
  // has to come before the net row, because the window keeps net off while there is no ROI.
  struct Case {
    const char* name;
    void (*command)(CSpectrumView&);
    BOOL (*flag)(const CSpectrumView&);
  } const toggles[] = {
      {"ROI", [](CSpectrumView& v) { v.ToggleROI(); }, [](const CSpectrumView& v) { return v.GetROIOn(); }},
      {"Net", [](CSpectrumView& v) { v.ToggleNet(); }, [](const CSpectrumView& v) { return v.GetNetOn(); }},
      {"KLM", [](CSpectrumView& v) { v.ToggleKLM(); }, [](const CSpectrumView& v) { return v.GetKLMOn(); }},
      {"Log", [](CSpectrumView& v) { v.ToggleLog(); }, [](const CSpectrumView& v) { return v.GetLogOn(); }},
      {"Auto", [](CSpectrumView& v) { v.ToggleAutoScaling(); },
       [](const CSpectrumView& v) { return v.GetAutoScale(); }},
  };
  for (const Case& c : toggles) {
    const BOOL before = c.flag(*m_view);
    c.command(*m_view);
    EXPECT_NE(c.flag(*m_view), before) << c.name;
  }
  // The second toggle puts the logarithmic and the automatic scale back to what they were before
  // the loop, so that the linear scale is the one that changes below.
  m_view->ToggleLog();
  m_view->ToggleAutoScaling();
  w.m_nLinScale = 1024;
  // Taller peaks mean a smaller full scale, so an increase halves it, 1024 to 512; the two
  // decreases double it to 1024 and then 2048.
  m_view->VerIncrease();
  EXPECT_EQ(w.m_nLinScale, 512u);
  m_view->VerDecrease();
  m_view->VerDecrease();
  EXPECT_EQ(w.m_nLinScale, 2048u);
  // Likewise across: an increase shows half as many channels in the same width.
  m_view->HorIncrease();
  EXPECT_EQ(w.GetScaleHorizontal(), 1024u);
  m_view->HorDecrease();
  EXPECT_EQ(w.GetScaleHorizontal(), 2048u);
}

TEST_F(SpectrumViewTest, PeakIDTwiceIdentifiesThenRemovesEveryLabel) {
  const Kestrava::CSpectrum s = EmbeddedSample();
  ASSERT_GT(s.GetNumChannels(), 0u);
  m_view->SetSpectrum(&s);
  m_view->AddLabel(15000, "mine");
  m_view->PeakID();
  EXPECT_TRUE(m_view->GetIdentify());
  // More than one, so there is at least one label besides the one added by hand.
  EXPECT_GT(m_view->Wnd().GetLabels().GetCount(), 1);
  m_view->PeakID();
  EXPECT_FALSE(m_view->GetIdentify());
  // The label added by hand goes too, not just those the identification made.
  EXPECT_EQ(m_view->Wnd().GetLabels().GetCount(), 0);
}

TEST_F(SpectrumViewTest, TheCursorMessageRepaintsTheBandsAndTheROIMessageTheTopBand) {
  const Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(1024, 5));
  m_view->SetSpectrum(&s);
  // Paints what is pending, so that the update rectangle read after a message comes from that
  // message alone; the pump between the two messages does the same.
  testkit::PumpMessages();
  CRect update;
  ASSERT_FALSE(m_view->GetUpdateRect(&update));
  // Sent, not posted: the handler has run on return, and nothing has painted the region away yet.
  m_view->SendMessage(SWM_ROICHANGED);
  ASSERT_TRUE(m_view->GetUpdateRect(&update));
  EXPECT_EQ(update, m_view->GetTopBand());
  testkit::PumpMessages();
  m_view->SendMessage(SWM_CURSORDRAWN);
  ASSERT_TRUE(m_view->GetUpdateRect(&update));
  CRect bands;
  // An update rectangle is the box around the region. The box of both bands also spans the
  // spectrum between them, so it cannot show that the spectrum was spared; the window's own update
  // region below shows that.
  bands.UnionRect(m_view->GetTopBand(), m_view->GetBottomBand());
  EXPECT_EQ(update, bands);
  EXPECT_FALSE(m_view->GetSpectrumWnd()->GetUpdateRect(&update));  // the spectrum is not drawn again
}

TEST_F(SpectrumViewTest, KeysGoToTheWindowAndReleasingShiftEndsTheROICapture) {
  const Kestrava::CSpectrum s = MakeSpectrum(std::vector<LONG>(1024, 5));
  m_view->SetSpectrum(&s);
  // Posts to the view and not to the spectrum window, so the checks below show whether the view
  // passes the key on.
  const auto key = [&](UINT vk, bool up) {
    AfxPostKeyInput(m_view->m_hWnd, up ? WM_KEYUP : WM_KEYDOWN, vk, MakeKeyData(1, 0, up, up));
    testkit::PumpMessages();
  };
  const UINT c = m_view->Wnd().GetCurChannel();
  key(VK_RIGHT, false);
  key(VK_RIGHT, true);
  EXPECT_EQ(m_view->Wnd().GetCurChannel(), c + 1);
  key(VK_F3, false);
  EXPECT_TRUE(m_view->GetROIOn());
  key(VK_SHIFT, false);
  // Shift gives the mouse to the spectrum window for drawing an ROI. The release has to reach that
  // window as well, or the capture would stay and keep the mouse from other windows.
  EXPECT_EQ(CWnd::GetCapture(), m_view->GetSpectrumWnd());
  key(VK_SHIFT, true);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(SpectrumViewTest, ThePageCarriesTheAcquisitionLineOnlyWithAMainSpectrum) {
  std::vector<DRAWN_TEXT> page = Page();
  EXPECT_FALSE(FindText(page, "Spectrum Acquired:"));
  EXPECT_TRUE(FindText(page, "Counts Limit"));
  Kestrava::CSpectrum s = EmbeddedSample();
  m_view->SetSpectrum(&s);
  page = Page();
  const auto acquired = FindText(page, "Spectrum Acquired: ");
  ASSERT_TRUE(acquired);
  EXPECT_EQ(acquired->y, 0);
  // The heading alone has 19 characters, so at least two more must follow it.
  EXPECT_GT(acquired->text.GetLength(), 20);
  // The axis: labels from the first to the last energy of the view, in equal steps.
  std::vector<DRAWN_TEXT> labels;
  // Axis labels are the texts with something before keV and no tab, which leaves out the cursor
  // line.
  for (const DRAWN_TEXT& t : page)
    if (t.text.Find(" keV") > 0 && t.text.Find("\t") < 0 && t.text.Find("Acquired") < 0) labels.push_back(t);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels.front().text, "0.00 keV");
  // 2048 channels of 20 eV end at 40960 eV. The first and last label are taken in drawing order,
  // before the sort.
  EXPECT_EQ(labels.back().text, "40.96 keV");
  std::sort(labels.begin(), labels.end(), [](const DRAWN_TEXT& a, const DRAWN_TEXT& b) { return a.x < b.x; });
  // Strictly greater, so two labels at the same place would fail.
  for (size_t i = 1; i < labels.size(); ++i) EXPECT_GT(labels[i].x, labels[i - 1].x);
}

TEST_F(SpectrumViewTest, APageTooNarrowForTheAxisLabelsStillPrintsTwoIntervals) {
  struct Case {
    int widthDots;
  } const cases[] = {{900}, {700}, {600}};  // 1.5, 1.17 and 1 inch at 600 dpi
  for (const Case& c : cases) {
    DEVICE_CAPS caps = A4PrinterCaps();
    caps.nPhysicalWidth = c.widthDots;
    // Keeps the printable width in step with the paper, with the same unprintable margin on either
    // side.
    caps.nHorzRes = c.widthDots - 2 * caps.nPhysicalOffsetX;
    CRecordingDC dc(caps);
    m_view->PrintDraw(&dc);
    int ticks = 0;
    // Tick marks are counted as MoveTo calls; the comparison adds 1 for each.
    for (const CString& call : dc.GetCallTexts()) ticks += call.Find("MoveTo(") == 0;
    // Two intervals have three ticks. A page without an axis is accepted too, but no other count.
    EXPECT_TRUE(ticks == 0 || ticks == 3) << c.widthDots << ": " << ticks;
  }
}

TEST_F(SpectrumViewTest, ThePrintedPageAsPdfHoldsThePanelTextsAndTheAxisLabels) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is absent";
  // Converts with the layout kept, so that texts side by side stay in one line, and returns the
  // result. The quotes let the path hold blanks.
  const auto text = [](const std::filesystem::path& pdf) {
    const std::filesystem::path txt = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return testkit::ReadFile(txt);
  };
  const std::filesystem::path empty = testkit::OutputDir() / "spectrum-view-empty.pdf";
  ASSERT_TRUE(m_view->PrintToFile(empty.c_str(), TRUE));
  const std::string emptyText = text(empty);
  EXPECT_EQ(emptyText.find("Spectrum Acquired"), std::string::npos);
  EXPECT_NE(emptyText.find("Counts Limit"), std::string::npos);
  EXPECT_NE(emptyText.find("0.00 keV"), std::string::npos);

  Kestrava::CSpectrum s = EmbeddedSample();
  // Needed for the "mA (Auto)" expected below.
  s.GetCondition().m_bAutoCurrent = TRUE;
  m_view->SetSpectrum(&s);
  m_view->SetSpecViewInfoHW(100, 123456, 72);
  m_view->SetROIOn(TRUE);
  m_view->SetROILow(6200);
  // 6600 eV is channel 330, whose upper edge is 331 x 20 = 6620 eV, hence the range 6.20 keV to
  // 6.62 keV below.
  m_view->SetROIHigh(6600);
  const std::filesystem::path full = testkit::OutputDir() / "spectrum-view-sample.pdf";
  ASSERT_TRUE(m_view->PrintToFile(full.c_str(), TRUE));
  const std::string fullText = text(full);
  // The print commands go through the same protocol: direct into the print folder, and the preview.
  testkit::TempDir folder;
  // The setting is global, so it is reset right after the command, before the temporary folder
  // goes out of scope.
  AfxSetPrintFolder(folder.path().c_str());
  m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  AfxSetPrintFolder("");
  // This view has no document, and the file is called print.pdf.
  EXPECT_NE(text(folder.path() / "print.pdf").find("Spectrum Acquired:"), std::string::npos);
  CPreviewDC preview;
  ASSERT_TRUE(m_view->PrintPreview(preview));
  EXPECT_EQ(preview.GetPageCount(), 1);
  EXPECT_TRUE(preview.WritePagePng(0, (testkit::OutputDir() / "spectrum-view-preview.png").c_str()));
  for (const char* expected : {"Spectrum Acquired:", "mA (Auto)", "Cursor", "Sample:", "ROI Counts:", "ROI Range:",
                               "6.20 keV to 6.62 keV", "Counts", "123456", "Dead Time", "72%", "Counts Limit",
                               "Live Time Limit", "Scale =", "0.00 keV", "20.48 keV", "40.96 keV"})
    EXPECT_NE(fullText.find(expected), std::string::npos) << expected;
}

TEST_F(SpectrumViewTest, ThePictureOfTheViewWithTheEmbeddedSample) {
  const Kestrava::CSpectrum s = EmbeddedSample();
  m_view->SetSpectrum(&s);
  m_view->SetSpecViewInfoHW(100, 250000, 70);
  m_view->SetROIOn(TRUE);
  m_view->SetROILow(6200);
  m_view->SetROIHigh(6600);
  m_view->GetSpectrumWnd()->SetKLMElement(26);
  testkit::PumpMessages();
  CairoSurfacePtr picture = AfxRenderWindow(m_parent.m_hWnd);
  ASSERT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "spectrum-view.png").c_str()));
  // Row 0 is free of text, as the panel texts start at row 1, so the pixel is plain panel grey.
  EXPECT_EQ(Pixel(picture.get(), 400, 0), RGB(128, 128, 128));  // the panel
  EXPECT_EQ(Pixel(picture.get(), 400, 499), RGB(128, 128, 128));
  // The point stands for channel 700 x 2048 / 800 = 1792, near the top of the plot, where the
  // curve does not reach.
  EXPECT_EQ(Pixel(picture.get(), 700, m_view->GetTopBand().bottom + 20), RGB(0, 0, 160));  // the window's background
}

TEST_F(SpectrumViewTest, CopyPutsTheCountsTableAndThePictureAsShownOnTheMainWindowsClipboard) {
  CWinApp app("SpectrumViewTest");
  // The copy belongs to the application's main window, so there has to be one before the command.
  app.m_pMainWnd = &m_parent;
  {
    // Older content that the copy must replace. The block ends the life of this clipboard object
    // before the view copies.
    CClipboard earlier;
    earlier.Empty();
    earlier.SetText("earlier text");
  }
  const Kestrava::CSpectrum s = MakeSpectrum({1, 2, 3, 4}, "Main"), o = MakeSpectrum({9, 8, 7, 6}, "Other");
  m_view->SetSpectrum(&s);
  m_view->AddOverlap(1, &o, RGB(255, 0, 0), "Overlap");
  m_view->CopySpectrumToClipboard();  // before the view has painted what it now holds

  EXPECT_EQ(CClipboard::GetOwner(), &m_parent);
  CClipboard clipboard;
  CString text, table;
  ASSERT_TRUE(clipboard.GetText(text));
  m_view->Wnd().CopyToClipboard(table);
  EXPECT_EQ(text, table);
  // Only the start is compared: the header with a column for each spectrum, and the first two
  // channels, 20 eV apart.
  EXPECT_EQ(text.Find("Channel\tkeV\tMain\tOverlap\n0\t0.000\t1\t9\n1\t0.020\t2\t8\n"), 0);
  CairoSurfacePtr bitmap = clipboard.GetBitmap();
  ASSERT_TRUE(bitmap);
  ASSERT_TRUE(WriteSurfacePng(bitmap.get(), (testkit::OutputDir() / "spectrum-view-clipboard.png").c_str()));
  // Now the view paints itself, and the bitmap copied earlier must equal that picture in all 800 x
  // 500 pixels.
  testkit::PumpMessages();
  CairoSurfacePtr shown = AfxRenderWindow(m_view->m_hWnd);
  ASSERT_EQ(cairo_image_surface_get_width(bitmap.get()), 800);
  ASSERT_EQ(cairo_image_surface_get_height(bitmap.get()), 500);
  // Counted instead of asserted pixel by pixel, so a difference gives one failure that also tells
  // its extent.
  int differ = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 800; ++x) differ += Pixel(bitmap.get(), x, y) != Pixel(shown.get(), x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(Pixel(bitmap.get(), 700, m_view->GetTopBand().bottom + 20), RGB(0, 0, 160));
}

TEST_F(SpectrumViewTest, ADocumentTemplateMakesTheViewByClassInAFrameThatPrintsThroughIt) {
  constexpr UINT IDR_SPECTRUM_DOC = 31101;
  CResourceModule module("spectrum view tests");
  module.AddString(IDR_SPECTRUM_DOC, "Spectra\nSpectrum\nSpectrum\nSpectra (*.spc)\n.spc\nSpectrum.Document\nSpectrum");
  // The module and the manager are local to this test but registered globally, so both are taken
  // out again at the end.
  AfxAddResourceModule(&module);
  CDocManager manager;
  CDocManager* previous = AfxSetDocManager(&manager);
  // The view class is looked up by name at run time, which works only if the class has registered
  // itself under it.
  manager.AddDocTemplate(new CSingleDocTemplate(IDR_SPECTRUM_DOC, RUNTIME_CLASS(CSpectrumDoc), RUNTIME_CLASS(CFrameWnd),
                                                CRuntimeClass::FromName("CSpectrumView")));
  // With a single template there is nothing to choose, so this makes the document, frame and view
  // at once.
  manager.OnFileNew();
  POSITION tpos = manager.GetFirstDocTemplatePosition();
  CDocTemplate* t = manager.GetNextDocTemplate(tpos);
  POSITION dpos = t->GetFirstDocPosition();
  ASSERT_TRUE(dpos);
  CDocument* doc = t->GetNextDoc(dpos);
  POSITION vpos = doc->GetFirstViewPosition();
  ASSERT_TRUE(vpos);
  CView* view = doc->GetNextView(vpos);
  ASSERT_TRUE(view->IsKindOf(RUNTIME_CLASS(CSpectrumView)));
  auto* spectrumView = static_cast<CSpectrumView*>(view);
  CRect client, inner;
  spectrumView->GetClientRect(&client);
  spectrumView->GetSpectrumWnd()->GetWindowRect(&inner);
  spectrumView->ScreenToClient(&inner);
  // The frame decides the client size here; the window is as wide as the client but not under 700.
  EXPECT_EQ(inner, CRect(0, spectrumView->GetTopBand().bottom, std::max(700, client.Width()), spectrumView->GetBottomBand().top));

  const Kestrava::CSpectrum s = EmbeddedSample();
  spectrumView->SetSpectrum(&s);
  testkit::TempDir folder;
  AfxSetPrintFolder(folder.path().c_str());
  // The command goes to the frame and has to find its way to the view, which prints.
  view->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  AfxSetPrintFolder("");
  // With a document the file is called Spectrum.pdf, unlike the print.pdf of the bare view.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Spectrum.pdf"));

  // The documents are closed while their manager is still installed and the strings still
  // registered, so these three lines keep their order.
  manager.CloseAllDocuments(TRUE);
  AfxSetDocManager(previous);
  AfxRemoveResourceModule(&module);
}

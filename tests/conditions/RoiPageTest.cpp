/*
 * Runs the region-of-interest page in scripted property sheets and checks that three places agree:
 * the two limit edits, the region in the spectrum window, and the limits in the condition. The
 * page works on the caller's condition through a pointer, so a test sets the condition first, runs
 * the sheet, and looks at the same object afterwards. Readings of controls are taken in script
 * steps while the windows exist, and most expectations follow once RunSheet has returned. The
 * edits show keV with two decimals and the window reports eV, hence the factor of 1000 between
 * them. The last test reaches the page through the whole condition editor instead of a bare sheet.
 */
#include "EditorPagesFixture.h"
#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionEditors.h"
#include "krshared/conditions/EditConditionPropertySheet.h"
#include "krshared/conditions/OptimizedElementsPage.h"
#include "krshared/conditions/RoiPage.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/ResourceFile.h"
#include "platform/ctrl/Edit.h"

using namespace editortest;

namespace {

// Holds one condition and one page on it for the tests that need a single sheet. Tests that loop
// over cases reassign m_condition and build a local page for each case, so no page state passes
// from one case to the next.
class RoiPageTest : public EditorPageTest {
protected:
  // Reads the edit itself, so it is of use only inside a script step, while the page has its
  // window.
  CString Text(int nID) const {
    CString text;
    m_page.GetDlgItemText(nID, text);
    return text;
  }
  // Shift-drags across the spectrum window from x0 to x1, or only touches the region at x0.
  void DragRegion(CDialogScript& script, int x0, int x1) {
    // The coordinates are captured by value because the step runs inside RunSheet, long after
    // DragRegion has returned. The shift flag stays set in all three messages, while the button
    // flag is gone from the last one because the button is up by then. With x0 equal to x1 the
    // move goes to the point already pressed, which makes the gesture a touch.
    script.Do([this, x0, x1](CWnd&) {
      const int y = 20;
      PostMouse(m_page.m_wndSpectrum, WM_LBUTTONDOWN, {x0, y}, MK_LBUTTON | MK_SHIFT);
      PostMouse(m_page.m_wndSpectrum, WM_MOUSEMOVE, {x1, y}, MK_LBUTTON | MK_SHIFT);
      PostMouse(m_page.m_wndSpectrum, WM_LBUTTONUP, {x1, y}, MK_SHIFT);
    });
  }

  // Must stay declared before m_page: members are initialised in declaration order, and the page
  // is given this object's address. The arguments are the range, the lower limit and the upper
  // limit, so the fixture starts at range 0 with a region from 2 to 5 keV.
  CCondition m_condition = RoiCondition(0, 2.0, 5.0);
  CRoiPage m_page{&m_condition};
};

// The title of the reference spectrum the library holds for a range.
CString ReferenceTitle(UINT id) {
  // Reads the resource without going through the page, so the expected title is not written into
  // the test. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
  // returns a value.
  CMemFile file;
  EXPECT_TRUE(AfxOpenResourceFile(file, RT_SPECTRUM, id));
  Kestrava::CSpectrum s;
  s.ReadNative(file);
  return s.m_strTitle;
}

} // namespace

// Each range step doubles the channels, at 0.02 keV a channel: 1024 channels end at 20.48 and 2048
// at 40.96. The second case puts both limits on the ends of its range and the third only the upper
// one, so limits equal to a bound must be accepted without a message.
TEST_F(RoiPageTest, OpensOnTheReferenceSpectrumOfTheRangeBelowTheLimits) {
  struct Case {
    DWORD range;
    UINT resource;
    double lower, upper;
    const char* shownLower;
    const char* shownUpper;
  };
  for (const Case& c : {Case{0, IDR_SPECTRUM_512, 2.0, 5.0, "2.00", "5.00"},
                        Case{1, IDR_SPECTRUM_1024, 0.0, 20.48, "0.00", "20.48"},
                        Case{2, IDR_SPECTRUM_2048, 12.34, 40.96, "12.34", "40.96"}}) {
    m_condition = RoiCondition(c.range, c.lower, c.upper);
    CRoiPage page(&m_condition);
    UINT channels = 0;
    float low = -1, high = -1;
    CString lower, upper;
    CRect rcLower, rcUpper, rcWnd, rcPage;
    bool isPagesWindow = false;
    // Everything that needs a window is copied into locals before OK closes the sheet. The
    // spectrum title can be checked afterwards, because m_spectrum is a member of the page object
    // and outlives its window.
    const INT_PTR result = RunSheet({&page}, CDialogScript()
                                                 .Do([&](CWnd&) {
                                                   channels = page.m_wndSpectrum.GetNumChannels();
                                                   low = page.m_wndSpectrum.GetROILow();
                                                   high = page.m_wndSpectrum.GetROIHigh();
                                                   page.GetDlgItemText(IDC_ROI_LOWER, lower);
                                                   page.GetDlgItemText(IDC_ROI_UPPER, upper);
                                                   page.GetDlgItem(IDC_ROI_LOWER)->GetWindowRect(&rcLower);
                                                   page.GetDlgItem(IDC_ROI_UPPER)->GetWindowRect(&rcUpper);
                                                   page.GetDlgItem(IDC_ROI_SPECTRUM)->GetWindowRect(&rcWnd);
                                                   page.GetWindowRect(&rcPage);
                                                   // Compares addresses: the control with this ID must
                                                   // be the page's own member object, not some other
                                                   // wrapper around the same window.
                                                   isPagesWindow = page.GetDlgItem(IDC_ROI_SPECTRUM) == &page.m_wndSpectrum;
                                                 })
                                                 .Press(IDOK));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(channels, 512u << c.range);
    EXPECT_EQ(page.m_spectrum.m_strTitle, ReferenceTitle(c.resource));
    EXPECT_EQ(lower, c.shownLower);
    EXPECT_EQ(upper, c.shownUpper);
    EXPECT_FLOAT_EQ(low, static_cast<float>(c.lower * 1000));
    EXPECT_FLOAT_EQ(high, static_cast<float>(c.upper * 1000));
    // The window spans from the left edge of the lower edit to the right edge of the upper one,
    // starting 10 pixels below the edits and ending 10 pixels above the bottom of the page.
    EXPECT_EQ(rcWnd, CRect(rcLower.left, rcLower.bottom + 10, rcUpper.right, rcPage.bottom - 10));
    EXPECT_TRUE(isPagesWindow);
    EXPECT_TRUE(Messages().empty());
  }
}

// Covers the two ways a typed limit is taken over: Return in the edit, and moving the focus away.
// The sheet ends with Cancel, yet the condition holds 3.1 and 7.5, because the page writes
// accepted limits straight into it. Undoing them on Cancel is therefore not the page's job.
TEST_F(RoiPageTest, TypedLimitsReachTheWindowOnReturnAndWhenTheEditIsLeft) {
  float lowAfterReturn = 0, highAfterLeaving = 0, highBeforeLeaving = 0;
  bool openAfterReturn = false;
  const INT_PTR result =
      RunSheet({&m_page}, CDialogScript()
                              .Type(IDC_ROI_LOWER, "3.1")
                              .Key(VK_RETURN)  // saved, and not the sheet's OK
                              .Do([&](CWnd& sheet) {
                                // Return would normally press the sheet's default button, so the
                                // sheet must still be visible here to show that the page took the
                                // key for itself.
                                openAfterReturn = sheet.IsWindowVisible() != FALSE;
                                lowAfterReturn = m_page.m_wndSpectrum.GetROILow();
                              })
                              .Type(IDC_ROI_UPPER, "7.5")
                              .Do([&](CWnd&) { highBeforeLeaving = m_page.m_wndSpectrum.GetROIHigh(); })
                              .Focus(IDC_ROI_LOWER)
                              .Do([&](CWnd&) { highAfterLeaving = m_page.m_wndSpectrum.GetROIHigh(); })
                              .Press(IDCANCEL));
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(openAfterReturn);
  EXPECT_FLOAT_EQ(lowAfterReturn, 3100.0f);
  // Typing alone changes nothing in the window: it still has the 5 keV the fixture began with,
  // until the focus goes back to the lower edit.
  EXPECT_FLOAT_EQ(highBeforeLeaving, 5000.0f);
  EXPECT_FLOAT_EQ(highAfterLeaving, 7500.0f);
  EXPECT_DOUBLE_EQ(m_condition.m_dRoiLower, 3.1);
  EXPECT_DOUBLE_EQ(m_condition.m_dRoiUpper, 7.5);
  EXPECT_TRUE(Messages().empty());
}

// Goes through both directions in one sheet. The drag must fill the edits from the window, then
// typed limits replace it, and a touch must leave those typed limits alone.
TEST_F(RoiPageTest, ARegionDraggedInTheWindowComesToTheEditsAndATouchChangesNothing) {
  CString draggedLower, draggedUpper, touchedLower, touchedUpper;
  float draggedLow = 0, draggedHigh = 0;
  CDialogScript script;
  DragRegion(script, 100, 300);
  script.Do([&](CWnd&) {
    draggedLower = Text(IDC_ROI_LOWER);
    draggedUpper = Text(IDC_ROI_UPPER);
    draggedLow = m_page.m_wndSpectrum.GetROILow();
    draggedHigh = m_page.m_wndSpectrum.GetROIHigh();
  });
  // Typing into the upper edit takes the focus from the lower one, which commits 2.34; Return then
  // commits 6.5. Both are needed before the touch, or it would meet a region that differs from the
  // edits.
  script.Type(IDC_ROI_LOWER, "2.34").Type(IDC_ROI_UPPER, "6.5").Key(VK_RETURN);
  // A Shift-click that does not move touches the region: the window reports it unchanged.
  DragRegion(script, 0, 0);
  script.Do([&](CWnd&) {
    touchedLower = Text(IDC_ROI_LOWER);
    touchedUpper = Text(IDC_ROI_UPPER);
  });
  script.Press(IDOK);
  EXPECT_EQ(RunSheet({&m_page}, script), IDOK);
  // Where the pixels 100 and 300 fall in energy depends on the window's scale, so the expected
  // texts are formatted from the region the window reported, not from fixed numbers.
  ASSERT_GT(draggedHigh, draggedLow);
  CString lowerOfWindow, upperOfWindow;
  lowerOfWindow.Format("%.02f", draggedLow / 1000.0);
  upperOfWindow.Format("%.02f", draggedHigh / 1000.0);
  EXPECT_EQ(draggedLower, lowerOfWindow);
  EXPECT_EQ(draggedUpper, upperOfWindow);
  EXPECT_EQ(touchedLower, "2.34");
  EXPECT_EQ(touchedUpper, "6.50");
  // The tolerance leaves room for a limit that has passed through the window's float values.
  EXPECT_NEAR(m_condition.m_dRoiLower, 2.34, 1e-6);
  EXPECT_NEAR(m_condition.m_dRoiUpper, 6.5, 1e-6);
}

// Each limit is bounded by the other one: the lower may go from 0 to the upper limit, here 5, and
// the upper from the lower limit, here 2, to the end of the range. So 1.5 is refused as an upper
// limit although it lies within the range, and 20.5 fails just above 20.48.
TEST_F(RoiPageTest, RefusesLimitsOutsideTheirRangeAndKeepsTheWindowsRegion) {
  struct Case {
    DWORD range;
    int nID;
    const char* typed;
    const char* message;
  };
  for (const Case& c : {Case{0, IDC_ROI_LOWER, "6", "Please enter a number between 0 and 5."},
                        Case{0, IDC_ROI_LOWER, "-0.5", "Please enter a number between 0 and 5."},
                        Case{0, IDC_ROI_UPPER, "11", "Please enter a number between 2 and 10.24."},
                        Case{0, IDC_ROI_UPPER, "1.5", "Please enter a number between 2 and 10.24."},
                        Case{1, IDC_ROI_UPPER, "20.5", "Please enter a number between 2 and 20.48."},
                        Case{2, IDC_ROI_UPPER, "41", "Please enter a number between 2 and 40.96."}}) {
    // The messages are compared as a whole list below, so those of the previous case must be gone.
    MessageBoxService::Reset();
    m_condition = RoiCondition(c.range, 2.0, 5.0);
    CRoiPage page(&m_condition);
    float low = 0, high = 0;
    bool open = false;
    const INT_PTR result = RunSheet({&page}, CDialogScript()
                                                 .Type(c.nID, c.typed)
                                                 .Key(VK_RETURN)
                                                 .Do([&](CWnd& sheet) {
                                                   open = sheet.IsWindowVisible() != FALSE;
                                                   low = page.m_wndSpectrum.GetROILow();
                                                   high = page.m_wndSpectrum.GetROIHigh();
                                                 })
                                                 .Key(VK_ESCAPE));
    EXPECT_EQ(result, IDCANCEL) << c.typed;
    EXPECT_TRUE(open) << c.typed;
    // The list is read after Escape has closed the sheet, so exactly one entry also shows that
    // cancelling with the bad text still in the edit asks nothing more.
    EXPECT_EQ(Messages(), std::vector<CString>{c.message}) << c.typed;
    EXPECT_FLOAT_EQ(low, 2000.0f) << c.typed;
    EXPECT_FLOAT_EQ(high, 5000.0f) << c.typed;
  }
}

// A bad limit must not hold up Cancel, which throws the text away, but it must stop OK. In the OK
// case the sheet stays open after the refusal, and the Escape at the end of the script is what
// closes it; that is why both cases return IDCANCEL.
TEST_F(RoiPageTest, LeavingABadLimitForCancelOrOKAsksOnlyWhenTheDataAreKept) {
  struct Case {
    int nButton;
    INT_PTR result;
    size_t messages;  // OK asks when the edit is left and again when the page is applied
  };
  for (const Case& c : {Case{IDCANCEL, IDCANCEL, 0}, Case{IDOK, IDCANCEL, 2}}) {
    MessageBoxService::Reset();
    m_condition = RoiCondition(0, 2.0, 5.0);
    CRoiPage page(&m_condition);
    const INT_PTR result =
        RunSheet({&page}, CDialogScript().Type(IDC_ROI_LOWER, "6").Press(c.nButton).Key(VK_ESCAPE));
    EXPECT_EQ(result, c.result) << c.nButton;
    const std::vector<CString> messages = Messages();
    EXPECT_EQ(messages.size(), c.messages) << c.nButton;
    for (const CString& text : messages) EXPECT_EQ(text, "Please enter a number between 0 and 5.");
  }
}

// The page must read the condition again each time it becomes active, not only when it is created.
// Three looks are recorded: at the start, after widening to range 2 with an upper limit of 30, and
// after going back to range 0 with 10.24.
TEST_F(RoiPageTest, ShowsTheRangeAndRegionThatAnotherPageLeft) {
  CPropertyPage other(IDD_OPTIMIZED_ELEMENTS_PAGE);  // a page without controls
  struct Seen {
    UINT channels;
    float high;
    CString upper;
  };
  std::vector<Seen> seen;
  const auto look = [&](CWnd&) {
    CString upper;
    m_page.GetDlgItemText(IDC_ROI_UPPER, upper);
    seen.push_back({m_page.m_wndSpectrum.GetNumChannels(), m_page.m_wndSpectrum.GetROIHigh(), upper});
  };
  // What the acquisition page does: a wider range and a region in it, then back to 10 keV with
  // the region cut to the range.
  const auto change = [&](DWORD range, double upper) {
    // The order matters: the page is left first, so it is not active while the condition changes
    // under it, and coming back makes it show the new values. The range and limit are captured by
    // value because they are parameters of a call that has ended when the step runs.
    return [&, range, upper](CWnd& sheet) {
      static_cast<CPropertySheet&>(sheet).SetActivePage(1);
      m_condition.m_dwRange = range;
      m_condition.m_dRoiUpper = upper;
      static_cast<CPropertySheet&>(sheet).SetActivePage(0);
    };
  };
  const INT_PTR result = RunSheet({&m_page, &other}, CDialogScript()
                                                         .Do(look)
                                                         .Do(change(2, 30.0))
                                                         .Do(look)
                                                         .Do(change(0, 10.24))
                                                         .Do(look)
                                                         .Press(IDOK));
  EXPECT_EQ(result, IDOK);
  // Stops the test if a look is missing, since the lines below index the vector.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].channels, 512u);
  EXPECT_EQ(seen[1].channels, 2048u);
  EXPECT_FLOAT_EQ(seen[1].high, 30000.0f);
  EXPECT_EQ(seen[1].upper, "30.00");
  EXPECT_EQ(seen[2].channels, 512u);
  EXPECT_FLOAT_EQ(seen[2].high, 10240.0f);
  EXPECT_EQ(seen[2].upper, "10.24");
  EXPECT_TRUE(Messages().empty());  // the window never had a region outside its channels
}

// A failed read must end in one message and a sheet that can still be closed, not in an exception
// that escapes from RunSheet. The expected text is taken from an equal exception object, so the
// test does not depend on its wording.
TEST_F(RoiPageTest, ARangeWithoutAReferenceSpectrumIsReportedAsTheArchiveException) {
  m_condition.m_dwRange = 3;  // no such range: the library holds no spectrum for it
  bool window = false;
  EXPECT_EQ(RunSheet({&m_page}, CDialogScript().Do([&](CWnd&) { window = m_page.m_wndSpectrum.m_hWnd != nullptr; }).Key(VK_ESCAPE)),
            IDCANCEL);
  EXPECT_TRUE(window) << "the window is made before the spectrum is read";
  const CString archiveText = CArchiveException(CArchiveException::endOfFile, "SPECTRUM").GetErrorMessage();
  EXPECT_EQ(Messages(), std::vector<CString>{archiveText});
}

// Cutting the range to 10 keV leaves two outcomes for the region. From 2 to 30, the lower limit
// still fits and only the upper drops to 10.24. From 12 to 30, the lower limit lies beyond the new
// end, so the region becomes the full range, 0 to 10.24.
TEST_F(RoiPageTest, InTheConditionEditorARangeCutBelowTheRegionShowsOnThePage) {
  struct Case {
    double lower, upper;
    const char* shownLower;
    const char* shownUpper;
    double savedLower;
  };
  const CXRaySystem system(FALSE);
  const CFilterConfig filters(FALSE);
  for (const Case& k : {Case{2.0, 30.0, "2.00", "10.24", 2.0}, Case{12.0, 30.0, "0.00", "10.24", 0.0}}) {
    CCondition c(*filters.GetDefaultCondition(4));
    c.m_dwRange = 2;
    c.m_dRoiLower = k.lower;
    c.m_dRoiUpper = k.upper;
    CString lower, upper;
    UINT channels = 0;
    float low = -1, high = -1;
    // Registered before CPSEditCondition is called, because that call opens the sheet and returns
    // only when it has closed. The range is clicked on the first page before the switch, so the
    // region page opens on values that are already cut.
    DialogService::WhenOpens("Acquisition Properties",
                             CDialogScript()
                                 .Click(IDC_ACQ_RANGE_10)
                                 .Do([](CWnd& d) { static_cast<CPropertySheet&>(d).SetActivePage(1); })
                                 .Do([&](CWnd& d) {
                                   CRoiPage& roi = static_cast<CEditConditionPropertySheet&>(d).m_pageRoi;
                                   roi.GetDlgItemText(IDC_ROI_LOWER, lower);
                                   roi.GetDlgItemText(IDC_ROI_UPPER, upper);
                                   channels = roi.m_wndSpectrum.GetNumChannels();
                                   low = roi.m_wndSpectrum.GetROILow();
                                   high = roi.m_wndSpectrum.GetROIHigh();
                                 })
                                 .Press(IDOK));
    // Exactly these two flags are expected.
    EXPECT_EQ(CPSEditCondition(c, FALSE, system, &filters, &filters, nullptr, nullptr, 0),
              CONDITION_CHANGED | CONDITION_ANALYSIS_CHANGED);
    EXPECT_EQ(lower, k.shownLower);
    EXPECT_EQ(upper, k.shownUpper);
    EXPECT_EQ(channels, 512u);
    EXPECT_FLOAT_EQ(low, static_cast<float>(k.savedLower * 1000));
    EXPECT_FLOAT_EQ(high, 10240.0f);
    EXPECT_EQ(c.m_dwRange, 0u);
    EXPECT_DOUBLE_EQ(c.m_dRoiLower, k.savedLower);
    EXPECT_DOUBLE_EQ(c.m_dRoiUpper, 10.24);
    EXPECT_TRUE(Messages().empty());
  }
}

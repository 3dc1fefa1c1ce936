// The colour-well button in a small dialog: its palette chosen by click and by keys, Esc, the
// colour dialog behind "&Other...", its refusal of a part above 255, the well's colour exchange
// and what the well shows, enabled and disabled.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/MessageBox.h"
#include "platform/dlg/ColorDialog.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/DialogScript.h"
#include "platform/gdi/SysColor.h"
#include "platform/toolkit/WellButton.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

constexpr int IDC_WELL = 100;

// A dialog with one well, exchanged with m_crColor; it counts the well's change notifications.
class CWellDialog : public CDialog {
public:
  COLORREF m_crColor = RGB(255, 0, 0);
  BOOL m_bOther = TRUE;
  int m_nChanges = 0;
  SECWellButton m_well;

  // The template is a local that stays alive until CDialog::DoModal returns, so the dialog is
  // built from code and needs no resource.
  INT_PTR DoModal() override {
    DLGTEMPLATE t;
    t.rect = CRect(0, 0, 120, 40);
    t.strCaption = "Well";
    // The well starts as an ordinary "Button" control. It becomes a colour well when OnInitDialog
    // attaches m_well to its ID.
    t.items.push_back(DLGITEM{IDC_WELL, "Button", "", CRect(7, 7, 37, 19), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
    t.items.push_back(DLGITEM{IDOK, "Button", "OK", CRect(63, 20, 113, 34), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0});
    InitModalIndirect(t);
    return CDialog::DoModal();
  }

protected:
  // This exchange carries the chosen colour back to m_crColor, which is why the tests can read it
  // after DoModal has returned IDOK.
  void DoDataExchange(CDataExchange* pDX) override { DDX_WellColor(pDX, IDC_WELL, m_well, m_crColor); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The colour and the "Other" flag are handed over here, so a test has to set m_crColor and
    // m_bOther before it calls DoModal.
    m_well.Attach(IDC_WELL, this, m_crColor, m_bOther);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word carries the control's ID and the high word the notification code. The command
    // still goes on to the base class, which has to see OK.
    if (LOWORD(wParam) == IDC_WELL && HIWORD(wParam) == WBN_COLORCHANGED) ++m_nChanges;
    return CDialog::OnCommand(wParam, lParam);
  }
};

class WellButton : public ::testing::Test {
protected:
  void SetUp() override {
    // The services keep scripts and shown boxes in static state, so it is cleared on both sides of
    // a test to keep one test's leftovers out of the next.
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  void TearDown() override {
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  // Opens the palette of the dialog's well, runs the palette's steps, then presses OK.
  static void Run(CWellDialog& dlg, CDialogScript palette) {
    // Both scripts must be registered before DoModal, because the palette opens in the middle of
    // the dialog's own script, at the click on the well. Esc in the palette ends the palette
    // alone, so the outer dialog still returns IDOK.
    DialogService::WhenOpens(kWellPaletteCaption, std::move(palette));
    DialogService::WhenOpens("Well", CDialogScript().Click(IDC_WELL).Press(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  // A colour that is not in the palette gives the palette's size, which is not a valid index.
  static int IndexOf(COLORREF cr) {
    const auto& p = SECWellButton::Palette();
    return static_cast<int>(std::find(p.begin(), p.end(), cr) - p.begin());
  }
};

} // namespace

TEST_F(WellButton, APaletteChoiceByClickOrKeysBecomesTheColour) {
  const int red = IndexOf(RGB(255, 0, 0));
  // The arrow case below reads the entry after red, so this has to stop the test before the table
  // is built.
  ASSERT_LT(red + 1, 40);
  struct Case {
    const char* what;
    CDialogScript palette;
    COLORREF expected;
    // Choosing the colour the well already has counts as no change, so no notification is expected
    // for it.
    int changes;
  } cases[] = {
      {"a click on a swatch", CDialogScript().Press(IDC_WELL_SWATCH + 2), SECWellButton::Palette()[2], 1},
      {"the arrow to the next swatch and Enter", CDialogScript().Key(VK_RIGHT).Key(VK_RETURN),
       SECWellButton::Palette()[static_cast<size_t>(red + 1)], 1},
      {"the current colour again", CDialogScript().Key(VK_RETURN), RGB(255, 0, 0), 0},
      {"Esc", CDialogScript().Key(VK_RIGHT).Key(VK_ESCAPE), RGB(255, 0, 0), 0},
  };
  for (Case& c : cases) {
    // A new dialog for each case starts again from red with a count of zero.
    CWellDialog dlg;
    Run(dlg, c.palette);
    EXPECT_EQ(dlg.m_crColor, c.expected) << c.what;
    EXPECT_EQ(dlg.m_nChanges, c.changes) << c.what;
  }
}

TEST_F(WellButton, ThePaletteOpensUnderTheWellWithTheCurrentColourFocused) {
  CRect rcWell, rcPalette;
  int focused = 0;
  CWellDialog dlg;
  dlg.m_crColor = SECWellButton::Palette()[9];
  // The palette window exists only while its script runs, so the rectangles and the focus are
  // captured inside the step and compared after the dialog has closed.
  Run(dlg, CDialogScript().Do([&](CWnd& palette) {
    dlg.m_well.GetWindowRect(&rcWell);
    palette.GetWindowRect(&rcPalette);
    // With no focused window the ID becomes 0, so the comparison below fails instead of the script
    // crashing.
    focused = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
    cairo_surface_write_to_png(AfxRenderWindow(palette.m_hWnd).get(), (testkit::OutputDir() / "well-palette.png").string().c_str());
  }).Key(VK_ESCAPE));
  EXPECT_EQ(rcPalette.TopLeft(), CPoint(rcWell.left, rcWell.bottom));
  EXPECT_EQ(focused, IDC_WELL_SWATCH + 9);
}

TEST_F(WellButton, OtherOpensTheColourDialogOnlyWhenTurnedOn) {
  // It starts as true so that the test also fails if the palette's step does not run.
  bool hasOther = true;
  CWellDialog plain;
  plain.m_bOther = FALSE;
  Run(plain, CDialogScript().Do([&](CWnd& palette) { hasOther = palette.GetDlgItem(IDC_WELL_OTHER) != nullptr; }).Key(VK_ESCAPE));
  EXPECT_FALSE(hasOther);

  // Any colour, typed part by part; a part above 255 is refused and the dialog stays.
  DialogService::WhenOpens(CColorDialog::kCaption, CDialogScript()
                                                       .Type(IDC_COLORDLG_RED, "300")
                                                       .Type(IDC_COLORDLG_GREEN, "34")
                                                       .Type(IDC_COLORDLG_BLUE, "56")
                                                       .Press(IDOK)
                                                       .Type(IDC_COLORDLG_RED, "12")
                                                       .Press(IDOK));
  CWellDialog dlg;
  Run(dlg, CDialogScript().Press(IDC_WELL_OTHER));
  EXPECT_EQ(dlg.m_crColor, RGB(12, 34, 56));
  EXPECT_EQ(dlg.m_nChanges, 1);
  // OK was pressed twice in the colour dialog, but just the first press, with red at 300, brings
  // up a box. Green and blue keep their typed 34 and 56 while red is corrected to 12.
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_NE(MessageBoxService::Shown()[0].text.Find("255"), -1);

  // The colour dialog cancelled keeps the colour.
  DialogService::WhenOpens(CColorDialog::kCaption, CDialogScript().Type(IDC_COLORDLG_RED, "0").Key(VK_ESCAPE));
  CWellDialog cancelled;
  // Red was typed as 0 before Esc, so a cancelled edit that leaked through would show up as black.
  Run(cancelled, CDialogScript().Press(IDC_WELL_OTHER));
  EXPECT_EQ(cancelled.m_crColor, RGB(255, 0, 0));
  EXPECT_EQ(cancelled.m_nChanges, 0);
}

TEST_F(WellButton, TheWellShowsItsColourAndGreysOutWhenDisabled) {
  CWellDialog dlg;
  dlg.m_crColor = RGB(0, 128, 64);
  // The colour a third of the way across the well, where its swatch is.
  const auto swatch = [&dlg](const char* png) {
    CairoSurfacePtr picture = AfxRenderWindow(dlg.m_well.m_hWnd);
    cairo_surface_write_to_png(picture.get(), (testkit::OutputDir() / png).string().c_str());
    CRect rc;
    dlg.m_well.GetClientRect(&rc);
    // The address is the middle row times the stride, which may be larger than the visible row,
    // plus four bytes for each pixel across.
    const unsigned char* px = cairo_image_surface_get_data(picture.get()) +
                              rc.Height() / 2 * cairo_image_surface_get_stride(picture.get()) + 4 * (rc.Width() / 3);
    // Cairo stores a 32-bit pixel as a native-endian word, so on a little-endian machine the bytes
    // run blue, green, red. RGB(0, 128, 64) lies in memory as 64, 128, 0.
    return RGB(px[2], px[1], px[0]);
  };
  COLORREF enabled = 0, disabled = 0;
  DialogService::WhenOpens("Well", CDialogScript()
                                       .Do([&](CWnd&) {
                                         enabled = swatch("well-button.png");
                                         // The well is disabled at the end of this step and
                                         // sampled in the next one, after the enabled colour has
                                         // been taken.
                                         dlg.m_well.EnableWindow(FALSE);
                                       })
                                       .Do([&](CWnd&) { disabled = swatch("well-button-disabled.png"); })
                                       .Press(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(enabled, RGB(0, 128, 64));
  EXPECT_EQ(disabled, GetSysColor(COLOR_BTNFACE));
}

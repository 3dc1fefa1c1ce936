/*
 * Tests dialogs from the bytes of a template up to nested modal loops and a rendered picture. A
 * modal test first registers a script with DialogService, by template id or caption, because
 * DoModal does not return until the dialog ends; the script then plays the user. Afterwards the
 * windows are gone, so results are read from the dialog's members, from the records of closed
 * dialogs and from the message boxes shown. Modeless tests instead call Create, post input, pump
 * and destroy the window themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>

#include "DlgFixture.h"
#include "platform/dlg/MessageBoxDialog.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Presenter.h"

using namespace dlgtest;

TEST(DialogTemplate, EncodesAndDecodesEveryField) {
  DLGTEMPLATE t = SampleTemplate();
  // The id is above 32767: read back as a signed 16-bit number it would come out as -16340 and
  // fail the comparison. The text names a resource by number and must survive as written.
  t.items.push_back(DLGITEM{49196, "Static", "#24593", CRect(1, 2, 33, 34), WS_CHILD | SS_ICON, WS_EX_CLIENTEDGE});
  // This class is none of the standard ones that a template stores as an atom, so the round trip
  // also covers a class stored by name.
  t.items.push_back(DLGITEM{49181, "GXWND", "Energies", CRect(5, 6, 105, 56), WS_CHILD | WS_BORDER, 0});
  const std::optional<DLGTEMPLATE> back = DLGTEMPLATE::Decode(t.Encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->strCaption, "Sample Settings");
  EXPECT_EQ(back->strFont, "MS Sans Serif");
  EXPECT_EQ(back->nPointSize, 8);
  EXPECT_EQ(back->rect, t.rect);
  // Fatal on purpose: the loop indexes both lists by the same i.
  ASSERT_EQ(back->items.size(), t.items.size());
  for (size_t i = 0; i < t.items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back->items[i].nID, t.items[i].nID);
    EXPECT_EQ(back->items[i].strClass, t.items[i].strClass);
    EXPECT_EQ(back->items[i].strText, t.items[i].strText);
    EXPECT_EQ(back->items[i].rect, t.items[i].rect);
    EXPECT_EQ(back->items[i].dwStyle, t.items[i].dwStyle);
    EXPECT_EQ(back->items[i].dwExStyle, t.items[i].dwExStyle);
  }
}

TEST(DialogTemplate, RefusesDataThatEndsEarlyOrNamesAnUnknownAtom) {
  const std::vector<BYTE> bytes = SampleTemplate().Encode();
  // The cuts run from no data at all to a single missing byte at the end; each must give an empty
  // result and not a partly filled template.
  for (size_t n : {size_t{0}, size_t{10}, size_t{30}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(DLGTEMPLATE::Decode(std::span(bytes).first(n)));
  }
  DLGTEMPLATE t;
  t.items.push_back(DLGITEM{1, "Button", "x", CRect(0, 0, 1, 1)});
  // In the encoded bytes 0xFFFF announces an atom, and 0x0080 follows low byte first as 80 00.
  // Changing that low byte to F0 leaves the rest of the template intact, so the refusal can come
  // only from the atom.
  std::vector<BYTE> bad = t.Encode();
  // The class atom 0x0080 follows the item's id; 0x00F0 is no standard class.
  for (size_t i = 0; i + 3 < bad.size(); ++i)
    if (bad[i] == 0xFF && bad[i + 1] == 0xFF && bad[i + 2] == 0x80 && bad[i + 3] == 0) bad[i + 2] = 0xF0;
  EXPECT_FALSE(DLGTEMPLATE::Decode(bad));
  // A resource number that does not exist gives an empty result too.
  EXPECT_FALSE(DLGTEMPLATE::Load(424242));
}

TEST_F(DialogTest, DialogUnitsFollowTheTemplateFont) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  const CSize base = dlg.GetBaseUnits();
  CFont font;
  // CreatePointFont counts in tenths of a point, so 80 is the 8 points of the sample template.
  font.CreatePointFont(80, "MS Sans Serif");
  EXPECT_EQ(base, AfxGetDialogBaseUnits(&font));
  EXPECT_GT(base.cx, 3);
  EXPECT_GT(base.cy, 8);
  CRect rc;
  dlg.GetClientRect(&rc);
  // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
  // height. With a base of 6 x 13 the client area is 220 * 6 / 4 = 330 by 160 * 13 / 8 = 260.
  EXPECT_EQ(rc.Width(), 220 * base.cx / 4);
  EXPECT_EQ(rc.Height(), 160 * base.cy / 8);
  CRect item;
  dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&item);
  dlg.ScreenToClient(&item);
  // Each edge is scaled by itself, multiplying before the division truncates. With a base of 6 x
  // 13, top 7 becomes 91 / 8 = 11 and bottom 19 becomes 247 / 8 = 30.
  EXPECT_EQ(item, CRect(50 * base.cx / 4, 7 * base.cy / 8, 150 * base.cx / 4, 19 * base.cy / 8));
  // A bigger font makes bigger units.
  DLGTEMPLATE big = SampleTemplate();
  big.nPointSize = 12;
  CSampleDlg large;
  ASSERT_TRUE(large.CreateIndirect(big));
  EXPECT_GT(large.GetBaseUnits().cx, base.cx);
  EXPECT_GT(large.GetBaseUnits().cy, base.cy);
  large.DestroyWindow();
  dlg.DestroyWindow();
}

TEST_F(DialogTest, OkSavesWhatTheUserTypedAndClicked) {
  CSampleDlg dlg;
  // The steps run in this order, and Press(IDOK) has to come last because it closes the dialog.
  DialogService::WhenOpens(IDD_SAMPLE, CDialogScript()
                                           .Type(IDC_NAME, "Zr")
                                           .Type(IDC_COUNT, "42")
                                           .Type(IDC_VOLTAGE, "25.5")
                                           .Check(IDC_AUTO, 0)
                                           .Click(IDC_RANGE0 + 2)
                                           .Select(IDC_FILTER, 2)
                                           .Type(IDC_MATERIAL, "Ag")
                                           .Press(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, "Zr");
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_DOUBLE_EQ(dlg.m_dVoltage, 25.5);
  EXPECT_EQ(dlg.m_nAuto, 0);
  // A radio group is exchanged as the zero-based position of its checked button, so the third
  // button gives 2.
  EXPECT_EQ(dlg.m_nRange, 2);
  EXPECT_EQ(dlg.m_nFilter, 2);
  EXPECT_EQ(dlg.m_strMaterial, "Ag");
  EXPECT_FALSE(dlg.m_hWnd);
  EXPECT_FALSE(dlg.m_editName.m_hWnd);  // went with the dialog
  ASSERT_EQ(DialogService::Closed().size(), 1u);
  // The controls no longer exist here; the record holds their texts and checks as they were at
  // closing.
  const ClosedDialog& closed = DialogService::Closed()[0];
  EXPECT_EQ(closed.nResult, IDOK);
  EXPECT_FALSE(closed.bAbandoned);
  EXPECT_EQ(closed.Text(IDC_NAME), "Zr");
  EXPECT_EQ(closed.Check(IDC_RANGE0), BST_UNCHECKED);
  EXPECT_EQ(closed.Check(IDC_RANGE0 + 2), BST_CHECKED);
  EXPECT_EQ(closed.Text(IDC_FILTER), "Cu");
  // No message box means that each field passed its validation at the first try.
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(DialogTest, OnInitDialogFillsTheControlsAndCancelKeepsTheMembers) {
  CSampleDlg dlg;
  // This script is matched by the caption instead of the template id. Esc ends the dialog as
  // Cancel, which skips the copy from the controls to the members: the edit ends with "Zr", the
  // member keeps "Cu".
  DialogService::WhenOpens("Sample Settings", CDialogScript().Type(IDC_NAME, "Zr").Key(VK_ESCAPE));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_strName, "Cu");
  EXPECT_EQ(dlg.m_nCount, 12);
  // at() throws when nothing was recorded, where [] would read past the end.
  const ClosedDialog closed = DialogService::Closed().at(0);
  EXPECT_EQ(closed.Text(IDC_NAME), "Zr");
  EXPECT_EQ(closed.Text(IDC_COUNT), "12");
  EXPECT_EQ(closed.Text(IDC_VOLTAGE), "40");
  EXPECT_EQ(closed.Check(IDC_AUTO), BST_CHECKED);
  EXPECT_EQ(closed.Check(IDC_RANGE0 + 1), BST_CHECKED);
  EXPECT_EQ(closed.CurSel(IDC_FILTER), 0);
  EXPECT_EQ(closed.Text(IDC_MATERIAL), "Ti");
}

TEST_F(DialogTest, ValidationFailureKeepsTheDialogOpenWithTheFocusOnTheControl) {
  CSampleDlg dlg;
  CString focusAfterFail, typed;
  DWORD selAfterFail = 0;
  // Four attempts fail and each adds one message box: 420 is out of range, "x1" is no integer, 99
  // is out of range, and the name is too long. After each failure the dialog stays open for the
  // next step, and the last Enter closes it.
  DialogService::WhenOpens(IDD_SAMPLE, CDialogScript()
                                           .Type(IDC_COUNT, "420")
                                           .Press(IDOK)
                                           .Do([&](CWnd& d) {
                                             CWnd* f = CWnd::GetFocus();
                                             focusAfterFail.Format("%d", f ? f->GetDlgCtrlID() : 0);
                                             // EM_GETSEL returns the start of the selection in the
                                             // low word and its end in the high word, so "420"
                                             // fully selected is 0 and 3.
                                             selAfterFail = static_cast<DWORD>(f->SendMessage(EM_GETSEL));
                                             (void)d;
                                           })
                                           .Type(IDC_COUNT, "x1")
                                           .Press(IDOK)
                                           .Type(IDC_COUNT, "7")
                                           .Type(IDC_VOLTAGE, "99")
                                           .Key(VK_RETURN)
                                           .Type(IDC_VOLTAGE, "5")
                                           .Type(IDC_NAME, "limited to eight")  // the edit takes 8
                                           .Do([&](CWnd& d) { d.GetDlgItemText(IDC_NAME, typed); })
                                           .SetText(IDC_NAME, "much too long")
                                           .Key(VK_RETURN)
                                           .Type(IDC_NAME, "ok")
                                           .Key(VK_RETURN));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(focusAfterFail, "1101");
  EXPECT_EQ(selAfterFail, MAKELONG(0, 3));  // the whole "420" selected
  const std::vector<MessageBoxRecord> shown = MessageBoxService::Shown();
  // Fatal on purpose, as the lines below index up to 3.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "Please enter an integer between 0 and 100.");
  EXPECT_EQ(shown[0].Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[1].text, "Please enter an integer.");
  EXPECT_EQ(shown[2].text, "Please enter a number between 4 and 50.");
  // SetText puts in 13 characters past the edit's own limit, so the length check on OK has to
  // catch them. Typed text is cut by the edit itself: "limited to eight" stops after eight
  // characters, the space included.
  EXPECT_EQ(shown[3].text, "Please enter no more than 8 characters.");
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_DOUBLE_EQ(dlg.m_dVoltage, 5.0);
  EXPECT_EQ(dlg.m_strName, "ok");
  EXPECT_EQ(typed, "limited ");
}

TEST_F(DialogTest, KeyboardMovesThroughTabStopsGroupsAndMnemonics) {
  CSampleDlg dlg;
  std::vector<int> focus;
  // Notes the id of the focused control, or 0 when there is none, so a lost focus shows up in the
  // list as a wrong entry.
  auto note = [&](CWnd&) { focus.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0); };
  // -1 is neither a check state nor a button id, so a step that did not run fails its expectation.
  int autoAfterMnemonic = -1;
  int rangeAfterArrow = -1;
  DialogService::WhenOpens(IDD_SAMPLE, CDialogScript()
                                           .Do(note)                   // the first tab stop
                                           .Key(VK_TAB).Do(note)       // count
                                           .Key(VK_TAB).Do(note)       // voltage
                                           .Key(VK_TAB).Do(note)       // auto
                                           .Key(VK_TAB).Do(note)       // the checked radio button of the group
                                           .Key(VK_DOWN).Do(note)      // arrows move and check within the group
                                           .Do([&](CWnd& d) { rangeAfterArrow = d.GetCheckedRadioButton(IDC_RANGE0, IDC_RANGE0 + 2); })
                                           .Key(VK_DOWN).Do(note)      // round to the first
                                           .Key(VK_TAB, true).Do(note) // back to auto
                                           .Key('A', false, true)      // Alt+A clicks "&Auto"
                                           .Do([&](CWnd& d) { autoAfterMnemonic = static_cast<int>(d.IsDlgButtonChecked(IDC_AUTO)); })
                                           .Key('N', false, true).Do(note)  // the label "&Name:" leads to its edit
                                           .Key(VK_ESCAPE));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Tab enters the radio group at its checked button, the second, and not at the first. Down goes
  // to the third, and Down again wraps round to the first.
  EXPECT_EQ(focus, (std::vector<int>{IDC_NAME, IDC_COUNT, IDC_VOLTAGE, IDC_AUTO, IDC_RANGE0 + 1, IDC_RANGE0 + 2,
                                     IDC_RANGE0, IDC_AUTO, IDC_NAME}));
  EXPECT_EQ(rangeAfterArrow, IDC_RANGE0 + 2);
  // Auto starts checked, so one click by mnemonic leaves it unchecked.
  EXPECT_EQ(autoAfterMnemonic, BST_UNCHECKED);
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonOrElseTheDefaultOne) {
  CSampleDlg dlg;
  // Both scripts are registered up front, since the inner dialog opens while DoModal of the outer
  // one is still running.
  DialogService::WhenOpens(IDD_INNER, CDialogScript().Key(VK_RETURN));
  DialogService::WhenOpens(IDD_SAMPLE, CDialogScript()
                                           .Focus(IDC_MORE)
                                           .Key(VK_RETURN)  // "More..." has the focus: it opens the inner dialog
                                           .Focus(IDC_COUNT)
                                           .Key(VK_RETURN));  // the default button, OK
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nInnerResult, IDOK);
}

TEST_F(DialogTest, AModalDialogInsideAModalDialog) {
  CSampleDlg dlg;
  bool outerDisabled = false;
  DialogService::WhenOpens(IDD_INNER, CDialogScript()
                                          .Do([&](CWnd&) {
                                            const auto closed = DialogService::Closed();
                                            // Read while the inner dialog runs: a modal dialog
                                            // disables its owner, and this can be seen only before
                                            // it ends.
                                            outerDisabled = !CWnd::FromHandle(dlg.m_hWnd)->IsWindowEnabled();
                                          })
                                          .Type(IDC_NAME, "nested")
                                          .Press(IDOK));
  // The step after Press(IDC_MORE) finds the outer dialog enabled again, as the inner one has
  // ended by then.
  DialogService::WhenOpens(IDD_SAMPLE, CDialogScript()
                                           .Press(IDC_MORE)
                                           .Do([&](CWnd& d) { EXPECT_TRUE(d.IsWindowEnabled()); })
                                           .Press(IDCANCEL));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(outerDisabled);
  // The outer dialog was cancelled, yet the inner result and text are kept: Cancel does not take
  // back what the inner dialog has delivered.
  EXPECT_EQ(dlg.m_nInnerResult, IDOK);
  EXPECT_EQ(dlg.m_strInner, "nested");
  const auto closed = DialogService::Closed();
  ASSERT_EQ(closed.size(), 2u);
  // Records stand in the order of closing, so the inner dialog comes first although it opened
  // last.
  EXPECT_EQ(closed[0].nIDTemplate, IDD_INNER);
  EXPECT_EQ(closed[1].nIDTemplate, IDD_SAMPLE);
}

TEST_F(DialogTest, ADialogOwnedByAModalOneOnceCanRunAgainAfterIt) {
  CInnerDlg inner;
  {
    // The block ends the life of the outer dialog while the inner object lives on for a second
    // run.
    CSampleDlg outer;
    DialogService::WhenOpens(IDD_INNER, CDialogScript().Press(IDOK));
    DialogService::WhenOpens(IDD_SAMPLE, CDialogScript().Do([&](CWnd&) { EXPECT_EQ(inner.DoModal(), IDOK); }).Press(IDCANCEL));
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
  }
  // The first script was used up by the first run, so the second needs its own; its different
  // result shows which of them was played.
  DialogService::WhenOpens(IDD_INNER, CDialogScript().Press(IDCANCEL));
  EXPECT_EQ(inner.DoModal(), IDCANCEL);  // its owner of the first run is gone
}

TEST_F(DialogTest, ADialogWithNothingLeftToWaitForGivesUp) {
  CSampleDlg dlg;
  // No script and no input are waiting, so the loop would have nothing to end it. It returns
  // Cancel, and the record is marked as abandoned to tell this from a user's Cancel.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(DialogService::Closed().size(), 1u);
  EXPECT_TRUE(DialogService::Closed()[0].bAbandoned);
  CDialog missing(424242);
  // Without a template no dialog opens, and -1 sets this apart from the id of a button.
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, ModelessDialogTakesKeysThroughThePumpAndHidesOnEnd) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
  EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->SendMessage(WM_GETTEXTLENGTH), 2);
  // The key is posted to the dialog, not to the edit; the pump turns it into a move of the focus.
  // It is pumped before the digit is posted, so that the digit goes to the count field.
  AfxPostKeyInput(dlg.m_hWnd, WM_KEYDOWN, VK_TAB, MakeKeyData(1, 0, false, false));
  testkit::PumpMessages();
  AfxPostKeyInput(dlg.m_hWnd, WM_CHAR, '9', MakeKeyData(1, 0, false, false));
  testkit::PumpMessages();
  EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_COUNT));
  CString count;
  dlg.GetDlgItemText(IDC_COUNT, count);
  EXPECT_EQ(count, "9");  // "12" was selected by Tab and replaced
  AfxPostKeyInput(dlg.m_hWnd, WM_KEYDOWN, VK_RETURN, MakeKeyData(1, 0, false, false));
  testkit::PumpMessages();
  // Ending a modeless dialog with OK copies the controls to the members and hides the window, but
  // leaves it in existence until DestroyWindow.
  EXPECT_TRUE(dlg.m_hWnd);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.m_nCount, 9);
  dlg.DestroyWindow();
  // One record, not two, although the dialog was first ended and then destroyed.
  EXPECT_EQ(DialogService::Closed().size(), 1u);
}

TEST_F(DialogTest, ProgramChangesOfAnEditTellTheParent) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  // Drops the events of the creation, so that the two expected below belong to the two calls, one
  // each.
  dlg.m_events.clear();
  dlg.SetDlgItemText(IDC_NAME, "Fe");
  dlg.m_editName.ReplaceSel("x");
  EXPECT_EQ(dlg.m_events, (std::vector<CString>{"change", "change"}));
  dlg.DestroyWindow();
}

TEST_F(DialogTest, PictureOfTheDialog) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  testkit::PumpMessages();
  CairoSurfacePtr picture = AfxRenderWindow(dlg.m_hWnd);
  ASSERT_TRUE(picture);
  // The picture is written out for people to look at; the test checks that it could be made and
  // saved, not its pixels.
  EXPECT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "dialog_sample.png").c_str()));
  dlg.DestroyWindow();
}

TEST_F(DialogTest, TheMessageBoxDialogHasTheButtonsOfItsType) {
  MessageBoxRecord box;
  box.text = "Re-load from disk?";
  box.caption = "Documents";
  box.type = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  std::vector<CString> texts;
  CString focused;
  DialogService::WhenOpens("Documents", CDialogScript()
                                            .Do([&](CWnd& d) {
                                              for (int id : {IDYES, IDNO, IDCANCEL, IDOK}) {
                                                CString s;
                                                // A button the box does not have leaves s empty,
                                                // which is how the missing OK is recorded as the
                                                // fourth text.
                                                if (d.GetDlgItem(id)) d.GetDlgItemText(id, s);
                                                texts.push_back(s);
                                              }
                                              CWnd::GetFocus()->GetWindowText(focused);
                                            })
                                            .Key(VK_RIGHT)
                                            .Key(VK_RETURN));
  EXPECT_EQ(AfxShowMessageBoxDialog(box), IDCANCEL);  // from No, the default, one to the right
  EXPECT_EQ(texts, (std::vector<CString>{"&Yes", "&No", "Cancel", ""}));
  EXPECT_EQ(focused, "&No");
  // Esc answers Cancel where there is one, OK where OK is alone, and nothing otherwise.
  box.type = MB_OK;
  DialogService::WhenOpens("Documents", CDialogScript().Key(VK_ESCAPE));
  EXPECT_EQ(AfxShowMessageBoxDialog(box), IDOK);
  box.type = MB_YESNO;
  // A Yes/No box has no Cancel, so Esc leaves it open and Alt+N has to give the answer.
  DialogService::WhenOpens("Documents", CDialogScript().Key(VK_ESCAPE).Key('N', false, true));
  EXPECT_EQ(AfxShowMessageBoxDialog(box), IDNO);
  // Without a screen the service answers at once.
  EXPECT_EQ(AfxMessageBox("plain", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

namespace {

// A device-independent bitmap of w x h pixels, 4 bits a pixel, bottom-up: a palette of red and
// green, each pixel the colour the function gives.
std::vector<BYTE> Dib4(int w, int h, int (*colour)(int x, int y)) {
  // A 40-byte header and two palette entries of 4 bytes come first, so the pixels start at byte
  // 48. Fields not set below stay 0, among them the compression field, where 0 means uncompressed.
  std::vector<BYTE> d(40 + 2 * 4, 0);
  // Writes the number low byte first, as the bitmap format wants it, whatever the byte order of
  // the machine.
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(w));
  put32(8, static_cast<std::uint32_t>(h));
  d[12] = 1;
  d[14] = 4;
  put32(32, 2);
  d[40 + 2] = 255;  // red: blue 0, green 0, red 255
  d[44 + 1] = 255;  // green
  // Rows are padded to a multiple of 4 bytes: 16 pixels take 64 bits and give 8 bytes, 3 pixels
  // take 12 bits and still give 4.
  const size_t stride = (static_cast<size_t>(w) * 4 + 31) / 32 * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::vector<BYTE> row(stride, 0);
    // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both go to byte 2,
    // shifted by 4 and by 0. The function must return 0 or 1, the two palette entries.
    for (int x = 0; x < w; ++x) row[static_cast<size_t>(x) / 2] |= static_cast<BYTE>(colour(x, y) << (x % 2 ? 0 : 4));
    d.insert(d.end(), row.begin(), row.end());
  }
  return d;
}

} // namespace

TEST_F(DialogTest, AStaticShowsTheBitmapResourceItsTemplateNames) {
  // 16 x 16, red with a green diagonal and a green top row.
  const std::vector<BYTE> dib = Dib4(16, 16, [](int x, int y) { return x == y || y == 0 ? 1 : 0; });
  CBitmap check;
  ASSERT_TRUE(check.CreateFromDib(dib));
  EXPECT_EQ(check.GetBitmapDimension(), CSize(16, 16));
  // The cuts leave nothing, a header one byte short, a header and palette without pixels, and
  // pixels short of their last byte.
  for (size_t cut : {size_t{0}, size_t{39}, size_t{48}, dib.size() - 1}) EXPECT_FALSE(CBitmap().CreateFromDib(std::span(dib).first(cut)));
  std::vector<BYTE> huge = dib;
  // Byte 5 is the second byte of the width, which becomes 0x7F10 = 32528. Sixteen such rows would
  // need 260224 bytes, while the data still has 128 bytes of pixels.
  huge[5] = 0x7F;  // 32 k pixels wide
  EXPECT_FALSE(CBitmap().CreateFromDib(huge));

  // Must come before the dialog is created, as the static looks the bitmap up by the number in its
  // text.
  m_module.AddResource(RT_BITMAP, 30050, dib);
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 60, 40);
  t.items.push_back(DLGITEM{-1, "Static", "#30050", CRect(4, 4, 30, 30), WS_CHILD | WS_VISIBLE | SS_BITMAP});
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(t));
  dlg.ShowWindow(SW_SHOW);
  testkit::PumpMessages();
  // The item's id is -1, so it is reached as the first child and not by its id.
  CWnd* pic = dlg.GetWindow(GW_CHILD);
  CString text;
  pic->GetWindowText(text);
  // The text "#30050" served as the name of the resource and does not stay behind as the control's
  // text.
  EXPECT_TRUE(text.IsEmpty());
  CRect rc;
  pic->GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  CairoSurfacePtr picture = AfxRenderWindow(dlg.m_hWnd);
  auto pixel = [&](int x, int y) {
    std::uint32_t px;
    // Moves from the picture's corner to the static's, at 4 bytes a pixel. memcpy reads the pixel
    // without casting the byte pointer to another type.
    std::memcpy(&px, cairo_image_surface_get_data(picture.get()) + (rc.top + y) * cairo_image_surface_get_stride(picture.get()) + 4 * (rc.left + x), 4);
    return px & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(3, 3), 0x00FF00u);  // the diagonal
  // This catches a picture drawn upside down: the bottom row is red at x = 10, so (10, 0) would
  // then be red and (10, 15) green.
  EXPECT_EQ(pixel(10, 0), 0x00FF00u);  // the top row, stored last
  EXPECT_EQ(pixel(10, 15), 0xFF0000u);
  dlg.DestroyWindow();
}

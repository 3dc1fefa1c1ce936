// Dialog templates of the application-support subsystem: the message box, the password entry and
// the about box.
#include "krshared/resources/LibraryResources.h"
#include "krshared/support/SupportResources.h"
#include "platform/MessageBoxTypes.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/Static.h"

namespace KRShared {
namespace {

// The message box's controls are placed again by the box itself, to fit its text.
DLGTEMPLATE MessageBoxTemplate() {
  DLGTEMPLATE t;
  // The other two templates of this file set their own frame style in the same way; WS_SYSMENU
  // gives the caption its close box.
  t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.rect = CRect(0, 0, 186, 95);
  t.strCaption = "Message Box";
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  // The icon and the text start empty, since both depend on the message being shown.
  add(IDC_MSGBOX_ICON, "Static", "", CRect(7, 7, 28, 27), SS_ICON);
  // SS_NOPREFIX shows an ampersand in a message as it is; without it "A & B" would lose the
  // character and underline the next one.
  add(IDC_MSGBOX_TEXT, "Static", "", CRect(35, 7, 179, 47), SS_LEFT | SS_NOPREFIX);
  add(IDC_MSGBOX_CHECK, "Button", "&Don't display this message again", CRect(7, 53, 179, 63), BS_AUTOCHECKBOX | WS_TABSTOP);
  // The three buttons have neutral numbers, not IDABORT or the like, so a button's number does not
  // tell which answer it stands for. They are 50 wide and 61 apart: 7, 68 and 129, the last ending
  // at 179, the right margin.
  add(IDC_MSGBOX_BUTTON1, "Button", "&Abort", CRect(7, 74, 57, 88), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDC_MSGBOX_BUTTON2, "Button", "&Retry", CRect(68, 74, 118, 88), BS_PUSHBUTTON | WS_TABSTOP);
  add(IDC_MSGBOX_BUTTON3, "Button", "&Ignore", CRect(129, 74, 179, 88), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

// Builds the password dialog. The prompt is left empty for the caller's text, and the edit field
// is the first tab stop, so it gets the focus when the dialog opens unless the dialog sets it
// elsewhere.
DLGTEMPLATE PasswordTemplate() {
  DLGTEMPLATE t;
  t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  t.rect = CRect(0, 0, 200, 66);
  t.strCaption = "Password Entry";
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  add(IDC_PASSWORD_PROMPT, "Static", "", CRect(7, 7, 193, 25), SS_LEFT);
  // ES_PASSWORD masks the typed characters on screen only; the control's text is still the plain
  // password.
  add(IDC_PASSWORD_EDIT, "Edit", "", CRect(7, 27, 193, 39), WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL);
  add(IDOK, "Button", "OK", CRect(46, 45, 96, 59), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDCANCEL, "Button", "Cancel", CRect(104, 45, 154, 59), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

// The value texts are placeholders that the about box replaces.
DLGTEMPLATE AboutTemplate() {
  DLGTEMPLATE t;
  t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.rect = CRect(0, 0, 250, 140);
  t.strCaption = "About Application";
  // Unlike the helpers above, this one takes a position and a size and turns them into corners:
  // 10, 50, 65, 8 becomes CRect(10, 50, 75, 58). Passing right and bottom edges here would make
  // the control too large.
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, int x, int y, int cx, int cy, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, CRect(x, y, x + cx, y + cy), WS_CHILD | WS_VISIBLE | style, 0});
  };
  add(IDC_ABOUT_ICON, "Static", "", 15, 10, 21, 20, SS_ICON);
  add(IDC_ABOUT_TITLE, "Static", "Application Title", 50, 5, 195, 8, SS_LEFT);
  add(IDC_ABOUT_COPYRIGHT, "Static", "Copyright (C) the authors.\nAll rights reserved.", 50, 15, 195, 24, SS_LEFT);
  add(-1, "Button", " Version Information ", 5, 40, 240, 32, BS_GROUPBOX);
  // Labels are right-aligned and end at 75, values start at 80, so the two columns meet across a
  // gap of 5 units. Labels share the number -1 because nothing needs to find them; each value has
  // its own number so that its text can be set.
  add(-1, "Static", "Version:", 10, 50, 65, 8, SS_RIGHT);
  add(IDC_ABOUT_VERSION, "Static", "3.9 Build 6", 80, 50, 160, 8, SS_LEFT);
  add(-1, "Static", "Created:", 10, 60, 65, 8, SS_RIGHT);
  add(IDC_ABOUT_DATE, "Static", "12/24/66 2:08 PM", 80, 60, 160, 8, SS_LEFT);
  add(-1, "Button", " System Information ", 5, 75, 240, 42, BS_GROUPBOX);
  add(-1, "Static", "Physical Memory:", 10, 85, 65, 8, SS_RIGHT);
  add(IDC_ABOUT_PHYSICAL, "Static", "32 MB Total, 16 MB Free", 80, 85, 160, 8, SS_LEFT);
  add(-1, "Static", "Virtual Memory:", 10, 95, 65, 8, SS_RIGHT);
  add(IDC_ABOUT_VIRTUAL, "Static", "100 MB Total, 30 MB Free", 80, 95, 160, 8, SS_LEFT);
  add(-1, "Static", "Operating System:", 10, 105, 65, 8, SS_RIGHT);
  add(IDC_ABOUT_OS, "Static", "Windows 95 4.00", 80, 105, 160, 8, SS_LEFT);
  add(IDOK, "Button", "OK", 99, 121, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
  return t;
}

// LibraryResources() creates the module on first use, so these registrars work in whatever order
// the files' static objects are initialised. Each template is encoded here, and later changes to a
// DLGTEMPLATE would not reach the module.
const DialogTemplateRegistrar g_messageBox(IDD_KR_MESSAGE_BOX, MessageBoxTemplate());
const DialogTemplateRegistrar g_password(IDD_KR_PASSWORD, PasswordTemplate());
const DialogTemplateRegistrar g_about(IDD_KR_ABOUT, AboutTemplate());

} // namespace
} // namespace KRShared

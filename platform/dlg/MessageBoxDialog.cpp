/*
 * Turns a message box record into a modal dialog whose template is built in memory. The button
 * list worked out from the box's type is shared by the whole class: Template lays out one button
 * for each entry, and OnCommand looks the pressed id up in it. AfxShowMessageBoxDialog builds the
 * dialog, runs it and returns the id that was passed to EndDialog. A static initializer hands
 * PresentBox to the message-box service, which connects the two without a call from elsewhere.
 */
#include "platform/dlg/MessageBoxDialog.h"

#include <algorithm>
#include <vector>

#include "platform/ctrl/Button.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/Dialog.h"
#include "platform/gdi/DC.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Presenter.h"

namespace {

constexpr int IDC_ICON = 20;
constexpr int IDC_TEXT = 21;

struct ButtonSpec {
  int id;
  const char* text;
};

// The order here is the order on screen, left to right. The default case gives a lone OK, so the
// list is not empty for any type.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
  case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
  case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
  case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
  default: return {{IDOK, "OK"}};
  }
}

LPCTSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
  case MB_ICONHAND: return IDI_HAND;
  case MB_ICONQUESTION: return IDI_QUESTION;
  case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
  case MB_ICONASTERISK: return IDI_ASTERISK;
  default: return nullptr;
  }
}

class CMessageBoxDlg : public CDialog {
public:
  explicit CMessageBoxDlg(const MessageBoxRecord& box) : m_box(box), m_buttons(ButtonsOf(box.type)) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (LPCTSTR icon = IconOf(m_box.type))
      static_cast<CStatic*>(GetDlgItem(IDC_ICON))->SetIcon(LoadIcon(nullptr, icon));
    MessageBeep(m_box.Icon());
    const int def = m_box.DefaultAnswer();
    GotoDlgCtrl(GetDlgItem(def));
    // FALSE says the focus is already set; TRUE would let the dialog manager move it to the first
    // tab stop.
    return FALSE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    int id = LOWORD(wParam);
    // Esc and closing the window answer Cancel, or OK when OK is the only button; else nothing.
    const bool hasCancel = std::any_of(m_buttons.begin(), m_buttons.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
    if (id == IDCANCEL && !hasCancel) {
      // TRUE marks the command as handled, so a Yes/No box stays open on Esc instead of passing it
      // to the base class.
      if (m_buttons.size() != 1) return TRUE;
      id = IDOK;
    }
    for (const ButtonSpec& b : m_buttons)
      if (b.id == id) {
        EndDialog(id);
        return TRUE;
      }
    return CDialog::OnCommand(wParam, lParam);
  }

  // The template: the text measured in the dialog font and wrapped to at most 300 dialog units.
  DLGTEMPLATE Template() const {
    DLGTEMPLATE t;
    t.dwStyle |= DS_CENTER;
    t.strCaption = m_box.caption.IsEmpty() ? MessageBoxService::DefaultCaption() : m_box.caption;
    CFont font;
    font.CreatePointFont(t.nPointSize * 10, t.strFont);
    const CSize base = AfxGetDialogBaseUnits(&font);
    CDC dc;
    dc.SelectObject(&font);
    CRect text(0, 0, 300 * base.cx / 4, 0);
    dc.DrawText(m_box.text, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Back from pixels to dialog units. The division rounds down, and the added units keep the
    // text from wrapping again: with a base width of 8, 101 pixels give 50 units, which is only
    // 100 pixels; 52 units give 104.
    const int textW = text.Width() * 4 / base.cx + 2, textH = text.Height() * 8 / base.cy + 1;
    const bool icon = IconOf(m_box.type) != nullptr;
    const int iconW = icon ? 32 * 4 / base.cx : 0, iconH = icon ? 32 * 8 / base.cy : 0;
    const int left = icon ? 7 + iconW + 7 : 7;
    const int n = static_cast<int>(m_buttons.size());
    // Three buttons take 3 * 50 + 2 * 6 = 162 units, so the dialog is at least 176 wide and the
    // centred row starts no further left than 7.
    const int rowW = n * 50 + (n - 1) * 6;
    const int width = std::max(left + textW + 7, rowW + 14);
    const int bodyH = std::max(textH, iconH);
    const int buttonsTop = 7 + bodyH + 10;
    t.rect = CRect(0, 0, width, buttonsTop + 14 + 7);
    if (icon) t.items.push_back(DLGITEM{IDC_ICON, "Static", "", CRect(7, 7, 7 + iconW, 7 + iconH), WS_CHILD | WS_VISIBLE | SS_ICON});
    const int textTop = 7 + (bodyH - textH) / 2;
    t.items.push_back(DLGITEM{IDC_TEXT, "Static", m_box.text, CRect(left, textTop, left + textW, textTop + textH),
                              WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX});
    const int def = m_box.DefaultAnswer();
    int x = (width - rowW) / 2;
    for (const ButtonSpec& b : m_buttons) {
      t.items.push_back(DLGITEM{b.id, "Button", b.text, CRect(x, buttonsTop, x + 50, buttonsTop + 14),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)});
      x += 56;
    }
    return t;
  }

private:
  MessageBoxRecord m_box;
  std::vector<ButtonSpec> m_buttons;
};

// Off the screen, the default answer; on it, the dialog.
int PresentBox(const MessageBoxRecord& box) {
  return AfxGetWindowPresenter() ? AfxShowMessageBoxDialog(box) : box.DefaultAnswer();
}

// The comma expression runs SetPresenter during static initialization; the variable is there to
// carry that initializer.
const bool g_installed = (MessageBoxService::SetPresenter(&PresentBox), true);

} // namespace

int AfxShowMessageBoxDialog(const MessageBoxRecord& box) {
  CMessageBoxDlg dlg(box);
  dlg.InitModalIndirect(dlg.Template());
  const INT_PTR result = dlg.DoModal();
  // DoModal gives 0 or -1 when the dialog could not run; the caller then still gets an answer that
  // fits the box.
  return result > 0 ? static_cast<int>(result) : box.DefaultAnswer();
}

// The dialog manager: the CWnd members that address controls by id, tab and group order, and the
// keyboard interface of dialogs (IsDialogMessage).
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MessageBoxTypes.h"
#include "platform/ctrl/Button.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/Dialog.h"
#include "platform/wnd/SystemMetrics.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/Wnd.h"

namespace {

// Passing the message along lets a control decide for that very key whether it wants it.
UINT DlgCode(CWnd* p, LPMSG pMsg = nullptr) {
  return p ? static_cast<UINT>(p->SendMessage(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(pMsg))) : 0;
}

// Looks at the control's own style bits only, not at those of its parents.
bool Usable(const CWnd* p) { return (p->GetStyle() & WS_VISIBLE) && !(p->GetStyle() & WS_DISABLED); }

// The controls of a dialog in tab order: children in creation order, and the children of a child
// that holds controls of its own (a property page) in its place.
void Flatten(const CWnd* pParent, std::vector<CWnd*>& out) {
  // A hidden container drops out with everything inside it, and a visible one is replaced by its
  // children. Disabled controls stay in the list, so callers must test Usable themselves;
  // pressButton relies on finding them.
  for (CWnd* c = pParent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    if (!(c->GetStyle() & WS_VISIBLE)) continue;
    if (c->GetExStyle() & WS_EX_CONTROLPARENT) Flatten(c, out);
    else out.push_back(c);
  }
}

// The mnemonic character of a text ("&Auto" -> 'A'), or 0.
char Mnemonic(const CString& text) {
  // A doubled ampersand is a literal one and is skipped as a pair: "Save && E&xit" gives 'X'. The
  // bound leaves out an ampersand at the very end, which has no character after it.
  for (int i = 0; i + 1 < text.GetLength(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// The radio button of p's group that is checked, or p itself.
CWnd* CheckedInGroup(CWnd* p) {
  // Walks round the group until a checked radio button turns up or the walk is back at p. For that
  // p must be visible and enabled, which holds for a result of GetNextDlgTabItem.
  CWnd* parent = p->GetParent();
  for (CWnd* q = p; q;) {
    if ((DlgCode(q) & DLGC_RADIOBUTTON) && q->SendMessage(BM_GETCHECK) == BST_CHECKED) return q;
    q = parent->GetNextDlgGroupItem(q);
    if (q == p) break;
  }
  return p;
}

void FocusControl(CWnd* p) {
  p->SetFocus();
  if (DlgCode(p) & DLGC_HASSETSEL) p->SendMessage(EM_SETSEL, 0, -1);
}

} // namespace

// A missing control answers 0, which IsDlgButtonChecked then reports as unchecked.
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  CWnd* p = GetDlgItem(nID);
  return p ? p->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (CWnd* p = GetDlgItem(nID)) p->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(rString);
  return rString.GetLength();
}

// bSigned only chooses how the same bits are read: 0xFFFFFFFF is written as -1 or as 4294967295.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString s;
  if (bSigned) s.Format("%d", static_cast<int>(nValue));
  else s.Format("%u", nValue);
  SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString text;
  GetDlgItemText(nID, text);
  std::string s(text.GetString());
  s.erase(0, s.find_first_not_of(" \t"));
  // When nothing but blanks was there, find_last_not_of gives npos, and adding 1 wraps to 0, which
  // leaves the string empty.
  s.erase(s.find_last_not_of(" \t") + 1);
  char* end = nullptr;
  // Parsing in 64 bits allows the range to be checked before narrowing: a signed 2147483648 is
  // refused instead of turning negative. The end pointer must reach the terminator, so "12x"
  // fails. The minus sign is tested apart because strtoull accepts "-5" and wraps it.
  const long long v = bSigned ? std::strtoll(s.c_str(), &end, 10) : static_cast<long long>(std::strtoull(s.c_str(), &end, 10));
  const bool ok = !s.empty() && end && *end == '\0' && (bSigned ? v >= INT32_MIN && v <= INT32_MAX : s[0] != '-' && v <= UINT32_MAX);
  // The result is 0 on failure as well, so only lpTrans tells a typed 0 from a bad text.
  if (lpTrans) *lpTrans = ok;
  return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

// Goes through the whole id range, so the buttons of a group need consecutive ids; an id without a
// control is passed over.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  std::vector<CWnd*> all;
  Flatten(this, all);
  const int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == pWndCtl) at = i;
  // A control not in the list counts as position -1, so going forward starts at the first entry.
  // Going backward it is moved to 0, so that the first step wraps to the last entry.
  if (at < 0 && bPrevious) at = 0;
  for (int k = 1; k <= n; ++k) {
    // The second addition of n keeps the index from going negative: with five controls, one step
    // back from 0 gives -1 % 5 = -1, then 4. The last step, k = n, returns to the start, so a lone
    // tab stop finds itself.
    const int i = ((at + (bPrevious ? -k : k)) % n + n) % n;
    CWnd* c = all[static_cast<size_t>(i)];
    if ((c->GetStyle() & WS_TABSTOP) && Usable(c)) return c;
  }
  return nullptr;
}

// Works on the siblings of pWndCtl, whichever window it is called on, so a control on a nested
// page stays within the group on that page.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  if (!pWndCtl || !pWndCtl->GetParent()) return nullptr;
  // The group: from the nearest sibling at or before the control with WS_GROUP, up to the next one.
  std::vector<CWnd*> siblings;
  for (CWnd* c = pWndCtl->GetParent()->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) siblings.push_back(c);
  size_t at = 0;
  while (siblings[at] != pWndCtl) ++at;
  size_t first = at;
  while (first > 0 && !(siblings[first]->GetStyle() & WS_GROUP)) --first;
  size_t last = at + 1;
  while (last < siblings.size() && !(siblings[last]->GetStyle() & WS_GROUP)) ++last;
  const size_t n = last - first;
  for (size_t k = 1; k <= n; ++k) {
    // Steps round the group as a ring. For a group of three starting at index 4 and a control at
    // 5, forward gives 4 + (1 + 1) % 3 = 6 and backward 4 + (1 + 2) % 3 = 4.
    const size_t i = first + ((at - first) + (bPrevious ? n - k : k)) % n;
    if (Usable(siblings[i])) return siblings[i];
  }
  return pWndCtl;
}

// TRUE means the message is used up; FALSE leaves it to normal dispatching. Messages for windows
// outside this dialog are refused at once.
BOOL CWnd::IsDialogMessage(LPMSG lpMsg) {
  CWnd* pCtl = FromHandle(lpMsg->hwnd);
  if (!pCtl || (pCtl != this && !IsChild(pCtl))) return FALSE;
  const UINT code = DlgCode(pCtl, lpMsg);
  const UINT vk = static_cast<UINT>(lpMsg->wParam);
  auto pressButton = [&](int nID) {
    // The button with that id anywhere in the dialog; its parent hears the click.
    std::vector<CWnd*> all;
    Flatten(this, all);
    CWnd* pButton = nullptr;
    for (CWnd* c : all)
      if (c->GetDlgCtrlID() == nID) pButton = c;
    // A disabled button must not be triggered from the keyboard, so Enter or Esc only beeps.
    if (pButton && !pButton->IsWindowEnabled()) {
      MessageBeep(0);
      return;
    }
    // Without a matching button the command still goes to the dialog itself, so Esc works in a
    // dialog that has no Cancel button.
    CWnd* target = pButton ? pButton->GetParent() : this;
    target->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), BN_CLICKED),
                        reinterpret_cast<LPARAM>(pButton ? pButton->m_hWnd : nullptr));
  };
  // The first usable control in tab order with that letter wins, compared without regard to case.
  // TRUE is returned even when a label has no control after it to lead to.
  auto mnemonic = [&](char ch) -> BOOL {
    std::vector<CWnd*> all;
    Flatten(this, all);
    for (size_t i = 0; i < all.size(); ++i) {
      CWnd* c = all[i];
      CString text;
      c->GetWindowText(text);
      if (!Usable(c) || Mnemonic(text) != static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))) continue;
      const UINT cc = DlgCode(c);
      if (cc & DLGC_STATIC) {
        // A label (or group box) leads to the next control that takes the focus.
        for (size_t j = i + 1; j < all.size(); ++j)
          if (Usable(all[j]) && !(DlgCode(all[j]) & DLGC_STATIC)) {
            FocusControl(all[j]);
            return TRUE;
          }
        return TRUE;
      }
      if (cc & DLGC_BUTTON) {
        // Check boxes and radio buttons take the focus before the click, while a push button is
        // clicked without this code moving the focus.
        if (!(cc & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) c->SetFocus();
        c->SendMessage(BM_CLICK);
      } else {
        FocusControl(c);
      }
      return TRUE;
    }
    return FALSE;
  };

  switch (lpMsg->message) {
  case WM_KEYDOWN:
    switch (vk) {
    case VK_TAB:
      if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return FALSE;
      // The high bit of GetKeyState means that Shift is down. Tab into a radio group lands on its
      // checked button rather than on the one with the tab stop.
      if (CWnd* next = GetNextDlgTabItem(pCtl, (GetKeyState(VK_SHIFT) & 0x8000) != 0))
        FocusControl((DlgCode(next) & DLGC_RADIOBUTTON) ? CheckedInGroup(next) : next);
      return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return FALSE;
      CWnd* next = GetNextDlgGroupItem(pCtl, vk == VK_LEFT || vk == VK_UP);
      if (next && next != pCtl) {
        next->SetFocus();
        const UINT nc = DlgCode(next);
        // An automatic radio button is clicked as the arrows reach it, so the choice follows the
        // focus. Other buttons only get the focus.
        if ((nc & DLGC_RADIOBUTTON) && (next->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) next->SendMessage(BM_CLICK);
        else if (nc & DLGC_HASSETSEL) next->SendMessage(EM_SETSEL, 0, -1);
      }
      return TRUE;
    }
    case VK_RETURN:
      // Enter presses the push button that has the focus; from other controls it presses the
      // default one. A window that answers 0 to DM_GETDEFID falls back to IDOK.
      if (code & DLGC_WANTALLKEYS) return FALSE;
      if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) pressButton(pCtl->GetDlgCtrlID());
      else pressButton(LOWORD(SendMessage(DM_GETDEFID)) ? LOWORD(SendMessage(DM_GETDEFID)) : IDOK);
      return TRUE;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) return FALSE;
      pressButton(IDCANCEL);
      return TRUE;
    default:
      return FALSE;
    }
  case WM_CHAR:
    // The characters of the keys handled above go nowhere; a plain letter is a mnemonic for a
    // control that takes no characters.
    if (vk == '\t' || vk == 27 || vk == '\r') return (code & DLGC_WANTALLKEYS) ? FALSE : TRUE;
    // The space, 32, is left out so that it still reaches the focused control, where it can press
    // a button.
    if (!(code & DLGC_WANTCHARS) && vk > 32 && vk < 256) return mnemonic(static_cast<char>(vk));
    return FALSE;
  case WM_SYSKEYDOWN:
  case WM_SYSCHAR:
    // The mask keeps the value within the range that isalnum accepts. A letter no control claims
    // gives FALSE and is dispatched as usual.
    if (std::isalnum(static_cast<int>(vk & 0xFF))) return mnemonic(static_cast<char>(vk));
    return FALSE;
  default:
    return FALSE;
  }
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CRect rc;
  GetWindowRect(&rc);
  CRect over(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  CWnd* owner = pAlternateOwner ? pAlternateOwner : GetParent();
  if (owner && IsWindow(owner->m_hWnd)) owner->GetWindowRect(&over);
  // Half the difference in size goes on each side: a dialog 300 wide over an owner at x = 100 and
  // 800 wide lands at 100 + 250 = 350. One larger than the owner sticks out evenly on both sides.
  CPoint pt(over.left + (over.Width() - rc.Width()) / 2, over.top + (over.Height() - rc.Height()) / 2);
  // The point is in screen coordinates so far, but a child window is placed in its parent's client
  // coordinates.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&pt);
  SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

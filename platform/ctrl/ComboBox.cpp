/*
 * Runs the combo box as a window procedure that owns the items, and wraps the CB_ messages in
 * methods. A wrapper method sends its message to the window, WindowProc works on the item list,
 * and the result comes back as the message's answer. A new choice, whether from the program, the
 * keyboard or the open list, goes through SetSel, which brings the field, the list window and the
 * parent up to date. DropDown makes a separate list window filled from the items; CloseUp destroys
 * it and either keeps its row or returns to the choice from before.
 */
#include "platform/ctrl/ComboBox.h"

#include <algorithm>
#include <cstring>

#include "platform/ctrl/internal/ComboPopup.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/internal/ItemList.h"
#include "platform/ctrl/ListBox.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CComboBox, CWnd)

namespace {

constexpr int kEditId = 1001;

// Holds the state of one control. m_list is the master copy of the items: the edit field only
// shows a text, and the list window gets its own copy of the rows when it opens.
class ComboBoxProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // The index of the messages that carry one in wParam, read as signed so that -1 (none)
    // survives; other messages ignore it.
    const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The creation height is kept for DropDown before the window shrinks to its field. The edit
      // field is made after that resize, so it starts with the final height.
      m_nDroppedHeight = cs->cy;
      const int h = FieldHeight(hWnd);
      pWnd->SetWindowPos(nullptr, 0, 0, cs->cx, h, SWP_NOMOVE | SWP_NOZORDER);
      if (HasEdit(hWnd)) {
        const DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        // The edit field fills the space left of the arrow button: in a control 100 wide it is 100
        // - 16 - 5 = 79 wide and covers x 3 to 81, and Paint starts the button at 82.
        m_hEdit = CreateWindowEx(0, "Edit", "", editStyle, 3, 3, std::max(0, cs->cx - ctrlkit::kScrollBarWidth - 5),
                                 std::max(0, h - 6), hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)));
      }
      return 0;
    }
    case WM_SIZE:  // the edit field follows the control's size
      if (m_hEdit)
        CWnd::FromHandle(m_hEdit)->MoveWindow(3, 3, std::max(0, LOWORD(lParam) - ctrlkit::kScrollBarWidth - 5),
                                              std::max(0, HIWORD(lParam) - 6));
      return 0;
    case WM_DESTROY:
      // The list is a popup without a parent, so it would not go away together with the control.
      CloseUp(hWnd, false);
      return 0;
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case WM_SETFONT:
      if (m_hEdit) ::SendMessage(m_hEdit, WM_SETFONT, wParam, lParam);
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_SETTEXT:
      if (m_hEdit) return ::SendMessage(m_hEdit, WM_SETTEXT, wParam, lParam);
      return CB_ERR;  // a drop-down list shows only its items
    // Without an edit field the answer is the window text, which SetSel keeps equal to the chosen
    // item.
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (m_hEdit) return ::SendMessage(m_hEdit, message, wParam, lParam);
      return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_COMMAND:
      // The edit field is this control's child, so its notifications arrive here and are passed on
      // to the control's own parent under CBN_ codes.
      if (m_hEdit && reinterpret_cast<HWND>(lParam) == m_hEdit) {
        if (HIWORD(wParam) == EN_CHANGE) {
          ctrlkit::NotifyParent(hWnd, CBN_EDITUPDATE);
          ctrlkit::NotifyParent(hWnd, CBN_EDITCHANGE);
        } else if (HIWORD(wParam) == EN_SETFOCUS) {
          ctrlkit::NotifyParent(hWnd, CBN_SETFOCUS);
        } else if (HIWORD(wParam) == EN_KILLFOCUS) {
          CloseUp(hWnd, false);
          ctrlkit::NotifyParent(hWnd, CBN_KILLFOCUS);
        }
      }
      return 0;
    case CB_ADDSTRING: {
      const int at = m_list.Add(Text(lParam), (ctrlkit::StyleOf(hWnd) & CBS_SORT) != 0);
      // A sorted item may land at or before the choice, which then moves up to stay on the same
      // item: with choice 2 and a new item at 1, the choice becomes 3.
      if (m_nCurSel >= at) ++m_nCurSel;
      return at;
    }
    case CB_INSERTSTRING: {
      const int at = m_list.Insert(i, Text(lParam));
      if (at >= 0 && m_nCurSel >= at) ++m_nCurSel;
      return at < 0 ? CB_ERR : at;
    }
    case CB_DELETESTRING:
      if (!m_list.Delete(i)) return CB_ERR;
      // Deleting the chosen item leaves no choice and clears the field; deleting one before it
      // only moves the index down. The parent gets no CBN_SELCHANGE, since the program made the
      // change.
      if (m_nCurSel == i) SetSel(hWnd, -1);
      else if (m_nCurSel > i) --m_nCurSel;
      return m_list.Count();
    case CB_RESETCONTENT:
      m_list.items.clear();
      SetSel(hWnd, -1);
      return 0;
    case CB_GETCOUNT:
      return m_list.Count();
    case CB_GETCURSEL:
      return m_nCurSel;
    case CB_SETCURSEL:
      // An invalid index, -1 included, clears the choice and is answered with CB_ERR.
      SetSel(hWnd, m_list.Valid(i) ? i : -1);
      return m_list.Valid(i) ? i : CB_ERR;
    case CB_GETLBTEXT:
      if (!m_list.Valid(i)) return CB_ERR;
      std::strcpy(reinterpret_cast<char*>(lParam), m_list.items[static_cast<size_t>(i)].text.GetString());
      return m_list.items[static_cast<size_t>(i)].text.GetLength();
    case CB_GETLBTEXTLEN:
      return m_list.Valid(i) ? m_list.items[static_cast<size_t>(i)].text.GetLength() : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return m_list.Find(i, Text(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const int found = m_list.Find(i, Text(lParam), false);
      if (found >= 0) SetSel(hWnd, found);
      return found;
    }
    case CB_GETITEMDATA:
      return m_list.Valid(i) ? static_cast<LRESULT>(m_list.items[static_cast<size_t>(i)].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!m_list.Valid(i)) return CB_ERR;
      m_list.items[static_cast<size_t>(i)].data = static_cast<DWORD_PTR>(lParam);
      return 0;
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(hWnd);
      else CloseUp(hWnd, true);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return m_hList != nullptr;
    case CB_LIMITTEXT:
      return m_hEdit ? (::SendMessage(m_hEdit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
    case CB_GETEDITSEL:
      return m_hEdit ? ::SendMessage(m_hEdit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      // The two positions are packed as 16-bit words. Going through short turns 0xFFFF back into
      // -1, so that (0, -1) still selects the whole text.
      return m_hEdit ? (::SendMessage(m_hEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                                      static_cast<short>(HIWORD(lParam))), TRUE)
                     : CB_ERR;
    case CBP_SELCHANGE:
      // The row of the open list becomes the choice at once, while the list stays open; CloseUp
      // can still take it back.
      if (m_hList) SetSel(hWnd, static_cast<int>(::SendMessage(m_hList, LB_GETCURSEL, 0, 0)), true);
      return 0;
    case CBP_CLOSEUP:
      CloseUp(hWnd, wParam != 0);
      return 0;
    case WM_GETDLGCODE:
      // While the list is open the control asks for all keys, so that Enter and Escape reach
      // OnKeyDown and do not press the dialog's default or cancel button.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_hList ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
      // A click on the control while the list is open closes it and restores the earlier choice.
      if (m_hList) {
        CloseUp(hWnd, false);
        return 0;
      }
      // The 2 is the width of the 3D edge, so the limit is the left side of the painted button: x
      // below 82 in a control 100 wide goes to the edit field.
      if (m_hEdit && CPoint(lParam).x < ctrlkit::ClientRect(hWnd).right - ctrlkit::kScrollBarWidth - 2) {
        ::CWnd::FromHandle(m_hEdit)->SetFocus();
        return 0;
      }
      // The focus moves before the list opens. If the edit field already has it, it loses it for a
      // moment, and the EN_KILLFOCUS from that would close a list that was already open.
      pWnd->SetFocus();
      DropDown(hWnd);
      return 0;
    case WM_SETFOCUS:
      // The edit field takes the focus with its whole text selected. Its EN_SETFOCUS then brings
      // the parent CBN_SETFOCUS, so none is sent here.
      if (m_hEdit) {
        CWnd::FromHandle(m_hEdit)->SetFocus();
        ::SendMessage(m_hEdit, EM_SETSEL, 0, -1);
        return 0;
      }
      pWnd->Invalidate();
      ctrlkit::NotifyParent(hWnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With an edit field, losing the focus is handled at EN_KILLFOCUS instead.
      if (!m_hEdit) {
        CloseUp(hWnd, false);
        pWnd->Invalidate();
        ctrlkit::NotifyParent(hWnd, CBN_KILLFOCUS);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnKeyDown(hWnd, static_cast<UINT>(wParam), message == WM_SYSKEYDOWN);
      return 0;
    case WM_CHAR:
      // Typing a character in a drop-down list chooses a matching item, with the search starting
      // from the current choice. The range keeps out control characters such as Enter (13) and
      // Escape (27).
      if (!m_hEdit && wParam >= 32 && wParam < 256) {
        const int found = m_list.Find(m_nCurSel, CString(static_cast<char>(wParam), 1), false);
        if (found >= 0) SetSel(hWnd, found, true);
      }
      return 0;
    case WM_ENABLE:
      if (m_hEdit) CWnd::FromHandle(m_hEdit)->EnableWindow(wParam != 0);
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  ctrlkit::CItemList m_list;
  // Index of the chosen item in m_list, or -1 for none; inserting and deleting items adjusts it.
  int m_nCurSel = -1;
  // The choice at the moment the list opened, to which a cancelled CloseUp returns.
  int m_nSelBeforeDrop = -1;
  // Height of field and open list together; DropDown subtracts the field.
  int m_nDroppedHeight = 0;
  HWND m_hEdit = nullptr;  // the edit field of a drop-down
  HWND m_hList = nullptr;  // the list, while it is open

  static CString Text(LPARAM l) { return l ? reinterpret_cast<LPCTSTR>(l) : ""; }
  static bool HasEdit(HWND hWnd) {
    // The type is compared as a number: CBS_DROPDOWNLIST is 3 and would pass a bit test for
    // CBS_DROPDOWN, which is 2.
    const DWORD type = ctrlkit::StyleOf(hWnd) & 3;
    return type == CBS_DROPDOWN || type == CBS_SIMPLE;
  }

  static int FieldHeight(HWND hWnd) {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    return ctrlkit::LineHeight(dc) + 8;
  }

  // The item becomes the choice: the field (or edit) shows it; bUser: the parent hears CBN_SELCHANGE.
  void SetSel(HWND hWnd, int item, bool bUser = false) {
    // Must be worked out before m_nCurSel is overwritten, as the notification at the end depends
    // on it.
    const bool changed = item != m_nCurSel;
    m_nCurSel = item;
    const CString text = m_list.Valid(item) ? m_list.items[static_cast<size_t>(item)].text : CString();
    // When a user action ends with no item, the typed text stays in the edit field; a program call
    // with -1 clears it. Without an edit field the text goes straight to DefWindowProc, because
    // this class's own WM_SETTEXT refuses it.
    if (m_hEdit) {
      if (item >= 0 || !bUser) {
        ::SendMessage(m_hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
        ::SendMessage(m_hEdit, EM_SETSEL, 0, -1);
      }
    } else {
      ::DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // If the change came from the list itself, its row already matches and nothing is sent back to
    // it.
    if (m_hList && ::SendMessage(m_hList, LB_GETCURSEL, 0, 0) != item)
      ::SendMessage(m_hList, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(item)), 0);
    CWnd::FromHandle(hWnd)->Invalidate();
    // Comes last, so that a parent asking for the choice in its handler gets the new one. Changes
    // made by the program stay silent.
    if (bUser && changed) ctrlkit::NotifyParent(hWnd, CBN_SELCHANGE);
  }

  void DropDown(HWND hWnd) {
    if (m_hList) return;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Sent before anything is measured or copied, so that the parent can still fill the items in
    // its handler.
    ctrlkit::NotifyParent(hWnd, CBN_DROPDOWN);
    CRect rc;
    pWnd->GetWindowRect(&rc);
    CClientDC dc(pWnd);
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const int itemH = ctrlkit::LineHeight(dc) + 1;
    // The list gets the creation height less the field, at least one row, but no more than its
    // rows need. With a line height of 13, rows are 14 and the field 21 high; a creation height of
    // 120 leaves 99. Three items need 46 and get it; ten need 144, get 99 and a scroll bar.
    const int wanted = std::max(m_nDroppedHeight - rc.Height(), itemH + 4);
    const int height = std::min(wanted, std::max(1, m_list.Count()) * itemH + 4);
    const DWORD style = WS_POPUP | WS_BORDER | (m_list.Count() * itemH + 4 > height ? WS_VSCROLL : 0);
    // A popup in screen coordinates, so that the dialog's borders do not clip it. It has no
    // parent, therefore CBP_SETCOMBO hands it the control's handle.
    m_hList = CreateWindowEx(WS_EX_TOPMOST, "ComboLBox", "", style, rc.left, rc.bottom, rc.Width(), height, nullptr, nullptr);
    if (!m_hList) return;
    CWnd* pList = CWnd::FromHandle(m_hList);
    pList->SendMessage(CBP_SETCOMBO, 0, reinterpret_cast<LPARAM>(hWnd));
    pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ctrlkit::FontOf(hWnd)), 0);
    // Rows go in in the order of m_list, because SetSel and CloseUp use the row number as an item
    // index.
    for (const auto& item : m_list.items) pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.GetString()));
    pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(m_nCurSel)), 0);
    m_nSelBeforeDrop = m_nCurSel;
    // Shown without being activated, so that the focus stays where it is; losing it would close
    // the list again. The capture then brings the list the clicks outside it too.
    pList->ShowWindow(SW_SHOWNA);
    pList->SetCapture();
    pWnd->Invalidate();
  }

  void CloseUp(HWND hWnd, bool bKeep) {
    if (!m_hList) return;
    const HWND list = m_hList;
    // Read while the list window still exists.
    const int chosen = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
    // Cleared before the window goes, so that a CloseUp called again meanwhile returns at once and
    // SetSel does not talk to a destroyed list.
    m_hList = nullptr;
    if (CWnd::GetCapture() && CWnd::GetCapture()->m_hWnd == list) ReleaseCapture();
    CWnd::FromHandle(list)->DestroyWindow();
    // CBP_SELCHANGE may have moved the choice while the list was open. Opened on 2, moved to 5 and
    // cancelled, the choice goes back to 2 and the parent hears a second CBN_SELCHANGE.
    const int sel = bKeep ? chosen : m_nSelBeforeDrop;
    if (sel != m_nCurSel) SetSel(hWnd, sel, true);
    ctrlkit::NotifyParent(hWnd, bKeep ? CBN_SELENDOK : CBN_SELENDCANCEL);
    ctrlkit::NotifyParent(hWnd, CBN_CLOSEUP);
    // The parent may destroy the control while handling these notifications, so the handle is
    // tested before it is used again.
    if (CWnd::IsWindow(hWnd)) CWnd::FromHandle(hWnd)->Invalidate();
  }

  void OnKeyDown(HWND hWnd, UINT vk, bool alt) {
    // F4, Alt+Down and Alt+Up open the list, or close it and keep its row; below, Enter keeps the
    // row too, while Escape gives it up.
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
      if (m_hList) CloseUp(hWnd, true);
      else DropDown(hWnd);
      return;
    }
    if (m_hList && (vk == VK_RETURN || vk == VK_ESCAPE)) {
      CloseUp(hWnd, vk == VK_RETURN);
      return;
    }
    const int n = m_list.Count();
    if (n == 0) return;
    // The target may lie outside the items and is clamped at the end: Page Down from 5 among 10
    // items aims at 13 and lands on 9. With no choice yet, Up and Down both give item 0.
    int to = m_nCurSel;
    switch (vk) {
    case VK_UP: case VK_LEFT: to = m_nCurSel < 0 ? 0 : m_nCurSel - 1; break;
    case VK_DOWN: case VK_RIGHT: to = m_nCurSel + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_PRIOR: to = m_nCurSel - 8; break;
    case VK_NEXT: to = m_nCurSel + 8; break;
    default: return;
    }
    SetSel(hWnd, std::clamp(to, 0, n - 1), true);
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    // Shrinks rc by the edge, so that what follows is laid out inside it.
    ctrlkit::DrawEdge3D(dc, rc, true);
    dc.FillSolidRect(&rc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    CRect button(rc.right - ctrlkit::kScrollBarWidth, rc.top, rc.right, rc.bottom);
    dc.FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
    CRect face = button;
    // The button looks pressed while the list is open.
    ctrlkit::DrawEdge3D(dc, face, m_hList != nullptr);
    ctrlkit::DrawArrow(dc, face, true, enabled);
    // The edit field is a window of its own and paints its text itself.
    if (m_hEdit) return;
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    CRect field(rc.left + 1, rc.top + 1, button.left - 1, rc.bottom - 1);
    // The field is highlighted only while it has the focus and the list is closed; with the list
    // open it is drawn plain.
    const bool focus = ctrlkit::HasFocus(hWnd) && !m_hList;
    const CString text = m_list.Valid(m_nCurSel) ? m_list.items[static_cast<size_t>(m_nCurSel)].text : CString();
    if (focus) ctrlkit::DrawListItem(dc, text, field, true, true, enabled);
    else ctrlkit::DrawListItem(dc, text, field, false, false, enabled);
  }
};

} // namespace

namespace ctrlkit {
// Each call of the factory makes a new ComboBoxProc, so items and choice are not shared between
// controls.
void RegisterComboBox() { RegisterControlClass("ComboBox", &Make<ComboBoxProc>, 0, nullptr, RUNTIME_CLASS(CComboBox)); }
} // namespace ctrlkit

namespace {
LPARAM Str(LPCTSTR s) { return reinterpret_cast<LPARAM>(s); }
// A negative index such as -1 arrives unchanged as i in WindowProc.
WPARAM Idx(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }
} // namespace

// Registers the control classes first, since the window is created by class name.
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create("ComboBox", "", dwStyle, rect, pParentWnd, nID);
}
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Str(lpszString))); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, Idx(nIndex), Str(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, Idx(nSelect))); }
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, Idx(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  // An invalid index gives CB_ERR as length, and the string is then emptied instead of filled.
  // Otherwise the length sizes the buffer, and ReleaseBuffer finds the new length from the
  // terminator that was copied in.
  const int n = GetLBTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  GetLBText(nIndex, rString.GetBuffer(n));
  rString.ReleaseBuffer();
}
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, Idx(nIndex))); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
  return static_cast<int>(SendMessage(CB_FINDSTRING, Idx(nStartAfter), Str(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, Idx(nIndexStart), Str(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, Idx(nStartAfter), Str(lpszString)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Idx(nIndex))); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, Idx(nIndex), static_cast<LPARAM>(dwItemData)));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt ? 1 : 0); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, Idx(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}

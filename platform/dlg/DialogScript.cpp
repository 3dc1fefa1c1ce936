/*
 * Queues scripted user input for dialogs and records what each dialog held when it closed. A
 * script is a list of closures; the builder calls only append to it, and nothing touches a window
 * until a step is called with the dialog. WhenOpens stores a script in one process-wide state,
 * TakeScript hands it out once to a matching dialog, and NoteClosed adds a snapshot that Closed
 * exposes. NoteAbandoned has to come before NoteClosed for the same dialog, because the snapshot
 * picks up that mark. Keys and clicks are posted, so their effect shows only after the message
 * loop has run, while SetText, Focus and Select act at once.
 */
#include "platform/dlg/DialogScript.h"

#include <deque>

#include "platform/ctrl/Button.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/Exceptions.h"
#include "platform/dlg/Dialog.h"
#include "platform/wnd/Input.h"

namespace {

// A script waiting for its dialog. Exactly one of the two keys is used: a nonzero template id, or
// else the caption.
struct Pending {
  UINT nIDTemplate = 0;
  CString strCaption;  // used when nIDTemplate is 0
  CDialogScript script;
};

struct State {
  std::deque<Pending> pending;
  std::vector<ClosedDialog> closed;
  // Dialogs marked by NoteAbandoned and not yet closed. The pointers are only compared, never
  // followed.
  std::vector<const CDialog*> abandoned;
};

// The state is built on first use, so it does not depend on the initialization order of other
// static objects.
State& TheState() {
  static State s;
  return s;
}

// The first window with that id among the dialog's descendants (the controls of its pages too).
CWnd* FindItem(const CWnd& parent, int nID) {
  // Depth first: a control's whole subtree is searched before its next sibling, so with duplicate
  // ids a nested control can win over a later direct child.
  for (CWnd* c = parent.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    if (c->GetDlgCtrlID() == nID) return c;
    if (CWnd* d = FindItem(*c, nID)) return d;
  }
  return nullptr;
}

// For steps that cannot go on without their control. The exception comes when the step runs, not
// when the script is built.
CWnd& Item(CWnd& dlg, int nID) {
  CWnd* p = FindItem(dlg, nID);
  if (!p) AfxThrowInvalidArgException();
  return *p;
}

void Descendants(const CWnd& parent, std::vector<CWnd*>& out) {
  for (CWnd* c = parent.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    out.push_back(c);
    Descendants(*c, out);
  }
}

// Goes to the top-level window, since dlg may itself be a child such as a page. The flag up fills
// both of the last two arguments of MakeKeyData, because a key being released was down before.
void PostKey(CWnd& dlg, UINT message, UINT vk, bool up) {
  AfxPostKeyInput(dlg.GetTopLevelParent()->m_hWnd, message, vk, MakeKeyData(1, 0, up, up));
}

} // namespace

CDialogScript& CDialogScript::Do(Step step) {
  steps.push_back(std::move(step));
  return *this;
}

CDialogScript& CDialogScript::SetText(int nID, LPCTSTR lpszText) {
  // The closure holds the text as a CString, since it runs long after the caller's pointer may
  // have gone.
  return Do([nID, text = CString(lpszText)](CWnd& dlg) { Item(dlg, nID).SetWindowText(text); });
}

CDialogScript& CDialogScript::Focus(int nID) {
  return Do([nID](CWnd& dlg) {
    CWnd& c = Item(dlg, nID);
    c.SetFocus();
    // Only controls that report DLGC_HASSETSEL understand EM_SETSEL; 0 to -1 selects the whole
    // text.
    if (c.SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) c.SendMessage(EM_SETSEL, 0, -1);
  });
}

CDialogScript& CDialogScript::Type(int nID, LPCTSTR lpszText) {
  // Adds a step of its own, so one Type call makes two steps. The characters then replace the text
  // selected by the first; an empty string posts nothing and leaves the old text in place.
  Focus(nID);
  return Do([text = CString(lpszText)](CWnd& dlg) {
    // The cast to BYTE stops sign extension: a char of value 0xE9 is posted as 233, not as a huge
    // number.
    for (int i = 0; i < text.GetLength(); ++i)
      AfxPostKeyInput(dlg.GetTopLevelParent()->m_hWnd, WM_CHAR, static_cast<BYTE>(text[i]), MakeKeyData(1, 0, false, false));
  });
}

CDialogScript& CDialogScript::Key(UINT nVirtKey, bool bShift, bool bAlt) {
  return Do([=](CWnd& dlg) {
    // Shift encloses the key on both sides, so it is down while the key is handled.
    if (bShift) PostKey(dlg, WM_KEYDOWN, VK_SHIFT, false);
    PostKey(dlg, bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, nVirtKey, false);
    PostKey(dlg, bAlt ? WM_SYSKEYUP : WM_KEYUP, nVirtKey, true);
    if (bShift) PostKey(dlg, WM_KEYUP, VK_SHIFT, true);
  });
}

CDialogScript& CDialogScript::Click(int nID) {
  return Do([nID](CWnd& dlg) {
    CWnd& c = Item(dlg, nID);
    CWnd* top = dlg.GetTopLevelParent();
    CRect rc;
    c.GetWindowRect(&rc);
    // Mouse input is posted to the top-level window, so the control's screen rectangle is
    // converted to that window's client coordinates, not to those of dlg.
    top->ScreenToClient(&rc);
    const CPoint pt = rc.CenterPoint();
    AfxPostMouseInput(top->m_hWnd, WM_LBUTTONDOWN, pt, MK_LBUTTON, 0);
    AfxPostMouseInput(top->m_hWnd, WM_LBUTTONUP, pt, 0, 0);
  });
}

CDialogScript& CDialogScript::Check(int nID, int nCheck) {
  // One click at a time, until the box shows the state (at most three, for a three-state box).
  for (int i = 0; i < 3; ++i)
    Do([nID, nCheck](CWnd& dlg) {
      // Each of the three steps looks at the state anew, which works only because the previous
      // click was handled between steps. A box cycling 0, 1, 2 that stands at 1 and should show 0
      // is clicked twice, and the third step does nothing. The temporary script lives to the end
      // of the statement, long enough for its step to run.
      if (static_cast<int>(Item(dlg, nID).SendMessage(BM_GETCHECK)) != nCheck) CDialogScript().Click(nID).steps[0](dlg);
    });
  return *this;
}

CDialogScript& CDialogScript::Select(int nID, int nIndex) {
  return Do([nID, nIndex](CWnd& dlg) {
    CWnd& c = Item(dlg, nID);
    const bool combo = c.GetClassName().CompareNoCase("ComboBox") == 0;
    // Setting the selection by message sends no notification, so the parent is told below as if
    // the user had chosen. A list box without LBS_NOTIFY stays silent, as it would for a user.
    c.SendMessage(combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(nIndex));
    if (combo || (c.GetStyle() & LBS_NOTIFY))
      c.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(c.m_hWnd));
  });
}

// Returns the first match in snapshot order, in which a parent comes before its children. The
// pointer is into controls and lasts only as long as that vector is unchanged.
const ClosedDialog::Control* ClosedDialog::Find(int nID) const {
  for (const Control& c : controls)
    if (c.nID == nID) return &c;
  return nullptr;
}

CString ClosedDialog::Text(int nID) const {
  const Control* c = Find(nID);
  return c ? c->strText : CString();
}

int ClosedDialog::Check(int nID) const {
  const Control* c = Find(nID);
  return c ? c->nCheck : 0;
}

// -1 stands both for no such control and for no selection.
int ClosedDialog::CurSel(int nID) const {
  const Control* c = Find(nID);
  return c ? c->nCurSel : -1;
}

namespace DialogService {

void WhenOpens(UINT nIDTemplate, CDialogScript script) {
  TheState().pending.push_back({nIDTemplate, CString(), std::move(script)});
}

void WhenOpens(LPCTSTR lpszCaption, CDialogScript script) {
  TheState().pending.push_back({0, CString(lpszCaption), std::move(script)});
}

// A reference to the live list: another dialog closing or a Reset invalidates pointers and
// references to its elements.
const std::vector<ClosedDialog>& Closed() { return TheState().closed; }

void Reset() { TheState() = State(); }

std::optional<CDialogScript> TakeScript(const CDialog* pDlg) {
  CString caption;
  pDlg->GetWindowText(caption);
  auto& pending = TheState().pending;
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    // The oldest matching entry wins, so two scripts for the same template serve its first and
    // second opening in that order.
    const bool match = it->nIDTemplate ? it->nIDTemplate == pDlg->GetTemplateID() : it->strCaption == caption;
    if (!match) continue;
    CDialogScript script = std::move(it->script);
    // The script is moved out before its entry is erased; the iterator is not used after that.
    pending.erase(it);
    return script;
  }
  return std::nullopt;
}

void NoteAbandoned(const CDialog* pDlg) { TheState().abandoned.push_back(pDlg); }

void NoteClosed(const CDialog* pDlg, INT_PTR nResult) {
  ClosedDialog d;
  d.nIDTemplate = pDlg->GetTemplateID();
  pDlg->GetWindowText(d.strCaption);
  d.nResult = nResult;
  auto& abandoned = TheState().abandoned;
  // Erasing the mark as it is read keeps a later dialog at the same address from inheriting it.
  d.bAbandoned = std::erase(abandoned, pDlg) > 0;
  std::vector<CWnd*> all;
  Descendants(*pDlg, all);
  for (CWnd* c : all) {
    ClosedDialog::Control ctl;
    ctl.nID = c->GetDlgCtrlID();
    ctl.strClass = c->GetClassName();
    c->GetWindowText(ctl.strText);
    // A password is kept only as what the field shows.
    if (ctl.strClass.CompareNoCase("Edit") == 0 && (c->GetStyle() & ES_PASSWORD))
      ctl.strText = CString(static_cast<char>(c->SendMessage(EM_GETPASSWORDCHAR)), ctl.strText.GetLength());
    ctl.bEnabled = c->IsWindowEnabled() != FALSE;
    // Reads the control's own style bit. IsWindowVisible would also depend on the parents, and so
    // on whether the dialog itself is still shown.
    ctl.bVisible = (c->GetStyle() & WS_VISIBLE) != 0;
    if (ctl.strClass.CompareNoCase("Button") == 0) ctl.nCheck = static_cast<int>(c->SendMessage(BM_GETCHECK));
    else if (ctl.strClass.CompareNoCase("ComboBox") == 0) ctl.nCurSel = static_cast<int>(c->SendMessage(CB_GETCURSEL));
    else if (ctl.strClass.CompareNoCase("ListBox") == 0) ctl.nCurSel = static_cast<int>(c->SendMessage(LB_GETCURSEL));
    d.controls.push_back(ctl);
  }
  TheState().closed.push_back(d);
}

} // namespace DialogService

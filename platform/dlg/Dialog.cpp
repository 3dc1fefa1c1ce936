/*
 * Builds a dialog window and its controls from a template and runs it modally or modelessly.
 * DoModal and CreateIndirect both go through CreateFromTemplate, which settles the font and base
 * units first, then makes the window and the controls, and sends WM_INITDIALOG last, so that
 * handler finds the controls in place. A modal run then pumps messages in RunModalLoop until
 * EndDialog raises m_bEndModal, and DoModal hands back m_nModalResult. A stack shared by the modal
 * dialogs supplies the owner for one that has no parent.
 */
#include "platform/dlg/Dialog.h"

#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DialogScript.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/Presenter.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_MESSAGE(DM_GETDEFID, &CDialog::HandleGetDefID)
  ON_MESSAGE(DM_SETDEFID, &CDialog::HandleSetDefID)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The modal dialogs running, innermost last: the owner of a dialog given no parent.
std::vector<CDialog*>& ModalStack() {
  static std::vector<CDialog*> stack;
  return stack;
}

} // namespace

// The width is the average over 52 letters, rounded to the nearest pixel: a text 338 pixels wide
// gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
CSize AfxGetDialogBaseUnits(CFont* pFont) {
  CDC dc;
  dc.SelectObject(pFont);
  const CSize ext = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  return {(ext.cx / 26 + 1) / 2, tm.tmHeight};
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

void CDialog::InitModalIndirect(const DLGTEMPLATE& dlgTemplate, CWnd* pParentWnd) {
  m_template = dlgTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  const std::optional<DLGTEMPLATE> t = DLGTEMPLATE::Load(nIDTemplate);
  return t && CreateIndirect(*t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE& dlgTemplate, CWnd* pParentWnd) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  if (!CreateFromTemplate(dlgTemplate, m_pParentWnd)) return FALSE;
  // CreateFromTemplate leaves the window hidden whatever the template says, so a modeless dialog
  // first appears here, already filled.
  if (dlgTemplate.dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// Multiplying first keeps the precision: with base units 6 x 13, x = 50 becomes 300 / 4 = 75 and y
// = 14 becomes 182 / 8 = 22. Edges are mapped one by one, so a width is the difference of two
// truncated edges.
void AfxMapDialogRect(LPRECT lpRect, CSize base) {
  lpRect->left = lpRect->left * base.cx / 4;
  lpRect->right = lpRect->right * base.cx / 4;
  lpRect->top = lpRect->top * base.cy / 8;
  lpRect->bottom = lpRect->bottom * base.cy / 8;
}

BOOL AfxCreateDlgItems(CWnd* pParent, const DLGTEMPLATE& t, CFont* pFont, CSize base) {
  AfxInitControls();
  for (const DLGITEM& item : t.items) {
    CRect rcItem = item.rect;
    AfxMapDialogRect(&rcItem, base);
    // A resource id ("#n") is the picture of a static, which loads it; other controls get no text.
    const bool ordinal = item.strText.GetLength() > 1 && item.strText[0] == '#' && item.strClass.CompareNoCase("Static") != 0;
    // For a child window the menu argument carries the control id. The WORD cast keeps its low 16
    // bits, so an id of -1 arrives as 65535.
    const HWND h = CreateWindowEx(item.dwExStyle, item.strClass, ordinal ? "" : item.strText.GetString(),
                                  item.dwStyle | WS_CHILD, rcItem.left, rcItem.top, rcItem.Width(), rcItem.Height(),
                                  pParent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(item.nID))));
    // Controls made so far stay in the parent; CreateFromTemplate removes them by destroying the
    // whole dialog.
    if (!h) return FALSE;
    ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(pFont), 0);
  }
  return TRUE;
}

void CDialog::MapDialogRect(LPRECT lpRect) const { AfxMapDialogRect(lpRect, m_sizeBaseUnits); }

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE& t, CWnd* pParentWnd) {
  AfxInitControls();
  // The same object can be created again, so the font of an earlier run is released first.
  // CreatePointFont counts in tenths of a point, hence the factor 10.
  m_font.DeleteObject();
  m_font.CreatePointFont(t.nPointSize * 10, t.strFont);
  m_sizeBaseUnits = AfxGetDialogBaseUnits(&m_font);
  CRect rc = t.rect;
  MapDialogRect(&rc);
  const bool child = (t.dwStyle & WS_CHILD) != 0;
  // Only a child dialog is created inside pParentWnd; for others the parent serves just to center
  // the window.
  const HWND hParent = child && pParentWnd ? pParentWnd->m_hWnd : nullptr;
  // WS_VISIBLE is held back so that the window does not show before its controls exist.
  // WS_EX_CONTROLPARENT lets the tab order of an outer dialog reach into this one.
  if (!CreateEx(t.dwExStyle | WS_EX_CONTROLPARENT, nullptr, t.strCaption, t.dwStyle & ~WS_VISIBLE, rc.left, rc.top,
                rc.Width(), rc.Height(), hParent, nullptr))
    return FALSE;
  SetFont(&m_font, FALSE);
  if (!AfxCreateDlgItems(this, t, &m_font, m_sizeBaseUnits)) {
    DestroyWindow();
    return FALSE;
  }
  if (!child && ((t.dwStyle & DS_CENTER) || m_bInModal)) CenterWindow(pParentWnd);
  // The handler may destroy the window, so the handle is kept in a local and tested before the
  // focus is set and again for the result.
  const HWND self = m_hWnd;
  if (SendMessage(WM_INITDIALOG) && IsWindow(self))
    if (CWnd* first = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
  return IsWindow(self);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE); }

INT_PTR CDialog::DoModal() {
  std::optional<DLGTEMPLATE> t = m_template ? m_template : DLGTEMPLATE::Load(m_nIDTemplate);
  if (!t) return -1;
  // Without a parent the innermost modal dialog owns it, for this run only.
  CWnd* pParent = m_pParentWnd ? m_pParentWnd : ModalStack().empty() ? nullptr : ModalStack().back();
  CWnd* pOwner = pParent ? pParent->GetTopLevelParent() : nullptr;
  // EnableWindow answers whether the window was disabled before. The flag is thus set only when
  // this call did the disabling, and an owner already disabled by an outer dialog is not enabled
  // too early.
  const bool disabled = pOwner && pOwner->IsWindowEnabled() && !pOwner->EnableWindow(FALSE);
  // The state is reset before the window is made: OnInitDialog may already call EndDialog, and the
  // loop then ends without handling a message. If creation fails, -1 remains as the result.
  m_nModalResult = -1;
  m_bInModal = true;
  m_bEndModal = false;
  ModalStack().push_back(this);
  t->dwStyle &= ~WS_CHILD;
  t->dwStyle |= WS_POPUP;
  if (CreateFromTemplate(*t, pParent)) RunModalLoop();
  std::erase(ModalStack(), this);
  // The owner is enabled before the dialog's window goes, so that it can take the activation back.
  if (disabled && IsWindow(pOwner->m_hWnd)) pOwner->EnableWindow(TRUE);
  if (m_hWnd) DestroyWindow();
  m_bInModal = false;
  return m_nModalResult;
}

void CDialog::RunModalLoop() {
  std::optional<CDialogScript> script = DialogService::TakeScript(this);
  size_t next = 0;
  ShowWindow(SW_SHOW);
  UpdateWindow();
  while (!m_bEndModal && m_hWnd) {
    MSG msg;
    // This only looks at the queue; AfxPumpMessage below takes the message out. A script step
    // therefore runs only once the messages caused by the step before it are handled.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // Nothing waits: the test's next step, or, when no input can ever come, the dialog gives up.
      if (script && next < script->steps.size()) {
        // The index advances before the step runs, and the loop condition is tested again after
        // it, since a step may end the dialog.
        script->steps[next++](*this);
        continue;
      }
      if (!AfxMessageCanArrive()) {
        DialogService::NoteAbandoned(this);
        EndDialog(IDCANCEL);
        break;
      }
    }
    if (!AfxPumpMessage()) {
      EndDialog(-1);
      break;
    }
  }
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  // A modal dialog only gets the flag here, so the calling handler finishes with its window intact
  // and DoModal destroys it later.
  if (m_bInModal) m_bEndModal = true;
  else if (m_hWnd) ShowWindow(SW_HIDE);
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Closing takes the same route as the Cancel button, so a handler mapped to IDCANCEL sees both.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void CDialog::OnDestroy() {
  // A dialog inside another one (a property page) closes with it and is noted within it.
  if (!(GetStyle() & WS_CHILD)) DialogService::NoteClosed(this, m_nModalResult);
  Default();
}

BOOL CDialog::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

// Constructing and destroying the CPaintDC validates the update region; without that WM_PAINT
// would keep coming.
void CDialog::OnPaint() { CPaintDC dc(this); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // A dialog inside another one leaves the keys to the outer dialog, which reaches into it.
  if (!m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
  return IsDialogMessage(pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL) pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const {
  if (CWnd* p = GetNextDlgTabItem(GetFocus())) const_cast<CDialog*>(this)->GotoDlgCtrl(p);
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* p = GetNextDlgTabItem(GetFocus(), TRUE)) const_cast<CDialog*>(this)->GotoDlgCtrl(p);
}

void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

// An id set by DM_SETDEFID wins, then the first direct child that reports itself as default push
// button, then IDOK.
LRESULT CDialog::HandleGetDefID(WPARAM, LPARAM) {
  UINT id = m_nDefID;
  if (!id)
    for (CWnd* p = GetWindow(GW_CHILD); p && !id; p = p->GetWindow(GW_HWNDNEXT))
      if (p->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON) id = static_cast<UINT>(p->GetDlgCtrlID());
  return MAKELONG(static_cast<WORD>(id ? id : IDOK), DC_HASDEFID);
}

// The old id must be read before m_nDefID changes, because GetDefID answers from that field.
LRESULT CDialog::HandleSetDefID(WPARAM wParam, LPARAM) {
  // The old default button loses its look, the new one gets it.
  const UINT old = LOWORD(GetDefID());
  if (CWnd* p = GetDlgItem(static_cast<int>(old)); p && (p->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON))
    p->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  m_nDefID = static_cast<UINT>(wParam);
  if (CWnd* p = GetDlgItem(static_cast<int>(m_nDefID)); p && (p->SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON))
    p->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  return TRUE;
}

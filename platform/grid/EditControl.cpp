/*
 * Lets the user edit a cell in a child window that is made on first activation and then reused.
 * SetActive fills the window from m_strText, GetCurrentText reads the window while the control is
 * active, and Hide copies the text back before the control goes inactive. Keystrokes run through
 * the edit's default handling and are rolled back if the owner refuses the result. Moving keys go
 * to the grid, which may store or cancel the edit during that call.
 */
#include "platform/grid/EditControl.h"

#include "platform/ctrl/ComboBox.h"
#include "platform/grid/GridCore.h"

IMPLEMENT_DYNAMIC(CGXCellEdit, CEdit)
IMPLEMENT_DYNAMIC(CGXEditControl, CGXStatic)

BEGIN_MESSAGE_MAP(CGXCellEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CGXCellEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  auto* pCombo = dynamic_cast<CComboBox*>(GetParent());
  if (pCombo && (nChar == VK_F4 || pCombo->GetDroppedState())) {  // the open list takes the keys
    pCombo->SendMessage(WM_KEYDOWN, nChar, 0);
    return;
  }
  switch (nChar) {
  case VK_UP: case VK_DOWN: case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT:
    m_pOwner->Grid()->ProcessKeys(WM_KEYDOWN, nChar, 0);
    return;
  default:
    Guarded();  // Delete, Ctrl+V and Ctrl+X change the text too
  }
}

void CGXCellEdit::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == '\t' || nChar == '\r' || nChar == 27) return;  // handled as keys
  Guarded();
}

UINT CGXCellEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB; }

void CGXCellEdit::Guarded() {
  CString before;
  GetWindowText(before);
  int start, end;
  GetSel(start, end);
  Default();
  CString after;
  GetWindowText(after);
  // Keys that only move the caret end here, so they neither run the check nor mark the cell as
  // modified.
  if (after == before) return;
  if (m_pOwner->ValidateString(after)) {
    m_pOwner->SetModify(TRUE);
    return;
  }
  // Typing x after 12 gives 12x; if that is refused, 12 comes back with the caret at its old
  // place.
  SetWindowText(before);
  SetSel(start, end);
}

CGXEditControl::CGXEditControl(CGXGridCore* pGrid, UINT nID) : CGXStatic(pGrid), m_nID(nID) {}

CGXEditControl::~CGXEditControl() = default;

BOOL CGXEditControl::CreateEditWindows(CWnd* pGridWnd) {
  m_pEdit = std::make_unique<CGXCellEdit>(this);
  return m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), pGridWnd, m_nID);
}

void CGXEditControl::OnActivating(const CGXStyle& style) {
  const UINT align = style.GetHorizontalAlignment();
  // The window is reused for cells of differing alignment, so both bits are cleared before one is
  // set; neither bit means left.
  m_pEdit->ModifyStyle(ES_CENTER | ES_RIGHT, align == DT_CENTER ? ES_CENTER : align == DT_RIGHT ? ES_RIGHT : 0);
}

void CGXEditControl::SetActive(BOOL bActive) {
  if (!bActive) {
    Hide();
    return;
  }
  CWnd* pGridWnd = m_pGrid->GridWnd();
  if (!pGridWnd || !pGridWnd->m_hWnd) return;
  if (!GetFrameWnd() && !CreateEditWindows(pGridWnd)) {
    // Dropping the failed edit lets a later activation try again.
    m_pEdit.reset();
    return;
  }
  const CGXStyle style = CellStyle();
  CGXFont font = m_pGrid->StandardStyle().GetFont();
  font.ChangeFont(style.GetFont(), gxOverride);
  GetFrameWnd()->SetFont(m_pGrid->LookupFont(font.GetLogFont(96)), FALSE);
  OnActivating(style);
  m_pEdit->SetWindowText(m_strText);
  m_pEdit->SetSel(0, -1);
  GetFrameWnd()->ShowWindow(SW_SHOW);
  m_bActive = TRUE;
  m_bStarting = TRUE;
  m_bModified = FALSE;
}

void CGXEditControl::SetCellRect(const CRect& rect) {
  if (CWnd* pFrame = GetFrameWnd(); pFrame && pFrame->m_hWnd) pFrame->MoveWindow(&rect);
}

void CGXEditControl::Hide() {
  CWnd* pFrame = GetFrameWnd();
  if (pFrame && pFrame->m_hWnd) {
    // Must run while m_bActive is still set, otherwise GetCurrentText would return the old
    // m_strText instead of the window's text.
    GetCurrentText(m_strText);
    const CWnd* pFocus = CWnd::GetFocus();
    // Tested before hiding, since hiding a window can take the focus from it.
    const bool focused = pFocus && (pFocus == pFrame || pFrame->IsChild(pFocus));
    pFrame->ShowWindow(SW_HIDE);
    if (focused && m_pGrid->GridWnd()) m_pGrid->GridWnd()->SetFocus();
  }
  m_bActive = FALSE;
}

void CGXEditControl::SetFocus() {
  if (m_bActive && m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetFocus();
}

BOOL CGXEditControl::GetCurrentText(CString& strText) {
  if (m_bActive && m_pEdit && m_pEdit->m_hWnd) m_pEdit->GetWindowText(strText);
  else strText = m_strText;
  return TRUE;
}

void CGXEditControl::SetCurrentText(const CString& strText) {
  if (m_bActive && m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetWindowText(strText);
  m_strText = strText;
  m_bModified = TRUE;
}

BOOL CGXEditControl::KeyPressed(UINT nMessage, UINT nChar) {
  if (nMessage != WM_CHAR || !m_bActive || !m_pEdit || !m_pEdit->m_hWnd) return FALSE;
  if (m_bStarting) m_pEdit->SetSel(0, -1);  // the character that starts the edit replaces the text
  m_bStarting = FALSE;
  // Sent as a message so that it passes through OnChar and Guarded, and ValidateString can still
  // refuse it.
  m_pEdit->SendMessage(WM_CHAR, nChar, 1);
  return TRUE;
}

#include "platform/grid/ComboBox.h"

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridCore.h"
#include "platform/wnd/Beep.h"

IMPLEMENT_DYNAMIC(CGXComboBox, CGXStatic)

// The combo box window: a choice from the list is a change of the cell.
class CGXComboBox::CComboWnd : public CComboBox {
public:
  explicit CComboWnd(CGXComboBox* pOwner) : m_pOwner(pOwner) {}

protected:
  void OnSelChange() { m_pOwner->SetModify(TRUE); }
  DECLARE_MESSAGE_MAP()

private:
  CGXComboBox* m_pOwner;
};

BEGIN_MESSAGE_MAP(CGXComboBox::CComboWnd, CComboBox)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &CComboWnd::OnSelChange)
END_MESSAGE_MAP()

namespace {

std::vector<CString> Choices(const CString& list) {
  std::vector<CString> choices;
  CString line;
  for (int i = 0; i <= list.GetLength(); ++i) {
    if (i == list.GetLength() || list[i] == '\n') {
      line.TrimRight("\r");
      if (!line.IsEmpty()) choices.push_back(line);
      line.Empty();
    } else {
      line += list[i];
    }
  }
  return choices;
}

} // namespace

CGXComboBox::CGXComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID, UINT nFlags)
    : CGXStatic(pGrid), m_nEditID(nEditID), m_nListBoxID(nListBoxID), m_nFlags(nFlags) {}

CGXComboBox::~CGXComboBox() = default;

CRect CGXComboBox::ButtonRect(const CRect& cell) {
  return CRect(std::max(cell.left, cell.right - ctrlkit::kScrollBarWidth), cell.top, cell.right, cell.bottom);
}

void CGXComboBox::SetActive(BOOL bActive) {
  if (!bActive) {
    Hide();
    return;
  }
  CWnd* pGridWnd = m_pGrid->GridWnd();
  if (!pGridWnd || !pGridWnd->m_hWnd) return;
  if (!m_pCombo) {
    m_pCombo = std::make_unique<CComboWnd>(this);
    if (!m_pCombo->Create(WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, CRect(0, 0, 100, 120), pGridWnd, m_nEditID)) {
      m_pCombo.reset();
      return;
    }
    m_pEdit = std::make_unique<CGXCellEdit>(this);
    if (CWnd* pField = m_pCombo->GetDlgItem(1001)) m_pEdit->SubclassWindow(pField->m_hWnd);
  }
  const CGXStyle style = CellStyle();
  CGXFont font = m_pGrid->StandardStyle().GetFont();
  font.ChangeFont(style.GetFont(), gxOverride);
  m_pCombo->SetFont(m_pGrid->LookupFont(font.GetLogFont(96)), FALSE);
  m_pCombo->ResetContent();
  for (const CString& choice : Choices(style.GetChoiceList())) m_pCombo->AddString(choice);
  m_pCombo->SetWindowText(m_strText);
  if (m_pEdit->m_hWnd) m_pEdit->SetWindowText(m_strText);
  m_pCombo->ShowWindow(SW_SHOW);
  m_bActive = TRUE;
  m_bStarting = TRUE;
  m_bModified = FALSE;
}

void CGXComboBox::SetCellRect(const CRect& rect) {
  if (m_pCombo && m_pCombo->m_hWnd) m_pCombo->MoveWindow(&rect);
}

void CGXComboBox::Hide() {
  if (m_pCombo && m_pCombo->m_hWnd) {
    GetCurrentText(m_strText);
    if (m_pCombo->GetDroppedState()) m_pCombo->ShowDropDown(FALSE);
    const CWnd* pFocus = CWnd::GetFocus();
    const bool focused = pFocus && (pFocus == m_pCombo.get() || m_pCombo->IsChild(pFocus));
    m_pCombo->ShowWindow(SW_HIDE);
    if (focused && m_pGrid->GridWnd()) m_pGrid->GridWnd()->SetFocus();
  }
  m_bActive = FALSE;
}

void CGXComboBox::SetFocus() {
  if (m_bActive && m_pCombo) m_pCombo->SetFocus();
}

BOOL CGXComboBox::GetCurrentText(CString& strText) {
  if (m_bActive && m_pEdit && m_pEdit->m_hWnd) m_pEdit->GetWindowText(strText);
  else strText = m_strText;
  return TRUE;
}

void CGXComboBox::SetCurrentText(const CString& strText) {
  if (m_bActive && m_pEdit && m_pEdit->m_hWnd) m_pEdit->SetWindowText(strText);
  m_strText = strText;
  m_bModified = TRUE;
}

BOOL CGXComboBox::KeyPressed(UINT nMessage, UINT nChar) {
  if (nMessage != WM_CHAR || !m_bActive || !m_pEdit || !m_pEdit->m_hWnd) return FALSE;
  if (m_bStarting) m_pEdit->SetSel(0, -1);
  m_bStarting = FALSE;
  m_pEdit->SendMessage(WM_CHAR, nChar, 1);
  return TRUE;
}

BOOL CGXComboBox::LButtonUp(UINT, CPoint pt) {
  const CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  if (!ButtonRect(cell).PtInRect(pt) || !m_pGrid->ActivateCurrentCell() || !m_pCombo) return FALSE;
  m_pCombo->ShowDropDown(TRUE);
  return TRUE;
}

BOOL CGXComboBox::OnValidate() {
  if (!(m_nFlags & GXCOMBO_TEXTFIT)) return TRUE;
  CString text;
  GetCurrentText(text);
  if (text.IsEmpty()) return TRUE;
  for (const CString& choice : Choices(CellStyle().GetChoiceList()))
    if (choice.GetLength() >= text.GetLength() && choice.Left(text.GetLength()).CompareNoCase(text) == 0) {
      if (choice != text) SetCurrentText(choice);
      return TRUE;
    }
  MessageBeep(0xFFFFFFFF);
  return FALSE;
}

void CGXComboBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  if (!m_bShowButtonAlways && !m_pGrid->IsCurrentCell(nRow, nCol)) {
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  const CRect button = ButtonRect(rect);
  CGXStatic::Draw(pDC, CRect(rect.left, rect.top, button.left, rect.bottom), nRow, nCol, style, pStandardStyle);
  pDC->FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
  CRect face = button;
  ctrlkit::DrawEdge3D(*pDC, face, false);
  ctrlkit::DrawArrow(*pDC, face, true, !style.GetReadOnly());
}

CComboBox* CGXComboBox::GetComboWnd() const { return m_pCombo.get(); }

/*
 * Lets a cell be edited in a drop-down combo box filled from the choice list in the cell's style.
 * The combo window and its subclassed edit field are made by CreateEditWindows, and OnActivating
 * refills the list for the cell about to be edited. Picking an entry marks the cell modified;
 * OnValidate then checks the text against the same choices, parsed by the shared helper Choices.
 * Drawing and mouse hits both take the arrow's place from ButtonRect, so what is seen and what
 * reacts stay aligned.
 */
#include "platform/grid/ComboBox.h"

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/grid/GridCore.h"
#include "platform/wnd/Beep.h"

IMPLEMENT_DYNAMIC(CGXComboBox, CGXEditControl)

// The combo box window: a choice from the list is a change of the cell.
class CGXComboBox::CComboWnd : public CComboBox {
public:
  // The back pointer stays valid because the owner holds this window through m_pCombo.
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
  // Runs one step past the end so the last line counts without a newline after it. Carriage
  // returns are trimmed and blank lines skipped: "A\r\n\r\nB" gives A and B.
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
    : CGXEditControl(pGrid, nEditID), m_nListBoxID(nListBoxID), m_nFlags(nFlags) {}

CGXComboBox::~CGXComboBox() = default;
CWnd* CGXComboBox::GetFrameWnd() const { return m_pCombo.get(); }

CRect CGXComboBox::ButtonRect(const CRect& cell) {
  // In a cell narrower than the button, the button shrinks to the cell instead of reaching into
  // the one on its left.
  return CRect(std::max(cell.left, cell.right - ctrlkit::kScrollBarWidth), cell.top, cell.right, cell.bottom);
}

BOOL CGXComboBox::CreateEditWindows(CWnd* pGridWnd) {
  m_pCombo = std::make_unique<CComboWnd>(this);
  // Created with the height of the open list; the field itself is as high as the cell.
  if (!m_pCombo->Create(WS_CHILD | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, CRect(0, 0, 100, 120), pGridWnd, m_nID)) {
    m_pCombo.reset();
    return FALSE;
  }
  // The combo's own edit field is subclassed, so the inherited edit handling works on it through
  // m_pEdit. If that fails the combo is released too, and the cell has no window.
  CWnd* pField = m_pCombo->GetDlgItem(1001);
  m_pEdit = std::make_unique<CGXCellEdit>(this);
  if (!pField || !m_pEdit->SubclassWindow(pField->m_hWnd)) {
    m_pCombo.reset();
    return FALSE;
  }
  return TRUE;
}

void CGXComboBox::OnActivating(const CGXStyle& style) {
  // The control serves different cells in turn, so the previous cell's choices have to be removed
  // first.
  m_pCombo->ResetContent();
  for (const CString& choice : Choices(style.GetChoiceList())) m_pCombo->AddString(choice);
}

void CGXComboBox::Hide() {
  if (m_pCombo && m_pCombo->m_hWnd && m_pCombo->GetDroppedState()) m_pCombo->ShowDropDown(FALSE);
  CGXEditControl::Hide();
}

BOOL CGXComboBox::LButtonUp(UINT, CPoint pt) {
  const CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  // The order matters: a click beside the button must not start editing, and m_pCombo is tested
  // last because activating the cell can be what creates it.
  if (!ButtonRect(cell).PtInRect(pt) || !m_pGrid->ActivateCurrentCell() || !m_pCombo) return FALSE;
  m_pCombo->ShowDropDown(TRUE);
  return TRUE;
}

BOOL CGXComboBox::OnValidate() {
  if (!(m_nFlags & GXCOMBO_TEXTFIT)) return TRUE;
  CString text;
  GetCurrentText(text);
  if (text.IsEmpty()) return TRUE;
  // The first choice that begins with the text wins, ignoring case. With "Red" and "Rose", "r"
  // becomes "Red" and "RO" becomes "Rose"; "x" matches neither, so it beeps and is refused. Empty
  // text has already been accepted above.
  for (const CString& choice : Choices(CellStyle().GetChoiceList()))
    if (choice.GetLength() >= text.GetLength() && choice.Left(text.GetLength()).CompareNoCase(text) == 0) {
      if (choice != text) SetCurrentText(choice);
      return TRUE;
    }
  MessageBeep(0xFFFFFFFF);
  return FALSE;
}

void CGXComboBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) {
  // The current cell shows its button on the screen; every cell does with m_bShowButtonAlways.
  if (!m_bShowButtonAlways && (m_pGrid->IsPrinting() || !m_pGrid->IsCurrentCell(nRow, nCol))) {
    CGXStatic::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  const CRect button = ButtonRect(rect);
  // The text is confined to the space left of the button, so it does not run underneath it.
  CGXStatic::Draw(pDC, CRect(rect.left, rect.top, button.left, rect.bottom), nRow, nCol, style, pStandardStyle);
  pDC->FillSolidRect(&button, GetSysColor(COLOR_BTNFACE));
  CRect face = button;
  ctrlkit::DrawEdge3D(*pDC, face, false);
  ctrlkit::DrawArrow(*pDC, face, true, !style.GetReadOnly());
}

CComboBox* CGXComboBox::GetComboWnd() const { return m_pCombo.get(); }

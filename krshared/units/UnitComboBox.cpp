/*
 * Turns an empty unit cell into "%" while validating it, so that blank input is filled in instead
 * of refused.
 */
#include "krshared/units/UnitComboBox.h"

IMPLEMENT_DYNAMIC(CUnitComboBox, CGXComboBox)

CUnitComboBox::CUnitComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID, UINT nFlags)
    : CGXComboBox(pGrid, nEditID, nListBoxID, nFlags) {
  m_bShowButtonAlways = TRUE;
}

BOOL CUnitComboBox::OnValidate() {
  CString text;
  GetCurrentText(text);
  if (text.IsEmpty()) SetCurrentText("%");
  return TRUE;
}

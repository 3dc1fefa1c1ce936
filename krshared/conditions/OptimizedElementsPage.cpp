/*
 * Shows a condition's coverage in a periodic table: the page hands itself to the table at
 * creation, and SetStates fills the table's boxes from the condition and m_elements.
 */
#include "krshared/conditions/OptimizedElementsPage.h"

COptimizedElementsPage::COptimizedElementsPage(CCondition* pCondition)
    : CPropertyPage(IDD_OPTIMIZED_ELEMENTS_PAGE), m_pCondition(pCondition) {}

BOOL COptimizedElementsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(10, 10);
  m_bTableCreated = m_periodicTable.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_OPTIMIZED_TABLE, nullptr, this);
  return TRUE;
}

BOOL COptimizedElementsPage::OnSetActive() {
  if (m_bTableCreated) m_periodicTable.SendMessage(PTM_UPDATESTATES);
  return CPropertyPage::OnSetActive();
}

BOOL COptimizedElementsPage::SetStates(CElementBox* const boxes) const {
  SetUnmeasuredStates(boxes);
  for (DWORD z = kFirstElement; z <= kLastElement; ++z) {
    LINE line;
    FluorescenceState state;
    m_pCondition->LookupLine(z, line, state);
    // Boxes are indexed by atomic number less one, so fluorine (9) is boxes[8].
    boxes[z - 1].SetState(state);
    boxes[z - 1].SetSelected(FALSE);
  }
  // Selecting comes after the loop above, which clears every selection in the range.
  for (INT_PTR i = 0; i < m_elements.GetSize(); ++i) {
    const DWORD z = m_elements[i];
    if (z >= kFirstElement && z <= kLastElement) boxes[z - 1].SetSelected(TRUE);
  }
  return TRUE;
}

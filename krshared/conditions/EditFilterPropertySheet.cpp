/*
 * Keeps the regular filter's name in m_condition in step with the strip's edit control and the
 * filter page's no-filter flag. DoDataExchange carries the name both ways, and OnFilterToggled
 * runs a save pass and then a load pass through it.
 */
#include "krshared/conditions/EditFilterPropertySheet.h"

#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionResources.h"
#include "platform/MessageBox.h"

BEGIN_MESSAGE_MAP(CEditFilterPropertySheet, CConditionPropertySheet)
  ON_MESSAGE(WM_FILTER_TOGGLED, &CEditFilterPropertySheet::OnFilterToggled)
END_MESSAGE_MAP()

namespace {

CString NoFilterName() {
  CString name;
  name.LoadString(IDS_NO_FILTER);
  return name;
}

} // namespace

CEditFilterPropertySheet::CEditFilterPropertySheet(CWnd* parent)
    : CConditionPropertySheet(IDS_FILTER_PROPERTIES, parent, 0, IDS_DEFAULT_CONDITIONS) {}

INT_PTR CEditFilterPropertySheet::DoModal() {
  AddPage(&m_pageFilter);
  return CConditionPropertySheet::DoModal();
}

void CEditFilterPropertySheet::SetExistingFilters(const CStringArray* names) {
  if (names) m_existingFilters.Copy(*names);
  else m_existingFilters.RemoveAll();
}

void CEditFilterPropertySheet::SetFilterEditFlag(BOOL allowEdit) { m_bFilterEditFlag = allowEdit; }

CString CEditFilterPropertySheet::GetNewFilterName() const {
  CString name;
  name.LoadString(IDS_NEW_FILTER);
  return name;
}

void CEditFilterPropertySheet::CreateFilterNameCtrl(const CRect& rect) {
  CreateStripControl(m_editFilterName, "EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rect, IDC_FILTER_NAME);
}

void CEditFilterPropertySheet::DoDataExchange(CDataExchange* pDX) {
  CConditionPropertySheet::DoDataExchange(pDX);
  // The flag starts FALSE, so the name stays disabled until a caller allows editing.
  m_editFilterName.EnableWindow(!m_pageFilter.m_bNoFilter && m_bFilterEditFlag);
  // Returns before DDX_Text on load and save alike, so here the edit control's text is not read
  // back as a name.
  if (m_pageFilter.m_bNoFilter) {
    const CString none = NoFilterName();
    m_editFilterName.SetWindowText(none);
    m_condition.SetFilter(REGULAR_FILTER, none);
    return;
  }
  CString name = m_condition.GetFilterName(REGULAR_FILTER);
  DDX_Text(pDX, IDC_FILTER_NAME, name);
  if (!pDX->m_bSaveAndValidate) return;
  if (name.IsEmpty()) {
    AfxMessageBox(IDS_INVALID_FILTER_NAME, MB_OK);
    // Fail throws, so an empty name does not reach SetFilter below and the condition keeps its old
    // one.
    pDX->Fail();
  }
  m_condition.SetFilter(REGULAR_FILTER, name);
}

LRESULT CEditFilterPropertySheet::OnFilterToggled(WPARAM, LPARAM) {
  // The save pass comes first because it stores the edit control's text as the filter name, which
  // would otherwise overwrite the name set next.
  if (!UpdateData(TRUE, TRUE)) return 0;
  // Leaving "no filter", the filter is given a new filter's name rather than "No Filter".
  m_condition.SetFilter(REGULAR_FILTER, m_pageFilter.m_bNoFilter ? NoFilterName() : GetNewFilterName());
  UpdateData(FALSE, TRUE);
  return 0;
}

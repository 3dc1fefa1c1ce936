/*
 * Adds a drop-down list of filter names to the condition sheet and brings in a filter's configured
 * settings when the user picks one. CreateFilterNameCtrl fills the list, DoDataExchange ties the
 * selection to the condition's regular filter, and OnFilterChosen saves everything, copies filter
 * and energies from the configuration's default condition and shows the result. The configuration
 * is held by pointer, so it must outlive its use by the sheet and be set before DoModal.
 */
#include "krshared/conditions/EditConditionPropertySheet.h"

#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionResources.h"

BEGIN_MESSAGE_MAP(CEditConditionPropertySheet, CConditionPropertySheet)
  ON_CONTROL(CBN_SELCHANGE, IDC_FILTER_NAME, &CEditConditionPropertySheet::OnFilterChosen)
END_MESSAGE_MAP()

CEditConditionPropertySheet::CEditConditionPropertySheet(CWnd* parent)
    : CConditionPropertySheet(IDS_ACQUISITION_PROPERTIES, parent, 0, 0) {
  m_pageFilter.m_bHideFilterToggle = TRUE;
}

void CEditConditionPropertySheet::SetExistingFilters(const CFilterConfig* filters) { m_pFilterConfig = filters; }

CString CEditConditionPropertySheet::GetNewFilterName() const {
  CString name;
  name.LoadString(IDS_NO_FILTER);
  return name;
}

void CEditConditionPropertySheet::CreateFilterNameCtrl(const CRect& rect) {
  // For a combo box the height passed at creation includes the dropped list, so 15 edit heights
  // leave room for the names below the field.
  CRect dropped = rect;
  dropped.bottom = rect.top + 15 * EditHeight();
  if (!CreateStripControl(m_comboFilter, "COMBOBOX", WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, dropped,
                          IDC_FILTER_NAME))
    return;
  if (m_pFilterConfig) m_pFilterConfig->GetFilterNames(m_comboFilter);
}

void CEditConditionPropertySheet::DoDataExchange(CDataExchange* pDX) {
  CConditionPropertySheet::DoDataExchange(pDX);
  // The position whose name is the filter's, compared case-sensitively; a filter the list does not
  // hold selects nothing, and then saving keeps the filter's name.
  pDX->PrepareCtrl(IDC_FILTER_NAME);
  if (pDX->m_bSaveAndValidate) {
    const int sel = m_comboFilter.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_comboFilter.GetLBText(sel, name);
    m_condition.SetFilter(REGULAR_FILTER, name);
    return;
  }
  const CString name = m_condition.GetFilterName(REGULAR_FILTER);
  int found = -1;
  for (int i = 0; i < m_comboFilter.GetCount() && found < 0; ++i) {
    CString item;
    m_comboFilter.GetLBText(i, item);
    if (item == name) found = i;
  }
  m_comboFilter.SetCurSel(found);
}

void CEditConditionPropertySheet::OnFilterChosen() {
  // UpdateData writes the chosen name into the condition before the pages are saved, so the old
  // name has to be kept from here.
  const CString previous = m_condition.GetFilterName(REGULAR_FILTER);
  if (!UpdateData(TRUE, TRUE)) {
    // A page refused its data: the choice is not taken.
    m_condition.SetFilter(REGULAR_FILTER, previous);
    UpdateData(FALSE);
    return;
  }
  const CCondition* position =
      m_pFilterConfig ? m_pFilterConfig->GetDefaultCondition(m_condition.GetFilterName(REGULAR_FILTER)) : nullptr;
  const CFilter* filter = position ? position->GetFilter(REGULAR_FILTER) : nullptr;
  // A position without a filter counts as no filter, and GetCondition then takes the regular
  // filter out of the result.
  m_pageFilter.m_bNoFilter = filter == nullptr;
  if (filter) {
    CFilter* mine = m_condition.SetFilter(REGULAR_FILTER, filter->m_strName);
    mine->m_strMaterial = filter->m_strMaterial;
    mine->m_dThickness = filter->m_dThickness;
  }
  if (position) m_condition.CopyEnergies(*position);
  UpdateData(FALSE, TRUE);
}

/*
 * Edits one condition in place: OnInitDialog attaches the controls, DoDataExchange moves values
 * between them and m_pCondition, and OnToggle reports the toggle to the sheet. The page neither
 * creates nor removes the filter object; it reads the toggle into m_bNoFilter and shows whatever
 * filter the condition holds. m_pCondition must be set before the dialog is created, since setup
 * and exchange both use it directly.
 */
#include "krshared/conditions/FilterPage.h"

#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/conditions/ConditionResources.h"
#include "platform/MessageBox.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DataExchange.h"

BEGIN_MESSAGE_MAP(CFilterPage, CPropertyPage)
  ON_CONTROL(BN_CLICKED, IDC_HAS_FILTER, &CFilterPage::OnToggle)
END_MESSAGE_MAP()

CFilterPage::CFilterPage() : CPropertyPage(IDD_FILTER_PAGE) {
  GXRegisterGridClass();  // the template's energy window is a grid window
}

BOOL CFilterPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The base call has already run a first exchange, which skipped the grid because m_bGridReady
  // was still false, so the grid gets its energies here. That exchange also attached the two
  // static controls ShowFixedFilter needs.
  m_bGridReady = m_gridEnergies.SubclassDlgItem(IDC_FILTER_ENERGIES, this);
  if (m_bGridReady) {
    m_gridEnergies.EnableIntelliMouse(TRUE);
    m_gridEnergies.Initialize();
    m_gridEnergies.SetReadOnly(m_bReadOnly);
    m_gridEnergies.ShowEnergies(m_pCondition->m_wEnergies);
  }
  GetDlgItem(IDC_HAS_FILTER)->ShowWindow(m_bHideFilterToggle ? SW_HIDE : SW_SHOW);
  ShowFixedFilter();
  return TRUE;
}

void CFilterPage::ShowFixedFilter() {
  const CFilter* fixed = m_pCondition->GetFilter(FIXED_FILTER);
  m_staticFixedLabel.ShowWindow(fixed ? SW_SHOW : SW_HIDE);
  m_staticFixedName.ShowWindow(fixed ? SW_SHOW : SW_HIDE);
  if (fixed) m_staticFixedName.SetWindowText(fixed->m_strName);
}

void CFilterPage::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_FIXED_FILTER_NAME, m_staticFixedName);
  DDX_Control(pDX, IDC_FIXED_FILTER_LABEL, m_staticFixedLabel);
  GetDlgItem(IDC_HAS_FILTER)->EnableWindow(!m_bReadOnly);
  // While no filter was shown its fields were empty: they hold nothing of the filter to save.
  const BOOL fieldsEmpty = m_bNoFilter;
  DDX_Check(pDX, IDC_HAS_FILTER, m_bNoFilter);
  for (int id : {IDC_FILTER_MATERIAL, IDC_FILTER_THICKNESS}) {
    SendDlgItemMessage(id, EM_SETREADONLY, m_bReadOnly);
    GetDlgItem(id)->EnableWindow(!m_bNoFilter);
  }
  if (m_bGridReady) {
    m_gridEnergies.SetReadOnly(m_bReadOnly);
    if (pDX->m_bSaveAndValidate) {
      pDX->PrepareCtrl(IDC_FILTER_ENERGIES);
      // Fail leaves by an exception, so after a refused energy none of the filter's fields are
      // read.
      if (!m_gridEnergies.ReadEnergies(m_pCondition->m_wEnergies)) pDX->Fail();
    } else {
      m_gridEnergies.ShowEnergies(m_pCondition->m_wEnergies);
    }
    ShowFixedFilter();
  }

  CFilter* filter = m_pCondition->GetFilter(REGULAR_FILTER);
  // If a save finds the toggle just released (m_bNoFilter from 1 to 0) and a filter present, none
  // is false but fieldsEmpty is 1: neither branch runs, and the filter keeps its values until a
  // later load shows them.
  const bool none = m_bNoFilter || !filter;
  if (none) {
    SetDlgItemText(IDC_FILTER_THICKNESS, "");
    SetDlgItemText(IDC_FILTER_MATERIAL, "");
  } else if (!(pDX->m_bSaveAndValidate && fieldsEmpty)) {
    DDX_Text(pDX, IDC_FILTER_THICKNESS, filter->m_dThickness);
    // The formula is exchanged through a local copy, so a refused one leaves the filter's material
    // as it was.
    CString material = filter->m_strMaterial;
    DDX_Text(pDX, IDC_FILTER_MATERIAL, material);
    // A formula the stoichiometry cannot read never reaches the filter.
    if (pDX->m_bSaveAndValidate) {
      if (!m_formulaCheck.SetFormula(material)) {
        AfxMessageBox(IDS_INVALID_FILTER_COMPOUND, MB_OK);
        pDX->Fail();
      }
      filter->m_strMaterial = material;
    }
  }
  CString caption;
  caption.LoadString(none ? IDS_NO_FILTER : IDS_HAS_FILTER);
  SetDlgItemText(IDC_HAS_FILTER, caption);
}

void CFilterPage::OnToggle() {
  SetModified(TRUE);
  if (CPropertySheet* sheet = GetSheet()) sheet->SendMessage(WM_FILTER_TOGGLED);
}

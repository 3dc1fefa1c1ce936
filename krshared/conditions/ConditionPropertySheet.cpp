/*
 * Edits one shared condition through several pages and a strip of controls above the tabs. The
 * pages all point at m_condition, so a change saved by one page shows on another when that one's
 * controls are loaded again. SetCondition fills the copy, OnInitDialog builds the strip and shifts
 * the rest down, OnOK gathers the strip and the pages, and GetCondition hands the result out.
 */
#include "krshared/conditions/ConditionPropertySheet.h"

#include <algorithm>

#include "krshared/conditions/ConditionEditorResources.h"
#include "platform/ctrl/SpinButton.h"
#include "platform/wnd/PaintDC.h"

// The class declares m_condition ahead of the pages, so it is already constructed when they take
// its address; keep that order.
CConditionPropertySheet::CConditionPropertySheet(UINT captionId, CWnd* parent, UINT selectPage,
                                                 UINT conditionPageCaptionId)
    : CPropertySheet(captionId, parent, selectPage),
      m_pageRoi(&m_condition),
      m_pageCondition(conditionPageCaptionId),
      m_pageOptimized(&m_condition) {
  m_pageFilter.m_pCondition = &m_condition;
  m_pageCondition.m_pCondition = &m_condition;
}

void CConditionPropertySheet::AddPages() {
  AddPage(&m_pageCondition);
  AddPage(&m_pageRoi);
  AddPage(&m_pageOptimized);
}

INT_PTR CConditionPropertySheet::DoModal() {
  AddPages();
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  return CPropertySheet::DoModal();
}

// The save keeps what the user has typed on the page, which the load afterwards would overwrite. A
// page without a window has nothing to keep, so fn runs alone.
template <class Fn>
void CConditionPropertySheet::AroundFilterPage(Fn fn) {
  const bool exists = m_pageFilter.m_hWnd != nullptr;
  if (exists) m_pageFilter.UpdateData(TRUE);
  fn();
  if (exists) m_pageFilter.UpdateData(FALSE);
}

void CConditionPropertySheet::SetCondition(const CCondition& condition) {
  AroundFilterPage([&] {
    m_condition = condition;
    // Records that the condition came without a primary filter, since after SetFilter the
    // condition itself no longer shows it; GetCondition relies on this flag.
    m_pageFilter.m_bNoFilter = m_condition.GetFilter(REGULAR_FILTER) == nullptr;
    if (m_pageFilter.m_bNoFilter) m_condition.SetFilter(REGULAR_FILTER, GetNewFilterName());
  });
}

void CConditionPropertySheet::GetCondition(CCondition& condition) const {
  condition = m_condition;
  if (m_pageFilter.m_bNoFilter) condition.RemoveFilter(REGULAR_FILTER);
}

// Before the page has a window the system is just stored, and the page's OnInitDialog works from
// it. That is also where controls are hidden or locked by detector and stage, so the system should
// be set before DoModal.
void CConditionPropertySheet::SetXraySystem(const CXRaySystem& system) {
  m_pageCondition.m_xraySystem = system;
  if (!m_pageCondition.m_hWnd) return;
  m_pageCondition.SendDlgItemMessage(IDC_ACQ_VOLTAGE_SPIN, UDM_SETRANGE32, 4, 50);
  m_pageCondition.UpdateData(TRUE);
}

void CConditionPropertySheet::SetElements(const CDWordArray* elements) {
  if (elements) m_pageOptimized.m_elements.Copy(*elements);
  else m_pageOptimized.m_elements.RemoveAll();
}

void CConditionPropertySheet::SetExistingConditions(const CStringArray* names) {
  if (names) m_existingConditions.Copy(*names);
  else m_existingConditions.RemoveAll();
}

void CConditionPropertySheet::SetRestrictEditing(int restrict) { m_pageCondition.m_nRestrictEditing = restrict; }

BOOL CConditionPropertySheet::SetHasSpectra(BOOL hasSpectra) {
  const BOOL old = m_pageCondition.m_bHasSpectra;
  m_pageCondition.m_bHasSpectra = hasSpectra;
  return old;
}

BOOL CConditionPropertySheet::SetFilterReadOnly(BOOL readOnly) {
  const BOOL old = m_pageFilter.m_bReadOnly;
  AroundFilterPage([&] { m_pageFilter.m_bReadOnly = readOnly; });
  return old;
}

// The strip goes first, then the active page, then the rest, stopping at the first failure. What
// earlier exchanges saved stays saved, so a caller that wants the old values back must keep them
// itself.
BOOL CConditionPropertySheet::UpdateData(BOOL save, BOOL allPages) {
  if (!CWnd::UpdateData(save)) return FALSE;
  if (!allPages) return TRUE;
  CPropertyPage* active = GetActivePage();
  if (active && active->m_hWnd && !active->UpdateData(save)) return FALSE;
  return UpdateDataForAllPages(save);
}

BOOL CConditionPropertySheet::UpdateDataForAllPages(BOOL save) {
  const CPropertyPage* active = GetActivePage();
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (page != active && page->m_hWnd && !page->UpdateData(save)) return FALSE;
  }
  return TRUE;
}

void CConditionPropertySheet::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_CONDITION_NAME, m_condition.m_strName);
}

void CConditionPropertySheet::OnOK() {
  // The strip and the pages not shown are saved first; the platform then validates the active
  // page and applies all of them. A hidden page was saved when it was left, and another page may
  // have changed the condition since (a smaller range cuts the region of interest): it shows the
  // condition as it is now before it is saved, rather than its older values.
  if (!UpdateData(TRUE) || !UpdateDataForAllPages(FALSE) || !UpdateDataForAllPages(TRUE)) return;
  CPropertySheet::OnOK();
}

// MoveWindow places a child in its parent's client area, while GetWindowRect gives screen
// coordinates, hence the conversion. A null or windowless control is passed over.
void CConditionPropertySheet::MoveChildWindow(CWnd* pWnd, SIZE offset) const {
  if (!pWnd || !pWnd->m_hWnd) return;
  CRect rc;
  pWnd->GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.OffsetRect(offset.cx, offset.cy);
  pWnd->MoveWindow(&rc);
}

int CConditionPropertySheet::EditHeight() const {
  CRect rc(0, 0, 0, 12);
  MapDialogRect(&rc);
  return rc.Height();
}

BOOL CConditionPropertySheet::CreateStripControl(CWnd& control, LPCTSTR lpszClass, DWORD dwStyle, const CRect& rect,
                                                 UINT nID) {
  const DWORD exStyle = (dwStyle & WS_BORDER) ? WS_EX_CLIENTEDGE : 0;
  if (!control.CreateEx(exStyle, lpszClass, "", WS_CHILD | WS_VISIBLE | dwStyle, rect, this, nID)) return FALSE;
  // A window made with CreateEx does not take over its parent's font by itself.
  control.SetFont(GetFont());
  return TRUE;
}

BOOL CConditionPropertySheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  ModifyStyle(WS_SYSMENU, 0);

  // The strip above the tabs, in the sheet's dialog units.
  CRect margin(0, 0, 5, 5), label(0, 0, 0, 8);
  MapDialogRect(&margin);
  MapDialogRect(&label);
  const int mx = margin.Width(), my = margin.Height(), lh = label.Height(), eh = EditHeight();
  CRect tab;
  GetTabControl()->GetWindowRect(&tab);
  ScreenToClient(&tab);
  // Centres a label beside the taller edit: heights of 20 and 13 pixels give an offset of 3.
  const int d = (eh - lh) / 2;

  CString text;
  text.LoadString(IDS_CONDITION_NAME_LABEL);
  // 11 margins wide, or wider when the font needs it for the label's text.
  CClientDC dc(this);
  CFont* oldFont = dc.SelectObject(GetFont());
  const int labelWidth = std::max(11 * mx, static_cast<int>(dc.GetTextExtent(text).cx) + 2);
  dc.SelectObject(oldFont);
  const CRect nameLabel(tab.left, tab.top + d, tab.left + labelWidth, tab.top + d + lh);
  if (!CreateStripControl(m_staticName, "STATIC", 0, nameLabel, static_cast<UINT>(-1))) return FALSE;
  m_staticName.SetWindowText(text);
  if (!CreateStripControl(m_editName, "EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                          CRect(nameLabel.right + mx, tab.top, nameLabel.right + 15 * mx, tab.top + eh),
                          IDC_CONDITION_NAME))
    return FALSE;
  text.LoadString(IDS_FILTER_LABEL);
  if (!CreateStripControl(m_staticFilter, "STATIC", 0,
                          CRect(tab.right - 20 * mx, tab.top + d, tab.right - 16 * mx, tab.top + d + lh),
                          static_cast<UINT>(-1)))
    return FALSE;
  m_staticFilter.SetWindowText(text);
  CreateFilterNameCtrl(CRect(tab.right - 15 * mx, tab.top, tab.right, tab.top + eh));

  // Room for the strip: the sheet grows and what was below its top moves down.
  CRect sheet;
  GetWindowRect(&sheet);
  SetWindowPos(nullptr, 0, 0, sheet.Width(), sheet.Height() + 3 * my, SWP_NOMOVE | SWP_NOZORDER);
  // The strip was placed where the tabs stood, so the rest moves by three margins, about 15 dialog
  // units: 12 for the edit and 3 left as a gap. The page is moved as well as the tab control
  // because it is a child of the sheet, not of the tabs.
  const CSize down(0, 3 * my);
  MoveChildWindow(GetActivePage(), down);
  MoveChildWindow(GetTabControl(), down);
  for (int id : {IDOK, IDCANCEL, IDHELP}) MoveChildWindow(GetDlgItem(id), down);
  CenterWindow();

  // Loads the strip, which needs the name edit and the filter control created above.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  const int restrict = m_pageCondition.m_nRestrictEditing;
  if (restrict != 0) m_editName.EnableWindow(FALSE);
  if (restrict == 1)
    if (CWnd* filterName = GetDlgItem(IDC_FILTER_NAME)) filterName->EnableWindow(FALSE);
  return FALSE;  // the focus is set
}

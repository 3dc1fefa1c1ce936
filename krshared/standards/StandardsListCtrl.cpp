/*
 * Fills a four-column report list from a document's standards and makes the selected row's
 * standard the document's current one. A rebuild empties the list, adds the rows and selects the
 * first; that selection comes back as a notification to OnItemChanged, which passes the row's item
 * data to the document. The rows hold plain pointers, so a row must not outlive the standard it
 * shows.
 */
#include "krshared/standards/StandardsListCtrl.h"

#include "krshared/standards/StandardResources.h"

IMPLEMENT_DYNAMIC(CStandardsListCtrl, CListCtrlEx)

BEGIN_MESSAGE_MAP(CStandardsListCtrl, CListCtrlEx)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CStandardsListCtrl::OnItemChanged)
END_MESSAGE_MAP()

namespace {
CString LoadText(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}
} // namespace

BOOL CStandardsListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= static_cast<LONG>(LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS);
  return CListCtrlEx::PreCreateWindow(cs);
}

int CStandardsListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrlEx::OnCreate(lpCreateStruct) == -1) return -1;
  const UINT titles[] = {IDS_STANDARDS_LIST_NAME, IDS_STANDARDS_LIST_DATE, IDS_STANDARDS_LIST_ELEMENTS,
                         IDS_STANDARDS_LIST_FP};
  for (int column = 0; column < 4; ++column) AddColumn(titles[column], column);
  return 0;
}

int CStandardsListCtrl::AddItem(int nIndex, CStandard* pStandard) {
  const int row = InsertItem(nIndex, pStandard->GetName());
  if (row >= 0) FillColumns(row, pStandard);
  return row;
}

int CStandardsListCtrl::SetItem(int nIndex, CStandard* pStandard) {
  // With three rows, index 3 goes to AddItem and becomes the fourth row.
  if (nIndex < 0 || nIndex >= GetItemCount()) return AddItem(nIndex, pStandard);
  SetItemText(nIndex, 0, pStandard->GetName());
  FillColumns(nIndex, pStandard);
  return nIndex;
}

void CStandardsListCtrl::FillColumns(int nIndex, CStandard* pStandard) {
  SetItemText(nIndex, 1, pStandard->GetDateModified());
  CString count;
  count.Format("%d", pStandard->GetComponentCount());
  SetItemText(nIndex, 2, count);
  SetItemText(nIndex, 3, LoadText(pStandard->IsFPCompatible() ? IDS_FP_YES : IDS_FP_NO));
  // OnItemChanged casts this value back to a CStandard*, so nothing else may be stored as item
  // data.
  SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pStandard));
}

void CStandardsListCtrl::OnUpdate(LPARAM lHint, CObject* pHint) {
  if (lHint == 0 && pHint == nullptr) InitList();
}

void CStandardsListCtrl::OnUpdateBulk(LPARAM lHint, CObject* pHint) {
  if (lHint == 0 && pHint == nullptr) InitBulkList();
}

void CStandardsListCtrl::Rebuild(bool bBulkOnly) {
  SetRedraw(FALSE);
  DeleteAllItems();
  if (const CStanLibDoc* doc = GetDocument()) {
    // Counted apart from i because the bulk list skips thin-film standards: if the second of three
    // is one, the others take rows 0 and 1.
    int row = 0;
    for (int i = 0; i < doc->GetStandardCount(); ++i)
      if (CStandard* standard = doc->GetStandard(i); !bBulkOnly || !standard->IsThinFilm()) AddItem(row++, standard);
  }
  // Selecting the row also sets the current standard, through OnItemChanged; an empty list leaves
  // the document's choice as it was.
  if (GetItemCount() > 0) SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetRedraw(TRUE);
}

void CStandardsListCtrl::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  CStanLibDoc* doc = GetDocument();
  // The notification also arrives for a row that loses its selection, and with item -1 for a
  // change to all rows; neither names a new current standard.
  if (!doc || change->iItem < 0 || !(change->uNewState & LVIS_SELECTED)) {
    *pResult = -1;
    return;
  }
  doc->SetCurrentStandard(reinterpret_cast<CStandard*>(GetItemData(change->iItem)));
  *pResult = 0;
}

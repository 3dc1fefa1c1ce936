// The list of a standards library's standards: one row per standard (name, date modified,
// number of components, whether FP works with it) holding the standard as its item data. The
// owner forwards the document's updates; selecting a row makes its standard the current one.
#pragma once

#include "krshared/standards/StanLibDoc.h"
#include "krshared/support/ListCtrlEx.h"

class CStandardsListCtrl : public CListCtrlEx {
  DECLARE_DYNAMIC(CStandardsListCtrl)
public:
  void SetDocument(CStanLibDoc* pDocument) { m_pDocument = pDocument; }
  virtual CStanLibDoc* GetDocument() const { return m_pDocument; }

  using CListEx::AddItem;
  using CListCtrl::SetItem;
  // A row for the standard at nIndex; the row's index, or -1 when none could be inserted.
  int AddItem(int nIndex, CStandard* pStandard);
  // Rewrites the row at nIndex for the standard (its item data included), or adds one when there
  // is no such row.
  int SetItem(int nIndex, CStandard* pStandard);

  // With no hint and no object: the list rebuilt with every standard, or with the bulk ones.
  virtual void OnUpdate(LPARAM lHint, CObject* pHint);
  virtual void OnUpdateBulk(LPARAM lHint, CObject* pHint);
  void InitList() { Rebuild(false); }
  void InitBulkList() { Rebuild(true); }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // report view, single selection, label editing

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);  // the four columns
  void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  void FillColumns(int nIndex, CStandard* pStandard);
  void Rebuild(bool bBulkOnly);

  CStanLibDoc* m_pDocument = nullptr;  // not owned
};

// The sorting list as a document view (creatable by name): a report-style list view with the
// behaviour of CListEx; its header is attached at the initial update.
#pragma once

#include "krshared/support/ListEx.h"
#include "platform/doc/CtrlView.h"

class CListViewEx : public CListView, public CListEx {
  DECLARE_DYNCREATE(CListViewEx)
public:
  CListViewEx();

  void SetRedraw(BOOL bRedraw = TRUE) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // report view
  void OnInitialUpdate() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

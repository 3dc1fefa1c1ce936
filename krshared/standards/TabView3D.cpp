/*
 * Keeps one tab window stretched over a form view. The first successful initial update creates the
 * window and ties it to the view's edges; later ones go straight to the form's update.
 */
#include "krshared/standards/TabView3D.h"

IMPLEMENT_DYNAMIC(C3DTabView, CFormView)

C3DTabView::C3DTabView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

void C3DTabView::OnDraw(CDC*) {}

void C3DTabView::OnInitialUpdate() {
  if (!m_bInitialized) {
    // On failure the flag stays false, so the next initial update tries again.
    if (!m_tabWnd.Create(this, WS_CHILD | WS_VISIBLE | TWS_TABS_ON_TOP, kTabWndID)) return;
    m_layout.RemoveAllChildren();
    m_layout.Attach(this);
    CRect margin(0, 0, 5, 5);
    // Turns the 5 dialog units into pixels for the dialog's font, since the constraints below take
    // the converted width and height.
    MapDialogRect(&margin);
    if (!m_layout.IsChildRegistered(kTabWndID)) m_layout.AddChild(kTabWndID);
    m_layout.SetConstraint(kTabWndID, OX_LMS_LEFT, OX_LMT_SAME, margin.Width());
    m_layout.SetConstraint(kTabWndID, OX_LMS_TOP, OX_LMT_SAME, margin.Height());
    m_layout.SetConstraint(kTabWndID, OX_LMS_RIGHT, OX_LMT_SAME, margin.Width());
    m_layout.SetConstraint(kTabWndID, OX_LMS_BOTTOM, OX_LMT_SAME, 0);
    m_layout.RedrawLayout();
    m_bInitialized = true;
  }
  CFormView::OnInitialUpdate();
}

void C3DTabView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (pHint) return;
  CFormView::OnUpdate(pSender, lHint, nullptr);
}

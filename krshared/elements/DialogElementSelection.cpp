/*
 * Keeps the choice in m_dwElement and derives the look of the boxes and the OK button from it. A
 * click arrives as PTM_ELEMENTCLICKED; OnElementClicked changes the choice first and only then
 * tells the table to update and repaint. SetStates reads the choice and never alters it.
 */
#include "krshared/elements/DialogElementSelection.h"

#include "krshared/resources/ElementStrings.h"

BEGIN_MESSAGE_MAP(CDialogElementSelection, CDialog)
  ON_MESSAGE(PTM_ELEMENTCLICKED, &CDialogElementSelection::OnElementClicked)
END_MESSAGE_MAP()

CDialogElementSelection::CDialogElementSelection(const char* caption, DWORD element)
    : CDialog(KRShared::IDD_ELEMENT_SELECTION), m_strCaption(caption), m_dwElement(element) {}

BOOL CDialogElementSelection::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  if (CWnd* pFrame = GetDlgItem(KRShared::IDC_ELEMENT_TABLE_FRAME)) {
    // The frame's rectangle comes in screen coordinates, but a child window is placed in client
    // ones.
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
  }
  m_table.Create(WS_CHILD | WS_VISIBLE, rc, this, 1000, nullptr, this);
  if (!m_strCaption.IsEmpty()) SetWindowText(m_strCaption);
  if (CWnd* pOK = GetDlgItem(IDOK)) pOK->EnableWindow(HasSelection());
  return TRUE;
}

LRESULT CDialogElementSelection::OnElementClicked(WPARAM wParam, LPARAM) {
  // The message carries the box index from 0: index 25 is element 26, and clicking it again gives
  // 0.
  const DWORD clicked = static_cast<DWORD>(wParam) + 1;
  m_dwElement = clicked == m_dwElement ? 0 : clicked;
  m_table.SendMessage(PTM_UPDATESTATES);
  m_table.Invalidate(FALSE);
  if (CWnd* pOK = GetDlgItem(IDOK)) pOK->EnableWindow(HasSelection());
  return 0;
}

BOOL CDialogElementSelection::SetStates(CElementBox* const boxes) const {
  SetUnmeasuredStates(boxes);
  for (UINT i = 8; i <= 91; ++i) boxes[i].SetState(FS_PARTIAL);
  for (UINT i = 0; i < kElementCount; ++i) {
    boxes[i].SetState(FS_NORMAL);
    boxes[i].SetSelected(FALSE);
  }
  // With no selection, m_dwElement - 1 would index outside the boxes.
  if (HasSelection()) {
    boxes[m_dwElement - 1].SetState(FS_INCLUDED);
    boxes[m_dwElement - 1].SetSelected(TRUE);
  }
  return TRUE;
}

/*
 * Compares the edit's text before and after the base class's browse and posts the notification
 * only when more than letter case differs.
 */
#include "krshared/support/BrowseFileEditRefocus.h"

void CSECBrowseFileEditRefocus::OnBrowse() {
  CString before;
  GetWindowText(before);
  SECBrowseFileEdit::OnBrowse();
  CString after;
  GetWindowText(after);
  if (after.CompareNoCase(before) == 0) return;
  if (CWnd* pParent = GetParent())
    pParent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(m_hWnd));
}

/*
 * Lets the user pick a file in a modal dialog and writes its path into the edit; cancelling leaves
 * the text alone.
 */
#include "platform/toolkit/BrowseFileEdit.h"

#include "platform/dlg/FileDialog.h"

IMPLEMENT_DYNAMIC(SECBrowseFileEdit, SECBrowseEditBase)

SECBrowseFileEdit::SECBrowseFileEdit() : m_dwFlags(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST) {}

void SECBrowseFileEdit::OnBrowse() {
  CString text;
  GetWindowText(text);
  CFileDialog dlg(m_bOpen, m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString(), text, m_dwFlags,
                  m_strFilter.IsEmpty() ? nullptr : m_strFilter.GetString(), GetParent());
  // The dialog keeps a bare pointer, which stays valid because the title is a member of this edit.
  if (!GetDialogTitle().IsEmpty()) dlg.m_ofn.lpstrTitle = GetDialogTitle();
  if (dlg.DoModal() != IDOK) return;
  SetWindowText(dlg.GetPathName());
  SetFocus();
}

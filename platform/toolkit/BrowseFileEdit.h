// The file-browse edit: a browse edit whose button opens the file dialog, with the edit's text as
// the initial name and the filter and flags set here; a chosen file's path becomes the text.
#pragma once

#include "platform/toolkit/BrowseEdit.h"

class SECBrowseFileEdit : public SECBrowseEditBase {
  DECLARE_DYNAMIC(SECBrowseFileEdit)
public:
  SECBrowseFileEdit();

  // The framework's filter form, "name|pattern|name|pattern||".
  void SetFileFilter(LPCTSTR lpszFilter) { m_strFilter = lpszFilter; }
  void SetFileFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
  DWORD GetFileFlags() const { return m_dwFlags; }
  void SetDefaultExtension(LPCTSTR lpszExt) { m_strDefExt = lpszExt; }
  // An open dialog (the default) or a save dialog.
  void SetOpenDialog(BOOL bOpen) { m_bOpen = bOpen; }

  void OnBrowse() override;

private:
  CString m_strFilter;
  CString m_strDefExt;
  DWORD m_dwFlags;  // OFN_ flags; OFN_HIDEREADONLY | OFN_FILEMUSTEXIST unless set
  BOOL m_bOpen = TRUE;
};

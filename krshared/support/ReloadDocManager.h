// CReloadDocManager: the document manager that the suite's programs install in place of the
// framework's. It offers to reload a file from disk when the user opens a file that is open with
// unsaved changes; it starts every file dialog in the folder of the file last chosen in one, also
// after a restart (the application profile's "Settings" section, key "Open Path"); it builds the
// dialog's filter list from the document templates; and it carries out the shell's commands to
// open, print and print to a printer ([open("file")], [print("file")] and
// [printto("file","printer","driver","port")]).
#pragma once

#include "platform/dlg/FileDialog.h"
#include "platform/doc/DocTemplate.h"

class CReloadDocManager : public CDocManager {
  DECLARE_DYNAMIC(CReloadDocManager)
public:
  // The open path from the application profile; the data folder when it has none.
  CReloadDocManager();

  CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;  // asks about reloading
  // lpszFileName may come in double quotes, as the shell passes it; a symbolic link opens its
  // target. A file that is open already is activated, or, when it has unsaved changes and
  // bAskReload is set, read again from disk in a new document that replaces the old one if the
  // user says so. Null when no template takes the file, or when it cannot be read (the old
  // document then stays as it was, changes and all).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName, bool bAskReload);
  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate) override;
  // One shell command; FALSE, with nothing done, when the text is not one of the three forms
  // exactly (no blanks between the parts).
  virtual BOOL OnDDECommand(LPTSTR lpszCommand);

  const CString& GetOpenPath() const { return m_strOpenPath; }

protected:
  CString m_strOpenPath;  // the folder of the last file chosen, without a trailing "/"
};

// Appends a template's entry, its filter name, a NUL, "*" and its extension and a NUL, to a filter
// list, and counts it in ofn.nMaxCustFilter. With pstrDefaultExt the entry becomes the dialog's
// chosen filter and its extension (without the ".") the default extension. A template without a
// filter name or extension adds nothing.
void __AppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt);

// CFileDialog: the dialog that chooses a file to open or a name to save under, made of the
// platform's own controls: the folder, its subfolders ("[name]", "[..]" goes up) and the files
// that the chosen filter lets through, the file name and the filter list. The parameters and
// the result are in m_ofn as the framework keeps them (filters as "name\0pattern\0" pairs);
// with OFN_ALLOWMULTISELECT several files may be chosen, given in the name field in quotes.
#pragma once

#include <vector>

#include "platform/dlg/Dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// Control ids of the dialog.
constexpr int IDC_FILEDLG_FOLDER = 1088;
constexpr int IDC_FILEDLG_FILES = 1120;
constexpr int IDC_FILEDLG_TYPES = 1136;
constexpr int IDC_FILEDLG_NAME = 1152;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  LPCTSTR lpstrFilter = nullptr;   // "name\0pattern;pattern\0...\0"
  LPTSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 1;          // 1-based
  LPTSTR lpstrFile = nullptr;      // in: the initial name; out: the chosen path(s), when given
  DWORD nMaxFile = 0;
  LPTSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCTSTR lpstrInitialDir = nullptr;
  LPCTSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCTSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  // lpszFilter in the framework's form, "name|pattern|name|pattern||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  OPENFILENAME m_ofn;

  INT_PTR DoModal() override;
  CString GetPathName() const;   // the first chosen path
  CString GetFileName() const;   // its name with the extension
  CString GetFileExt() const;    // without the point
  CString GetFileTitle() const;  // its name without the extension
  CString GetFolderPath() const;
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFileChosen();
  void OnFileDoubleClicked();
  void OnTypeChosen();
  DECLARE_MESSAGE_MAP()

private:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;   // m_ofn.lpstrFilter points into it
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strFolder;
  std::vector<CString> m_chosen;  // full paths

  void Fill();
  std::vector<CString> Patterns() const;
};

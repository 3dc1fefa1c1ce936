/*
 * Builds a file chooser from an in-memory dialog template and runs it as a modal dialog. DoModal
 * lays out the controls, OnInitDialog settles the folder, name and filter, and Fill rebuilds the
 * list whenever the folder or filter changes. The name field links the parts: choosing in the list
 * writes names into it, and OnOK reads them back from there, never from the list. OnOK either
 * moves to another folder, changes the filter, or checks the names and stores full paths in
 * m_chosen, from which the path getters answer. The filter pointer in m_ofn may refer to
 * m_strFilter's buffer, so the two must change together.
 */
#include "platform/dlg/FileDialog.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/FileSystemCalls.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Exceptions.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/FrameworkStrings.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
  ON_CONTROL(LBN_SELCHANGE, IDC_FILEDLG_FILES, &CFileDialog::OnFileChosen)
  ON_CONTROL(LBN_DBLCLK, IDC_FILEDLG_FILES, &CFileDialog::OnFileDoubleClicked)
  ON_CONTROL(CBN_SELCHANGE, IDC_FILEDLG_TYPES, &CFileDialog::OnTypeChosen)
END_MESSAGE_MAP()

namespace {

// A failed stat counts as no folder, so a missing path and an unreadable one look the same here.
bool IsFolder(const CString& path) {
  struct stat st {};
  return SystemCalls().m_pfnPathStat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const CString& path) {
  struct stat st {};
  return SystemCalls().m_pfnPathStat(path, &st) == 0;
}

// An absolute name replaces the folder: "/a" with "b" gives "/a/b", but with "/c" it gives "/c".
// No second slash is added after a root folder.
CString Join(const CString& folder, const CString& name) {
  if (name.GetLength() && name[0] == '/') return name;
  return folder.IsEmpty() || folder.Right(1) == "/" ? folder + name : folder + "/" + name;
}

// The names of the name field: one, or several in double quotes.
std::vector<CString> Names(const CString& text) {
  // Without quotes the whole text is one name, spaces included. With quotes, "a.txt" "b c.txt"
  // gives two names; text outside the quotes and empty pairs are skipped, and an unclosed quote
  // ends the search.
  std::vector<CString> names;
  if (text.Find('"') < 0) {
    if (!text.IsEmpty()) names.push_back(text);
    return names;
  }
  for (int i = 0; (i = text.Find('"', i)) >= 0;) {
    const int end = text.Find('"', i + 1);
    if (end < 0) break;
    if (end > i + 1) names.push_back(text.Mid(i + 1, end - i - 1));
    i = end + 1;
  }
  return names;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFileName(lpszFileName) {
  // The base class gets template id 0 because DoModal supplies the template itself.
  m_ofn.Flags = dwFlags;
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    // Turns "Text|*.txt||" into the pairs form, where each bar becomes a terminator and the two at
    // the end close the list. The pointer is taken only after the last change to the string.
    for (int i = 0; i < m_strFilter.GetLength(); ++i)
      if (m_strFilter[i] == '|') m_strFilter.SetAt(i, '\0');
    m_ofn.lpstrFilter = m_strFilter.GetString();
  }
  if (!m_strDefExt.IsEmpty()) m_ofn.lpstrDefExt = m_strDefExt;
}

std::vector<CString> CFileDialog::Patterns() const {
  // The pattern of the chosen filter, split at ';'.
  std::vector<CString> patterns;
  // Walks the name and pattern pairs; an empty name ends the list. For "C\0*.c;*.h\0All\0*\0" and
  // index 1 the result is "*.c" and "*.h".
  const char* p = m_ofn.lpstrFilter;
  for (DWORD index = 1; p && *p; ++index) {
    const char* pattern = p + std::strlen(p) + 1;
    if (index == m_ofn.nFilterIndex) {
      CString all(pattern);
      for (int start = 0;;) {
        const int semi = all.Find(';', start);
        patterns.push_back(all.Mid(start, semi < 0 ? all.GetLength() - start : semi - start));
        if (semi < 0) break;
        start = semi + 1;
      }
      return patterns;
    }
    p = pattern + std::strlen(pattern) + 1;
  }
  // Reached without a filter or with an index beyond the last pair: everything is let through.
  patterns.push_back("*");
  return patterns;
}

INT_PTR CFileDialog::DoModal() {
  // Must come before AfxLoadString, which takes the default title from these texts.
  AfxInitFrameworkStrings();
  CString title = m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString();
  if (title.IsEmpty()) AfxLoadString(m_bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE, title);
  DLGTEMPLATE t;
  t.dwStyle |= DS_CENTER;
  t.rect = CRect(0, 0, 280, 190);
  t.strCaption = title;
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  const DWORD multi = (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? LBS_EXTENDEDSEL : 0;
  add(-1, "Static", "Look &in:", CRect(7, 7, 50, 15), SS_LEFT);
  // SS_NOPREFIX shows an ampersand in a folder name as it is, instead of underlining the next
  // letter.
  add(IDC_FILEDLG_FOLDER, "Static", "", CRect(52, 7, 273, 15), SS_LEFT | SS_NOPREFIX);
  add(IDC_FILEDLG_FILES, "ListBox", "", CRect(7, 19, 273, 132), WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | multi);
  add(-1, "Static", "File &name:", CRect(7, 140, 60, 148), SS_LEFT);
  add(IDC_FILEDLG_NAME, "Edit", "", CRect(62, 138, 213, 150), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  add(-1, "Static", "Files of &type:", CRect(7, 158, 60, 166), SS_LEFT);
  // The height of a drop-down combo includes its opened list, so this rectangle may reach below
  // the dialog's 190 units.
  add(IDC_FILEDLG_TYPES, "ComboBox", "", CRect(62, 156, 213, 220), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  add(IDOK, "Button", m_bOpenFileDialog ? "&Open" : "&Save", CRect(220, 137, 273, 151), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDCANCEL, "Button", "Cancel", CRect(220, 155, 273, 169), BS_PUSHBUTTON | WS_TABSTOP);
  InitModalIndirect(t);
  const INT_PTR result = CDialog::DoModal();
  if (result == IDOK && m_ofn.lpstrFile && m_ofn.nMaxFile > 0 && !m_chosen.empty()) {
    const CString& first = m_chosen.front();
    // One place is kept for the terminator: with nMaxFile 5, at most four characters are copied.
    const size_t n = std::min(static_cast<size_t>(first.GetLength()), static_cast<size_t>(m_ofn.nMaxFile - 1));
    std::memcpy(m_ofn.lpstrFile, first.GetString(), n);
    m_ofn.lpstrFile[n] = '\0';
  }
  return result;
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The folder: the initial one, else the folder of the initial name, else the working folder.
  CString name = m_ofn.lpstrFile && *m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : m_strFileName;
  m_strFolder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
  if (const int slash = name.ReverseFind('/'); slash >= 0) {
    // A slash at position 0 means the root, as in "/a.txt"; Left(0) would give an empty folder
    // there.
    if (m_strFolder.IsEmpty()) m_strFolder = slash == 0 ? CString("/") : name.Left(slash);
    name = name.Mid(slash + 1);
  }
  if (m_strFolder.IsEmpty() || !IsFolder(m_strFolder)) {
    // The overload with an error_code reports failure through ec instead of throwing.
    std::error_code ec;
    m_strFolder = std::filesystem::current_path(ec).c_str();
  }
  SetDlgItemText(IDC_FILEDLG_NAME, name);
  for (const char* p = m_ofn.lpstrFilter; p && *p;) {
    SendDlgItemMessage(IDC_FILEDLG_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
    // Two steps per round, over the name and then over its pattern. Only names are added, and the
    // combo does not sort, so item i stands for filter i + 1.
    p += std::strlen(p) + 1;
    p += std::strlen(p) + 1;
  }
  SendDlgItemMessage(IDC_FILEDLG_TYPES, CB_SETCURSEL, m_ofn.nFilterIndex ? m_ofn.nFilterIndex - 1 : 0);
  // Needs m_strFolder and the filter index, so it comes after both are settled.
  Fill();
  GotoDlgCtrl(GetDlgItem(IDC_FILEDLG_NAME));
  // FALSE tells the dialog manager that the focus has been set here and must not be moved to the
  // first control.
  return FALSE;
}

void CFileDialog::Fill() {
  SetDlgItemText(IDC_FILEDLG_FOLDER, m_strFolder);
  CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_FILEDLG_FILES));
  list->ResetContent();
  std::vector<std::string> names;
  SystemCalls().m_pfnListFolder(m_strFolder, names);
  // The list box has no sort style, so the order made here is the one shown: "[..]", then folders,
  // then files. The comparison is by bytes, which puts "Z" before "a".
  std::sort(names.begin(), names.end());
  std::vector<CString> folders{"[..]"}, files;
  const std::vector<CString> patterns = Patterns();
  for (const std::string& n : names) {
    // Leaves out hidden names, and with them "." and ".." should the listing contain them.
    if (n.empty() || n[0] == '.') continue;
    // Folders are listed whatever the filter says; otherwise "*.txt" would leave no way down.
    if (IsFolder(Join(m_strFolder, n.c_str()))) {
      folders.push_back(CString("[") + n.c_str() + "]");
      continue;
    }
    for (const CString& pattern : patterns)
      if (fnmatch(pattern, n.c_str(), FNM_CASEFOLD) == 0) {
        files.push_back(n.c_str());
        // One match is enough. Without the break, "a.c" would appear twice under "*.c;a*".
        break;
      }
  }
  for (const CString& f : folders) list->AddString(f);
  for (const CString& f : files) list->AddString(f);
}

void CFileDialog::OnFileChosen() {
  CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_FILEDLG_FILES));
  std::vector<CString> chosen;
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i) {
    // In a multiple-selection list GetCurSel gives the item with the focus, not the selected ones,
    // so each item is asked.
    const bool selected = (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? list->GetSel(i) > 0 : list->GetCurSel() == i;
    CString text;
    list->GetText(i, text);
    // The bracket marks a folder entry, which is not put into the name field.
    if (selected && !text.IsEmpty() && text[0] != '[') chosen.push_back(text);
  }
  // Choosing only folders leaves a name already typed in place.
  if (chosen.empty()) return;
  CString field = chosen.size() == 1 ? chosen[0] : CString();
  // Several names are quoted in the form that Names splits again: "a.txt" "b.txt". A single name
  // goes in bare.
  if (chosen.size() > 1)
    for (const CString& c : chosen) field += (field.IsEmpty() ? "\"" : " \"") + c + "\"";
  SetDlgItemText(IDC_FILEDLG_NAME, field);
}

void CFileDialog::OnFileDoubleClicked() {
  CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_FILEDLG_FILES));
  const int sel = list->GetCurSel();
  if (sel < 0) return;
  CString text;
  list->GetText(sel, text);
  if (!text.IsEmpty() && text[0] == '[') {
    // Strips the brackets: for "[src]", Mid(1, 3) gives "src". For ".." the last part of the
    // folder is dropped, so "/home/u" becomes "/home".
    const CString sub = text.Mid(1, text.GetLength() - 2);
    m_strFolder = sub == ".." ? CString(std::filesystem::path(m_strFolder.GetString()).parent_path().c_str())
                              : Join(m_strFolder, sub);
    if (m_strFolder.IsEmpty()) m_strFolder = "/";
    Fill();
    return;
  }
  // Relies on OnFileChosen having put the name into the field, since the text read here is not
  // passed on.
  OnOK();
}

void CFileDialog::OnTypeChosen() {
  // From the combo's 0-based item to the 1-based filter index that Patterns compares with.
  m_ofn.nFilterIndex = static_cast<DWORD>(SendDlgItemMessage(IDC_FILEDLG_TYPES, CB_GETCURSEL) + 1);
  Fill();
}

void CFileDialog::OnOK() {
  CString field;
  GetDlgItemText(IDC_FILEDLG_NAME, field);
  std::vector<CString> names = Names(field);
  // Nothing to open or save, so the dialog just stays open.
  if (names.empty()) return;
  // A folder in the name field is entered; a pattern becomes the filter.
  if (names.size() == 1 && IsFolder(Join(m_strFolder, names[0]))) {
    m_strFolder = Join(m_strFolder, names[0]);
    SetDlgItemText(IDC_FILEDLG_NAME, "");
    Fill();
    return;
  }
  if (names.size() == 1 && (names[0].Find('*') >= 0 || names[0].Find('?') >= 0)) {
    // Builds a list of one pair, such as "Files\0*.txt\0\0". The assignment replaces the buffer
    // that lpstrFilter may have pointed into, so the pointer is taken again and the index goes
    // back to 1 before Fill reads them.
    m_strFilter = CString("Files") + '\0' + names[0] + '\0' + '\0';
    m_ofn.lpstrFilter = m_strFilter.GetString();
    m_ofn.nFilterIndex = 1;
    Fill();
    return;
  }
  // Paths are gathered locally, so that a name refused halfway through leaves m_chosen as it was.
  std::vector<CString> chosen;
  for (CString name : names) {
    CString path = Join(m_strFolder, name);
    // Stays valid after the extension is added, because that only appends.
    const int slash = path.ReverseFind('/');
    // With extension "txt", "report" becomes "report.txt", unless a plain "report" exists. The
    // search starts after the last slash, so the point in "/a.b/report" does not count as an
    // extension.
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && path.Find('.', slash + 1) < 0 && !Exists(path))
      path += CString(".") + m_ofn.lpstrDefExt;
    // Asked again because the path may have gained an extension.
    const bool exists = Exists(path);
    CString message;
    if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
      message.Format("%s\nFile not found.\nPlease verify the correct file name was given.", path.GetString());
      AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    // For "/x.txt" the slash is at 0, and the lower limit of 1 makes the tested folder "/" rather
    // than an empty string.
    if (!IsFolder(path.Left(std::max(slash, 1)))) {
      message.Format("%s\nPath does not exist.\nPlease verify the correct path was given.", path.GetString());
      AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists) {
      message.Format("%s already exists.\nDo you want to replace it?", path.GetString());
      // Any answer but yes returns to the dialog, where the name can be changed.
      if (AfxMessageBox(message, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    }
    chosen.push_back(path);
  }
  // Set before the dialog ends, as DoModal copies the first path from it afterwards.
  m_chosen = chosen;
  EndDialog(IDOK);
}

CString CFileDialog::GetPathName() const { return m_chosen.empty() ? CString() : m_chosen.front(); }

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  // Without a slash ReverseFind gives -1, so Mid starts at 0 and returns the whole text, which
  // also covers an empty path.
  return path.Mid(path.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  // The last point decides: "b.tar.gz" has the extension "gz" and, in GetFileTitle, the title
  // "b.tar".
  const int dot = name.ReverseFind('.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const { return m_strFolder; }

POSITION CFileDialog::GetStartPosition() const {
  // A position is the index plus one, so the first path is 1 and null is free to mean the end.
  return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  // For a null position the subtraction wraps to a huge value, but the test below throws before it
  // is used. After the last path pos becomes null, which ends the caller's loop.
  const size_t i = reinterpret_cast<UINT_PTR>(pos) - 1;
  if (!pos || i >= m_chosen.size()) AfxThrowInvalidArgException();
  pos = i + 1 < m_chosen.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2)) : nullptr;
  return m_chosen[i];
}

/*
 * Lets the user pick overlay spectra in a dialog of ten rows and loads them into a spectrum
 * window. Four parallel lists (use, file, name, colour) carry the rows: data exchange copies them
 * to and from the controls, and ApplyTo reads them to fill or empty the window's slots. Typing and
 * batch adding meet in the change handler of the file edit, which tests the path, reads the
 * spectrum and takes its title as the row's name.
 */
#include "krshared/display/DialogOverlaySetup.h"

#include <sys/stat.h>

#include <vector>

#include "krshared/display/SpectrumWnd.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "krshared/support/DialogMessageBox.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystemCalls.h"
#include "platform/ctrl/Edit.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/FileDialog.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Cursor.h"

// The two ranges take the blocks 49205 to 49214 and 49215 to 49224, so kRows cannot grow without
// moving the control numbers apart.
BEGIN_MESSAGE_MAP(CDialogOverlaySetup, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OVERLAY_USE, IDC_OVERLAY_USE + CDialogOverlaySetup::kRows - 1,
                   &CDialogOverlaySetup::OnUseOverlay)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OVERLAY_FILE, IDC_OVERLAY_FILE + CDialogOverlaySetup::kRows - 1,
                   &CDialogOverlaySetup::OnChangeOverlayFile)
  ON_COMMAND(IDC_OVERLAY_CLEAR_ALL, &CDialogOverlaySetup::OnClearAll)
  ON_COMMAND(IDC_OVERLAY_BATCH_ADD, &CDialogOverlaySetup::OnBatchAdd)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kBatchAddFlags =
    OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
// In characters, for the whole selection: with several files chosen the buffer holds the folder
// followed by the file names.
constexpr DWORD kBatchAddNameBuffer = 2600;

// A plain file that opens for reading. Folders and special files (a pipe would never answer)
// count as files that cannot be opened, as they do where a folder is no file.
bool OpensForReading(const CString& path) {
  struct stat st {};
  if (path.IsEmpty() || SystemCalls().m_pfnPathStat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return false;
  file.Close();
  return true;
}

CString SpectrumFilter() {
  CString filter;
  filter.LoadString(IDS_FILTER_ALL_SPECTRUM_FILES);
  return filter;
}

} // namespace

const std::array<COLORREF, CDialogOverlaySetup::kRows>& CDialogOverlaySetup::DefaultColors() {
  static const std::array<COLORREF, kRows> colors{RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),     RGB(128, 128, 0),
                                                  RGB(255, 0, 128), RGB(0, 128, 64),  RGB(0, 0, 255),     RGB(255, 128, 0),
                                                  RGB(255, 255, 255), RGB(160, 0, 160)};
  return colors;
}

CDialogOverlaySetup::CDialogOverlaySetup(CWnd* pParent) : CDialog(IDD_OVERLAY_SETUP, pParent) {
  m_bUse.SetSize(kRows);
  m_strFiles.SetSize(kRows);
  m_strNames.SetSize(kRows);
  m_crColors.SetSize(kRows);
  for (int i = 0; i < kRows; ++i) m_crColors[i] = DefaultColors()[static_cast<size_t>(i)];
}

void CDialogOverlaySetup::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kRows; ++i) {
    // DDX_Check works on an int, so the flag goes through nUse; when saving, the box's state comes
    // back in it, and when loading the write-back changes nothing.
    int nUse = m_bUse[i] ? 1 : 0;
    DDX_Check(pDX, IDC_OVERLAY_USE + i, nUse);
    m_bUse[i] = nUse != 0;
    DDX_Text(pDX, IDC_OVERLAY_FILE + i, m_strFiles[i]);
    DDX_Text(pDX, IDC_OVERLAY_NAME + i, m_strNames[i]);
    DDX_WellColor(pDX, IDC_OVERLAY_COLOR + i, m_btnColors[static_cast<size_t>(i)], m_crColors[i]);
  }
}

BOOL CDialogOverlaySetup::OnInitDialog() {
  // The base call runs the first data exchange, so the edits already hold their paths when the
  // browse edits and colour wells are bound to them.
  CDialog::OnInitDialog();
  const CString filter = SpectrumFilter();
  for (int i = 0; i < kRows; ++i) {
    SECBrowseFileEdit& edit = m_editFiles[static_cast<size_t>(i)];
    edit.Initialize(IDC_OVERLAY_FILE + i, this);
    edit.SetFileFilter(filter);
    edit.SetFileFlags(edit.GetFileFlags() | OFN_FILEMUSTEXIST);
    m_btnColors[static_cast<size_t>(i)].Attach(IDC_OVERLAY_COLOR + i, this, m_crColors[i], TRUE);
    EnableRow(i, m_bUse[i], m_bUse[i] && !m_strFiles[i].IsEmpty());
  }
  return TRUE;
}

void CDialogOverlaySetup::EnableRow(int nRow, bool bFile, bool bNameAndColor) {
  GetDlgItem(IDC_OVERLAY_FILE + nRow)->EnableWindow(bFile);
  GetDlgItem(IDC_OVERLAY_NAME + nRow)->EnableWindow(bNameAndColor);
  GetDlgItem(IDC_OVERLAY_COLOR + nRow)->EnableWindow(bNameAndColor);
}

// The row is the one whose box was clicked; m_bUse itself changes only by data exchange.
void CDialogOverlaySetup::OnUseOverlay(UINT nID) {
  // The control number gives the row: 49208 - 49205 is row 3.
  const int row = static_cast<int>(nID) - IDC_OVERLAY_USE;
  const bool checked = IsDlgButtonChecked(static_cast<int>(nID)) != BST_UNCHECKED;
  EnableRow(row, checked, checked && !m_strFiles[row].IsEmpty());
}

// Only the edit that changed is looked at, and only when its text differs from the row's path:
// so filling the controls, which sets each edit to its own path, changes nothing.
void CDialogOverlaySetup::OnChangeOverlayFile(UINT nID) {
  const int row = static_cast<int>(nID) - IDC_OVERLAY_FILE;
  CString text;
  GetDlgItemText(static_cast<int>(nID), text);
  if (text == m_strFiles[row]) return;
  CWaitCursor wait;
  // Stored before the test, so the list follows the edit even while a half-typed path opens
  // nothing.
  m_strFiles[row] = text;
  if (!OpensForReading(text)) {
    GetDlgItem(IDC_OVERLAY_NAME + row)->EnableWindow(FALSE);
    GetDlgItem(IDC_OVERLAY_COLOR + row)->EnableWindow(FALSE);
    return;
  }
  // A spectrum that cannot be read throws from here; the framework tells the user.
  Kestrava::CSpectrum spectrum;
  spectrum.Read(text);
  // The title replaces the row's name in the list and in the edit, without a data exchange that
  // would touch the other rows.
  m_strNames[row] = spectrum.m_strTitle;
  SetDlgItemText(IDC_OVERLAY_NAME + row, m_strNames[row]);
  GetDlgItem(IDC_OVERLAY_NAME + row)->EnableWindow(TRUE);
  GetDlgItem(IDC_OVERLAY_COLOR + row)->EnableWindow(TRUE);
}

void CDialogOverlaySetup::OnClearAll() {
  for (int i = 0; i < kRows; ++i) {
    m_bUse[i] = false;
    EnableRow(i, false, false);
  }
  // Loads the controls from the lists, which unticks the boxes; paths, names and colours stay in
  // the lists.
  UpdateData(FALSE);
}

void CDialogOverlaySetup::OnBatchAdd() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || pApp->GetProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, 0) == 0) {
    CDialogMessageBox box(this);
    const INT_PTR answer = box.DoModal(IDS_OVERLAY_BATCH_ADD_PROMPT, MB_YESNO | MB_ICONQUESTION, true);
    // Stored whatever the answer was; once it is 1, later batch adds go straight to the file
    // dialog.
    if (pApp) pApp->WriteProfileInt(kOverlaySettingsSection, kSuppressBatchAddPrompt, box.m_bCheckBoxState ? 1 : 0);
    if (answer != IDYES) return;
  }
  CFileDialog dlg(TRUE, nullptr, nullptr, kBatchAddFlags, SpectrumFilter(), this);
  // The dialog writes the selection here and the loop below walks it, so the buffer has to live
  // until that loop ends.
  std::vector<char> names(kBatchAddNameBuffer, '\0');
  dlg.m_ofn.lpstrFile = names.data();
  dlg.m_ofn.nMaxFile = kBatchAddNameBuffer;
  INT_PTR result;
  {
    CWaitCursor wait;
    result = dlg.DoModal();
  }
  if (result != IDOK) return;
  int row = 0;
  // Stops after ten rows, leaving further files out; with three files chosen, rows 0 to 2 are
  // filled and the loop after this one starts at 3.
  for (POSITION pos = dlg.GetStartPosition(); pos && row < kRows; ++row) {
    const CString path = dlg.GetNextPathName(pos);
    m_bUse[row] = true;
    CheckDlgButton(IDC_OVERLAY_USE + row, BST_CHECKED);
    SetDlgItemText(IDC_OVERLAY_FILE + row, path);  // reads the spectrum and names the row
    EnableRow(row, true, true);
  }
  for (; row < kRows; ++row) {
    m_bUse[row] = false;
    CheckDlgButton(IDC_OVERLAY_USE + row, BST_UNCHECKED);
    EnableRow(row, false, false);
  }
}

void CDialogOverlaySetup::ApplyTo(CSpectrumWnd& wnd) const {
  for (int i = 0; i < kRows; ++i) {
    if (!m_bUse[i]) {
      wnd.RemoveOverlap(i + 1);
      continue;
    }
    // The spectrum is read anew from its path, since the dialog keeps none; the try block is
    // inside the loop so that a failing row does not stop the next.
    try {
      Kestrava::CSpectrum spectrum;
      spectrum.Read(m_strFiles[i]);
      wnd.AddOverlap(i + 1, &spectrum, m_crColors[i], m_strNames[i]);
    } catch (CException* e) {
      e->ReportError();
      e->Delete();
    }
  }
}

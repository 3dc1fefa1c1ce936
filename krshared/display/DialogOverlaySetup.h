// CDialogOverlaySetup: the modal dialog "Setup Overlay Spectra" (template 24596) in which the user
// chooses the overlap spectra of a spectrum window: ten rows, row i for overlap slot i + 1, each
// with a use check box, a spectrum file (a browse edit), the name shown in the legend and a colour
// well; "&Clear All" unticks every row, "&Batch Add" fills the rows from several files at once.
// The caller fills the four lists before DoModal and reads them back after OK.
#pragma once

#include <array>

#include "platform/Array.h"
#include "platform/dlg/Dialog.h"
#include "platform/toolkit/BrowseFileEdit.h"
#include "platform/toolkit/WellButton.h"

class CSpectrumWnd;

constexpr UINT IDD_OVERLAY_SETUP = 24596;
constexpr int IDC_OVERLAY_USE = 49205;    // + row: check boxes "&1" to "1&0"
constexpr int IDC_OVERLAY_FILE = 49215;   // + row: file edits
constexpr int IDC_OVERLAY_NAME = 49225;   // + row: name edits
constexpr int IDC_OVERLAY_COLOR = 49235;  // + row: colour wells
constexpr int IDC_OVERLAY_CLEAR_ALL = 49245;
constexpr int IDC_OVERLAY_BATCH_ADD = 49246;
// "Performing a Batch Add of overlap spectra will overwrite all existing overlap spectra. ..."
constexpr UINT IDS_OVERLAY_BATCH_ADD_PROMPT = 25060;

// The application profile's value that skips the batch-add question when nonzero.
constexpr const char* kOverlaySettingsSection = "Settings";
constexpr const char* kSuppressBatchAddPrompt = "Suppress Batch Add Prompt";

class CDialogOverlaySetup : public CDialog {
public:
  static constexpr int kRows = 10;
  // The first colour of each row, also the spectrum view's defaults.
  static const std::array<COLORREF, kRows>& DefaultColors();

  explicit CDialogOverlaySetup(CWnd* pParent = nullptr);

  CArray<bool, bool> m_bUse;
  std::array<SECBrowseFileEdit, kRows> m_editFiles;
  CStringArray m_strFiles;
  CStringArray m_strNames;
  std::array<SECWellButton, kRows> m_btnColors;
  CArray<DWORD, DWORD> m_crColors;

  // Shows the lists in the window: a row in use is read from its file into slot i + 1, a row not
  // in use empties its slot. A file that cannot be read is reported with the reader's own message
  // and leaves its slot as it was; the other rows are still shown.
  void ApplyTo(CSpectrumWnd& wnd) const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnUseOverlay(UINT nID);
  void OnChangeOverlayFile(UINT nID);
  void OnClearAll();
  void OnBatchAdd();
  DECLARE_MESSAGE_MAP()

private:
  void EnableRow(int nRow, bool bFile, bool bNameAndColor);
};

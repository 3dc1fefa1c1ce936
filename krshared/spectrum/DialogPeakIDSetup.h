// CDialogPeakIDSetup: the modal dialog "Automatic Peak Identification Settings" (template 24592)
// that edits the peak identification preferences: the sensitivity slider, the line-names and
// escape-peaks checks and, in a periodic table, the status of every element (a click cycles
// normal, excluded, included).
#pragma once

#include "krshared/elements/ElementStateInterface.h"
#include "krshared/elements/PeriodicTable.h"
#include "krshared/spectrum/PeakIDSettings.h"
#include "platform/ctrl/Slider.h"
#include "platform/dlg/Dialog.h"

constexpr UINT IDD_PEAK_ID_SETUP = 24592;
constexpr UINT IDB_KEY_EXCLUDED = 24593;  // the key's red square
constexpr UINT IDB_KEY_INCLUDED = 24594;  // the key's green square
constexpr int IDC_PEAK_ID_SLIDER = 49201;
constexpr int IDC_PEAK_ID_DEFAULT = 49202;
constexpr int IDC_PEAK_ID_LABEL = 49203;
constexpr int IDC_PEAK_ID_TABLE_PLACE = 49204;
constexpr int IDC_PEAK_ID_LINE_NAMES = 49247;
constexpr int IDC_PEAK_ID_ESCAPES = 49248;
constexpr UINT IDC_PEAK_ID_TABLE = 1000;  // the periodic table's id

class CDialogPeakIDSetup : public CDialog, public CElementStateInterface {
public:
  explicit CDialogPeakIDSetup(CWnd* pParentWnd = nullptr);

  // The label text for a sensitivity: "Current Setting: %d".
  static CString SettingText(int nSensitivity);

  CSliderCtrl m_ctlSensitivity;
  int m_nSensitivity = 5;
  CString m_strLabel = "Current Settings: 5";
  BOOL m_bIncludeLineNames = FALSE;
  BOOL m_bIncludeEscapePeaks = TRUE;
  CElementStatusMap m_ElementStatus;
  CPeriodicTable m_PeriodicTable;

  // Fluorine to curium as their status: excluded FS_EXCLUDED, included FS_INCLUDED, else FS_NORMAL.
  BOOL SetStates(CElementBox* const boxes) const override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  LRESULT OnElementClicked(WPARAM wParam, LPARAM lParam);
  void OnDefault();
  DECLARE_MESSAGE_MAP()

private:
  void RefreshTable();
};

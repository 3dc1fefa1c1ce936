// CRoiPage: the "ROI" page of the condition editors (template 24579). It edits the region of
// interest of the condition in keV, in two edits and on a reference spectrum of the condition's
// energy range, in a spectrum window below them whose region can be dragged with the mouse; the
// edits and the window follow each other.
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/display/SpectrumWnd.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/MemFile.h"
#include "platform/Resources.h"
#include "platform/dlg/PropertySheet.h"

constexpr UINT IDD_ROI_PAGE = 24579;
constexpr int IDC_ROI_LOWER = 49188;     // lower limit, keV
constexpr int IDC_ROI_UPPER = 49189;     // upper limit, keV
constexpr int IDC_ROI_SPECTRUM = 49190;  // the spectrum window the page creates

class CRoiPage : public CPropertyPage {
  DECLARE_DYNAMIC(CRoiPage)
public:
  // pCondition is the sheet's condition, which the page edits in place.
  explicit CRoiPage(CCondition* pCondition = nullptr);

  Kestrava::CSpectrum m_spectrum;  // the reference spectrum shown
  CSpectrumWnd m_wndSpectrum;
  CCondition* m_pCondition;
  const CResourceModule* m_pResources;  // this library's module, where the reference spectra are
  CMemFile m_resourceFile;              // a reference spectrum's bytes while it is read

  BOOL OnInitDialog() override;
  // Also shows the reference spectrum and region of the condition as the other pages left it.
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;  // Return in a limit saves the page's data

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT OnRoiChanged(WPARAM wParam, LPARAM lParam);
  void OnLimitKillFocus();
  DECLARE_MESSAGE_MAP()

private:
  // Reads the reference spectrum of the condition's range into m_spectrum and shows it; the
  // archive exception when the library has none for that range or it cannot be read.
  void LoadReferenceSpectrum();
  void ShowRoi();  // the condition's region in the window
  void SaveLimits();  // the page's data saved, unless a save is running already
  bool IsLimit(HWND hWnd) const;

  DWORD m_dwSpectrumRange = 0;  // the range whose reference spectrum was read last
  bool m_bSaving = false;  // a save is running: a focus change it causes saves nothing more
};

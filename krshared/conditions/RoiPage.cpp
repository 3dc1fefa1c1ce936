#include "krshared/conditions/RoiPage.h"

#include <algorithm>
#include <cmath>

#include "krshared/resources/LibraryResources.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "krshared/support/DataExchangeHelpers.h"
#include "platform/Exceptions.h"
#include "platform/ctrl/Edit.h"

IMPLEMENT_DYNAMIC(CRoiPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRoiPage, CPropertyPage)
  ON_MESSAGE(SWM_ROICHANGED, &CRoiPage::OnRoiChanged)
  ON_CONTROL(EN_KILLFOCUS, IDC_ROI_LOWER, &CRoiPage::OnLimitKillFocus)
  ON_CONTROL(EN_KILLFOCUS, IDC_ROI_UPPER, &CRoiPage::OnLimitKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr float kChannelWidth = 20.0f;  // eV

// An energy for the window, inside the channels it shows, so that it never has to refuse one.
float WindowEnergy(float eV, const CSpectrumWnd& wnd) {
  const float top = kChannelWidth * static_cast<float>(wnd.GetNumChannels());
  return eV >= 0.0f ? std::min(eV, top) : 0.0f;  // NaN as 0
}

} // namespace

CRoiPage::CRoiPage(CCondition* pCondition)
    : CPropertyPage(IDD_ROI_PAGE), m_pCondition(pCondition), m_pResources(&KRShared::LibraryResources()) {}

BOOL CRoiPage::OnInitDialog() {
  if (!CPropertyPage::OnInitDialog()) return FALSE;
  CRect lower, upper, page;
  GetDlgItem(IDC_ROI_LOWER)->GetWindowRect(&lower);
  GetDlgItem(IDC_ROI_UPPER)->GetWindowRect(&upper);
  ScreenToClient(&lower);
  ScreenToClient(&upper);
  GetClientRect(&page);
  const CRect rc(lower.left, lower.bottom + 10, upper.right, page.bottom - 10);
  if (!m_wndSpectrum.Create(nullptr, "ROI Spectrum", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, rc, this,
                            IDC_ROI_SPECTRUM)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_wndSpectrum.SetNotifyWnd(this);
  LoadReferenceSpectrum();
  ShowRoi();
  return TRUE;
}

BOOL CRoiPage::OnSetActive() {
  // The acquisition page may have changed the range, and with it cut the region.
  if (m_wndSpectrum.m_hWnd) {
    if (m_dwSpectrumRange != m_pCondition->m_dwRange) LoadReferenceSpectrum();
    ShowRoi();
  }
  return CPropertyPage::OnSetActive();
}

void CRoiPage::LoadReferenceSpectrum() {
  static constexpr UINT kByRange[] = {IDR_SPECTRUM_512, IDR_SPECTRUM_1024, IDR_SPECTRUM_2048};
  const DWORD range = m_dwSpectrumRange = m_pCondition->m_dwRange;
  const std::span<const BYTE> bytes =
      range < std::size(kByRange) ? AfxFindResource(*m_pResources, RT_SPECTRUM, kByRange[range]) : std::span<const BYTE>();
  if (bytes.empty()) AfxThrowArchiveException(CArchiveException::endOfFile, "SPECTRUM");
  Kestrava::CSpectrum spectrum;
  m_resourceFile.Attach(bytes.data(), static_cast<UINT>(bytes.size()));
  try {
    spectrum.ReadNative(m_resourceFile);  // as an object of its class, else its untagged body
  } catch (CException*) {
    m_resourceFile.Close();
    throw;
  }
  m_resourceFile.Close();
  m_spectrum = spectrum;
  m_wndSpectrum.SetSpectrum(&m_spectrum);
}

void CRoiPage::ShowRoi() {
  // The window's region is whole channels: the lower limit's channel up to the last channel that
  // starts below the upper limit, so that reading the region back gives the same limits.
  const float lower = static_cast<float>(m_pCondition->m_dRoiLower * 1000.0);
  const float upper = static_cast<float>(m_pCondition->m_dRoiUpper * 1000.0);
  const float last = kChannelWidth * (std::ceil(upper / kChannelWidth) - 1.0f);
  m_wndSpectrum.SetROILow(WindowEnergy(lower, m_wndSpectrum));
  m_wndSpectrum.SetROIHigh(WindowEnergy(last, m_wndSpectrum));
}

void CRoiPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  CCondition& c = *m_pCondition;
  const double upperBefore = c.m_dRoiUpper;
  DDX_Text(pDX, IDC_ROI_LOWER, c.m_dRoiLower, "%.02lf");
  DDV_MinMaxDouble(pDX, c.m_dRoiLower, 0.0, upperBefore);
  DDX_Text(pDX, IDC_ROI_UPPER, c.m_dRoiUpper, "%.02lf");
  DDV_MinMaxDouble(pDX, c.m_dRoiUpper, c.m_dRoiLower, c.GetMaxEnergyKeV());
  if (pDX->m_bSaveAndValidate && m_wndSpectrum.m_hWnd) ShowRoi();
}

LRESULT CRoiPage::OnRoiChanged(WPARAM, LPARAM) {
  m_pCondition->m_dRoiLower = static_cast<double>(m_wndSpectrum.GetROILow()) / 1000.0;
  m_pCondition->m_dRoiUpper = static_cast<double>(m_wndSpectrum.GetROIHigh()) / 1000.0;
  UpdateData(FALSE);
  return 0;
}

void CRoiPage::OnLimitKillFocus() {
  // Nothing is saved when the focus goes to Cancel, which drops the page's data anyway, or to no
  // window, as when the sheet is being destroyed; a refusal's message box takes the focus too.
  const CWnd* pFocus = GetFocus();
  const CWnd* pCancel = GetSheet() ? GetSheet()->GetDlgItem(IDCANCEL) : nullptr;
  if (pFocus && pFocus != pCancel) SaveLimits();
}

void CRoiPage::SaveLimits() {
  if (m_bSaving) return;
  m_bSaving = true;
  UpdateData(TRUE);
  m_bSaving = false;
}

bool CRoiPage::IsLimit(HWND hWnd) const {
  const CWnd* lower = GetDlgItem(IDC_ROI_LOWER);
  const CWnd* upper = GetDlgItem(IDC_ROI_UPPER);
  return hWnd && ((lower && lower->m_hWnd == hWnd) || (upper && upper->m_hWnd == hWnd));
}

BOOL CRoiPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && IsLimit(pMsg->hwnd)) {
    SaveLimits();
    return TRUE;
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

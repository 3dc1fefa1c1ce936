/*
 * Moves one condition between the page's controls and the object m_pCondition points to, which the
 * page edits in place. OnInitDialog loads the controls, locks those that the system or the
 * restriction rules out, and keeps a copy for OnApply to compare with. DoDataExchange serves both
 * directions and takes the voltage before the current, whose limit depends on it. The spin and
 * atmosphere handlers write to the condition straight away. m_pCondition, m_xraySystem and
 * m_nRestrictEditing must be set before the window is created.
 */
#include "krshared/conditions/ConditionPage.h"

#include <algorithm>
#include <cmath>

#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/support/DataExchangeHelpers.h"
#include "platform/MessageBox.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/SpinButton.h"

BEGIN_MESSAGE_MAP(CConditionPage, CPropertyPage)
  ON_NOTIFY(UDN_DELTAPOS, IDC_ACQ_CURRENT_SPIN, &CConditionPage::OnCurrentStep)
  ON_CONTROL(BN_CLICKED, IDC_ACQ_AUTO_CURRENT, &CConditionPage::OnAutoCurrent)
  ON_CONTROL(BN_CLICKED, IDC_ACQ_HELIUM, &CConditionPage::OnHelium)
  ON_CONTROL(BN_CLICKED, IDC_ACQ_VACUUM, &CConditionPage::OnVacuum)
  ON_CONTROL(BN_CLICKED, IDC_ACQ_AIR, &CConditionPage::OnAir)
END_MESSAGE_MAP()

namespace {

constexpr int kMinVoltage = 4, kMaxVoltage = 50;  // kV
constexpr int kStepsPerMilliampere = 50;
constexpr int kMaxSteps = 99;                // 1.98 mA
constexpr int kPowerLimitSteps = 2500;       // 50 W: steps × kV
constexpr DWORD kMaxWarmUp = 32767, kMaxCountsK = 32767, kMaxLiveTime = 10000000;

// Steps to mA, as the decimal number the edit shows (62 steps are exactly "1.24").
double StepsToCurrent(double steps) { return steps / kStepsPerMilliampere; }

} // namespace

CConditionPage::CConditionPage(UINT nIDCaption) : CPropertyPage(IDD_CONDITION_PAGE, nIDCaption) {}

// Power is current times voltage, so 50 W at 0.02 mA a step makes steps times kV at most 2500. The
// division cuts down, so the limit is not passed: 2500 / 40 gives 62 steps, or 1.24 mA, and 2500 /
// 25 gives 100, which the cap brings to 99. Zero is caught first, as it would be a division by
// zero.
int CConditionPage::MaxCurrentSteps(DWORD dwVoltage) {
  if (dwVoltage == 0) return kMaxSteps;
  return static_cast<int>(std::min<DWORD>(kPowerLimitSteps / dwVoltage, kMaxSteps));
}

BOOL CConditionPage::OnInitDialog() {
  m_dCurrentSteps = m_pCondition->m_dCurrent / kCurrentStep;
  if (!CPropertyPage::OnInitDialog()) return FALSE;
  SendDlgItemMessage(IDC_ACQ_WARM_UP_SPIN, UDM_SETRANGE32, 0, static_cast<LPARAM>(kMaxWarmUp));
  SendDlgItemMessage(IDC_ACQ_VOLTAGE_SPIN, UDM_SETRANGE32, kMinVoltage, kMaxVoltage);
  SendDlgItemMessage(IDC_ACQ_LIVE_TIME_SPIN, UDM_SETRANGE32, 0, static_cast<LPARAM>(kMaxLiveTime));
  SendDlgItemMessage(IDC_ACQ_COUNTS_SPIN, UDM_SETRANGE32, 0, static_cast<LPARAM>(kMaxCountsK));
  SendDlgItemMessage(IDC_ACQ_CURRENT_SPIN, UDM_SETRANGE32, static_cast<WPARAM>(-32767), 32767);
  m_editCurrent.SubclassDlgItem(IDC_ACQ_CURRENT, this);

  const auto disable = [this](std::initializer_list<int> ids, bool hide = false) {
    for (int id : ids)
      if (CWnd* w = GetDlgItem(id)) {
        w->EnableWindow(FALSE);
        if (hide) w->ShowWindow(SW_HIDE);
      }
  };
  const std::initializer_list<int> rates{IDC_ACQ_RATE_LOW, IDC_ACQ_RATE_LOW + 1, IDC_ACQ_RATE_HIGH};
  if (m_xraySystem.m_eDetectorType == DT_SDD) {
    disable(rates, true);
    GetDlgItem(IDC_ACQ_RATE_GROUP)->ShowWindow(SW_HIDE);
  }
  switch (m_nRestrictEditing) {
  case 1:
    disable({IDC_ACQ_VOLTAGE, IDC_ACQ_VOLTAGE_SPIN, IDC_ACQ_RANGE_10, IDC_ACQ_RANGE_10 + 1, IDC_ACQ_RANGE_40,
             IDC_ACQ_AIR, IDC_ACQ_VACUUM, IDC_ACQ_HELIUM});
    disable(rates);
    break;
  case 2:
    disable(rates);
    disable({IDC_ACQ_COUNTS, IDC_ACQ_COUNTS_SPIN, IDC_ACQ_LIVE_TIME, IDC_ACQ_LIVE_TIME_SPIN});
    break;
  case 3:
    disable({IDC_ACQ_AUTO_CURRENT});
    break;
  default:
    break;
  }
  if (m_xraySystem.m_eStageType == ST_R_THETA || m_xraySystem.m_eStageType == ST_Y_THETA)
    disable({IDC_ACQ_SPINNER}, true);
  EnableCurrent();
  // Taken after the first load, so a region of interest cut by that load does not count as the
  // user's change.
  m_original = *m_pCondition;
  return TRUE;
}

void CConditionPage::DoDataExchange(CDataExchange* pDX) {
  CCondition& c = *m_pCondition;
  const BOOL save = pDX->m_bSaveAndValidate;
  int range = static_cast<int>(c.m_dwRange), atmosphere = static_cast<int>(c.m_dwAtmosphere),
      rate = static_cast<int>(c.m_dwRate);
  DDX_Radio(pDX, IDC_ACQ_RANGE_10, range);
  DDX_Radio(pDX, IDC_ACQ_AIR, atmosphere);
  DDX_Radio(pDX, IDC_ACQ_RATE_LOW, rate);
  if (save) {
    // No button checked leaves the setting as it was.
    if (range >= 0) c.m_dwRange = static_cast<DWORD>(range);
    if (atmosphere >= 0) c.m_dwAtmosphere = static_cast<DWORD>(atmosphere);
    if (rate >= 0) c.m_dwRate = static_cast<DWORD>(rate);
  }
  DDX_Check(pDX, IDC_ACQ_SPINNER, c.m_bSpinner);
  DDX_Check(pDX, IDC_ACQ_AUTO_CURRENT, c.m_bAutoCurrent);

  DDX_Text(pDX, IDC_ACQ_WARM_UP, c.m_dwWarmUp);
  DDV_MinMaxUInt(pDX, c.m_dwWarmUp, 0, kMaxWarmUp);
  DDX_Text(pDX, IDC_ACQ_VOLTAGE, c.m_dwVoltage);
  DDV_MinMaxUInt(pDX, c.m_dwVoltage, kMinVoltage, kMaxVoltage);

  // The region of interest stays within the energy range.
  const double maxEnergy = c.GetMaxEnergyKeV();
  // Done on loading as well as saving. With a top energy of 20, a region of 5 to 30 becomes 5 to
  // 20, while 25 to 30 becomes 0 to 20, since its lower end would lie above the upper.
  if (maxEnergy < c.m_dRoiUpper) {
    c.m_dRoiUpper = maxEnergy;
    if (!(c.m_dRoiLower < c.m_dRoiUpper)) c.m_dRoiLower = 0.0;
  }

  const int maxSteps = MaxCurrentSteps(c.m_dwVoltage);
  m_dMaxCurrentSteps = maxSteps;
  const double maxCurrent = StepsToCurrent(maxSteps);
  DDX_Text(pDX, IDC_ACQ_CURRENT, c.m_dCurrent, "%.02lf");
  // A typed current out of range is refused. Under automatic control the edit is disabled, so the
  // value is brought into range without a message: at 40 kV, 1.98 becomes 1.24.
  if (!c.m_bAutoCurrent) DDV_MinMaxDouble(pDX, c.m_dCurrent, kCurrentStep, maxCurrent);
  else if (save) c.m_dCurrent = std::clamp(c.m_dCurrent, kCurrentStep, maxCurrent);
  m_dCurrentSteps = c.m_dCurrent / kCurrentStep;

  // Counts are edited in thousands. The largest entry, 32767, becomes 32767000 and fits a DWORD;
  // on loading the remainder is dropped, so 1500 shows as 1.
  if (save) {
    DWORD countsK = 0, liveTime = 0;
    DDX_Text(pDX, IDC_ACQ_COUNTS, countsK);
    DDV_MinMaxUInt(pDX, countsK, 0, kMaxCountsK);
    DDX_Text(pDX, IDC_ACQ_LIVE_TIME, liveTime);
    DDV_MinMaxUInt(pDX, liveTime, 0, kMaxLiveTime);
    c.m_dwCounts = countsK * 1000;
    c.m_dLiveTime = liveTime;
  } else {
    DWORD countsK = c.m_dwCounts / 1000;
    // Whole seconds, cut toward zero, within what the field takes.
    DWORD liveTime = c.m_dLiveTime > 0 ? static_cast<DWORD>(std::min<double>(c.m_dLiveTime, 4294967295.0)) : 0;
    DDX_Text(pDX, IDC_ACQ_COUNTS, countsK);
    DDX_Text(pDX, IDC_ACQ_LIVE_TIME, liveTime);
  }
}

// Asks when data depend on the condition and XRFCompare finds it changed from the one opened.
// Cancel is the default button, and FALSE stops the apply.
BOOL CConditionPage::OnApply() {
  if (m_bHasSpectra && !m_original.XRFCompare(*m_pCondition) &&
      AfxMessageBox(IDS_DEPENDENT_DATA, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
    return FALSE;
  return CPropertyPage::OnApply();
}

BOOL CConditionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  SetModified(TRUE);
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CConditionPage::OnCurrentStep(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // Saving first takes in a current or voltage typed but not yet read, and refreshes both step
  // fields. At 40 kV and 1.24 mA, a step up gives 63, which is clamped back to 62.
  if (!UpdateData(TRUE)) return;
  const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  // From the nearest whole step: the edit only takes multiples of 0.02 mA.
  const double steps = std::clamp(std::round(m_dCurrentSteps) + pUpDown->iDelta, 1.0, m_dMaxCurrentSteps);
  m_pCondition->m_dCurrent = StepsToCurrent(steps);
  UpdateData(FALSE);
}

void CConditionPage::EnableCurrent() {
  const BOOL manual = IsDlgButtonChecked(IDC_ACQ_AUTO_CURRENT) == BST_UNCHECKED;
  GetDlgItem(IDC_ACQ_CURRENT)->EnableWindow(manual);
  GetDlgItem(IDC_ACQ_CURRENT_SPIN)->EnableWindow(manual);
}

void CConditionPage::OnAutoCurrent() { EnableCurrent(); }

// Written at the click rather than at the next save, so that RefuseAtmosphere finds the atmosphere
// to go back to.
void CConditionPage::OnAir() { m_pCondition->m_dwAtmosphere = 0; }

// The click has already moved the check mark, so it is put back by hand. With vacuum held and
// helium refused, vacuum is checked again; when the atmosphere held is the very one refused, air
// is checked instead.
void CConditionPage::RefuseAtmosphere(UINT nIDMessage, int nIDRefused) {
  AfxMessageBox(nIDMessage, MB_OK);
  CheckDlgButton(nIDRefused, BST_UNCHECKED);
  const DWORD held = m_pCondition->m_dwAtmosphere;
  const int restore = held == 1 && nIDRefused != IDC_ACQ_VACUUM   ? IDC_ACQ_VACUUM
                      : held == 2 && nIDRefused != IDC_ACQ_HELIUM ? IDC_ACQ_HELIUM
                                                                   : IDC_ACQ_AIR;
  CheckDlgButton(restore, BST_CHECKED);
}

void CConditionPage::OnVacuum() {
  if (!m_xraySystem.m_bVacuum) RefuseAtmosphere(IDS_NO_VACUUM, IDC_ACQ_VACUUM);
  else m_pCondition->m_dwAtmosphere = 1;
}

void CConditionPage::OnHelium() {
  if (!m_xraySystem.m_bHelium) RefuseAtmosphere(IDS_NO_HELIUM, IDC_ACQ_HELIUM);
  else m_pCondition->m_dwAtmosphere = 2;
}

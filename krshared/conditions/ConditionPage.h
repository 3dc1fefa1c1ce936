// The acquisition page of the condition editors (template 24578): tube voltage and current with
// automatic current control, live-time, warm-up and counts limits, energy range, count rate,
// atmosphere and spinner of the condition the sheet edits. The X-ray system at hand decides
// which atmospheres, count rates and spinner are offered; the sheet's restriction locks settings
// on which other data depend.
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/support/MaskedEditCtrl.h"
#include "krshared/system/XRaySystem.h"
#include "platform/dlg/PropertySheet.h"

class CConditionPage : public CPropertyPage {
public:
  // nIDCaption: the tab's string id, 0 for the template's title.
  explicit CConditionPage(UINT nIDCaption = 0);

  static constexpr double kCurrentStep = 0.02;  // mA
  // The largest current at a voltage, in steps of 0.02 mA: 1.98 mA up to 25 kV, else the
  // power limit of 50 W (1.24 mA at 40 kV, 1.00 mA at 50 kV).
  static int MaxCurrentSteps(DWORD dwVoltage);

  BOOL m_bHasSpectra = FALSE;  // data depend on the condition: a change that matters asks first
  CMaskedEditCtrl m_editCurrent;
  CXRaySystem m_xraySystem{FALSE};
  CCondition* m_pCondition = nullptr;
  CCondition m_original;       // the condition as the page was opened
  double m_dCurrentSteps = 1.0;
  double m_dMaxCurrentSteps = 0.0;
  // 1: voltage, range, rate and atmosphere locked; 2: rate, counts and live-time limits;
  // 3: automatic current control; other values lock nothing.
  int m_nRestrictEditing = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnApply() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCurrentStep(NMHDR* pNMHDR, LRESULT* pResult);
  void OnAutoCurrent();
  void OnAir();
  void OnVacuum();
  void OnHelium();
  DECLARE_MESSAGE_MAP()

private:
  void EnableCurrent();
  // Refuses an atmosphere the chamber lacks: the message, and the button of the atmosphere held.
  void RefuseAtmosphere(UINT nIDMessage, int nIDRefused);
};

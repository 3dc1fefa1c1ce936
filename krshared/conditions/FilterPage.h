// The filter page of the filter editor (template 24577): whether the condition has a primary
// filter, the filter's material formula and mass thickness, the energy windows in the energy
// grid (control 49181) and the name of the instrument's fixed filter when there is one.
#pragma once

#include "companions/stoichiometry/StoichioMap.h"
#include "krshared/conditions/Condition.h"
#include "krshared/display/EnergyGridWnd.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/PropertySheet.h"

class CFilterPage : public CPropertyPage {
public:
  CFilterPage();

  BOOL m_bReadOnly = FALSE;
  BOOL m_bGridReady = FALSE;  // the energy grid is attached
  CStoichioMap m_formulaCheck{10};
  CEnergyGridWnd m_gridEnergies;
  CCondition* m_pCondition = nullptr;
  BOOL m_bHideFilterToggle = FALSE;
  BOOL m_bNoFilter = FALSE;  // the condition has no primary filter; the toggle is pressed
  CStatic m_staticFixedLabel, m_staticFixedName;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  void OnToggle();
  DECLARE_MESSAGE_MAP()

private:
  void ShowFixedFilter();
};

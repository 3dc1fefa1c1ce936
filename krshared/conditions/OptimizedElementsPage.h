// COptimizedElementsPage: the "Optimized Elements" page of the condition editors (template
// 24580): a periodic table in which fluorine to uranium show how the condition covers them
// (unmeasured, poor, partial, optimal) and the elements the caller lists are selected.
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/elements/ElementStateInterface.h"
#include "krshared/elements/PeriodicTable.h"
#include "platform/dlg/PropertySheet.h"

constexpr UINT IDD_OPTIMIZED_ELEMENTS_PAGE = 24580;
constexpr UINT IDC_OPTIMIZED_TABLE = 1000;  // the periodic table the page creates

class COptimizedElementsPage : public CPropertyPage, public CElementStateInterface {
public:
  // pCondition is the sheet's condition, which the page shows.
  explicit COptimizedElementsPage(CCondition* pCondition = nullptr);

  static constexpr DWORD kFirstElement = 9;  // fluorine
  static constexpr DWORD kLastElement = 92;  // uranium

  BOOL m_bTableCreated = FALSE;
  CCondition* m_pCondition;
  CPeriodicTable m_periodicTable;
  CDWordArray m_elements;  // atomic numbers to select; those outside 9-92 are not shown

  // The condition's state of every element from 9 to 92, none selected but the listed ones.
  BOOL SetStates(CElementBox* const boxes) const override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;  // the states again, from the condition as it is now
};

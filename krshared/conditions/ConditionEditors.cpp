/*
 * Runs the two modal editors and reports what the user changed. Each entry point checks its
 * required argument, hands the sheet a condition and its surroundings, and leaves the rest to
 * RunSheet. That function shows the sheet, compares the result with the condition and writes it
 * back only if they differ.
 */
#include "krshared/conditions/ConditionEditors.h"

#include "krshared/conditions/EditConditionPropertySheet.h"
#include "krshared/conditions/EditFilterPropertySheet.h"
#include "platform/Exceptions.h"

namespace {

// Runs the sheet; after OK copies the result into the condition when it differs and says how.
int RunSheet(CConditionPropertySheet& sheet, CCondition& condition) {
  if (sheet.DoModal() != IDOK) return 0;
  CCondition edited;
  sheet.GetCondition(edited);
  // Compared with an owning copy, as the sheet's result is one: whether the caller's condition
  // owns its filters is no change.
  const CCondition before(condition);
  int flags = 0;
  if (!(before == edited)) {
    // The flags add up: a new name alone gives 2 + 1 = 3, a new voltage alone 4 + 1 = 5, both
    // together 7.
    if (!before.XRFCompare(edited)) flags = CONDITION_ANALYSIS_CHANGED;
    if (before.m_strName != edited.m_strName) flags |= CONDITION_NAME_CHANGED;
    flags |= CONDITION_CHANGED;
    // Assignment copies the filters, so the caller's condition owns its filters afterwards,
    // whatever its flag was before.
    condition = edited;
  } else if (before.m_bAutoCurrent && before.m_dCurrent != edited.m_dCurrent) {
    // Equality ignores the current under automatic control, so a changed current is caught here;
    // otherwise the edit would be lost.
    flags = CONDITION_CHANGED;
    condition = edited;
  }
  return flags;
}

} // namespace

int CPSEditCondition(CCondition& condition, int hasSpectra, const CXRaySystem& system, const CFilterConfig* filters,
                     const CFilterNameInterface* names, CWnd* parent, const CDWordArray* elements,
                     int restrictEditing) {
  if (!filters) AfxThrowInvalidArgException();
  CEditConditionPropertySheet sheet(parent);
  CStringArray others;
  // The condition's own name is passed as the one to exclude, so that keeping it does not count as
  // a duplicate.
  if (names) names->GetConditionNames(others, condition.m_strName);
  sheet.SetCondition(condition);
  sheet.SetXraySystem(system);
  sheet.SetExistingConditions(&others);
  sheet.SetExistingFilters(filters);
  sheet.SetElements(elements);
  sheet.SetFilterReadOnly(TRUE);
  sheet.SetHasSpectra(hasSpectra);
  sheet.SetRestrictEditing(restrictEditing);
  return RunSheet(sheet, condition);
}

int CPSEditFilter(CCondition& condition, const CXRaySystem& system, const CFilterNameInterface* names, CWnd* parent,
                  const CDWordArray* elements, int allowFilterNameEdit) {
  if (!names) AfxThrowInvalidArgException();
  CEditFilterPropertySheet sheet(parent);
  CStringArray filterNames, conditionNames;
  names->GetFilterNames(filterNames, nullptr);
  names->GetConditionNames(conditionNames, condition.m_strName);
  sheet.SetCondition(condition);
  sheet.SetXraySystem(system);
  sheet.SetExistingFilters(&filterNames);
  sheet.SetExistingConditions(&conditionNames);
  sheet.SetElements(elements);
  sheet.SetFilterReadOnly(FALSE);
  sheet.SetHasSpectra(FALSE);
  sheet.SetFilterEditFlag(allowFilterNameEdit);
  return RunSheet(sheet, condition);
}

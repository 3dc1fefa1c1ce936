/*
 * Sums, balances and combines a list of components on their base amounts, where 1 stands for the
 * whole sample. Each function walks the array from the start and keeps no state between calls; the
 * array and its elements stay with the caller.
 */
#include "krshared/standards/ComponentTotals.h"

#include "krshared/standards/Component.h"

namespace {

// The cast is unchecked: every element must be a non-null CComponent or an object of a class
// derived from it.
const CComponent& ComponentAt(const CObArray& components, INT_PTR index) {
  return *static_cast<const CComponent*>(components[index]);
}

} // namespace

bool IsAddedRatio(const CComponent& component) { return component.GetAmount().GetUOM() == kAddedRatioUnit; }

double TotalAmount(const CObArray& components) {
  double total = 0.0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const CComponent& component = ComponentAt(components, i);
    if (!IsAddedRatio(component)) total += component.GetAmount().GetBaseData();
  }
  return total;
}

double BalancePercent(const CObArray& components, int differenceIndex) {
  double sum = 0.0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const CComponent& component = ComponentAt(components, i);
    const CString& certification = component.GetCertification();
    if (i == differenceIndex || certification == kCertificationAdded || certification == kCertificationDifference)
      continue;
    sum += component.GetAmount().GetBaseData();
  }
  const double rest = 1.0 - sum;
  // Counted amounts of 0.60 and 0.37 leave a rest of 0.03 and give 3; a sum of 1.02 gives 0.
  return rest < 0.0 ? 0.0 : 100.0 * rest;
}

bool AddComposition(const CObArray& components, CStoichioMap& result) {
  CStoichioMap formula(10);
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const CComponent& component = ComponentAt(components, i);
    if (!formula.SetFormula(component.GetName())) return false;
    formula *= component.GetAmount().GetBaseData();
    result += formula;
  }
  return true;
}

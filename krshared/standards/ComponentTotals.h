// The rules that standards and thin-film layers share for a list of components (an object array
// of CComponent or classes derived from it): the total, the balance and the composition, all on
// the components' base amounts.
#pragma once

#include "companions/stoichiometry/StoichioMap.h"
#include "platform/Array.h"

class CComponent;

// True when the amount is in "ASratio", the unit that totals leave out.
bool IsAddedRatio(const CComponent& component);
// The sum of the base amounts, leaving out amounts in "ASratio".
double TotalAmount(const CObArray& components);
// Percent missing to 100 %: 100 × (1 − sum) over all components but the one at differenceIndex
// and those certified exactly "Added" or "Difference"; 0 when the sum is over 1.
double BalancePercent(const CObArray& components, int differenceIndex);
// Adds each component's formula, weighted by its base amount, into result; false at the first
// name that does not parse (result keeps what came before).
bool AddComposition(const CObArray& components, CStoichioMap& result);

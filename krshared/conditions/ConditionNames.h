// The name lists that both condition collections give, over their conditions in their order.
// Internal to the collections.
#pragma once

#include <vector>

#include "krshared/conditions/Condition.h"
#include "platform/Array.h"

namespace ConditionNames {

using Conditions = std::vector<const CCondition*>;  // not null

// Empties `names` and appends each condition's name (or regular filter name), less the names
// equal (case-sensitive) to a non-null `exclude`.
void ListConditionNames(const Conditions& conditions, CStringArray& names, const char* exclude);
void ListFilterNames(const Conditions& conditions, CStringArray& names, const char* exclude);

// The control forms; they throw the not-supported exception until the window layer's list box,
// combo box and grid style exist.
[[noreturn]] void FillUnavailableControl();

} // namespace ConditionNames

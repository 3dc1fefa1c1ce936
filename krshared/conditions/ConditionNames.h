// The name lists that both condition collections give, over their conditions in their order.
// Internal to the collections.
#pragma once

#include <vector>

#include "krshared/conditions/Condition.h"
#include "platform/Array.h"
#include "platform/ControlsFwd.h"

namespace ConditionNames {

using Conditions = std::vector<const CCondition*>;  // not null

// Empties `names` and appends each condition's name (or regular filter name), less the names
// equal (case-sensitive) to a non-null `exclude`.
void ListConditionNames(const Conditions& conditions, CStringArray& names, const char* exclude);
void ListFilterNames(const Conditions& conditions, CStringArray& names, const char* exclude);

// The control forms: the list emptied, then one item per condition with its regular filter's
// name, the item's data the condition's address; the style's choice list the condition names,
// one per line.
void FillFilterNames(const Conditions& conditions, CListBox& list);
void FillFilterNames(const Conditions& conditions, CComboBox& combo);
void SetConditionChoices(const Conditions& conditions, CGXStyle& style);

} // namespace ConditionNames

// The filter definitions the system starts with, where definitions live in the machine settings
// file and the keys of a model's section of positions. Internal to the filter definitions and
// filter configurations.
#pragma once

#include <memory>
#include <vector>

#include "krshared/conditions/Condition.h"

namespace FilterDefinitionTable {

// Sections of definitions begin with this text (matched case-sensitively when listing them).
constexpr const char* kDefinitionsPrefix = "Filters\\Definitions\\";
CString DefinitionSection(const CString& key);  // the prefix followed by the key

// Keys of a model's section of positions: the initial position, the count of positions, the
// definition key of the fixed filter, and "Filter #<n>" holding the definition key of position n.
constexpr const char* kInitialKey = "Initial Condition";
constexpr const char* kCountKey = "System Filters";
constexpr const char* kFixedKey = "Fixed Filter";
CString PositionKey(int position);

// The key of a definition: the name of its regular filter, "No Filter" for none.
inline CString DefinitionKey(const CCondition& condition) { return condition.GetFilterName(REGULAR_FILTER); }

// The eight default definitions in position order ("Low Za" ... "High Zb"), with this live time;
// ownRates gives each its rate of the table (low, medium, high), else every one is medium.
std::vector<std::unique_ptr<CCondition>> MakeDefaults(double dLiveTime, bool ownRates);

// Their keys in the same order: "No Filter", "Cellulose", ..., "Cu Thick".
extern const char* const kDefaultKeys[8];
constexpr int kDefaultInitialPosition = 4;  // "Mid Zb"

} // namespace FilterDefinitionTable

// The filter definitions the system starts with, and where definitions live in the machine
// settings file. Internal to the filter definitions and filter configurations.
#pragma once

#include <memory>
#include <vector>

#include "krshared/conditions/Condition.h"

namespace FilterDefinitionTable {

// Sections of definitions begin with this text (matched case-sensitively when listing them).
constexpr const char* kDefinitionsPrefix = "Filters\\Definitions\\";
CString DefinitionSection(const CString& key);  // the prefix followed by the key

// The key of a definition: the name of its regular filter, "No Filter" for none.
inline CString DefinitionKey(const CCondition& condition) { return condition.GetFilterName(REGULAR_FILTER); }

// The eight default definitions in position order ("Low Za" ... "High Zb"), with this live time;
// ownRates gives each its rate of the table (low, medium, high), else every one is medium.
std::vector<std::unique_ptr<CCondition>> MakeDefaults(double dLiveTime, bool ownRates);

// Their keys in the same order: "No Filter", "Cellulose", ..., "Cu Thick".
extern const char* const kDefaultKeys[8];
constexpr int kDefaultInitialPosition = 4;  // "Mid Zb"

} // namespace FilterDefinitionTable

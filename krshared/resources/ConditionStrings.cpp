// String table of the conditions subsystem: the name of an empty filter slot and the one-line
// description of a condition.
#include <array>

#include "krshared/conditions/ConditionResources.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 2> kConditionStrings{{
    {IDS_NO_FILTER, "No Filter"},
    {IDS_CONDITION_MESSAGE, "Condition %s (%s, %d KV)"},
}};

const StringTableRegistrar g_conditionStrings(kConditionStrings);

} // namespace
} // namespace KRShared

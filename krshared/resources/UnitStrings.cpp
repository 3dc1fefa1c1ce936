// String table of the units subsystem: how a value with a unit is shown.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/units/UnitResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 1> kUnitStrings{{
    {IDS_DOUBLE_FORMAT, "%.4lf"},
}};

const StringTableRegistrar g_unitStrings(kUnitStrings);

} // namespace
} // namespace KRShared

// String table of the standards list: its column titles and the texts of its FP column.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/standards/StandardResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 6> kStandardsListStrings{{
    {IDS_STANDARDS_LIST_NAME, "Standard Name"},
    {IDS_STANDARDS_LIST_DATE, "Modified Date"},
    {IDS_STANDARDS_LIST_ELEMENTS, "Number of Elements"},
    {IDS_STANDARDS_LIST_FP, "FP"},
    {IDS_FP_YES, "Yes"},
    {IDS_FP_NO, "No"},
}};

const StringTableRegistrar g_standardsListStrings(kStandardsListStrings);

} // namespace
} // namespace KRShared

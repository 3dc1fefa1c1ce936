// String table of the application-support subsystem: build types and file version forms.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/support/SupportResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 6> kSupportStrings{{
    {IDS_BUILD_TYPE_DEBUG, "Debug"},
    {IDS_BUILD_TYPE_RELEASE, "Release"},
    {IDS_VERSION_SERVICE_PACK_BUILD, "%d.%d Service Pack %d (Build %d)"},
    {IDS_VERSION_SERVICE_PACK, "%d.%d Service Pack %d"},
    {IDS_VERSION_BUILD, "%d.%d (Build %d)"},
    {IDS_VERSION_PLAIN, "%d.%d"},
}};

const StringTableRegistrar g_supportStrings(kSupportStrings);

} // namespace
} // namespace KRShared

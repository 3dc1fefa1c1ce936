// The element subsystem's strings: the names of the X-ray line series.
#include "krshared/resources/ElementStrings.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::pair<UINT, const char*> kElementStrings[] = {
    {IDS_K_SERIES, "K Series"},
    {IDS_L_SERIES, "L Series"},
    {IDS_M_SERIES, "M Series"},
};

const StringTableRegistrar g_elementStrings(kElementStrings);

} // namespace
} // namespace KRShared

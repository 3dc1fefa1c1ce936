// String table of the spectrum display: the overlap and region-of-interest messages.
#include <array>

#include "krshared/display/DisplayResources.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 3> kDisplayStrings{{
    {IDS_OVERLAP_ALREADY_LOADED, "Overlap spectrum %1 was already loaded."},
    {IDS_OVERLAP_MAXIMUM,
     "The maximum number of overlap spectra (%1) have already been loaded, you must close one of them before you "
     "can load more."},
    {IDS_ROI_OUT_OF_RANGE, "ROI setting out of range!"},
}};

const StringTableRegistrar g_displayStrings(kDisplayStrings);

} // namespace
} // namespace KRShared

// String table of the spectrum display: the overlap and region-of-interest messages and
// the energy grid's texts.
#include <array>

#include "krshared/display/DisplayResources.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 7> kDisplayStrings{{
    {IDS_OVERLAP_ALREADY_LOADED, "Overlap spectrum %1 was already loaded."},
    {IDS_OVERLAP_MAXIMUM,
     "The maximum number of overlap spectra (%1) have already been loaded, you must close one of them before you "
     "can load more."},
    {IDS_ROI_OUT_OF_RANGE, "ROI setting out of range!"},
    {IDS_ENERGY_HIGH_OPTIMIZED, "High Optimized"},
    {IDS_ENERGY_LOW_OPTIMIZED, "Low Optimized"},
    {IDS_ENERGY_LOW_PARTIAL, "Low Partial"},
    {IDS_ENERGY_OUT_OF_RANGE, "Valid energy settings are between 0 and 40,000 eV."},
}};

const StringTableRegistrar g_displayStrings(kDisplayStrings);

} // namespace
} // namespace KRShared

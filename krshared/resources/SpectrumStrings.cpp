// String table of the spectrum subsystem: file-type filters and statistics labels.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/spectrum/SpectrumResources.h"

namespace KRShared {
namespace {

// Supplies the file dialog filters and statistics labels to the library's string table at load. A
// filter is a run of description|pattern pairs closed by "||", with ";" joining patterns inside
// one pair. The first filter starts with a combined entry, so *.spc is its second choice but the
// first choice of the other filter.
constexpr std::array<std::pair<UINT, const char*>, 8> kSpectrumStrings{{
    {IDS_FILTER_ALL_SPECTRUM_FILES,
     "All Spectrum Files (*.spc;*.emsa)|*.spc;*.emsa|Kestrava Spectrum Files (*.spc)|*.spc|"
     "EMSA Spectrum Files (*.emsa)|*.emsa|All File (*.*)|*.*||"},
    {IDS_FILTER_SPECTRUM_FILE_TYPES,
     "Kestrava Spectrum Files (*.spc)|*.spc|EMSA Spectrum Files (*.emsa)|*.emsa|All File (*.*)|*.*||"},
    {IDS_STAT_MINIMUM, "Minimum"},
    {IDS_STAT_MAXIMUM, "Maximum"},
    {IDS_STAT_AVERAGE, "Average"},
    {IDS_STAT_ONE_SIGMA, "1-Sigma"},
    {IDS_STAT_STD_DEV, "Std. Dev."},
    {IDS_STAT_PERCENT_RSD, "% RSD"},
}};

const StringTableRegistrar g_spectrumStrings(kSpectrumStrings);

} // namespace
} // namespace KRShared

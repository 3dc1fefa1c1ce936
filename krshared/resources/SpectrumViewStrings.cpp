// String table of the spectrum view: its panel lines, scale and energy texts and the printed
// page's heading.
#include <array>

#include "krshared/display/SpectrumViewResources.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 22> kSpectrumViewStrings{{
    {IDS_VIEW_KV_CURSOR, "%u\tkV\tCursor\t= %.02f keV"},
    {IDS_VIEW_MA_COUNTS, "%.02f\tmA\tCounts\t= %d"},
    {IDS_VIEW_FILTER, "Filter:\t%s"},
    {IDS_VIEW_FILTER_ELEMENT, "Filter:\t%s\t%s - %u"},
    {IDS_VIEW_FILTER_LINE, "Filter:\t%s\t%s - %u %s : %.03f keV"},
    {IDS_VIEW_ROI_COUNTS, "%d"},
    {IDS_VIEW_ROI_NET, "%d Net"},
    {IDS_VIEW_ROI_RANGE, "%.02f keV to %.02f keV"},
    {IDS_VIEW_COUNTS_LIVE, "Counts\t%.0lf\tLive Time (s)\t%.0lf"},
    {IDS_VIEW_DEAD_TIME, "Dead Time\t%.0lf%%"},
    {IDS_VIEW_LIMITS, "Counts Limit\t%lu\tLive Time Limit\t%.0lf"},
    {IDS_VIEW_SCALE, "Scale = %d"},
    {IDS_VIEW_SCALE_K, "Scale = %dK"},
    {IDS_VIEW_SCALE_M, "Scale = %dM"},
    {IDS_VIEW_SCALE_LOG, "Scale = Log 1e%d"},
    {IDS_VIEW_ENERGY, "%.02lf keV"},
    {IDS_VIEW_ACQUIRED, "Spectrum Acquired: %s"},
    {IDS_VIEW_MA_AUTO_COUNTS, "%.02f\tmA (Auto)\tCounts\t= %d"},
    {IDS_VIEW_AUTO, "(Auto)"},
    {IDS_VIEW_SAMPLE, "Sample:"},
    {IDS_VIEW_ROI_COUNTS_LABEL, "ROI Counts:"},
    {IDS_VIEW_ROI_RANGE_LABEL, "ROI Range:"},
}};

const StringTableRegistrar g_spectrumViewStrings(kSpectrumViewStrings);

} // namespace
} // namespace KRShared

// String table of the X-ray system subsystem: display names of models, stages, stage options and
// detectors.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/system/SystemResources.h"

namespace KRShared {
namespace {

// Supplies the display names of the X-ray system's parts to the library's string table at load.
// Detector names follow IDS_DETECTOR_FIRST by offset, so their order matters to code that adds an
// index to it. "\xB2" is the single byte for a superscript two in Windows-1252; the space after it
// ends the escape, which would otherwise take in any following hex digit.
constexpr std::array<std::pair<UINT, const char*>, 18> kSystemStrings{{
    {IDS_MODEL_CORVEX, "Corvex"},
    {IDS_MODEL_TAVRIN, "TAVRIN"},
    {IDS_STAGE_STANDARD, "Standard"},
    {IDS_STAGE_R_THETA, "R-Theta"},
    {IDS_STAGE_Y_THETA, "Y-Theta"},
    {IDS_STAGE_INVALID, "Invalid"},
    {IDS_OPTIONS_USER, "User Selectable Position"},
    {IDS_OPTIONS_CONTINUOUS, "Continuous Rotation"},
    {IDS_OPTIONS_FIXED, "Fixed Position"},
    {IDS_OPTIONS_NOT_CONTROLLED, "Position Not Controlled"},
    {IDS_OPTIONS_INVALID, "Invalid"},
    {IDS_DETECTOR_FIRST + 0, "30 mm\xB2 LN"},
    {IDS_DETECTOR_FIRST + 1, "80 mm\xB2 LN"},
    {IDS_DETECTOR_FIRST + 2, "ECD"},
    {IDS_DETECTOR_FIRST + 3, "PCD"},
    {IDS_DETECTOR_FIRST + 4, "PCD w/ Ion Pump"},
    {IDS_DETECTOR_FIRST + 5, "PIN Diode"},
    {IDS_DETECTOR_LAST, "SDD"},
}};

const StringTableRegistrar g_systemStrings(kSystemStrings);

} // namespace
} // namespace KRShared

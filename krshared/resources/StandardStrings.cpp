// String table of the standards subsystem: default names and certification, the date format of a
// standard, the thickness units of thin-film layers and the texts of a standards library.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/standards/StandardResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 16> kStandardStrings{{
    {IDS_CERTIFIED, "Certified"},
    {IDS_NEW_STANDARD, "New Standard"},
    {IDS_DATE_MODIFIED_FORMAT, "%c %A"},
    {IDS_NEW_NAME_SUFFIX, "<New>"},
    {IDS_REPLACE_UNIT, "Would you like to replace unit '%1' with the one currently defined by System Configuration?"},
    {IDS_THICKNESS_MG_CM2, "mg/cm2"},
    {IDS_THICKNESS_UG_CM2, "ug/cm2"},
    {IDS_THICKNESS_MICRONS, "microns"},
    {IDS_THICKNESS_ANGSTROMS, "Angstroms"},
    {IDS_THICKNESS_MICROINCHES, "microinches"},
    {IDS_THICKNESS_NG_CM2, "ng/cm2"},
    {IDS_THICKNESS_G_CM2, "g/cm2"},
    {IDS_LAYER_NUMBERED, "Layer %d"},
    {IDS_FIRST_LAYER, "Layer 1"},
    {IDS_SUBSTRATE, "Substrate"},
    {IDS_INFINITE, "Infinite"},
}};

const StringTableRegistrar g_standardStrings(kStandardStrings);

} // namespace
} // namespace KRShared

// String table of the checked grid cells: the names of their controls and of the user styles that
// use them.
#include <array>

#include "krshared/elements/CellControlResources.h"
#include "krshared/resources/LibraryResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 6> kCellControlStrings{{
    {IDS_CHEM_ELEMENT_CONTROL, "Chemical Element Edit Control"},
    {IDS_CHEM_ELEMENT_STYLE, "Chemical Element"},
    {IDS_NUMERIC_EDIT_CONTROL, "Numeric Edit Control"},
    {IDS_NUMBER_STYLE, "Number"},
    {IDS_CHEM_FORMULA_CONTROL, "Chemical Formula Edit Control"},
    {IDS_CHEM_FORMULA_STYLE, "Chemical Formula"},
}};

const StringTableRegistrar g_cellControlStrings(kCellControlStrings);

} // namespace
} // namespace KRShared

// Names of the checked grid cells in the library's string table: each string's number is also
// the control id under which a grid registers the cell control, or names the user style that
// uses it.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_CHEM_ELEMENT_CONTROL = 24899;  // "Chemical Element Edit Control"
constexpr UINT IDS_CHEM_ELEMENT_STYLE = 24900;    // "Chemical Element"
constexpr UINT IDS_NUMERIC_EDIT_CONTROL = 24903;  // "Numeric Edit Control"
constexpr UINT IDS_NUMBER_STYLE = 24904;          // "Number"
constexpr UINT IDS_CHEM_FORMULA_CONTROL = 24907;  // "Chemical Formula Edit Control"
constexpr UINT IDS_CHEM_FORMULA_STYLE = 24908;    // "Chemical Formula"

// String numbers of the units subsystem in the library's module: the format a value in its unit
// is shown with, loaded through the string table.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_DOUBLE_FORMAT = 24870;  // "%.4lf": a value in its unit, as CDouble::AsString shows it

// The unit combo-box cell: its user style, its control id and its list box id.
constexpr UINT IDS_UNIT_COMBO_STYLE = 24896;    // "Unit ComboBox"
constexpr UINT IDS_UNIT_COMBO_CONTROL = 24897;  // "ComboBox"
constexpr UINT IDS_UNIT_COMBO_LISTBOX = 24898;  // "Listbox of Unit ComboBox"

// The units browser: its read-only style, column headers, messages and context menu.
constexpr UINT IDS_READONLY_STYLE = 24909;         // "Read-only Style"
constexpr UINT IDS_UNIT_NAME_HEADER = 25123;       // "Name"
constexpr UINT IDS_UNIT_CONVERSION_HEADER = 25124; // "Conversion"
constexpr UINT IDS_UNIT_NAME_TAKEN = 24995;        // "A unit named %1 already exists. Pick another name."
constexpr UINT IDS_UNIT_CANT_DELETE = 24997;       // "Sorry, you can't delete %, PPM, or weight fraction."
constexpr UINT IDR_UNITS_BROWSER_POPUP = 253;      // "Popup": Copy, Cut, Paste, Delete
constexpr UINT ID_UNITS_DELETE = 32795;            // "&Delete" of that menu

// String numbers of the standards subsystem in the library's module: the default texts of
// components, standards and thin-film layers, and the seven thickness units of the layers.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_CERTIFIED = 24871;             // "Certified": the certification of a new component
constexpr UINT IDS_NEW_STANDARD = 24872;          // "New Standard": the name of a new standard
constexpr UINT IDS_DATE_MODIFIED_FORMAT = 24873;  // "%c %A": how a standard's date is shown
// Column titles of a standards list.
constexpr UINT IDS_STANDARDS_LIST_NAME = 24877;      // "Standard Name"
constexpr UINT IDS_STANDARDS_LIST_DATE = 24878;      // "Modified Date"
constexpr UINT IDS_STANDARDS_LIST_ELEMENTS = 24879;  // "Number of Elements"
constexpr UINT IDS_STANDARDS_LIST_FP = 24880;        // "FP"
constexpr UINT IDS_NEW_NAME_SUFFIX = 24883;       // "<New>": appended to a standard's name already taken

// Thickness units, in the order of a layer's units index: mass per area (g/cm² for the
// calculation) or length (micrometres for it).
constexpr UINT IDS_THICKNESS_MG_CM2 = 24912;       // "mg/cm2"
constexpr UINT IDS_THICKNESS_UG_CM2 = 24913;       // "ug/cm2"
constexpr UINT IDS_THICKNESS_MICRONS = 24914;      // "microns"
constexpr UINT IDS_THICKNESS_ANGSTROMS = 24915;    // "Angstroms"
constexpr UINT IDS_THICKNESS_MICROINCHES = 24916;  // "microinches"
constexpr UINT IDS_THICKNESS_NG_CM2 = 24917;       // "ng/cm2"
constexpr UINT IDS_THICKNESS_G_CM2 = 24918;        // "g/cm2"

constexpr UINT IDS_LAYER_NUMBERED = 25031;  // "Layer %d": a numbered layer name
// "Would you like to replace unit '%1' with ...": the unit question of a standards library
constexpr UINT IDS_REPLACE_UNIT = 25058;
constexpr UINT IDS_FIRST_LAYER = 25114;     // "Layer 1"
constexpr UINT IDS_SUBSTRATE = 25115;       // "Substrate": the name of a substrate layer
constexpr UINT IDS_INFINITE = 25116;        // "Infinite": shown for an infinitely thick layer
constexpr UINT IDS_FP_YES = 25117;          // "Yes": a standards list's FP column
constexpr UINT IDS_FP_NO = 25118;           // "No"

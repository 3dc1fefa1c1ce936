// Resource numbers of the condition and filter editors in the library's module: the templates of
// their pages, the controls the code addresses, the sheets' captions, labels and messages.
#pragma once

#include "platform/Types.h"

constexpr UINT IDD_FILTER_PAGE = 24577;     // "Filter Definition"
constexpr UINT IDD_CONDITION_PAGE = 24578;  // "Acquisition Conditions"

// The acquisition page.
constexpr int IDC_ACQ_VOLTAGE = 49152;
constexpr int IDC_ACQ_VOLTAGE_SPIN = 49153;
constexpr int IDC_ACQ_CURRENT = 49154;
constexpr int IDC_ACQ_CURRENT_SPIN = 49155;  // steps the current; not attached to the edit
constexpr int IDC_ACQ_AUTO_CURRENT = 49156;
constexpr int IDC_ACQ_LIVE_TIME = 49157;
constexpr int IDC_ACQ_LIVE_TIME_SPIN = 49158;
constexpr int IDC_ACQ_WARM_UP = 49159;
constexpr int IDC_ACQ_WARM_UP_SPIN = 49160;
constexpr int IDC_ACQ_COUNTS = 49161;  // thousands
constexpr int IDC_ACQ_COUNTS_SPIN = 49162;
constexpr int IDC_ACQ_RANGE_10 = 49163;  // radio buttons 49163-49165: 10, 20, 40 keV
constexpr int IDC_ACQ_RANGE_40 = 49165;
constexpr int IDC_ACQ_RATE_LOW = 49166;  // radio buttons 49166-49168: low, medium, high
constexpr int IDC_ACQ_RATE_HIGH = 49168;
constexpr int IDC_ACQ_AIR = 49169;
constexpr int IDC_ACQ_VACUUM = 49170;
constexpr int IDC_ACQ_HELIUM = 49171;
constexpr int IDC_ACQ_SPINNER = 49172;
constexpr int IDC_ACQ_RATE_GROUP = 49251;

// The filter page.
constexpr int IDC_FILTER_THICKNESS = 49179;
constexpr int IDC_FILTER_MATERIAL = 49180;
constexpr int IDC_FILTER_ENERGIES = 49181;  // a "GXWND" window that becomes the energy grid
constexpr int IDC_HAS_FILTER = 49184;       // push-like check box, pressed: no filter
constexpr int IDC_FIXED_FILTER_LABEL = 49185;
constexpr int IDC_FIXED_FILTER_NAME = 49186;

// The sheets' name strip, made at run time above the tabs.
constexpr int IDC_CONDITION_NAME = 49182;
constexpr int IDC_FILTER_NAME = 49183;  // drop-down list (condition editor) or edit (filter editor)

// The filter page asks the sheet to take a click on its toggle into account.
constexpr UINT WM_FILTER_TOGGLED = 0x0400 + 15;  // WM_USER + 15

constexpr UINT IDS_NEW_FILTER = 24841;             // "New Filter"
constexpr UINT IDS_ACQUISITION_PROPERTIES = 24853;  // "Acquisition Properties"
constexpr UINT IDS_CONDITION_NAME_LABEL = 24859;    // "Condition Name"
constexpr UINT IDS_FILTER_LABEL = 24860;            // "Filter"
constexpr UINT IDS_HAS_FILTER = 24861;              // "Has Filter"
constexpr UINT IDS_DEFAULT_CONDITIONS = 24862;      // "Default Conditions"
constexpr UINT IDS_FILTER_PROPERTIES = 24866;       // "Filter Properties"
constexpr UINT IDS_NO_HELIUM = 24992;               // "The chamber is not configured to support a helium atmosphere."
constexpr UINT IDS_NO_VACUUM = 24993;               // "... a vacuum atmosphere."
constexpr UINT IDS_INVALID_FILTER_COMPOUND = 24994;  // "Invalid filter compound!"
constexpr UINT IDS_INVALID_FILTER_NAME = 24996;      // "Filters must have a unique, valid name."
constexpr UINT IDS_DEPENDENT_DATA = 25057;           // confirmation before data that depend on the condition are lost

// Resource numbers of the spectrum display in the library's module: its message texts and the
// mouse cursors of the region-of-interest and element modes.
#pragma once

#include "krshared/elements/CellControlResources.h"
#include "platform/Types.h"

constexpr UINT IDS_OVERLAP_ALREADY_LOADED = 24960;  // "Overlap spectrum %1 was already loaded."
constexpr UINT IDS_OVERLAP_MAXIMUM = 24961;         // "The maximum number of overlap spectra (%1) ..."
constexpr UINT IDS_ROI_OUT_OF_RANGE = 24963;        // "ROI setting out of range!"

// The energy grid: its row headers, its refusal, its number style and that style's control.
constexpr UINT IDS_ENERGY_HIGH_OPTIMIZED = 24854;  // "High Optimized"
constexpr UINT IDS_ENERGY_LOW_OPTIMIZED = 24855;   // "Low Optimized"
constexpr UINT IDS_ENERGY_LOW_PARTIAL = 24856;     // "Low Partial"
constexpr UINT IDS_ENERGY_OUT_OF_RANGE = 24857;    // "Valid energy settings are between 0 and 40,000 eV."
constexpr UINT IDS_ENERGY_NUMBER_STYLE = IDS_NUMBER_STYLE;
constexpr WORD IDC_ENERGY_NUMBER_EDIT = IDS_NUMERIC_EDIT_CONTROL;

constexpr UINT IDC_ROI_EDGE = 24582;     // two-way arrow across a split bar, "ROI" under it
constexpr UINT IDC_ROI_MODE = 24584;     // the arrow with "ROI" under it
constexpr UINT IDC_KLM_ELEMENT = 24585;  // two-way arrow with "KLM" under it

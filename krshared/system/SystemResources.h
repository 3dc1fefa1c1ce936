// String numbers of the X-ray system subsystem in the library's module: display names of the
// models, stage kinds, stage options and detectors, for the applications' lists.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_MODEL_CORVEX = 24928;          // "Corvex"
constexpr UINT IDS_MODEL_TAVRIN = 24929;          // "TAVRIN"
constexpr UINT IDS_STAGE_STANDARD = 24930;        // "Standard"
constexpr UINT IDS_STAGE_R_THETA = 24931;         // "R-Theta"
constexpr UINT IDS_STAGE_Y_THETA = 24932;         // "Y-Theta"
constexpr UINT IDS_STAGE_INVALID = 24933;         // "Invalid"
constexpr UINT IDS_OPTIONS_USER = 24934;          // "User Selectable Position"
constexpr UINT IDS_OPTIONS_CONTINUOUS = 24935;    // "Continuous Rotation"
constexpr UINT IDS_OPTIONS_FIXED = 24936;         // "Fixed Position"
constexpr UINT IDS_OPTIONS_NOT_CONTROLLED = 24937;  // "Position Not Controlled"
constexpr UINT IDS_OPTIONS_INVALID = 24938;       // "Invalid"
constexpr UINT IDS_DETECTOR_FIRST = 24939;        // detector type 0; type t is IDS_DETECTOR_FIRST + t
constexpr UINT IDS_DETECTOR_LAST = 24945;         // detector type 6, "SDD"

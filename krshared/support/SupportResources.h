// Resource numbers of the application-support subsystem in the library's module: the build type
// and the forms of a friendly file version.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_BUILD_TYPE_DEBUG = 24864;    // "Debug"
constexpr UINT IDS_BUILD_TYPE_RELEASE = 24865;  // "Release"

// FormattedFileVersion: major, minor, then the service pack (third part) and the build (fourth).
constexpr UINT IDS_VERSION_SERVICE_PACK_BUILD = 25025;  // "%d.%d Service Pack %d (Build %d)"
constexpr UINT IDS_VERSION_SERVICE_PACK = 25026;        // "%d.%d Service Pack %d"
constexpr UINT IDS_VERSION_BUILD = 25027;               // "%d.%d (Build %d)"
constexpr UINT IDS_VERSION_PLAIN = 25028;               // "%d.%d"

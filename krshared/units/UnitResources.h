// String numbers of the units subsystem in the library's module: the format a value in its unit
// is shown with, loaded through the string table.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_DOUBLE_FORMAT = 24870;  // "%.4lf": a value in its unit, as CDouble::AsString shows it

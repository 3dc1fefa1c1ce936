// String numbers of the conditions subsystem in the library's module.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_NO_FILTER = 24840;          // "No Filter": the name of an empty filter slot
constexpr UINT IDS_CONDITION_MESSAGE = 24842;  // "Condition %s (%s, %d KV)": name, filters, kV

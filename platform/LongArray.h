// An array of 32-bit signed values, as spectra hold their channel counts and conditions list
// line families. Archived as its count followed by the values.
#pragma once

#include "platform/Array.h"

using CLongArray = CArray<LONG, LONG>;

// The filter slots of an acquisition condition: the filter that changes with the condition, the
// one that stays in the beam for every condition of the instrument, and the one in the hull.
#pragma once

enum FILTER_TYPE : int {
  REGULAR_FILTER = 0,  // settings key prefix "Regular Filter"
  FIXED_FILTER = 1,    // "Fixed Filter"
  HULL_FILTER = 2,     // "Hull Filter"
};

// The state of an element as the periodic table shows it: what an acquisition condition reports
// for the element (1-4), what the peak identification settings and the element selection set
// (5-7), the table's label boxes (0) and two colourings of their own (8, 9).
#pragma once

enum FluorescenceState : int {
  FS_LABEL = 0,
  FS_UNMEASURED = 1,  // outside the condition's element range
  FS_POOR = 2,        // not excited, or not covered by the energy windows
  FS_PARTIAL = 3,     // partly covered by the energy windows
  FS_OPTIMAL = 4,     // the condition is optimized for the element
  FS_EXCLUDED = 5,
  FS_INCLUDED = 6,
  FS_NORMAL = 7,
  FS_GREEN_ON_DARK = 8,
  FS_BLACK_ON_GREEN = 9,
};

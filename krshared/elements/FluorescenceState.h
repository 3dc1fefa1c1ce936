// The state of an element as the periodic table shows it: what an acquisition condition reports
// for the element (1-4), what the peak identification settings and the element selection make of
// it (5-7), the table's label boxes (0) and two looks for applications (8, 9).
#pragma once

enum FluorescenceState : int {
  FS_LABEL = 0,           // a marker box of the table
  FS_UNMEASURED = 1,      // outside the measurable range
  FS_POOR = 2,            // not excited or not covered
  FS_PARTIAL = 3,         // partly covered
  FS_OPTIMAL = 4,         // optimized
  FS_EXCLUDED = 5,        // excluded from peak identification
  FS_INCLUDED = 6,        // included in peak identification; the selected element
  FS_NORMAL = 7,          // neither
  FS_GREEN_ON_DARK = 8,
  FS_BLACK_ON_GREEN = 9,
};

// The sample report's RTF for the X11 tests, built here, away from Xlib, whose Font type hides
// the builder's manipulator of that name.
#include "reports/SampleReport.h"

CString SampleReportText() { return reporttest::SampleReport(); }

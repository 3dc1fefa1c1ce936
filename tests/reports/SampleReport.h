// The sample report of the report tests: fonts, bold, colours, tabs, alignment and a table of
// numbers, built with the RTF builder.
#pragma once

#include <string>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RTFReport.h"
#include "testkit/Testkit.h"

namespace reporttest {

// Builds one fixed RTF text that the golden-file, reader, window and print tests share, so a
// changed word or number here also changes what they look for. SampleReport streams a heading,
// formatted lines, the rows of kRows as a tabbed table and a closing line into a builder and
// returns the text.
struct Row {
  const char* element;
  double kev;
  int counts;
};
inline constexpr Row kRows[] = {{"Fe", 6.404, 48211}, {"Cu", 8.048, 10375}, {"Zn", 8.639, 977}, {"Pb", 10.551, 52}};

inline CString SampleReport() {
  CRTFBuilder rtf;
  rtf.AddFont("Courier New");
  rtf.AddColor(RGB(128, 128, 128));
  rtf << Alignment(1) << Size(32) << Bold << "Measurement Report\n" << Bold(0) << Size(24) << Alignment(0);
  rtf << "Spectrum: " << RTFEscapeText("C:\\Data\\{run 7} caf\xE9.spc") << "\n";
  rtf << Red << "Warning:" << Black << " dead time above 40 %\n";
  rtf << Alignment(1) << Underline << "Results\n" << Underline(0) << Alignment(0);
  rtf << Push << Font("Courier New") << AddTabStop(1440) << AddTabStop(2880);
  SetTextCharacteristics(rtf, -1, 1, -1, 1);
  OutputString(rtf, "Line", 0, 0);
  OutputString(rtf, "keV", 1, 0);
  OutputString(rtf, "Counts", 1, 2);
  SetTextCharacteristics(rtf, -1, 0, -1, 0);
  for (const Row& row : kRows) {
    // Energies print with four significant digits, so 10.551 comes out as 10.55. In the next call
    // the 1 sets the tab before the count and the 2 ends the row.
    rtf << row.element << "\t" << row.kev;
    OutputInt(rtf, row.counts, 1, 2);
  }
  rtf << Pull << Alignment(2) << Italic << Color(RGB(128, 128, 128)) << "End of report";
  return rtf;
}

using testkit::Output;

} // namespace reporttest

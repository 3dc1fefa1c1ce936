// A sample report — fonts, bold, colours, tabs, alignment and a table of numbers — compared with
// its golden file and read back by a real RTF reader (unrtf), which must find its text, bold and
// tabs where they belong.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RTFReport.h"
#include "reports/SampleReport.h"
#include "testkit/Testkit.h"

namespace {

using reporttest::Output;
using reporttest::SampleReport;

TEST(SampleReport, MatchesGolden) { EXPECT_TRUE(testkit::MatchesGolden("reports/sample-report.rtf", SampleReport().str())); }

TEST(SampleReport, ReadBackByAnRTFReader) {
  if (Output("command -v unrtf").empty()) GTEST_SKIP() << "unrtf is not installed";
  testkit::TempDir dir;
  const std::string path = dir.file("report.rtf");
  testkit::WriteFile(path, SampleReport().str());

  // As text: the words in order, the table's cells in tab columns (unrtf pads a tab with blanks
  // to the next multiple of eight), the escaped name as it was.
  const std::string text = Output("unrtf --text '" + path + "' 2>/dev/null");
  ASSERT_FALSE(text.empty());
  const std::string body = text.substr(text.find("-----------------\n") + 18);
  EXPECT_NE(body.find("Measurement Report\n"), std::string::npos) << body;
  EXPECT_NE(body.find("Spectrum: C:\\Data\\{run 7} caf"), std::string::npos) << body;
  EXPECT_NE(body.find("Warning: dead time above 40 %\n"), std::string::npos) << body;
  // unrtf ends the blanks of a tab with a line break of its own.
  EXPECT_TRUE(std::regex_search(body, std::regex("\nLine {4}\nkeV {5}\nCounts\n"))) << body;
  EXPECT_TRUE(std::regex_search(body, std::regex("\nFe {6}\n6\\.404 {3}\n48211\nCu {6}\n8\\.048 {3}\n10375\n"
                                                 "Zn {6}\n8\\.639 {3}\n977\nPb {6}\n10\\.55 {3}\n52\n")))
      << body;
  EXPECT_NE(body.find("End of report"), std::string::npos) << body;

  // As HTML: bold where it was set and nowhere else, the red word red, the heading centred and the
  // last line right-aligned (unrtf shows the alignment of paragraphs that open with \pard).
  const std::string html = Output("unrtf --html '" + path + "' 2>/dev/null");
  ASSERT_FALSE(html.empty());
  std::string bold;
  const std::regex boldRun("<b>([^]*?)</b>");
  for (std::sregex_iterator it(html.begin(), html.end(), boldRun), end; it != end; ++it)
    bold += std::regex_replace((*it)[1].str(), std::regex("<[^>]*>|&nbsp;|\n"), "") + "|";
  EXPECT_EQ(bold, "Measurement Report|Line|keV|Counts|") << html;
  EXPECT_TRUE(std::regex_search(html, std::regex("<font color=\"#ff0000\">Warning:"))) << html;
  EXPECT_TRUE(std::regex_search(html, std::regex("<center>Results<br>\n</font></span></u></center>"))) << html;
  EXPECT_TRUE(std::regex_search(html, std::regex("<div align=\"right\">\nEnd of report"))) << html;
  EXPECT_NE(html.find("caf&eacute;.spc"), std::string::npos) << html;
}

} // namespace

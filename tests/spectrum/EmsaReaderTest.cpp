// The EMSA/MAS reader: keywords, data points resampled onto the 20 eV channels, the dead time,
// the channel count and the reader's refusals.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EmsaFixture.h"
#include "krshared/spectrum/EmsaReader.h"
#include "platform/MessageBox.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;

namespace {

class EmsaRead : public emsa::Test {
protected:
  // The read fails with the archive exception of cause none after one box with the message and OK.
  void ExpectRefused(const std::string& text, const char* message) {
    CSpectrum s;
    const auto e = testkit::Catch<CArchiveException>([&] { emsa::ReadText(text, s); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, CArchiveException::none);
    const auto shown = MessageBoxService::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, message);
    EXPECT_EQ(shown[0].Buttons(), static_cast<UINT>(MB_OK));
    MessageBoxService::Reset();
  }

  static std::string Flat(int nPoints, double xPerChanKeV, const std::string& extra) {
    return emsa::XYFile(xPerChanKeV, nPoints, [](int) { return 100.0; }, extra);
  }
};

std::vector<LONG> CountsOf(const CSpectrum& s) {
  return {s.GetChannelDataPtr(), s.GetChannelDataPtr() + s.GetNumChannels()};
}

double Smooth(int k) { return 1000.0 + 500.0 * std::sin(k / 50.0) + k; }

} // namespace

// Knots every 10 eV: channel i is the knot at 20·i eV, scaled so that the channels add up to the
// file's total.
TEST_F(EmsaRead, HalfChannelPointsGiveHalfAsManyChannelsNormalisedToTheTotal) {
  CSpectrum s;
  emsa::ReadText(emsa::XYFile(0.01, 2048, Smooth), s);
  ASSERT_EQ(s.GetNumChannels(), 1024);
  EXPECT_EQ(s.GetCondition().m_dwRange, 1u);
  double total = 0.0;
  std::int64_t sum = 0;
  for (int k = 0; k < 2048; ++k) total += std::round(Smooth(k) * 10.0) / 10.0;  // as written, "%.1f"
  for (int i = 0; i < 1024; ++i) sum += static_cast<LONG>(std::round(Smooth(2 * i) * 10.0) / 10.0);
  for (int i = 0; i < 1024; i += 97) {
    SCOPED_TRACE(i);
    const double knot = std::round(Smooth(2 * i) * 10.0) / 10.0;
    EXPECT_EQ(s.m_ChannelData[i], static_cast<LONG>(static_cast<LONG>(knot) * total / static_cast<double>(sum)));
  }
  EXPECT_FALSE(s.m_bEscPeaksFiltered);
}

TEST_F(EmsaRead, ChannelCountFollowsTheEnergySpan) {
  struct Case {
    int points;
    double xPerChan;
    int channels;
  };
  for (const Case c : {Case{512, 0.02, 512}, Case{513, 0.02, 1024}, Case{1024, 0.02, 1024},
                       Case{2048, 0.02, 2048}, Case{4096, 0.005, 1024}, Case{110, 0.1, 1024}}) {
    SCOPED_TRACE(c.points);
    CSpectrum s;
    emsa::ReadText(Flat(c.points, c.xPerChan, ""), s);
    EXPECT_EQ(s.GetNumChannels(), c.channels);
  }
}

TEST_F(EmsaRead, SpectraBeyond40960EvAreRefused) {
  ExpectRefused(Flat(4096, 0.02, ""), CEmsaReader::kOutOfRange);
  ExpectRefused(Flat(2049, 0.02, ""), CEmsaReader::kOutOfRange);
  ExpectRefused(Flat(10, 0.02, "#XPERCHAN    : nan\r\n"), CEmsaReader::kOutOfRange);
}

TEST_F(EmsaRead, RefusalsOfTheFormat) {
  const std::string good = Flat(16, 0.02, "");
  struct Case {
    std::string text;
    const char* message;
  };
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const Case cases[] = {
      {replaced("#SPECTRUM", "\r\n#SPECTRUM"), CEmsaReader::kNotValid},  // a blank line in the header
      {replaced("#VERSION     : 1.0", "this line has no colon"), CEmsaReader::kNotValid},
      {replaced("EMSA/MAS Spectral Data File", "EMSA/MAS SPECTRAL DATA STANDARD"), CEmsaReader::kNotValid},
      {replaced("#VERSION     : 1.0", "#VERSION     : 1.00"), CEmsaReader::kUnknownVersion},
      {replaced("#VERSION     : 1.0", "#VERSION     : 1"), CEmsaReader::kUnknownVersion},
      {replaced("#VERSION     : 1.0", "#VERSION     : TC202v2.0"), CEmsaReader::kUnknownVersion},
      {replaced("#NCOLUMNS    : 1.0", "#NCOLUMNS    : 2"), CEmsaReader::kUnknownFormat},
      {replaced("#DATATYPE    : XY", "#DATATYPE    : Y"), CEmsaReader::kUnknownFormat},
      {replaced("#XUNITS      : KeV", "#XUNITS      : Energy Loss (eV)"), CEmsaReader::kUnknownFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    ExpectRefused(c.text, c.message);
  }
}

TEST_F(EmsaRead, AcceptedVariantsOfTheHeader) {
  for (const std::string& extra : {std::string("#VERSION : 1.0   \r\n"), std::string("#FORMAT:emsa/mas spectral data file\r\n"),
                                   std::string("#XUNITS      : kev\r\n"), std::string("#NCOLUMNS    : 1.\r\n"),
                                   std::string("#datatype    : xy\r\n")}) {
    SCOPED_TRACE(extra);
    CSpectrum s;
    emsa::ReadText(Flat(16, 0.02, extra), s);
    EXPECT_EQ(s.GetNumChannels(), 512);
  }
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(EmsaRead, LiveTimeLimitAndFinalLiveTimeAreSeparate) {
  CSpectrum s;
  emsa::ReadText(Flat(16, 0.02, "##LIVETIMELMT: 100\r\n#LIVETIME  -s: 42.5\r\n"), s);
  EXPECT_EQ(s.GetCondition().m_dLiveTime, 100.0);
  EXPECT_EQ(s.GetFinalLiveTime(), 42.5);
}

TEST_F(EmsaRead, DeadTimeFromRealTimeElseFromDeadSeconds) {
  struct Case {
    std::string extra;
    double percent;
  };
  const Case cases[] = {
      {"#LIVETIME  -s: 90\r\n##DEADTIME   : 10\r\n", 10.0},                   // 10 s dead beside 90 s live
      {"#LIVETIME  -s: 90\r\n#REALTIME  -s: 120\r\n##DEADTIME   : 1\r\n", 25.0},  // the real time wins
      {"#LIVETIME  -s: 90\r\n", 3.5},                                          // neither: the earlier value
      {"#LIVETIME  -s: 90\r\n##DEADTIME   : 0\r\n", 0.0},                       // kept as read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    CSpectrum s;
    s.m_dFinalPctDeadTime = 3.5;
    emsa::ReadText(Flat(16, 0.02, c.extra), s);
    EXPECT_DOUBLE_EQ(s.GetFinalPctDeadTime(), c.percent);
  }
}

TEST_F(EmsaRead, RoiUpperEndIsClippedToTheChannels) {
  CSpectrum s;
  emsa::ReadText(Flat(1024, 0.02, "##ROILOWER   : 0.5\r\n##ROIUPPER   : 40.0\r\n"), s);
  EXPECT_EQ(s.GetNumChannels(), 1024);
  EXPECT_EQ(s.GetCondition().m_dRoiUpper, 20.48);
  EXPECT_EQ(s.GetCondition().m_dRoiLower, 0.5);
}

TEST_F(EmsaRead, WithoutFilterTheConditionIsTheFilesOwn) {
  struct Case {
    const char* emission;
    double current;
  };
  for (const Case c : {Case{"5000", 2.0}, Case{"1500", 1.5}, Case{"0", 1.0}, Case{"-3", 1.0}}) {
    CSpectrum s;
    emsa::ReadText(Flat(16, 0.02, std::string("#EMISSION -uA: ") + c.emission + "\r\n#BEAMKV   -KV: 35.0\r\n"), s);
    EXPECT_EQ(s.GetCondition().m_strName, "EMSA Spectrum Condition");
    EXPECT_EQ(s.GetCondition().m_dCurrent, c.current);
    EXPECT_EQ(s.GetCondition().m_dwVoltage, 35u);
  }
}

TEST_F(EmsaRead, SystemKeywordsFillTheHeaderAndCondition) {
  CSpectrum s;
  s.m_lStdRoiLow = 77;  // not in the file: kept
  s.m_Coeffs.RemoveAll();
  s.m_Coeffs.Add(0.5);
  emsa::ReadText(Flat(16, 0.02,
                      "##REFELEMENT : Fe\r\n##REFSERIES  : l\r\n##INTEGRAL   : 4000000000\r\n##AUTOBEAM   : yes\r\n"
                      "##SPINNER    : NO\r\n##PRESETLMT  : 250000\r\n##WARMUP     : 12\r\n##RATE       : HIGH\r\n"
                      "##ATMOSPHERE : Helium\r\n#TITLE       : Steel 316\r\n"),
                 s);
  EXPECT_EQ(s.m_dwRefElement, 26u);
  EXPECT_EQ(s.m_wRefLine, 0x2000);
  EXPECT_EQ(s.GetFinalIntegral(), 4000000000u);
  const CCondition& c = s.GetCondition();
  EXPECT_TRUE(c.m_bAutoCurrent);
  EXPECT_FALSE(c.m_bSpinner);
  EXPECT_EQ(c.m_dwCounts, 250000u);
  EXPECT_EQ(c.m_dwWarmUp, 12u);
  EXPECT_EQ(c.m_dwRate, 2u);
  EXPECT_EQ(c.m_dwAtmosphere, 2u);
  EXPECT_EQ(s.m_strTitle, "Steel 316");
  EXPECT_EQ(s.m_lStdRoiLow, 77);
  ASSERT_EQ(s.m_Coeffs.GetSize(), 1);
  EXPECT_EQ(s.m_Coeffs[0], 0.5);

  // Values the keywords do not know leave the fields alone; a word that is no symbol is no element.
  emsa::ReadText(Flat(16, 0.02, "##REFELEMENT : Xx\r\n##REFSERIES  : N\r\n##RATE       : Fast\r\n##ATMOSPHERE : Argon\r\n"), s);
  EXPECT_EQ(s.m_dwRefElement, 0u);
  EXPECT_EQ(s.m_wRefLine, 0x2000);
  EXPECT_EQ(s.GetCondition().m_dwRate, CCondition().m_dwRate);
}

TEST_F(EmsaRead, DateAndTimeReplaceTheirPartsOfTheTimeStamp) {
  testkit::ScopedEnv utc("TZ", "UTC");
  tzset();
  CSpectrum s;
  s.m_timeStamp = CTime(2024, 3, 14, 13, 5, 9);
  emsa::ReadText(Flat(16, 0.02, "#DATE        : 05-OCT-2016\r\n"), s);
  EXPECT_EQ(s.m_timeStamp, CTime(2016, 10, 5, 13, 5, 9));
  emsa::ReadText(Flat(16, 0.02, "#TIME        : 11:37:05\r\n"), s);
  EXPECT_EQ(s.m_timeStamp, CTime(2016, 10, 5, 11, 37, 5));
  for (const char* bad : {"#DATE        : 32-OCT-2016\r\n", "#DATE        : 01-JAN-1850\r\n", "#TIME        : 12:100\r\n",
                          "#DATE        : \r\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { emsa::ReadText(Flat(16, 0.02, bad), s); }));
  }
  tzset();
}

// Lines without two finite numbers add no point: the result equals that of the file without them.
TEST_F(EmsaRead, DataLinesWithoutTwoNumbersAddNoPoint) {
  const std::string clean = emsa::XYFile(0.02, 64, Smooth);
  std::string noisy = clean;
  noisy.insert(noisy.find("0.02000,"), "\r\n5\r\n, 7\r\nnan, 5\r\n1.0, inf\r\nx, 1\r\n   \r\n");
  CSpectrum a, b;
  emsa::ReadText(clean, a);
  emsa::ReadText(noisy, b);
  EXPECT_EQ(CountsOf(a), CountsOf(b));
  EXPECT_EQ(a.GetNumChannels(), 512);
}

// Points in increasing order are solved as they are read, others after sorting: both give the
// counts of the sorted file, whether the order breaks at the first point or at the last.
TEST_F(EmsaRead, PointsInAnyOrderGiveTheCountsOfTheSortedFile) {
  const std::string sorted = emsa::XYFile(0.02, 300, Smooth);
  const std::size_t first = sorted.find("#SPECTRUM");
  const std::size_t data = sorted.find('\n', first) + 1, end = sorted.find("#ENDOFDATA");
  std::vector<std::string> lines;
  for (std::size_t at = data; at < end;) {
    const std::size_t next = sorted.find('\n', at) + 1;
    lines.push_back(sorted.substr(at, next - at));
    at = next;
  }
  const auto withLines = [&](const std::vector<std::string>& order) {
    std::string text = sorted.substr(0, data);
    for (const std::string& line : order) text += line;
    return text + sorted.substr(end);
  };
  std::vector<std::string> reversed(lines.rbegin(), lines.rend());
  std::vector<std::string> lastTwoSwapped = lines;
  std::swap(lastTwoSwapped[lines.size() - 1], lastTwoSwapped[lines.size() - 2]);

  CSpectrum expected;
  emsa::ReadText(sorted, expected);
  for (const auto& order : {reversed, lastTwoSwapped}) {
    CSpectrum s;
    emsa::ReadText(withLines(order), s);
    EXPECT_EQ(CountsOf(s), CountsOf(expected));
  }
}

TEST_F(EmsaRead, FileWithoutPointsFailsWhenTheSplineIsFitted) {
  CSpectrum s;
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { emsa::ReadText(Flat(0, 0.02, ""), s); }));
}

// The sum of the channels goes beyond 32 bits without harm, and a value beyond a count saturates.
TEST_F(EmsaRead, LargeCountsNeitherOverflowNorWrap) {
  CSpectrum s;
  emsa::ReadText(emsa::XYFile(0.02, 2048, [](int) { return 2000000000.0; }), s);
  EXPECT_EQ(CountsOf(s), std::vector<LONG>(2048, 2000000000));
  emsa::ReadText(emsa::XYFile(0.02, 2048, [](int) { return 3e9; }), s);
  EXPECT_EQ(CountsOf(s), std::vector<LONG>(2048, INT_MAX));
  emsa::ReadText(emsa::XYFile(0.02, 2048, [](int k) { return k % 2 ? 1e300 : -1e300; }), s);
  for (LONG c : CountsOf(s)) ASSERT_TRUE(c == INT_MAX || c == INT_MIN || c == 0) << c;
}

// The abscissas of the points are their energies; the offset is not added to them again.
TEST_F(EmsaRead, OffsetDoesNotShiftTheAbscissas) {
  const auto peak = [](int k) { return k == 100 ? 10000.0 : 0.0; };  // at 2.0 keV
  CSpectrum plain, offset;
  emsa::ReadText(emsa::XYFile(0.02, 512, peak), plain);
  emsa::ReadText(emsa::XYFile(0.02, 512, peak, "#OFFSET      : -0.1\r\n"), offset);
  EXPECT_EQ(CountsOf(plain), CountsOf(offset));
  EXPECT_EQ(plain.MaxPeak(), plain.m_ChannelData[100]);
}

TEST_F(EmsaRead, EnergiesInElectronVolts) {
  CSpectrum s;
  std::string text = emsa::XYFile(20.0, 1024, Smooth, "#XUNITS      : eV\r\n");
  text.erase(text.find("#XUNITS      : KeV\r\n"), 20);
  emsa::ReadText(text, s);
  EXPECT_EQ(s.GetNumChannels(), 1024);  // 1024 · 20 eV
  // Points at 20 eV·k, written "%.5f" of k·20: every channel sits on its knot.
  EXPECT_EQ(s.m_ChannelData[500], static_cast<LONG>(std::round(Smooth(500) * 10) / 10));
}

// Points on the channels from 1 keV up are those channels' counts; the channels below them, out of
// the points' range, are empty, as are the ones above. The same points a tenth of a channel
// higher are no channels' own and go through the spline.
TEST_F(EmsaRead, PointsOnLaterChannelsAreTheirCounts) {
  const std::string onGrid = emsa::XYFile(0.02, 600, Smooth);
  std::string text = onGrid.substr(0, onGrid.find("#SPECTRUM"));
  std::string shifted = text;
  text += "#SPECTRUM    : \r\n";
  shifted += "#SPECTRUM    : \r\n";
  char line[64];
  for (int k = 50; k < 550; ++k) {
    std::snprintf(line, sizeof line, "%.5f, %.1f, \r\n", k * 0.02, std::round(Smooth(k)));
    text += line;
    std::snprintf(line, sizeof line, "%.5f, %.1f, \r\n", k * 0.02 + 0.002, std::round(Smooth(k)));
    shifted += line;
  }
  text += "#ENDOFDATA   : \r\n";
  shifted += "#ENDOFDATA   : \r\n";
  CSpectrum s, spline;
  emsa::ReadText(text, s);
  emsa::ReadText(shifted, spline);
  ASSERT_EQ(s.GetNumChannels(), 1024);
  for (int i = 0; i < 1024; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(s.m_ChannelData[i], i >= 50 && i < 550 ? static_cast<LONG>(std::round(Smooth(i))) : 0);
  }
  EXPECT_EQ(spline.m_ChannelData[50], 0);  // below the first point, at 1.002 keV
  EXPECT_NE(CountsOf(spline), CountsOf(s));
  for (int i = 100; i < 500; i += 37) EXPECT_NEAR(spline.m_ChannelData[i], s.m_ChannelData[i], 0.02 * s.m_ChannelData[i]) << i;
}

TEST_F(EmsaRead, EndOfDataEndsTheRead) {
  std::string text = Flat(16, 0.02, "");
  text += "this text has no colon and would fail in the header\r\n";
  CSpectrum s;
  emsa::ReadText(text, s);
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

// With a FILTER the condition is the filter configuration's default condition of that filter, with
// the file's values; the current stays as written.
TEST_F(EmsaRead, WithFilterTheConditionIsTheConfiguredDefault) {
  CSpectrum s;
  emsa::ReadText(Flat(1024, 0.02, "##FILTER     : Pd Thin\r\n#EMISSION -uA: 5000\r\n#BEAMKV   -KV: 35.0\r\n"
                                  "##LIVETIMELMT: 77\r\n##RATE       : Low\r\n"),
                 s);
  const CCondition& c = s.GetCondition();
  EXPECT_EQ(c.m_strName, "Mid Za");
  EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Pd Thin");
  EXPECT_EQ(c.m_wEnergies[0][0], 7900);
  EXPECT_EQ(c.m_wEnergies[1][2], 3025);
  EXPECT_EQ(c.m_dCurrent, 5.0);
  EXPECT_EQ(c.m_dwVoltage, 35u);
  EXPECT_EQ(c.m_dLiveTime, 77.0);
  EXPECT_EQ(c.m_dwRate, 0u);
  EXPECT_EQ(c.m_dwRange, 1u);  // from the file, not the default condition
}

// Without a FILTER, or with one the configuration does not hold (the name is compared with its
// letter case), the energy windows are those of the "No Filter" definition.
TEST_F(EmsaRead, WithoutAConfiguredFilterTheEnergiesAreThoseOfNoFilter) {
  for (const char* extra : {"", "##FILTER     : pd thin\r\n", "##FILTER     : Unobtainium\r\n", "##FILTER     : \r\n"}) {
    SCOPED_TRACE(extra);
    CSpectrum s;
    emsa::ReadText(Flat(16, 0.02, std::string(extra) + "#EMISSION -uA: 5000\r\n"), s);
    const CCondition& c = s.GetCondition();
    EXPECT_EQ(c.m_strName, "EMSA Spectrum Condition");
    EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "No Filter");
    EXPECT_EQ(c.m_wEnergies[0][0], 2400);  // "Low Za"
    EXPECT_EQ(c.m_wEnergies[0][2], 600);
    EXPECT_EQ(c.m_dCurrent, 2.0);
  }
}

// The reader takes the configuration as the settings file holds it at each read.
TEST_F(EmsaRead, ChangedDefinitionsAreSeenByTheNextRead) {
  const std::string text = Flat(16, 0.02, "##FILTER     : Pd Thin\r\n");
  CSpectrum s;
  emsa::ReadText(text, s);
  EXPECT_EQ(s.GetCondition().m_wEnergies[0][0], 7900);
  CCondition changed = s.GetCondition();
  changed.m_wEnergies[0][0] = 8100;
  WriteToRegistry("Filters\\Definitions\\Pd Thin", &changed);
  emsa::ReadText(text, s);
  EXPECT_EQ(s.GetCondition().m_wEnergies[0][0], 8100);
}

// A file whose TITLE is empty takes its title from the file name.
TEST_F(EmsaRead, EmptyTitleIsTheFileTitle) {
  std::string text = Flat(16, 0.02, "");
  text.replace(text.find("Fixture"), 7, "");
  testkit::WriteFile(m_dir.path() / "Copper foil.emsa", text);
  CSpectrum s;
  s.Read(m_dir.file("Copper foil.emsa").c_str());
  EXPECT_EQ(s.m_strTitle, "Copper foil");
}

TEST_F(EmsaRead, ReadClearsTheEscapeFlag) {
  CSpectrum s;
  s.FilterEscPeaks(true);
  emsa::ReadText(Flat(16, 0.02, ""), s);
  EXPECT_FALSE(s.m_bEscPeaksFiltered);
}

// The EMSA/MAS writer: its text byte for byte, and files that read back.
#include <clocale>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "EmsaFixture.h"
#include "krshared/spectrum/EmsaReader.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/XRaySystem.h"
#include "platform/MessageBox.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;

namespace {

// Fixes the time zone so that the written date and time do not depend on the machine. The member
// is built before the constructor's body runs, so the tzset there already sees TZ as UTC.
class EmsaWrite : public emsa::Test {
protected:
  EmsaWrite() { tzset(); }
  ~EmsaWrite() override { tzset(); }

  testkit::ScopedEnv m_utc{"TZ", "UTC"};
};

// A spectrum with every field the file carries set to a value of its own.
CSpectrum Sample(int nChannels) {
  CSpectrum s;
  s.m_strTitle = "Fe-Cr steel, 30 kV";
  s.m_timeStamp = CTime(1710421509);  // 2024-03-14 13:05:09 UTC
  s.m_dwRefElement = 24;
  s.m_wRefLine = 0x1002;
  s.m_lStdRoiLow = 265;
  s.m_lStdRoiHigh = 281;
  s.m_lStdFitCounts = 123456;
  s.m_lStdBkgCounts = -78;
  // The integral is above 2^31 - 1, so it survives only if it is written and read as unsigned.
  s.SetFinalParams(98.5, 4000000000u, 7.25);
  CCondition& c = s.GetCondition();
  c.SetFilter(REGULAR_FILTER, "Pd Thin");
  c.m_dwVoltage = 30;
  c.m_dCurrent = 0.25;
  c.m_dLiveTime = 100.0;
  c.m_dRoiLower = 0.5;
  c.m_dRoiUpper = 20.48;
  c.m_dwCounts = 250000;
  c.m_dwWarmUp = 12;
  c.m_dwRate = 2;
  c.m_dwAtmosphere = 1;
  c.m_bSpinner = TRUE;
  c.m_bAutoCurrent = FALSE;
  s.m_ChannelData.SetSize(nChannels);
  // Spreads the counts over 0 to 4999, with two exceptions: channel 3 gets 3757 + 2147000000 =
  // 2147003757, close to the largest LONG, and channel 5 gets 4595 - 5000 = -405, a negative
  // count.
  for (int i = 0; i < nChannels; ++i) s.m_ChannelData[i] = (i * 7919) % 5000 + (i == 3 ? 2147000000 : 0) - (i == 5 ? 5000 : 0);
  return s;
}

} // namespace

TEST_F(EmsaWrite, TextOfAFixedSpectrum) {
  CSpectrum s = Sample(24);
  EXPECT_TRUE(testkit::MatchesGolden("spectrum/sample.emsa", emsa::WrittenText(s)));
}

TEST_F(EmsaWrite, SameTextInAnyLocale) {
  CSpectrum s = Sample(24);
  const std::string inC = emsa::WrittenText(s);
  // Copied into a string, because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no comma locale installed";
  const std::string inGerman = emsa::WrittenText(s);
  CSpectrum back;
  // Reading is done under the comma locale too; a parser that followed the locale would stop at
  // the point and give 98 for 98.5.
  emsa::ReadText(inGerman, back);
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(inGerman, inC);
  EXPECT_EQ(back.GetFinalLiveTime(), 98.5);
}

TEST_F(EmsaWrite, NoReferenceBlockWithoutReferenceElement) {
  // Zero, 104 and the all-ones value are not taken as elements, so the reference lines and the
  // standard's lines are both left out, although Sample filled their fields.
  for (DWORD z : {0u, 104u, 0xFFFFFFFFu}) {
    CSpectrum s = Sample(8);
    s.m_dwRefElement = z;
    const std::string text = emsa::WrittenText(s);
    EXPECT_EQ(text.find("##REF"), std::string::npos);
    EXPECT_EQ(text.find("##STD_"), std::string::npos);
  }
}

// At 100 % dead time the live time gives no real time: the file carries none, and reads back finite.
TEST_F(EmsaWrite, FullDeadTimeWritesNoRealTime) {
  CSpectrum s = Sample(512);
  // Real time as live / (1 - dead / 100) would be 0 / 0 here, a nan; a live time above zero would
  // give an infinity.
  s.SetFinalParams(0.0, 0, 100.0);
  const std::string text = emsa::WrittenText(s);
  EXPECT_NE(text.find("#REALTIME  -s: 0.0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  CSpectrum back;
  emsa::ReadText(text, back);
  EXPECT_TRUE(std::isfinite(back.GetFinalPctDeadTime()));
}

TEST_F(EmsaWrite, FourThousandChannelsCannotBeReadBack) {
  CSpectrum s = Sample(4096);
  CSpectrum back;
  // The message checked below is the reader's own: the refusal belongs to reading the text, not to
  // writing it.
  const auto e = testkit::Catch<CArchiveException>([&] { emsa::ReadText(emsa::WrittenText(s), back); });
  ASSERT_TRUE(e);
  // Asserted, because the next check indexes the first message.
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, CEmsaReader::kOutOfRange);
}

TEST_F(EmsaWrite, ReadsBackWhatWasWritten) {
  for (int n : {512, 1024, 2048}) {
    SCOPED_TRACE(n);
    CSpectrum s = Sample(n);
    s.GetCondition().m_dwRange = n == 512 ? 0 : n == 1024 ? 1 : 2;
    // Set after the range, so that the limit is that of the condition as it will be written.
    s.GetCondition().m_dRoiUpper = s.GetCondition().GetMaxEnergyKeV();
    CSpectrum back;
    // Set so that the check below shows that reading clears it.
    back.m_bEscPeaksFiltered = true;
    emsa::ReadText(emsa::WrittenText(s), back);
    // Asserted, since the loop indexes both arrays up to n.
    ASSERT_EQ(back.GetNumChannels(), n);
    // Every point sits on its channel, whose count it is, the last one included.
    for (int i = 0; i < n; ++i) ASSERT_EQ(back.m_ChannelData[i], s.m_ChannelData[i]) << i;
    EXPECT_EQ(back.m_strTitle, s.m_strTitle);
    EXPECT_EQ(back.m_timeStamp, s.m_timeStamp);
    EXPECT_EQ(back.m_dwRefElement, 24u);
    EXPECT_EQ(back.m_wRefLine, 0x1000);  // the series
    EXPECT_EQ(back.GetFinalIntegral(), 4000000000u);
    EXPECT_NEAR(back.GetFinalLiveTime(), 98.5, 0.05);
    // 98.5 / (1 - 0.0725) is 106.199, written as 106.2, and 1 - 98.5 / 106.2 gives back about
    // 7.2505 %, well within the tolerance.
    EXPECT_NEAR(back.GetFinalPctDeadTime(), 7.25, 0.1);  // from the real time, written to 0.1 s
    EXPECT_FALSE(back.m_bEscPeaksFiltered);
    const CCondition& c = back.GetCondition();
    const CCondition& w = s.GetCondition();
    EXPECT_EQ(c.m_dwVoltage, w.m_dwVoltage);
    EXPECT_EQ(c.m_dCurrent, w.m_dCurrent);
    EXPECT_EQ(c.m_dLiveTime, w.m_dLiveTime);
    EXPECT_EQ(c.m_dRoiLower, w.m_dRoiLower);
    EXPECT_EQ(c.m_dRoiUpper, w.m_dRoiUpper);
    EXPECT_EQ(c.m_dwCounts, w.m_dwCounts);
    EXPECT_EQ(c.m_dwWarmUp, w.m_dwWarmUp);
    EXPECT_EQ(c.m_dwRate, w.m_dwRate);
    EXPECT_EQ(c.m_dwAtmosphere, w.m_dwAtmosphere);
    EXPECT_EQ(c.m_bSpinner, w.m_bSpinner);
    EXPECT_EQ(c.m_bAutoCurrent, w.m_bAutoCurrent);
    EXPECT_EQ(c.m_dwRange, w.m_dwRange);
    // Name, filters and energies are those of the configured default condition of "Pd Thin".
    EXPECT_EQ(c.m_strName, "Mid Za");
    EXPECT_EQ(c.GetFilterName(REGULAR_FILTER), "Pd Thin");
    EXPECT_EQ(c.m_wEnergies[2][2], 2650);
  }
}

// The geometry and the detector type are read from the settings as they are at each write.
TEST_F(EmsaWrite, GeometryAndDetectorComeFromTheSettings) {
  CSpectrum s = Sample(8);
  // This first write shows the angle before the test saves anything. The same spectrum is written
  // again below, so a difference in the text can come only from the settings.
  EXPECT_NE(emsa::WrittenText(s).find("#ELEVANGLE-dg: 45.00\r\n"), std::string::npos);
  CXRaySystem system;
  system.m_eDetectorType = DT_SDD;
  system.SaveToRegistry(nullptr);
  CSystemGeometry geometry(false, DT_SDD);
  geometry.m_dDetectorTakeoffAngle = 37.5;
  geometry.SaveToRegistry(nullptr);
  const std::string text = emsa::WrittenText(s);
  EXPECT_NE(text.find("#ELEVANGLE-dg: 37.50\r\n"), std::string::npos);
  EXPECT_NE(text.find("#TBEWIND     : 12.5\r\n"), std::string::npos);
  EXPECT_NE(text.find("##ZEROWIDTH  : 100.000\r\n"), std::string::npos);
}

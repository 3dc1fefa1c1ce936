/*
 * Checks a spectrum from creation to derived values: its runtime class, default and copied state,
 * peak and average counts, the current correction polynomial, the resizing of its channels and the
 * formatted time stamp. Most tests change public members directly and read the effect through the
 * accessors, so both must work on the same state. Channel contents are replaced through SetCounts,
 * and time stamps are formatted under a time zone set for a scope, because local time depends on
 * the process environment.
 */
#include <climits>
#include <ctime>
#include <string>

#include "krshared/spectrum/Spectrum.h"
#include "platform/Resources.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;

namespace {

// The 2048 default channels go first, so that the spectrum ends up with exactly as many channels
// as the list has counts.
void SetCounts(CSpectrum& s, std::initializer_list<LONG> counts) {
  s.m_ChannelData.RemoveAll();
  for (LONG c : counts) s.m_ChannelData.Add(c);
}

// The local time zone for a scope.
class ScopedTimeZone {
public:
  // m_env is initialised before the body runs, so tzset() already reads the new TZ value.
  explicit ScopedTimeZone(const char* tz) : m_env("TZ", tz) { tzset(); }
  ~ScopedTimeZone() { tzset(); }

private:
  testkit::ScopedEnv m_env;
};

} // namespace

TEST(CSpectrum, RegisteredAsCSpectrumAndCreatableByName) {
  const CRuntimeClass* c = CRuntimeClass::FromName("CSpectrum");
  ASSERT_EQ(c, RUNTIME_CLASS(CSpectrum));
  // GetSchema() gives the bare number, while m_wSchema also carries the VERSIONABLE_SCHEMA bit
  // tested next.
  EXPECT_EQ(c->GetSchema(), 5u);
  EXPECT_TRUE(c->m_wSchema & VERSIONABLE_SCHEMA);
  EXPECT_TRUE(c->IsDerivedFrom(RUNTIME_CLASS(CSpectrumHeader)));
  const CRuntimeClass* h = CRuntimeClass::FromName("CSpectrumHeader");
  ASSERT_EQ(h, RUNTIME_CLASS(CSpectrumHeader));
  EXPECT_EQ(h->GetSchema(), 2u);
  std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CSpectrum"));
  EXPECT_TRUE(created && created->IsKindOf(RUNTIME_CLASS(CSpectrum)));
}

TEST(CSpectrum, DefaultsFollowTheDefaultCondition) {
  // The time of construction is not known exactly, so clock readings on both sides bound it, even
  // if the second changes in between.
  const LONGLONG before = CTime::GetCurrentTime().GetTime();
  const CSpectrum s;
  const LONGLONG after = CTime::GetCurrentTime().GetTime();
  EXPECT_GE(s.m_timeStamp.GetTime(), before);
  EXPECT_LE(s.m_timeStamp.GetTime(), after);
  EXPECT_EQ(s.m_strTitle, "");
  EXPECT_EQ(s.m_dwRefElement, 0u);
  EXPECT_EQ(s.m_wRefLine, 0u);
  EXPECT_EQ(s.m_lStdRoiLow, 0);
  EXPECT_EQ(s.m_lStdBkgCounts, 0);
  ASSERT_EQ(s.GetCoeffs().GetSize(), 3);
  EXPECT_EQ(s.GetCoeffs()[0], 0.00308066873704575);
  EXPECT_EQ(s.GetCoeffs()[1], 1.0);
  EXPECT_EQ(s.GetCoeffs()[2], -0.0206448123839647);
  // This follows from the default range code 2 checked below: 512 << 2 = 2048, the rule
  // ResetChannelData() uses.
  ASSERT_EQ(s.GetNumChannels(), 2048);
  EXPECT_EQ(s.MaxPeak(), 0);
  EXPECT_EQ(s.MinPeak(), 0);
  EXPECT_EQ(s.GetFinalLiveTime(), 0.0);
  EXPECT_EQ(s.GetFinalIntegral(), 0u);
  EXPECT_EQ(s.GetFinalPctDeadTime(), 0.0);
  EXPECT_FALSE(s.m_bEscPeaksFiltered);
  EXPECT_EQ(s.GetCondition().m_dwRange, 2u);
}

TEST(CSpectrum, CopiesAreDeep) {
  CSpectrum a;
  a.m_strTitle = "NBS 2711";
  a.m_dwRefElement = 26;
  a.m_wRefLine = 0x1010;
  a.m_timeStamp = CTime(795184889);
  a.m_lStdRoiLow = 10;
  a.m_lStdRoiHigh = 20;
  a.m_lStdFitCounts = 30;
  a.m_lStdBkgCounts = 40;
  SetCounts(a, {1, 2, 3});
  // A fourth value after the three defaults, so a copy that assumes three coefficients fails.
  a.m_Coeffs.Add(4.5);
  a.GetCondition().m_strName = "Low Za";
  a.SetFinalParams(99.5, 1234, 3.25);
  a.m_bEscPeaksFiltered = true;

  CSpectrum b(a);
  CSpectrum c;
  c = a;
  for (const CSpectrum* s : {&b, &c}) {
    EXPECT_EQ(s->m_strTitle, "NBS 2711");
    EXPECT_EQ(s->m_dwRefElement, 26u);
    EXPECT_EQ(s->m_wRefLine, 0x1010);
    EXPECT_EQ(s->m_timeStamp.GetTime(), 795184889);
    EXPECT_EQ(s->m_lStdRoiLow, 10);
    EXPECT_EQ(s->m_lStdRoiHigh, 20);
    EXPECT_EQ(s->m_lStdFitCounts, 30);
    EXPECT_EQ(s->m_lStdBkgCounts, 40);
    ASSERT_EQ(s->GetNumChannels(), 3);
    EXPECT_EQ(s->GetChannelDataPtr()[2], 3);
    ASSERT_EQ(s->GetCoeffs().GetSize(), 4);
    EXPECT_EQ(s->GetCoeffs()[3], 4.5);
    EXPECT_EQ(s->GetCondition().m_strName, "Low Za");
    EXPECT_EQ(s->GetFinalLiveTime(), 99.5);
    EXPECT_EQ(s->GetFinalIntegral(), 1234u);
    EXPECT_EQ(s->GetFinalPctDeadTime(), 3.25);
    EXPECT_TRUE(s->m_bEscPeaksFiltered);
  }
  // Writing to b must not reach a; channels, coefficients or a condition shared between the copies
  // would show up here.
  b.GetChannelDataPtr()[2] = 99;
  b.m_Coeffs[0] = 7.0;
  b.GetCondition().m_strName = "changed";
  EXPECT_EQ(a.GetChannelDataPtr()[2], 3);
  EXPECT_EQ(a.GetCoeffs()[0], 0.00308066873704575);
  EXPECT_EQ(a.GetCondition().m_strName, "Low Za");

  const CSpectrum& self = a;
  a = self;  // assignment to itself keeps everything
  EXPECT_EQ(a.GetNumChannels(), 3);
  EXPECT_EQ(a.m_strTitle, "NBS 2711");
}

TEST(CSpectrum, PeaksOfAnEmptySpectrumAreTheExtremeIntegers) {
  CSpectrum s;
  s.m_ChannelData.RemoveAll();
  EXPECT_EQ(s.GetNumChannels(), 0);
  // Neither value is a real count, so a caller must check the number of channels before scaling by
  // them.
  EXPECT_EQ(s.MaxPeak(), INT_MIN);
  EXPECT_EQ(s.MinPeak(), INT_MAX);
  // A first channel above the last is an empty range and gives 0, although neither channel exists
  // here.
  EXPECT_EQ(s.Average(5, 4), 0);
}

TEST(CSpectrum, AverageMaxAndMinArePeakCountsNotChannels) {
  CSpectrum s;
  SetCounts(s, {7, -3, 2147483647, 2147483647, 0, 5});
  EXPECT_EQ(s.MaxPeak(), 2147483647);
  EXPECT_EQ(s.MinPeak(), -3);
  EXPECT_EQ(s.Average(0, 0), 7);
  EXPECT_EQ(s.Average(4, 4), 0);
  // The sum 4294967294 does not fit a LONG, but divided by the two channels it does again.
  EXPECT_EQ(s.Average(2, 3), 2147483647);    // summed in 64 bits
  EXPECT_EQ(s.Average(0, 1), 2);             // 4 / 2
  EXPECT_EQ(s.Average(1, 1), -3);
  SetCounts(s, {-3, -4});
  EXPECT_EQ(s.Average(0, 1), -3);            // -7 / 2 truncated toward zero
  EXPECT_EQ(s.Average(1, 0), 0);
  // With two channels the valid indices are 0 and 1, so one step beyond either end throws.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.Average(0, 2); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.Average(-1, 1); }));
}

TEST(CSpectrum, CorrectedCurrentIsThePolynomialOfTheTubeCurrent) {
  CSpectrum s;
  ASSERT_EQ(s.GetCondition().m_dCurrent, 0.02);
  // Coefficients stand in ascending powers of the current, and 0.0004 is 0.02 squared.
  EXPECT_DOUBLE_EQ(s.GetCorrectedCurrent(), 0.00308066873704575 + 0.02 - 0.0206448123839647 * 0.0004);

  CArray<double, double> cubic;
  for (double c : {1.0, 0.0, 0.0, 2.0}) cubic.Add(c);
  s.SetTubeCorrCoeffs(cubic);
  s.GetCondition().m_dCurrent = 3.0;
  // 1 + 0·3 + 0·9 + 2·27 = 55.
  EXPECT_DOUBLE_EQ(s.GetCorrectedCurrent(), 55.0);
  // The argument is the spectrum's own array, so emptying the target before copying would lose all
  // four coefficients.
  s.SetTubeCorrCoeffs(s.GetCoeffs());  // itself: nothing changes
  EXPECT_EQ(s.GetCoeffs().GetSize(), 4);

  CArray<double, double> none;
  s.SetTubeCorrCoeffs(none);
  // An empty set is accepted and does not bring back the defaults; a polynomial without terms is 0
  // at any current.
  EXPECT_EQ(s.GetCoeffs().GetSize(), 0);
  EXPECT_EQ(s.GetCorrectedCurrent(), 0.0);
}

TEST(CSpectrum, ResetChannelDataSizesFromTheConditionAndKeepsTheRest) {
  CSpectrum s;
  s.m_strTitle = "kept";
  s.SetFinalParams(1.0, 2, 3.0);
  for (DWORD range : {0u, 1u, 2u}) {
    // Two leftover counts, so the reset has to both resize the array and clear it.
    SetCounts(s, {5, 6});
    s.GetCondition().m_dwRange = range;
    s.ResetChannelData();
    ASSERT_EQ(s.GetNumChannels(), 512 << range);
    EXPECT_EQ(s.MaxPeak(), 0);
    EXPECT_EQ(s.MinPeak(), 0);
  }
  EXPECT_EQ(s.m_strTitle, "kept");
  EXPECT_EQ(s.GetFinalIntegral(), 2u);
  s.GetCondition().m_dwRange = 40;  // no channel count an int holds
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.ResetChannelData(); }));
}

TEST(CSpectrumHeader, TimeStampFormattedInLocalTime) {
  ScopedTimeZone tz("UTC");
  CSpectrumHeader h;
  h.m_timeStamp = CTime(795184889);  // 1995-03-14 12:41:29 UTC
  // The id -1 selects the built-in format instead of a string resource.
  EXPECT_EQ(h.GetTimeStamp(static_cast<UINT>(-1)), "Tuesday, March 14, 1995 12:41:29");  // "%#c"

  CResourceModule module("spectrum-test-formats");
  module.AddString(61001, "%Y-%m-%d %H:%M");
  module.AddString(61002, std::string(130, 'x').c_str());  // longer than the 128-character buffer
  // GetTimeStamp() finds the two formats only while the module is registered, and the module is a
  // local object, so it is removed again before the test ends.
  ASSERT_TRUE(AfxAddResourceModule(&module));
  EXPECT_EQ(h.GetTimeStamp(61001), "1995-03-14 12:41");
  EXPECT_EQ(h.GetTimeStamp(61002), "");
  {
    ScopedTimeZone plusOne("XYZ-1");  // one hour east of UTC, no zone file needed
    // In a TZ string a negative offset lies east of UTC, so 12:41 reads as 13:41.
    EXPECT_EQ(h.GetTimeStamp(61001), "1995-03-14 13:41");
  }
  AfxRemoveResourceModule(&module);
  h.m_timeStamp = CTime(LLONG_MAX / 2);  // beyond what the broken-down time holds
  EXPECT_EQ(h.GetTimeStamp(static_cast<UINT>(-1)), "");
}

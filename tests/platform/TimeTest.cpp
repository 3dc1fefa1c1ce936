/*
 * Checks CTime, CTimeSpan and COleDateTime by building values from known moments and comparing
 * their parts, text and day numbers. Tests that turn an instant into local parts hold a UtcZone,
 * because the results would otherwise depend on the machine's time zone. kFixedNow is the common
 * instant: FixedClock serves it to the replaceable clock, and the same moment returns in the
 * COleDateTime tests as day 45365 plus 47109 seconds. The clock outlives a single test, so the
 * test that replaces it has to put the old one back.
 */
#include <cmath>
#include <ctime>
#include <string>

#include "platform/Time.h"
#include "testkit/Testkit.h"

namespace {

// Local time is UTC for the scope.
class UtcZone {
public:
  // m_env is initialised before the body runs, so tzset() already reads TZ as UTC.
  UtcZone() : m_env("TZ", "UTC") { tzset(); }
  ~UtcZone() { tzset(); }

private:
  testkit::ScopedEnv m_env;
};

constexpr LONGLONG kFixedNow = 1710421509;  // 2024-03-14 13:05:09 UTC, a Thursday
LONGLONG FixedClock() { return kFixedNow; }

// One second as a fraction of a day, the unit that m_dt counts in.
constexpr double kSecond = 1.0 / 86400.0;

} // namespace

TEST(CTimeTest, PartsAndFormatInLocalTime) {
  UtcZone utc;
  const CTime t(kFixedNow);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 14);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  // Days count from Sunday as 1, which makes Thursday 5.
  EXPECT_EQ(t.GetDayOfWeek(), 5);
  EXPECT_EQ(CTime(2024, 3, 14, 13, 5, 9), t);

  struct Case {
    const char* format;
    const char* expected;
  };
  // The # flag selects the long form for c and x and drops leading zeros elsewhere, so month 03
  // prints as 3 and second 09 as 9.
  const Case cases[] = {
      {"%Y-%m-%d %H:%M:%S", "2024-03-14 13:05:09"},
      {"%#c", "Thursday, March 14, 2024 13:05:09"},
      {"%#x", "Thursday, March 14, 2024"},
      {"%#d.%#m.%Y %#H:%M", "14.3.2024 13:05"},
      {"100%% %#S", "100% 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Format(c.format), c.expected) << c.format;
  EXPECT_EQ(t.Format(std::string(200, 'x').c_str()), "");  // longer than the framework's buffer
}

TEST(CTimeTest, ArithmeticWithSpans) {
  const CTime a(1000), b(a + CTimeSpan(1, 2, 3, 4));
  const CTimeSpan d = b - a;
  // 86400 + 7200 + 180 + 4 = 93784. The getters for hours, minutes and seconds return what is left
  // after the larger units, not totals.
  EXPECT_EQ(d.GetTotalSeconds(), 93784);
  EXPECT_EQ(d.GetDays(), 1);
  EXPECT_EQ(d.GetHours(), 2);
  EXPECT_EQ(d.GetMinutes(), 3);
  EXPECT_EQ(d.GetSeconds(), 4);
  EXPECT_LT(a, b);
  EXPECT_EQ(b - d, a);
}

TEST(Clock, ReplaceableForTests) {
  const ClockFunction old = SetClock(&FixedClock);
  EXPECT_EQ(CTime::GetCurrentTime().GetTime(), kFixedNow);
  {
    UtcZone utc;
    // Epoch seconds carry no zone, but COleDateTime holds local parts, so only this half of the
    // test needs UtcZone.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetYear(), 2024);
    EXPECT_EQ(now.GetSecond(), 9);
  }
  SetClock(old);
  EXPECT_NE(CTime::GetCurrentTime().GetTime(), kFixedNow);
}

TEST(COleDateTimeTest, DayNumbersFromParts) {
  struct Case {
    int y, mo, d, h, mi, s;
    double dt;
  };
  // Day 0 is 30 December 1899. 06:00 on 29 December is day -1 with a quarter day after it, written
  // -1.25 and not -0.75.
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {2024, 3, 14, 12, 0, 0, 45365.5},
      {1899, 12, 29, 6, 0, 0, -1.25},  // before day 0 the fraction still runs forward
      {100, 1, 1, 0, 0, 0, -657434.0},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    const COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(t.m_dt, c.dt);
    EXPECT_EQ(t.GetYear(), c.y);
    EXPECT_EQ(t.GetMonth(), c.mo);
    EXPECT_EQ(t.GetDay(), c.d);
    EXPECT_EQ(t.GetHour(), c.h);
  }
  // Parts out of range make the value invalid; they do not roll over to 1 March or to the next
  // day.
  EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2024, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(2024, 3, 14, 0, 0, 0).GetDayOfWeek(), 5);
  // 31 + 29 + 14 = 74, because 2024 is a leap year.
  EXPECT_EQ(COleDateTime(2024, 3, 14, 0, 0, 0).GetDayOfYear(), 74);
  EXPECT_EQ(COleDateTime(45365.0 + 86399.6 * kSecond).GetDay(), 15);  // rounds to the next midnight
}

TEST(COleDateTimeTest, ParseDatesAndTimes) {
  const double kTime = (13 * 3600 + 5 * 60 + 9) * kSecond;
  struct Case {
    const char* text;
    DWORD flags;
    double dt;
  };
  // Slashes put the month first and dots the day first; the two-digit year 24 is read as 2024.
  const Case cases[] = {
      {"2024-03-14", 0, 45365.0},
      {"3/14/2024 13:05:09", 0, 45365.0 + kTime},
      {"14.3.2024", 0, 45365.0},
      {"March 14, 2024", 0, 45365.0},
      {"Thursday, March 14, 2024 13:05:09", 0, 45365.0 + kTime},
      {"14 Mar 24", 0, 45365.0},
      {"13:05:09", 0, kTime},              // time only: day 0
      {"1:05:09 PM", 0, kTime},
      {"12:00 AM", 0, 0.0},
      {"2024-03-14 13:05:09", COleDateTime::VAR_DATEVALUEONLY, 45365.0},
      {"2024-03-14 13:05:09", COleDateTime::VAR_TIMEVALUEONLY, kTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    COleDateTime t;
    ASSERT_TRUE(t.ParseDateTime(c.text, c.flags));
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_NEAR(t.m_dt, c.dt, 1e-9);
  }
  for (const char* bad : {"", "hello", "2/30/2024", "25:00", "13:", "3/14", "1/2/3/4", "13:05 PM"}) {
    SCOPED_TRACE(bad);
    // Starting from a valid, nonzero date shows that a failed parse resets both the status and the
    // value.
    COleDateTime t(45365.0);
    EXPECT_FALSE(t.ParseDateTime(bad));
    EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(t.m_dt, 0.0);
  }
}

TEST(COleDateTimeTest, FormatAndReadBack) {
  // Format() without arguments leaves out a midnight time and the date of day 0, which is why
  // timeOnly sits on 30 December 1899.
  const COleDateTime full(2024, 3, 14, 13, 5, 9), dateOnly(2024, 3, 14, 0, 0, 0), timeOnly(1899, 12, 30, 13, 5, 9);
  EXPECT_EQ(full.Format("%Y-%m-%d %H:%M:%S %A"), "2024-03-14 13:05:09 Thursday");
  EXPECT_EQ(full.Format(), "03/14/2024 13:05:09");
  EXPECT_EQ(dateOnly.Format(), "03/14/2024");
  EXPECT_EQ(timeOnly.Format(), "13:05:09");
  for (const COleDateTime& t : {full, dateOnly, timeOnly}) {
    COleDateTime back;
    ASSERT_TRUE(back.ParseDateTime(t.Format()));
    EXPECT_NEAR(back.m_dt, t.m_dt, 1e-9);
  }
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(bad.Format("%Y"), "Invalid DateTime");
  bad.SetStatus(COleDateTime::null);
  EXPECT_EQ(bad.Format("%Y"), "");
  EXPECT_EQ(COleDateTime(1e9).Format("%Y"), "Invalid DateTime");  // beyond year 9999
}

TEST(COleDateTimeTest, ComparisonsFollowTheCalendarAndNeedValidDates) {
  // Before day 0 the fraction runs forward: -1.5 (29 Dec 1899 12:00) is later than -1.25 (06:00).
  struct Case {
    double earlier, later;
  };
  // -2.75 is 28 December 18:00 and -0.5 is 30 December 12:00. Comparing the raw numbers would get
  // the first pair wrong, since -1.25 > -1.5.
  const Case cases[] = {{-1.25, -1.5}, {-2.75, -1.25}, {-0.5, 1.0}, {45365.25, 45365.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlier);
    const COleDateTime a(c.earlier), b(c.later);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_FALSE(b < a);
  }
  COleDateTime bad(1.0);
  bad.SetStatus(COleDateTime::invalid);
  const COleDateTime good(2.0);
  // 1.0 is below 2.0, so these are false because of the status alone. With an invalid date, !(a <
  // b) therefore does not mean a >= b.
  EXPECT_FALSE(bad < good);
  EXPECT_FALSE(good > bad);
  EXPECT_FALSE(bad <= good);
  EXPECT_FALSE(good >= bad);
}

TEST(COleDateTimeTest, FromCTimeInLocalTime) {
  UtcZone utc;
  const COleDateTime t{CTime(kFixedNow)};
  EXPECT_NEAR(t.m_dt, 45365.0 + (13 * 3600 + 5 * 60 + 9) * kSecond, 1e-9);
}

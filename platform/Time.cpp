/*
 * Keeps time in two forms, formats both and parses dates. CTime counts seconds and leaves time
 * zones and calendar parts to the C library; COleDateTime counts days in a double and does its own
 * calendar arithmetic, with no zone. Both break their value into a struct tm and pass it through
 * FormatToText to FormatTm, which rewrites Windows format codes for strftime. ParseDateTime runs
 * Tokenize, TakeTime and TakeDate in that order, each working on what the one before left, and
 * SetDateTime then checks the ranges. CTime reports a bad value by an exception, COleDateTime by
 * its status.
 */
#include "platform/Time.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

std::atomic<ClockFunction> g_clock{nullptr};

// Longest text that Format gives, as the framework's formatting buffer holds it.
constexpr size_t kMaxTimeText = 128;

CString FormatToText(LPCTSTR lpszFormat, const struct tm& tmSrc) {
  char buf[kMaxTimeText];
  const size_t n = FormatTm(buf, sizeof buf, lpszFormat ? lpszFormat : "", tmSrc);
  // When the text does not fit, n is 0 and the buffer's contents are unspecified, so the string is
  // built from the length and not from a terminator.
  return CString(buf, static_cast<int>(n));
}

// Proleptic Gregorian calendar <-> days since 1970-01-01 (H. Hinnant's civil-date algorithms).
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to round down: -1 gives
  // -400 / 400 = -1.
  const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. For 1970-01-01, y is 1969, era 4 and doe 135080, so 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void CivilFromDays(LONGLONG z, int& y, int& m, int& d) {
  z += 719468;
  const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days, so that the last day of an era stays in its last year:
  // doe 146096 gives 145999 / 365 = 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<LONGLONG>(yoe) + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m indexes the table unchecked and must be 1 to 12; SetDateTime tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// OLE day 0 is 1899-12-30.
constexpr LONGLONG kOleDayOfUnixEpoch = 25569;
// The range of dates the framework accepts: 100-01-01 to 9999-12-31.
constexpr double kMinDate = -657434.0;
// Exclusive: this is the day after 9999-12-31, so times on that last day still lie below it.
constexpr double kMaxDate = 2958466.0;

const char* const kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                               "july",    "august",   "september", "october", "november", "december"};
const char* const kWeekdays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

// A word that is a prefix of one of the names, at least three letters long: its index, or -1.
int FindName(const std::string& word, const char* const* names, int count) {
  if (word.size() < 3) return -1;
  // Three letters are enough to tell the names apart ("jun" and "jul", "mar" and "may"). The names
  // are lower case, as Tokenize makes the words.
  for (int i = 0; i < count; ++i)
    if (std::strncmp(names[i], word.c_str(), word.size()) == 0) return i;
  return -1;
}

struct DateToken {
  enum Kind { Number, Word, Colon } kind = Number;
  int value = 0;      // Number
  int digits = 0;     // Number
  char sep = ' ';     // the separator that preceded it
  std::string word;   // Word, lower case
};

// Splits a date text into numbers, words and colons; false on characters no date uses.
bool Tokenize(const char* s, std::vector<DateToken>& tokens) {
  // Holds the last separator until the next number or word takes it. Spaces and commas do not
  // clear it, so "14. 3. 2024" still counts as dotted.
  char sep = ' ';
  while (*s) {
    const auto c = static_cast<unsigned char>(*s);
    if (std::isdigit(c)) {
      DateToken t;
      while (std::isdigit(static_cast<unsigned char>(*s))) {
        // The limit also keeps value from overflowing; a run such as "20240314" makes the whole
        // text fail.
        if (++t.digits > 4) return false;
        t.value = t.value * 10 + (*s++ - '0');
      }
      t.sep = sep;
      tokens.push_back(t);
      sep = ' ';
    } else if (std::isalpha(c)) {
      DateToken t;
      t.kind = DateToken::Word;
      while (std::isalpha(static_cast<unsigned char>(*s)))
        t.word += static_cast<char>(std::tolower(static_cast<unsigned char>(*s++)));
      tokens.push_back(t);
      sep = ' ';
    } else if (c == ':') {
      tokens.emplace_back().kind = DateToken::Colon;
      ++s;
    } else if (c == '/' || c == '-' || c == '.') {
      sep = static_cast<char>(c);
      ++s;
    } else if (c == ',' || std::isspace(c)) {
      ++s;
    } else {
      return false;
    }
  }
  return true;
}

// Takes "h:mm[:ss] [am|pm]" out of the tokens; false when a time is there but malformed.
bool TakeTime(std::vector<DateToken>& t, bool& bHasTime, int& h, int& mi, int& sec) {
  for (size_t i = 0; i + 2 < t.size(); ++i) {
    if (t[i].kind != DateToken::Number || t[i + 1].kind != DateToken::Colon) continue;
    if (t[i + 2].kind != DateToken::Number) return false;
    size_t end = i + 3;
    h = t[i].value;
    mi = t[i + 2].value;
    sec = 0;
    // A second colon with no number after it stays in the tokens, where TakeDate rejects it.
    if (end + 1 < t.size() && t[end].kind == DateToken::Colon && t[end + 1].kind == DateToken::Number) {
      sec = t[end + 1].value;
      end += 2;
    }
    if (end < t.size() && t[end].kind == DateToken::Word && (t[end].word == "am" || t[end].word == "pm")) {
      if (h < 1 || h > 12) return false;
      // The remainder turns 12 into 0 before the half day is added: 12 am is 0, 12 pm is 12, 1 pm
      // is 13.
      h = (h % 12) + (t[end].word == "pm" ? 12 : 0);
      ++end;
    }
    // The time must go, or TakeDate would take its numbers for parts of the date and fail on its
    // colon.
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end));
    bHasTime = true;
    return true;
  }
  return true;
}

int FullYear(const DateToken& t) {
  // The count of digits decides, not the value: "24" becomes 2024, but "0024" stays 24, which
  // SetDateTime refuses.
  if (t.digits > 2) return t.value;
  return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

// Reads the date from what is left after the time: false when it is not a date.
bool TakeDate(const std::vector<DateToken>& t, bool& bHasDate, int& y, int& m, int& d) {
  std::vector<DateToken> numbers;
  int month = -1;
  // The first month name sets the month and a second one fails. Weekday names are skipped without
  // a check against the date.
  for (const DateToken& tok : t) {
    if (tok.kind == DateToken::Colon) return false;
    if (tok.kind == DateToken::Number) {
      numbers.push_back(tok);
    } else if (const int mo = FindName(tok.word, kMonths, 12); mo >= 0 && month < 0) {
      month = mo + 1;
    } else if (FindName(tok.word, kWeekdays, 7) < 0) {
      return false;
    }
  }
  // Succeeds with bHasDate still false, so that a time alone can pass; ParseDateTime fails when
  // neither was found.
  if (numbers.empty() && month < 0) return true;  // no date at all
  if (month > 0) {
    // "March 14, 2024", "14 Mar 2024" or "2024 March 14": the long or large number is the year.
    if (numbers.size() != 2) return false;
    // "45 Mar 3" is 3 March 1945 because 45 cannot be a day, while "14 Mar 24" is 14 March 2024.
    const bool yearFirst = numbers[0].digits > 2 || numbers[0].value > 31;
    y = FullYear(numbers[yearFirst ? 0 : 1]);
    d = numbers[yearFirst ? 1 : 0].value;
    m = month;
  } else {
    if (numbers.size() != 3) return false;
    // A long first number means year first, whatever the separators. Otherwise only the separator
    // before the second number counts: a dot means day first, anything else month first, so
    // "3-14-2024" is 14 March.
    if (numbers[0].digits > 2) {  // 2024-03-14
      y = numbers[0].value;
      m = numbers[1].value;
      d = numbers[2].value;
    } else if (numbers[1].sep == '.') {  // 14.3.2024
      d = numbers[0].value;
      m = numbers[1].value;
      y = FullYear(numbers[2]);
    } else {  // 3/14/2024
      m = numbers[0].value;
      d = numbers[1].value;
      y = FullYear(numbers[2]);
    }
  }
  bHasDate = true;
  return true;
}

} // namespace

ClockFunction SetClock(ClockFunction pfnClock) { return g_clock.exchange(pfnClock); }

LONGLONG ClockNow() {
  // Loaded once, so that the null test and the call see the same pointer even if SetClock runs in
  // between.
  const ClockFunction pfn = g_clock.load();
  return pfn ? pfn() : static_cast<LONGLONG>(std::time(nullptr));
}

size_t FormatTm(char* pszBuffer, size_t nMax, LPCTSTR lpszFormat, const struct tm& tmSrc) {
  if (!pszBuffer || nMax == 0) return 0;
  // Windows' '#' flag becomes glibc's '-' (no padding); the long forms are spelled out.
  std::string fmt;
  // lpszFormat must not be null; FormatToText passes "" in its place.
  for (const char* p = lpszFormat; *p; ++p) {
    if (*p != '%' || !p[1]) {
      fmt += *p;
      continue;
    }
    // Without the test of p[2], a format ending in "%#" would match strchr's terminator and the
    // skip would run past the end.
    if (p[1] == '#' && p[2]) {
      const char code = p[2];
      if (code == 'c') fmt += "%A, %B %-d, %Y %H:%M:%S";
      else if (code == 'x') fmt += "%A, %B %-d, %Y";
      else if (std::strchr("dHIjmMSUwWyY", code)) (fmt += "%-") += code;
      else (fmt += '%') += code;
      p += 2;
    } else {
      (fmt += '%') += p[1];
      // The pair is consumed together, so the second sign of "%%" cannot start a code of its own:
      // "%%d" prints as "%d".
      ++p;
    }
  }
  if (fmt.empty()) {
    *pszBuffer = '\0';
    return 0;
  }
  // An empty result and one that does not fit both return 0, so callers cannot tell them apart by
  // the length.
  return std::strftime(pszBuffer, nMax, fmt.c_str(), &tmSrc);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  // The calendar parts of the current second, computed once a second by each thread: the C
  // library's conversion takes a process-wide lock, which busy loggers would contend for.
  thread_local time_t cachedSecond = -1;
  thread_local struct tm cached {};
  if (now.tv_sec != cachedSecond) {
    // After a failed conversion the zeroed parts read as year 1900, month 1, day 0.
    if (!localtime_r(&now.tv_sec, &cached)) cached = {};
    cachedSecond = now.tv_sec;
  }
  lpSystemTime->wYear = static_cast<WORD>(cached.tm_year + 1900);
  lpSystemTime->wMonth = static_cast<WORD>(cached.tm_mon + 1);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(cached.tm_wday);
  lpSystemTime->wDay = static_cast<WORD>(cached.tm_mday);
  lpSystemTime->wHour = static_cast<WORD>(cached.tm_hour);
  lpSystemTime->wMinute = static_cast<WORD>(cached.tm_min);
  lpSystemTime->wSecond = static_cast<WORD>(cached.tm_sec);
  lpSystemTime->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

// ---- CTime ----------------------------------------------------------------------------------

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 ||
      nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
    AfxThrowInvalidArgException();
  struct tm t {};
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  // mktime normalizes the parts, so a day that passes the test above but not the calendar rolls
  // over: 31 April becomes 1 May.
  const time_t v = std::mktime(&t);
  if (v == static_cast<time_t>(-1)) AfxThrowInvalidArgException();
  m_time = static_cast<LONGLONG>(v);
}

bool CTime::GetLocalTm(struct tm& tmDest) const {
  const auto t = static_cast<time_t>(m_time);
  // The conversion fails when the year overflows the int in tm_year, which a 64-bit count of
  // seconds can reach.
  return localtime_r(&t, &tmDest) != nullptr;
}

bool CTime::GetGmtTm(struct tm& tmDest) const {
  const auto t = static_cast<time_t>(m_time);
  return gmtime_r(&t, &tmDest) != nullptr;
}

namespace {
// Each getter below converts afresh through this; code that needs several parts can call
// GetLocalTm once.
struct tm LocalOrThrow(const CTime& time) {
  struct tm t {};
  if (!time.GetLocalTm(t)) AfxThrowInvalidArgException();
  return t;
}
} // namespace

int CTime::GetYear() const { return LocalOrThrow(*this).tm_year + 1900; }
int CTime::GetMonth() const { return LocalOrThrow(*this).tm_mon + 1; }
int CTime::GetDay() const { return LocalOrThrow(*this).tm_mday; }
int CTime::GetHour() const { return LocalOrThrow(*this).tm_hour; }
int CTime::GetMinute() const { return LocalOrThrow(*this).tm_min; }
int CTime::GetSecond() const { return LocalOrThrow(*this).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalOrThrow(*this).tm_wday + 1; }

CString CTime::Format(LPCTSTR lpszFormat) const { return FormatToText(lpszFormat, LocalOrThrow(*this)); }

CString CTime::FormatGmt(LPCTSTR lpszFormat) const {
  struct tm t {};
  if (!GetGmtTm(t)) AfxThrowInvalidArgException();
  return FormatToText(lpszFormat, t);
}

CArchive& operator<<(CArchive& ar, CTime time) { return ar << time.GetTime(); }

CArchive& operator>>(CArchive& ar, CTime& rTime) {
  LONGLONG t = 0;
  ar >> t;
  rTime = CTime(t);
  return ar;
}

// ---- COleDateTime ---------------------------------------------------------------------------

COleDateTime::COleDateTime(CTime time) {
  struct tm t {};
  if (!time.GetLocalTm(t)) {
    m_status = invalid;
    return;
  }
  // Only the local wall-clock parts are kept. A year beyond 9999 fails in SetDateTime and leaves
  // the status invalid.
  SetDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) ||
      nHour < 0 || nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
    m_dt = 0.0;
    m_status = invalid;
    return 1;
  }
  // 2024-03-14 is day 19796 from 1970, so 45365 here; 06:00 adds 0.25, giving 45365.25.
  const LONGLONG day = DaysFromCivil(nYear, static_cast<unsigned>(nMonth), static_cast<unsigned>(nDay)) + kOleDayOfUnixEpoch;
  const double time = (nHour * 3600.0 + nMin * 60.0 + nSec) / 86400.0;
  // Before day 0 the fraction still counts forward from midnight: -1.25 is 29 Dec 1899 06:00.
  m_dt = static_cast<double>(day) + (day >= 0 ? time : -time);
  m_status = valid;
  return 0;
}

bool COleDateTime::GetTm(struct tm& tmDest) const {
  // Written as a negated range so that a NaN is refused too, before the conversion to an integer.
  if (m_status != valid || !(m_dt >= kMinDate && m_dt < kMaxDate)) return false;
  LONGLONG day = static_cast<LONGLONG>(m_dt);  // toward zero
  // The distance from the whole day is the time on both sides of day 0: -1.25 gives day -1 and
  // 21600 seconds, 06:00. Rounding absorbs the inexact binary fraction.
  LONGLONG secs = std::llround(std::fabs(m_dt - static_cast<double>(day)) * 86400.0);
  // Rounding can reach 24:00, which is midnight of the next day; the day part grows with time
  // before day 0 as well, so it is incremented there too.
  if (secs >= 86400) {
    secs -= 86400;
    ++day;
  }
  int y = 0, m = 0, d = 0;
  const LONGLONG unixDay = day - kOleDayOfUnixEpoch;
  CivilFromDays(unixDay, y, m, d);
  tmDest = {};
  tmDest.tm_year = y - 1900;
  tmDest.tm_mon = m - 1;
  tmDest.tm_mday = d;
  tmDest.tm_hour = static_cast<int>(secs / 3600);
  tmDest.tm_min = static_cast<int>(secs / 60 % 60);
  tmDest.tm_sec = static_cast<int>(secs % 60);
  // The remainder runs from -6 to 6, and adding 11 (Thursday's 4 plus 7) keeps it positive: day -1
  // gives 10 % 7 = 3, Wednesday.
  tmDest.tm_wday = static_cast<int>(((unixDay % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  tmDest.tm_yday = static_cast<int>(unixDay - DaysFromCivil(y, 1, 1));
  return true;
}

double COleDateTime::Linear() const {
  if (m_dt >= 0) return m_dt;
  // Raw values misorder times within a day before day 0: -1.75 (18:00) is less than -1.25 (06:00).
  // Here they become -0.25 and -0.75.
  const double day = std::ceil(m_dt);
  return day + (day - m_dt);
}

// In these getters t starts uninitialized and is read only after GetTm has succeeded.
int COleDateTime::GetYear() const { struct tm t; return GetTm(t) ? t.tm_year + 1900 : -1; }
int COleDateTime::GetMonth() const { struct tm t; return GetTm(t) ? t.tm_mon + 1 : -1; }
int COleDateTime::GetDay() const { struct tm t; return GetTm(t) ? t.tm_mday : -1; }
int COleDateTime::GetHour() const { struct tm t; return GetTm(t) ? t.tm_hour : -1; }
int COleDateTime::GetMinute() const { struct tm t; return GetTm(t) ? t.tm_min : -1; }
int COleDateTime::GetSecond() const { struct tm t; return GetTm(t) ? t.tm_sec : -1; }
int COleDateTime::GetDayOfWeek() const { struct tm t; return GetTm(t) ? t.tm_wday + 1 : -1; }
int COleDateTime::GetDayOfYear() const { struct tm t; return GetTm(t) ? t.tm_yday + 1 : -1; }

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags) {
  std::vector<DateToken> tokens;
  bool bHasTime = false, bHasDate = false;
  int h = 0, mi = 0, s = 0, y = 0, mo = 0, d = 0;
  const bool ok = lpszDate && Tokenize(lpszDate, tokens) && TakeTime(tokens, bHasTime, h, mi, s) &&
                  TakeDate(tokens, bHasDate, y, mo, d) && (bHasDate || bHasTime);
  if (!ok) {
    m_dt = 0.0;
    m_status = invalid;
    return false;
  }
  if (dwFlags & VAR_DATEVALUEONLY) h = mi = s = 0;
  if ((dwFlags & VAR_TIMEVALUEONLY) || !bHasDate) {
    y = 1899;
    mo = 12;
    d = 30;
  }
  // The ranges are checked here, so "2024-02-30" gets through the token steps and fails now, with
  // the status set to invalid.
  return SetDateTime(y, mo, d, h, mi, s) == 0;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  struct tm t {};
  // An out-of-range value lands here too, as does an unknown status read from an archive.
  if (!GetTm(t)) return CString("Invalid DateTime");
  return FormatToText(lpszFormat, t);
}

CString COleDateTime::Format() const {
  struct tm t {};
  // The other overload returns its fixed text for these cases before it uses the format.
  if (m_status != valid || !GetTm(t)) return Format("");
  const bool bDayZero = static_cast<LONGLONG>(m_dt) == 0;
  const bool bMidnight = t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0;
  // Tested before midnight is, so a zero value prints "00:00:00" and not a date.
  if (bDayZero) return Format("%H:%M:%S");
  return Format(bMidnight ? "%m/%d/%Y" : "%m/%d/%Y %H:%M:%S");
}

CArchive& operator<<(CArchive& ar, const COleDateTime& date) {
  return ar << static_cast<LONG>(date.m_status) << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& rDate) {
  LONG status = 0;
  ar >> status >> rDate.m_dt;
  // The status is stored unchecked; a value other than valid makes GetTm and the ordering
  // operators return false.
  rDate.m_status = static_cast<COleDateTime::DateTimeStatus>(status);
  return ar;
}

// Time values: CTime (64-bit seconds since 1970-01-01 00:00 UTC, shown in local time), CTimeSpan,
// and COleDateTime (an OLE automation date: days since 1899-12-30 with the time of day as the
// fraction, plus a status). The current time comes from one replaceable clock.
#pragma once

#include <ctime>

#include "platform/String.h"
#include "platform/Types.h"

class CArchive;

// The clock: seconds since 1970 UTC. SetClock replaces it (null restores the system clock) and
// returns the previous one, so that a test can fix "now".
using ClockFunction = LONGLONG (*)();
ClockFunction SetClock(ClockFunction pfnClock);
LONGLONG ClockNow();

// strftime with the Windows '#' flag: "%#c" is the long date and time ("Tuesday, March 14, 1995
// 12:41:29"), "%#x" the long date, and "%#d", "%#H" and the other numeric forms drop leading
// zeros. Returns the length written, 0 when the result does not fit (as strftime).
size_t FormatTm(char* pszBuffer, size_t nMax, LPCTSTR lpszFormat, const struct tm& tmSrc);

// A calendar time to the millisecond, as the system gives the local time.
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1-12
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The local time now, to the millisecond, from the system's real-time clock (not the replaceable
// clock above, which counts whole seconds). Safe to call from any thread.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);

class CTimeSpan {
public:
  constexpr CTimeSpan() = default;
  constexpr explicit CTimeSpan(LONGLONG nSeconds) : m_timeSpan(nSeconds) {}
  constexpr CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((static_cast<LONGLONG>(lDays) * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  LONGLONG GetDays() const { return m_timeSpan / (24 * 3600); }
  LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_timeSpan; }
  LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
  LONGLONG GetTimeSpan() const { return m_timeSpan; }

  CTimeSpan operator+(CTimeSpan s) const { return CTimeSpan(m_timeSpan + s.m_timeSpan); }
  CTimeSpan operator-(CTimeSpan s) const { return CTimeSpan(m_timeSpan - s.m_timeSpan); }
  CTimeSpan& operator+=(CTimeSpan s) { m_timeSpan += s.m_timeSpan; return *this; }
  CTimeSpan& operator-=(CTimeSpan s) { m_timeSpan -= s.m_timeSpan; return *this; }
  auto operator<=>(const CTimeSpan&) const = default;

private:
  LONGLONG m_timeSpan = 0;
};

class CTime {
public:
  constexpr CTime() = default;
  constexpr explicit CTime(LONGLONG time) : m_time(time) {}
  // From local calendar parts; nDST < 0 lets the C library decide. Invalid-argument exception
  // when the parts do not make a time.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  static CTime GetCurrentTime() { return CTime(ClockNow()); }

  LONGLONG GetTime() const { return m_time; }
  // Broken-down local time (GMT for GetGmtTm); false when the value has no calendar form.
  bool GetLocalTm(struct tm& tmDest) const;
  bool GetGmtTm(struct tm& tmDest) const;
  // Calendar parts in local time; invalid-argument exception when the value has no calendar form.
  int GetYear() const;
  int GetMonth() const;      // 1-12
  int GetDay() const;        // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday

  // strftime codes (FormatTm) in local time or in UTC, at most 127 characters; empty when the
  // result is longer. Invalid-argument exception when the value has no calendar form.
  CString Format(LPCTSTR lpszFormat) const;
  CString FormatGmt(LPCTSTR lpszFormat) const;

  CTimeSpan operator-(CTime t) const { return CTimeSpan(m_time - t.m_time); }
  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
  auto operator<=>(const CTime&) const = default;

private:
  LONGLONG m_time = 0;
};

// Archive form: the seconds as a little-endian 64-bit integer (8 bytes).
CArchive& operator<<(CArchive& ar, CTime time);
CArchive& operator>>(CArchive& ar, CTime& rTime);

using DATE = double;

class COleDateTime {
public:
  // Fixed underlying type: an archive may carry any 32-bit status, kept as read.
  enum DateTimeStatus : LONG { valid = 0, invalid = 1, null = 2 };
  // ParseDateTime flags.
  static constexpr DWORD VAR_TIMEVALUEONLY = 1;  // ignore any date: the day is 0
  static constexpr DWORD VAR_DATEVALUEONLY = 2;  // ignore any time: the time is 0

  COleDateTime() = default;
  explicit COleDateTime(DATE dt) : m_dt(dt) {}
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }
  explicit COleDateTime(CTime time);  // the local calendar time of the moment

  static COleDateTime GetCurrentTime() { return COleDateTime(CTime::GetCurrentTime()); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // Set from parts (years 100 to 9999); on bad parts the status becomes invalid. 0 on success,
  // 1 on failure, as the framework returns.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // Calendar parts, rounded to the second; -1 when the status is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday
  int GetDayOfYear() const;  // 1 = 1 January

  // Reads a date, a time, or both: dates as "2024-03-14", "3/14/2024", "14.3.2024",
  // "March 14, 2024" or "14 Mar 2024" (two-digit years: 00-29 are 20xx, 30-99 19xx), times as
  // "13:05", "13:05:09" or "1:05 PM". A text with only a time gives day 0, with only a date time 0.
  // False (status invalid, value 0) when the text is not a date or time.
  bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0);

  // strftime codes (FormatTm). The status null gives "", invalid "Invalid DateTime".
  CString Format(LPCTSTR lpszFormat) const;
  // "03/14/2024 13:05:09", without the date on day 0 and without the time at midnight; the text
  // reads back with ParseDateTime.
  CString Format() const;

  bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
  // In calendar order; false unless both are valid.
  bool operator<(const COleDateTime& o) const { return BothValid(o) && Linear() < o.Linear(); }
  bool operator>(const COleDateTime& o) const { return BothValid(o) && Linear() > o.Linear(); }
  bool operator<=(const COleDateTime& o) const { return BothValid(o) && Linear() <= o.Linear(); }
  bool operator>=(const COleDateTime& o) const { return BothValid(o) && Linear() >= o.Linear(); }

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;

private:
  bool GetTm(struct tm& tmDest) const;  // false when the status is not valid or out of range
  bool BothValid(const COleDateTime& o) const { return m_status == valid && o.m_status == valid; }
  // The date on a continuous scale: before day 0 the fraction counts forward from midnight, so
  // -1.25 (29 Dec 1899 06:00) becomes -0.75.
  double Linear() const;
};

// Archive form: the status as a 32-bit integer, then the date as a double.
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& rDate);

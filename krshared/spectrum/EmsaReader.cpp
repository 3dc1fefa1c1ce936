#include "krshared/spectrum/EmsaReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "companions/stoichiometry/ElementLookup.h"
#include "krshared/spectrum/CountConversion.h"
#include "krshared/spectrum/EmsaText.h"
#include "krshared/spectrum/SplineFit.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Time.h"

namespace {

enum class Keyword {
  Format, Version, NColumns, DataType, Title, NPoints, XPerChan, Offset, BeamKV, Emission, LiveTimeLimit,
  LiveTime, RealTime, Spectrum, EndOfData, Date, Time, XUnits, DeadTime, RefElement, Integral, Filter,
  AutoBeam, Spinner, RoiLower, RoiUpper, PresetLimit, WarmUp, Rate, Atmosphere, RefSeries, Other
};

// The keywords in the order in which they are tried; a prefix length n matches a key whose first n
// characters are the keyword, 0 the whole key. Letter case is ignored.
struct KEYWORD_ROW {
  std::string_view word;
  std::size_t prefix;
  Keyword keyword;
};
constexpr KEYWORD_ROW kKeywords[] = {
    {"FORMAT", 0, Keyword::Format},           {"VERSION", 0, Keyword::Version},
    {"NCOLUMNS", 0, Keyword::NColumns},       {"DATATYPE", 0, Keyword::DataType},
    {"TITLE", 0, Keyword::Title},             {"NPOINTS", 0, Keyword::NPoints},
    {"XPERCHAN", 0, Keyword::XPerChan},       {"OFFSET", 0, Keyword::Offset},
    {"BEAMKV", 6, Keyword::BeamKV},           {"EMISSION", 8, Keyword::Emission},
    {"LIVETIMELMT", 0, Keyword::LiveTimeLimit}, {"LIVETIME", 8, Keyword::LiveTime},
    {"REALTIME", 8, Keyword::RealTime},       {"SPECTRUM", 0, Keyword::Spectrum},
    {"ENDOFDATA", 0, Keyword::EndOfData},     {"DATE", 0, Keyword::Date},
    {"TIME", 0, Keyword::Time},               {"XUNITS", 0, Keyword::XUnits},
    {"DEADTIME", 8, Keyword::DeadTime},       {"REFELEMENT", 0, Keyword::RefElement},
    {"INTEGRAL", 0, Keyword::Integral},       {"FILTER", 0, Keyword::Filter},
    {"AUTOBEAM", 0, Keyword::AutoBeam},       {"SPINNER", 0, Keyword::Spinner},
    {"ROILOWER", 0, Keyword::RoiLower},       {"ROIUPPER", 0, Keyword::RoiUpper},
    {"PRESETLMT", 0, Keyword::PresetLimit},   {"WARMUP", 0, Keyword::WarmUp},
    {"RATE", 0, Keyword::Rate},               {"ATMOSPHERE", 0, Keyword::Atmosphere},
    {"REFSERIES", 0, Keyword::RefSeries},
};

Keyword FindKeyword(std::string_view key) {
  if (key.empty()) return Keyword::Other;  // data lines
  for (const KEYWORD_ROW& row : kKeywords) {
    const bool match = row.prefix ? key.size() >= row.prefix && EqualNoCase(key.substr(0, row.prefix), row.word)
                                  : EqualNoCase(key, row.word);
    if (match) return row.keyword;
  }
  return Keyword::Other;
}

// The index of value among the names, ignoring case; -1 when it is none of them.
template <std::size_t N>
int NameIndex(std::string_view value, const std::string_view (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (EqualNoCase(value, names[i])) return static_cast<int>(i);
  return -1;
}


bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

CString Text(std::string_view text) { return CString(text.data(), static_cast<int>(text.size())); }

constexpr const char* kNoFilterConditionName = "EMSA Spectrum Condition";
constexpr double kChannelEV = 20.0;
// Energy spans of the three channel counts, eV.
constexpr double kMaxSpanEV[] = {10240.0, 20480.0, 40960.0};

// Points whose energies are those of consecutive channels (as a file written on the 20 eV grid
// gives them, up to the rounding of keV to eV) are knots of the spline at the channels' energies,
// where it takes their values: the channel of the first point, or -1 when the points are not so
// or reach past the last channel.
std::ptrdiff_t FirstChannelOfGridPoints(std::span<const double> x, std::size_t nChannels) {
  constexpr double kToleranceEV = 1e-6;
  const double first = std::round(x.front() / kChannelEV);
  if (!(first >= 0.0) || first + static_cast<double>(x.size()) > static_cast<double>(nChannels)) return -1;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!(std::abs(x[i] - kChannelEV * (first + static_cast<double>(i))) <= kToleranceEV)) return -1;
  return static_cast<std::ptrdiff_t>(first);
}

} // namespace

// The lines of a loading archive without their "\n" or "\r\n", read in blocks into one buffer that
// the lines are views of, so that no line costs an allocation of its own.
class CEmsaReader::CLines {
public:
  explicit CLines(CArchive& ar) : m_ar(ar) {}

  // The next line, valid until the next call; false at the end when nothing was left.
  bool Next(std::string_view& line) {
    for (;;) {
      const std::size_t nl = m_buffer.find('\n', m_scanned);
      if (nl != std::string::npos) return Take(nl, nl + 1, line);
      if (m_end) return m_start < m_buffer.size() && Take(m_buffer.size(), m_buffer.size(), line);
      m_buffer.erase(0, m_start);
      m_start = 0;
      m_scanned = m_buffer.size();
      m_buffer.resize(m_scanned + kBlock);
      const UINT n = m_ar.Read(m_buffer.data() + m_scanned, kBlock);
      m_buffer.resize(m_scanned + n);
      m_end = n == 0;
    }
  }

private:
  static constexpr UINT kBlock = 1 << 13;

  bool Take(std::size_t end, std::size_t next, std::string_view& line) {
    line = std::string_view(m_buffer).substr(m_start, end - m_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_start = m_scanned = next;
    return true;
  }

  CArchive& m_ar;
  std::string m_buffer;
  std::size_t m_start = 0;    // of the next line
  std::size_t m_scanned = 0;  // the buffer holds no '\n' between m_start and here
  bool m_end = false;
};

CEmsaReader::CEmsaReader() = default;

void CEmsaReader::Fail(const char* pszMessage) const {
  AfxMessageBox(pszMessage, MB_OK);
  AfxThrowArchiveException(CArchiveException::none, m_strFileName);
}

void CEmsaReader::ReadLines(CArchive& ar, Kestrava::CSpectrum& spectrum) {
  m_strFileName = ar.m_strFileName;
  if (const CFile* file = ar.GetFile()) m_strFileTitle = file->GetFileTitle();
  CLines lines(ar);
  std::string_view line;
  while (lines.Next(line))
    if (!TakeLine(line, spectrum)) break;
}

bool CEmsaReader::TakeLine(std::string_view line, Kestrava::CSpectrum& spectrum) {
  // Only a line that begins with '#' or a letter can hold a keyword: among the data, any other
  // is a data point, whatever colon it may have.
  if (m_bInData && !line.empty() && line[0] != '#' && !IsAsciiLetter(line[0])) {
    TakeDataPoint(line);
    return true;
  }
  const Emsa::LINE_PARTS parts = Emsa::SplitLine(line, m_bInData);
  if (!parts.bHasColon && !m_bInData) Fail(kNotValid);
  const std::string_view value = parts.value;
  CCondition& c = m_condition;
  const Keyword keyword = FindKeyword(parts.key);
  switch (keyword) {
  case Keyword::Format:
    if (!EqualNoCase(value, "EMSA/MAS Spectral Data File")) Fail(kNotValid);
    break;
  case Keyword::Version:
    if (value != "1.0") Fail(kUnknownVersion);
    break;
  case Keyword::NColumns:
    if (Emsa::LeadingInt(value) != 1) Fail(kUnknownFormat);
    break;
  case Keyword::DataType:
    if (!EqualNoCase(value, "XY")) Fail(kUnknownFormat);
    break;
  case Keyword::Title:
    spectrum.m_strTitle = value.empty() ? m_strFileTitle : Text(value);
    break;
  case Keyword::NPoints:
    m_nPoints = Emsa::LeadingInt(value);
    ReservePoints();
    break;
  case Keyword::XPerChan: m_dChannelWidth = Emsa::LeadingDouble(value).value; break;
  case Keyword::Offset:
    // The abscissas of XY data are the energies themselves; the offset, which gives the energy of
    // the first channel, is already in them.
    break;
  case Keyword::BeamKV: c.m_dwVoltage = Emsa::LeadingUnsigned(value); break;
  case Keyword::Emission: c.m_dCurrent = Emsa::LeadingDouble(value).value / 1000.0; break;
  case Keyword::LiveTimeLimit: c.m_dLiveTime = Emsa::LeadingDouble(value).value; break;
  case Keyword::LiveTime: spectrum.m_dFinalLiveTime = Emsa::LeadingDouble(value).value; break;
  case Keyword::RealTime: m_dRealTime = Emsa::LeadingDouble(value).value; break;
  case Keyword::Spectrum: m_bInData = true; break;
  case Keyword::EndOfData: return false;
  case Keyword::Date:
  case Keyword::Time: TakeDate(Text(value), spectrum, keyword == Keyword::Date); break;
  case Keyword::XUnits:
    if (EqualNoCase(value, "KeV")) m_bKeV = true;
    else if (EqualNoCase(value, "eV")) m_bKeV = false;
    else Fail(kUnknownFormat);
    break;
  case Keyword::DeadTime:
    m_bDeadTime = true;
    m_dDeadTime = Emsa::LeadingDouble(value).value;
    spectrum.m_dFinalPctDeadTime = m_dDeadTime;  // until the real time or this value gives the percentage
    break;
  case Keyword::RefElement:
    spectrum.m_dwRefElement = CElementLookup().GetAtomicNumber(Text(value));
    break;
  case Keyword::Integral: spectrum.m_dwFinalIntegral = Emsa::LeadingUnsigned(value); break;
  case Keyword::Filter: m_strFilterName = Text(value); break;
  case Keyword::AutoBeam: c.m_bAutoCurrent = EqualNoCase(value, "YES"); break;
  case Keyword::Spinner: c.m_bSpinner = EqualNoCase(value, "YES"); break;
  case Keyword::RoiLower: c.m_dRoiLower = Emsa::LeadingDouble(value).value; break;
  case Keyword::RoiUpper: c.m_dRoiUpper = Emsa::LeadingDouble(value).value; break;
  case Keyword::PresetLimit: c.m_dwCounts = Emsa::LeadingUnsigned(value); break;
  case Keyword::WarmUp: c.m_dwWarmUp = Emsa::LeadingUnsigned(value); break;
  case Keyword::Rate:
    if (const int i = NameIndex(value, Emsa::kRateNames); i >= 0) c.m_dwRate = static_cast<DWORD>(i);
    break;
  case Keyword::Atmosphere:
    if (const int i = NameIndex(value, Emsa::kAtmosphereNames); i >= 0) c.m_dwAtmosphere = static_cast<DWORD>(i);
    break;
  case Keyword::RefSeries:
    if (const int i = NameIndex(value, Emsa::kSeriesNames); i >= 0) spectrum.m_wRefLine = Emsa::kSeriesCodes[i];
    break;
  case Keyword::Other:
    if (m_bInData) TakeDataPoint(value);
    break;
  }
  return true;
}

// Room for the points that NPOINTS announces, up to a bound that a false count cannot pass.
void CEmsaReader::ReservePoints() {
  constexpr LONG kMaxReserved = 1 << 16;
  const auto n = static_cast<std::size_t>(std::clamp<LONG>(m_nPoints, 0, kMaxReserved));
  m_energies.reserve(n);
  m_counts.reserve(n);
}

// A line without two numbers, or with one that is not finite, adds no point.
void CEmsaReader::TakeDataPoint(std::string_view line) {
  double x = 0.0, y = 0.0;
  if (!Emsa::DataPoint(line, x, y)) return;
  const double energy = m_bKeV ? x * 1000.0 : x;
  if (!std::isfinite(energy) || !std::isfinite(y)) return;
  m_dTotal += y;
  m_energies.push_back(energy);
  m_counts.push_back(y);
}

// DATE replaces the date of the time stamp, TIME its time of day, both in local time. A text
// that is no date or time, or a date before 1900, raises the invalid-argument exception.
void CEmsaReader::TakeDate(const CString& value, Kestrava::CSpectrum& spectrum, bool bDate) const {
  COleDateTime parsed;
  parsed.ParseDateTime(value, bDate ? COleDateTime::VAR_DATEVALUEONLY : COleDateTime::VAR_TIMEVALUEONLY);
  const CTime& now = spectrum.m_timeStamp;
  spectrum.m_timeStamp =
      bDate ? CTime(parsed.GetYear(), parsed.GetMonth(), parsed.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond())
            : CTime(now.GetYear(), now.GetMonth(), now.GetDay(), parsed.GetHour(), parsed.GetMinute(), parsed.GetSecond());
}

void CEmsaReader::Finish(Kestrava::CSpectrum& spectrum, const CCondition* pFilterDefault,
                         const CCondition* pNoFilterDefault) {
  ConditionFromFile(spectrum, pFilterDefault, pNoFilterDefault);
  DeadTimeFromFile(spectrum);
  ChannelCountFromFile(spectrum);
  ResampleCounts(spectrum);
  spectrum.m_bEscPeaksFiltered = false;
}

void CEmsaReader::ConditionFromFile(Kestrava::CSpectrum& spectrum, const CCondition* pFilterDefault,
                                    const CCondition* pNoFilterDefault) {
  CCondition& c = m_condition;
  if (c.m_dCurrent < DBL_MIN) c.m_dCurrent = 1.0;
  if (!m_strFilterName.IsEmpty() && pFilterDefault) {
    CCondition& target = spectrum.m_Condition;
    target = *pFilterDefault;
    target.m_dwVoltage = c.m_dwVoltage;
    target.m_dCurrent = c.m_dCurrent;
    target.m_dLiveTime = c.m_dLiveTime;
    target.m_dRoiLower = c.m_dRoiLower;
    target.m_dRoiUpper = c.m_dRoiUpper;
    target.m_dwCounts = c.m_dwCounts;
    target.m_dwWarmUp = c.m_dwWarmUp;
    target.m_dwRate = c.m_dwRate;
    target.m_dwAtmosphere = c.m_dwAtmosphere;
    target.m_bAutoCurrent = c.m_bAutoCurrent;
    target.m_bSpinner = c.m_bSpinner;
    return;
  }
  if (c.m_strName.IsEmpty()) c.m_strName = kNoFilterConditionName;
  if (c.m_dCurrent >= 2.0) c.m_dCurrent = 2.0;
  if (pNoFilterDefault) c.CopyEnergies(*pNoFilterDefault);
  spectrum.m_Condition = c;
}

void CEmsaReader::DeadTimeFromFile(Kestrava::CSpectrum& spectrum) const {
  const double live = spectrum.m_dFinalLiveTime;
  if (m_dRealTime > DBL_MIN) spectrum.m_dFinalPctDeadTime = (m_dRealTime - live) * 100.0 / m_dRealTime;
  else if (m_bDeadTime && m_dDeadTime > DBL_MIN) spectrum.m_dFinalPctDeadTime = m_dDeadTime * 100.0 / (live + m_dDeadTime);
}

void CEmsaReader::ChannelCountFromFile(Kestrava::CSpectrum& spectrum) const {
  const double span = std::trunc(m_bKeV ? m_dChannelWidth * 1000.0 * m_nPoints : m_nPoints * m_dChannelWidth);
  DWORD range = 0;
  while (range < std::size(kMaxSpanEV) && !(span <= kMaxSpanEV[range])) ++range;  // a span that is no number exceeds all
  if (range == std::size(kMaxSpanEV)) Fail(kOutOfRange);
  CCondition& condition = spectrum.m_Condition;
  condition.m_dwRange = range;
  if (condition.GetMaxEnergyKeV() < condition.m_dRoiUpper) condition.m_dRoiUpper = condition.GetMaxEnergyKeV();
}

// Channel i takes the value at 20·i eV of the natural cubic spline through the points (the
// kernels of CSplineFit, on the reader's own arrays), which at points on the channel grid is
// their own value, taken without a fit; then the counts are scaled so that they add
// up to the file's total. The sum is taken in 64 bits; a sum of 0 leaves the counts as the spline
// gave them. Without points the fit fails, as that of an empty CSplineFit: invalid argument.
void CEmsaReader::ResampleCounts(Kestrava::CSpectrum& spectrum) {
  spectrum.ResetChannelData();
  if (m_energies.empty()) AfxThrowInvalidArgException();
  const std::size_t nKnots = SortAndMergeKnots(m_energies, m_counts);
  const std::span<const double> x(m_energies.data(), nKnots), y(m_counts.data(), nKnots);
  const auto n = static_cast<std::size_t>(spectrum.GetNumChannels());
  LONG* counts = spectrum.GetChannelDataPtr();  // all 0
  if (const std::ptrdiff_t first = FirstChannelOfGridPoints(x, n); first >= 0) {
    std::transform(y.begin(), y.end(), counts + first, CountFromDouble);
  } else {
    std::vector<double> y2(nKnots), energies(n), values(n);
    NaturalSplineSecondDerivatives(x, y, y2);
    for (std::size_t i = 0; i < n; ++i) energies[i] = kChannelEV * static_cast<double>(i);
    EvaluateSplineAscending(x, y, y2, energies, values);
    std::transform(values.begin(), values.end(), counts, CountFromDouble);
  }
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += counts[i];
  // Counts that add up to the total already are left as they are: scaling them by total / sum
  // would be the identity, but for large totals its rounding could take one from a count.
  if (sum == 0 || m_dTotal == static_cast<double>(sum)) return;
  for (std::size_t i = 0; i < n; ++i) counts[i] = CountFromDouble(counts[i] * m_dTotal / static_cast<double>(sum));
}

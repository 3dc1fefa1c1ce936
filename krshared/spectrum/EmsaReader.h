// The reading side of the EMSA/MAS file: the keyword lines fill the spectrum's header fields, a
// condition of the file's own values and the data points of a spline; then the spectrum gets its
// condition from the filter configuration's default conditions, its dead time, its channel count
// and its counts resampled onto the 20 eV channels and normalised to the file's total.
#pragma once

#include <string_view>
#include <vector>

#include "krshared/conditions/Condition.h"
#include "platform/String.h"

class CArchive;

namespace Kestrava {
class CSpectrum;
}

class CEmsaReader {
public:
  // The reader's messages; each is shown in a message box with an OK button before the read fails
  // with the archive exception of cause none.
  static constexpr const char* kNotValid = "Not a valid EMSA file";
  static constexpr const char* kUnknownVersion = "Not an EMSA file version we recognize";
  static constexpr const char* kUnknownFormat = "Not an EMSA file format we recognize";
  static constexpr const char* kOutOfRange = "This spectrum exceeds the supported range";

  CEmsaReader();

  // Reads the lines up to the end of the file or ENDOFDATA into the spectrum's header fields and
  // final values and into the reader. A DATE or TIME that makes no time stamp raises the
  // invalid-argument exception.
  void ReadLines(CArchive& ar, Kestrava::CSpectrum& spectrum);
  // The FILTER value; empty when the file named none.
  const CString& GetFilterName() const { return m_strFilterName; }
  // Gives the spectrum its condition, dead time and counts. pFilterDefault is the filter
  // configuration's default condition of GetFilterName() (null when there is none: the spectrum
  // is then read as one without filter), pNoFilterDefault that of "No Filter" (null: the energy
  // windows keep the condition defaults). Invalid-argument exception without data points.
  void Finish(Kestrava::CSpectrum& spectrum, const CCondition* pFilterDefault, const CCondition* pNoFilterDefault);

private:
  class CLines;

  [[noreturn]] void Fail(const char* pszMessage) const;
  // Acts on one keyword line; false at ENDOFDATA.
  bool TakeLine(std::string_view line, Kestrava::CSpectrum& spectrum);
  void ReservePoints();
  void TakeDataPoint(std::string_view line);
  void TakeDate(const CString& value, Kestrava::CSpectrum& spectrum, bool bDate) const;
  void ConditionFromFile(Kestrava::CSpectrum& spectrum, const CCondition* pFilterDefault,
                         const CCondition* pNoFilterDefault);
  void DeadTimeFromFile(Kestrava::CSpectrum& spectrum) const;
  void ChannelCountFromFile(Kestrava::CSpectrum& spectrum) const;
  void ResampleCounts(Kestrava::CSpectrum& spectrum);

  CString m_strFileName;        // for the exception
  CString m_strFileTitle;       // the title of a file whose TITLE is empty
  bool m_bInData = false;       // after SPECTRUM
  bool m_bKeV = true;           // XUNITS: keV, else eV
  LONG m_nPoints = 0;           // NPOINTS
  double m_dChannelWidth = 0.0; // XPERCHAN, in XUNITS
  double m_dRealTime = 0.0;     // s
  bool m_bDeadTime = false;     // DEADTIME was read
  double m_dDeadTime = 0.0;     // s
  double m_dTotal = 0.0;        // sum of the data counts
  CString m_strFilterName;
  CCondition m_condition;       // the file's values over the condition defaults
  std::vector<double> m_energies; // the data points for the spline: eV
  std::vector<double> m_counts;
};

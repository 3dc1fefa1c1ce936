// CSpectrumHeader: the descriptive part of a spectrum (title, reference element and line, time
// stamp, and the figures of a standard measurement). Archived as class "CSpectrumHeader", schema 2:
// time stamp (from schema 1 on), reference element, reference line, title.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Time.h"

class CSpectrumHeader : public CObject {
  DECLARE_SERIAL(CSpectrumHeader)
public:
  // The time stamp that loading starts from: a file without one takes its file's modification time.
  static constexpr LONGLONG kNoTimeStamp = 3452816845;

  CSpectrumHeader();
  CSpectrumHeader(const CSpectrumHeader&) = default;
  CSpectrumHeader& operator=(const CSpectrumHeader&) = default;
  ~CSpectrumHeader() override = default;

  // The time stamp in local time, formatted with the string-table text nFormatID, or "%#c" for
  // UINT(-1); empty when the time cannot be converted or the text exceeds 127 characters.
  CString GetTimeStamp(UINT nFormatID) const;
  void Serialize(CArchive& ar) override;

  CString m_strTitle;
  DWORD m_dwRefElement = 0;   // atomic number 1 to 103, anything else: none
  WORD m_wRefLine = 0;        // line code; the series is m_wRefLine & 0xF000
  CTime m_timeStamp;          // acquisition time; the current time on construction
  // Figures of a standard measurement: copied and written to EMSA/MAS files, not to native files.
  LONG m_lStdRoiLow = 0;
  LONG m_lStdRoiHigh = 0;
  LONG m_lStdFitCounts = 0;
  LONG m_lStdBkgCounts = 0;
};

// The character and paragraph state that the RTF builder writes in front of each paragraph:
// switches (bold, underline, italic, strike-through, left, centre, right), size in half-points,
// font and colour indexes, tab stops in twips. Written as "\plain", the switches that are on,
// "\f<font>\fs<size>\cb<back colour>\cf<colour>", "\tx<position>" per tab stop and a space.
#pragma once

#include <string>
#include <vector>

#include "platform/String.h"
#include "platform/Types.h"

// A 32-bit flag with the control word written while it is on (nothing while it is off).
class CRTFSwitch {
public:
  explicit CRTFSwitch(const char* pszOn) : m_pszOn(pszOn) {}
  CRTFSwitch& operator=(int nValue) {
    m_bValue = nValue;
    return *this;
  }
  operator BOOL() const { return m_bValue != 0; }
  const char* Text() const { return m_bValue ? m_pszOn : ""; }

private:
  BOOL m_bValue = FALSE;
  const char* m_pszOn;
};

class CRTFTextAttributes {
public:
  CRTFTextAttributes() = default;

  operator CString() const;
  void AppendTo(std::string& out) const;  // the same text, added to out

  CRTFSwitch m_bold{"\\b"};
  CRTFSwitch m_underline{"\\ul"};
  CRTFSwitch m_italic{"\\i"};
  CRTFSwitch m_strike{"\\strike"};
  int m_nSize = 0;       // half-points
  int m_nFont = 0;       // index into the font table
  int m_nColor = 0;      // index into the colour table
  int m_nBackColor = 0;  // likewise
  std::vector<LONG> m_arTabStops;  // twips
  CRTFSwitch m_left{"\\ql"};
  CRTFSwitch m_center{"\\qc"};
  CRTFSwitch m_right{"\\qr"};
};

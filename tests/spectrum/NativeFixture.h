// Hand-made native spectrum files: a little-endian byte builder with the archive forms of numbers,
// counts, strings and class tags, and the pieces of the spectrum file laid out item by item.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace fixture {

class Bytes {
public:
  Bytes& Byte(BYTE v) { m_s += static_cast<char>(v); return *this; }
  Bytes& Word(WORD v) { return Raw(&v, 2); }
  Bytes& Dword(DWORD v) { return Raw(&v, 4); }
  Bytes& Long(LONG v) { return Raw(&v, 4); }
  Bytes& Int64(LONGLONG v) { return Raw(&v, 8); }
  Bytes& Double(double v) { return Raw(&v, 8); }
  Bytes& Time(LONGLONG seconds) { return Int64(seconds); }  // the archive form of a time value
  Bytes& Count(DWORD n) { return n < 0xFFFF ? Word(static_cast<WORD>(n)) : Word(0xFFFF).Dword(n); }
  Bytes& String(const std::string& s) {
    if (s.size() < 255) Byte(static_cast<BYTE>(s.size()));
    else Byte(0xFF).Word(static_cast<WORD>(s.size()));  // fixtures stay below 0xFFFE characters
    m_s += s;
    return *this;
  }
  // A class new to the archive: 0xFFFF, schema, name length, name.
  Bytes& NewClass(const std::string& name, WORD schema) {
    Word(0xFFFF).Word(schema).Word(static_cast<WORD>(name.size()));
    m_s += name;
    return *this;
  }
  Bytes& Append(const Bytes& other) { m_s += other.m_s; return *this; }
  const std::string& str() const { return m_s; }
  std::size_t size() const { return m_s.size(); }

private:
  Bytes& Raw(const void* p, std::size_t n) {  // the test machine is little-endian, as the file
    m_s.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string m_s;
};

// The condition fields the fixtures set; everything else keeps the condition's defaults.
struct ConditionValues {
  std::string name = "Low Za";
  DWORD voltage = 30;
  double current = 0.5;
  DWORD warmUp = 12;
  double liveTime = 100.0;
  DWORD counts = 250000;
  double roiUpper = 20.48;
  double roiLower = 0.5;
  DWORD range = 1;
  DWORD atmosphere = 1;
  DWORD rate = 2;
  BOOL spinner = TRUE;
  BOOL autoCurrent = FALSE;
  WORD energies[9] = {8000, 6000, 4000, 3000, 2000, 1000, 900, 800, 700};
};

// The condition's own archive form; field 13 only for schema 2; three empty filter slots.
inline Bytes ConditionBody(const ConditionValues& c, bool withAutoCurrent) {
  Bytes b;
  b.String(c.name).Dword(c.voltage).Double(c.current).Dword(c.warmUp).Double(c.liveTime).Dword(c.counts);
  b.Double(c.roiUpper).Double(c.roiLower).Dword(c.range).Dword(c.atmosphere).Dword(c.rate).Dword(c.spinner);
  if (withAutoCurrent) b.Dword(c.autoCurrent);
  for (WORD e : c.energies) b.Word(e);
  b.Count(3).Word(0).Word(0).Word(0);
  return b;
}

inline Bytes ConditionObject(const ConditionValues& c) {
  Bytes b;
  b.NewClass("CCondition", 2).Append(ConditionBody(c, true));
  return b;
}

// Items 4-6: reference element, reference line, title.
inline Bytes HeaderFields(DWORD element, WORD line, const std::string& title) {
  Bytes b;
  b.Dword(element).Word(line).String(title);
  return b;
}

inline Bytes Counts(const std::vector<LONG>& counts) {
  Bytes b;
  b.Count(static_cast<DWORD>(counts.size()));
  for (LONG c : counts) b.Long(c);
  return b;
}

inline Bytes Coefficients(const std::vector<double>& coeffs) {
  Bytes b;
  b.Count(static_cast<DWORD>(coeffs.size()));
  for (double c : coeffs) b.Double(c);
  return b;
}

} // namespace fixture

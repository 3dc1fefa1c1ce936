// The thickness of a thin-film layer: a number and the text of its unit (one of the thickness
// units of the layers, "microns", "mg/cm2" ...), without conversion. Class "CThinFilmThickness",
// schema 0; archived by its owner as the value (double), then the units (archive string).
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CArchive;

class CThinFilmThickness : public CObject {
  DECLARE_SERIAL(CThinFilmThickness)
public:
  CThinFilmThickness() = default;
  CThinFilmThickness(double value, const char* units) : m_dValue(value), m_strUnits(units) {}
  CThinFilmThickness(const CThinFilmThickness& other);
  CThinFilmThickness& operator=(const CThinFilmThickness& other);
  ~CThinFilmThickness() override = default;

  // Values equal and unit texts equal (case-sensitive).
  bool operator==(const CThinFilmThickness& other) const;

  double GetValue() const { return m_dValue; }
  void SetValue(double value) { m_dValue = value; }
  const CString& GetUnits() const { return m_strUnits; }
  void SetUnits(const char* units) { m_strUnits = units; }

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

private:
  double m_dValue = 0.0;
  CString m_strUnits;
};

// One constituent of a reference standard: an element symbol or a chemical formula (for a layer,
// the layer's name), its concentration and a certification word ("Certified", "Added",
// "Difference"). Class "CComponent", schema 0; archived as the name and the certification
// (archive strings), then the amount inline (CDouble).
#pragma once

#include "krshared/units/Double.h"

class CComponent : public CObject {
  DECLARE_SERIAL(CComponent)
public:
  // A plain record from which a component is built; its texts are zero-terminated within their
  // fields (a text that fills its field is taken up to the field's end).
  struct tagCOMPONENTDATA {
    char szName[256];
    char szCertification[64];
    char szUnit[64];
    double dConversion;  // of the unit
    double dAmount;      // in the unit
  };

  CComponent();  // empty name, 0 in "%", "Certified"
  explicit CComponent(const tagCOMPONENTDATA& data);
  CComponent(const CDouble& amount, const char* name, const char* certification);
  CComponent(const CComponent& other);
  CComponent& operator=(const CComponent& other);  // amount, name and certification
  ~CComponent() override = default;

  const CString& GetName() const { return m_strName; }
  const CString& GetCertification() const { return m_strCertification; }
  const CDouble& GetAmount() const { return m_Amount; }
  void SetName(const char* name) { m_strName = name; }
  void SetCertification(const char* certification) { m_strCertification = certification; }

  // A new unit for the amount, as CDouble::SetUnit: an amount held as text is read again in it.
  void SetUnit(const CUnit& unit) { m_Amount.SetUnit(unit); }
  // The text as the amount's authority; with convert, its number is taken in the current unit.
  void SetAmount(const char* text, bool convert) { m_Amount.SetDataString(text, convert ? 1 : 0); }
  // A new unit (factor and name), then the value: the base value itself when base is nonzero,
  // else taken in the new unit.
  void SetAmount(double value, double conversion, const char* unitName, int base);

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

protected:
  CString m_strName;
  CDouble m_Amount;
  CString m_strCertification;
};

// The same object, or equal amounts (base values, units, text flags and texts) with equal names
// and certifications; every text compared case-sensitively.
bool operator==(const CComponent& a, const CComponent& b);

// The certification words and the unit that the totals and the composition recognise by name.
inline constexpr const char* kCertificationAdded = "Added";
inline constexpr const char* kCertificationDifference = "Difference";
inline constexpr const char* kAddedRatioUnit = "ASratio";

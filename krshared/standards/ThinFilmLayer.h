// A layer of a thin-film standard: a component named after the layer, with its own element
// components, a thickness with units, a density and whether the density is computed from the
// composition; and the forms of thickness and density that the X-ray calculation takes.
// Class "CThinFilmLayer", schema 3 (versionable); archived as the class record of CComponent,
// the component's fields, the density, the calculate-density flag (schema 0 and 1: WORD, 2: int,
// 3: byte), the difference and added indices (from schema 1), the thickness, then the element
// components as an object array.
#pragma once

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/StoichioMap.h"
#include "krshared/standards/ThinFilmComponent.h"
#include "krshared/units/ThinFilmThickness.h"
#include "platform/Array.h"
#include "platform/List.h"

using CThinFilmComponentArray = CTypedPtrArray<CObArray, CThinFilmComponent*>;

class CThinFilmLayer : public CComponent {
  DECLARE_SERIAL(CThinFilmLayer)
public:
  CThinFilmLayer();
  CThinFilmLayer(const CThinFilmLayer& other);  // everything but the element lookup, deeply
  // A name of more than 255 characters is cut to 255 (the component record's field).
  CThinFilmLayer(const char* name, double thickness, const char* units, double density, bool calculateDensity);
  CThinFilmLayer& operator=(const CThinFilmLayer& other);
  ~CThinFilmLayer() override;

  // Thickness.
  double GetThickness() const { return m_Thickness.GetValue(); }
  const CString& GetThicknessUnits() const { return m_Thickness.GetUnits(); }
  void SetThickness(const CThinFilmThickness& thickness);
  void SetThickness(double value, const char* units);
  // Index of the units among the thickness units of the string table (0 "mg/cm2" ... 6 "g/cm2");
  // the count of those texts when the units are none of them.
  int GetThicknessUnitsIndex() const;
  // In g/cm² for units of mass per area, in micrometres for units of length.
  double GetThicknessForDLL() const;
  // Infinitely thick (a substrate): a negative thickness, or a thickness of exactly 1 mm.
  bool IsInfinite() const;

  // Density in g/cm³.
  double GetDensity() const { return m_dDensity; }
  void SetDensity(double density) { m_dDensity = density; }
  bool GetCalculateDensity() const { return m_bCalculateDensity; }
  void SetCalculateDensity(bool calculate) { m_bCalculateDensity = calculate; }
  double CalculateDensity() const;  // of the composition
  // -1 for units of mass per area (no density needed); for units of length the stored density,
  // or the computed one when the stored one is not above the table's first; 0 for other units.
  double GetDensityForDLL() const;

  // Element components; indexes out of range raise the invalid-argument exception.
  int GetComponentCount() const { return static_cast<int>(m_Components.GetSize()); }
  const CThinFilmComponent& GetComponent(int index) const { return *m_Components.GetAt(index); }
  CThinFilmComponent& GetComponent(int index) { return *m_Components.GetAt(index); }
  const CThinFilmComponent* GetComponentPtr(int index) const { return m_Components.GetAt(index); }
  CThinFilmComponent* GetComponentPtr(int index) { return m_Components.GetAt(index); }
  const CThinFilmComponentArray& GetComponents() const { return m_Components; }
  int AddComponent(const CThinFilmComponent& component);                // a copy; its index
  void InsertComponent(int index, const CThinFilmComponent& component);  // index == count appends
  void SetComponent(int index, const CThinFilmComponent& component);
  void RemoveComponent(int first, int count = 1);
  void RemoveAll();
  bool Contains(const char* name) const;  // some component has that name (case-sensitive)
  // Drops components whose element is not in the list and appends one (0 %) for each symbol of
  // the list that no component has; true when anything changed.
  bool UpdateAnalytes(const CStringList& analytes);

  // Totals and composition, on base amounts; amounts in "ASratio" are left out of the totals.
  double GetTotalComponentAmount() const;
  double GetComponentAmount(DWORD analyte) const;  // of the first such component, 0 when none
  double GetBalance() const;  // percent missing to 100 %, 0 when over
  // Elemental weight fractions of the layer; false at the first name that does not parse.
  bool GetStoichiometry(CStoichioMap& result) const;

  int GetAddedIndex() const { return m_nAddedIndex; }
  void SetAddedIndex(int index) { m_nAddedIndex = index; }
  int GetDifferenceIndex() const { return m_nDifferenceIndex; }
  void SetDifferenceIndex(int index) { m_nDifferenceIndex = index; }

  void Serialize(CArchive& ar) override;

protected:
  void CopyComponents(const CThinFilmComponentArray& source);

private:
  int m_nAddedIndex = -1;       // of the component certified "Added"
  int m_nDifferenceIndex = -1;  // of the component certified "Difference"; GetBalance skips it
  CThinFilmComponentArray m_Components;  // owned
  CThinFilmThickness m_Thickness;
  double m_dDensity = 0.0;
  bool m_bCalculateDensity = false;
  CElementLookup m_ElementLookup;  // symbols to atomic numbers; never copied or stored
};

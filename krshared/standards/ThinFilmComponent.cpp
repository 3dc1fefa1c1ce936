/*
 * Ties a component to the atomic number of one element and keeps that number when copied, compared
 * and archived. A plain component has no such number, so converting one derives it from the name:
 * the constructor parses the whole formula, the assignment looks at the leading characters.
 */
#include "krshared/standards/ThinFilmComponent.h"

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "companions/stoichiometry/StoichioMap.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CThinFilmComponent, CComponent, 0)

namespace {

// The element that the stoichiometry library yields first for the formula, or 0.
DWORD FirstElementOf(const char* formula) {
  CStoichioMap map(10);
  if (!map.SetFormula(formula)) return 0;
  POSITION pos = map.GetStartPosition();
  if (!pos) return 0;
  CString symbol;
  double fraction = 0.0;
  map.GetNextAssoc(pos, symbol, fraction);
  return CElementLookup().GetAtomicNumber(symbol);
}

} // namespace

CThinFilmComponent::CThinFilmComponent(DWORD analyte, const char* name) : m_dwAnalyte(analyte) { SetName(name); }

// A new field has to be added here, in the assignment, in the comparison and in Serialize alike.
CThinFilmComponent::CThinFilmComponent(const CThinFilmComponent& other) : CComponent(other), m_dwAnalyte(other.m_dwAnalyte) {}

CThinFilmComponent::CThinFilmComponent(const CComponent& component)
    : CComponent(component), m_dwAnalyte(FirstElementOf(component.GetName())) {}

CThinFilmComponent& CThinFilmComponent::operator=(const CThinFilmComponent& other) {
  CComponent::operator=(other);
  m_dwAnalyte = other.m_dwAnalyte;
  return *this;
}

CThinFilmComponent& CThinFilmComponent::operator=(const CComponent& component) {
  CComponent::operator=(component);
  const CElementLookup lookup;
  const CString& name = GetName();
  // "SiO2" is looked up as "Si" and gives 14. "KCl" is looked up as "KC", which is no element, so
  // the next line tries "K" and gives 19.
  m_dwAnalyte = lookup.GetAtomicNumber(name.GetLength() > 2 ? name.Left(2) : name);
  if (m_dwAnalyte < 1 || m_dwAnalyte > kElementCount) m_dwAnalyte = lookup.GetAtomicNumber(name.Left(1));
  return *this;
}

bool CThinFilmComponent::operator==(const CThinFilmComponent& other) const {
  // The casts select the base comparison; without them this operator would call itself without
  // end.
  return static_cast<const CComponent&>(*this) == static_cast<const CComponent&>(other) && m_dwAnalyte == other.m_dwAnalyte;
}

// The analyte is read back as stored, not derived from the name again, so one set by SetAnalyte
// survives.
void CThinFilmComponent::Serialize(CArchive& ar) {
  CComponent::Serialize(ar);
  if (ar.IsStoring())
    ar << m_dwAnalyte;
  else
    ar >> m_dwAnalyte;
}

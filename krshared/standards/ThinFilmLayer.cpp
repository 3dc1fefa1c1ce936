/*
 * Holds a layer's thickness, density and owned element components, and converts them for the
 * calculation. The units text decides the conversion: its index in the string table selects both
 * the factor and whether the thickness is a mass per area or a length, and so which density is
 * handed on. Components are copied on the way in and deleted by the layer, and loading accepts the
 * archive layouts of schemas 0 to 3.
 */
#include "krshared/standards/ThinFilmLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/standards/ComponentTotals.h"
#include "krshared/standards/StandardResources.h"
#include "krshared/standards/StoredFlag.h"
#include "platform/Archive.h"
#include "platform/OwnedArray.h"

// VERSIONABLE_SCHEMA lets Serialize receive older schemas; without it the archive would throw on
// any schema other than 3. A change of layout needs a new number and a new branch there.
IMPLEMENT_SERIAL(CThinFilmLayer, CComponent, VERSIONABLE_SCHEMA | 3)

namespace {

// Units indexes of the thickness units (IDS_THICKNESS_MG_CM2 + index).
enum ThicknessUnits { kMgCm2, kUgCm2, kMicrons, kAngstroms, kMicroinches, kNgCm2, kGCm2 };

// These tests and the factor table go by the order of the units texts in the string table, so all
// of them must change together.
bool IsMassPerArea(int index) { return index == kMgCm2 || index == kUgCm2 || index == kNgCm2 || index == kGCm2; }
bool IsLength(int index) { return index == kMicrons || index == kAngstroms || index == kMicroinches; }

// From each thickness unit to g/cm² (mass per area) or to micrometres (length).
constexpr double kToCalculationUnits[] = {1e-3, 1e-6, 1.0, 1e-4, 0.0254, 1e-9, 1.0};

// A layer counts as infinitely thick at 1 mm within this.
constexpr double kInfiniteTolerance = 1e-30;

// The record of a layer's name part: the name, cut to the record's field, and nothing else.
CComponent::tagCOMPONENTDATA NameRecord(const char* name) {
  CComponent::tagCOMPONENTDATA data{};
  // The record starts zeroed and its last byte is never written, so the name stays terminated: of
  // 300 characters 255 are kept.
  if (name) std::memcpy(data.szName, name, std::min(std::strlen(name), sizeof data.szName - 1));
  data.dConversion = 1.0;
  return data;
}

// The table starts with element 1 at index 0, so analyte 14 reads entry 13; 0 and numbers past the
// table give an empty text.
const char* SymbolOf(DWORD analyte) { return analyte >= 1 && analyte <= kElementCount ? g_szSymbols[analyte - 1] : ""; }

} // namespace

CThinFilmLayer::CThinFilmLayer() = default;

CThinFilmLayer::CThinFilmLayer(const CThinFilmLayer& other)
    : CComponent(other),
      m_nAddedIndex(other.m_nAddedIndex),
      m_nDifferenceIndex(other.m_nDifferenceIndex),
      m_Thickness(other.m_Thickness),
      m_dDensity(other.m_dDensity),
      m_bCalculateDensity(other.m_bCalculateDensity) {
  // The array holds owning pointers, so copying it directly would make two layers delete the same
  // components.
  CopyComponents(other.m_Components);
}

CThinFilmLayer::CThinFilmLayer(const char* name, double thickness, const char* units, double density,
                               bool calculateDensity)
    : CComponent(NameRecord(name)),
      m_Thickness(thickness, units),
      m_dDensity(density),
      m_bCalculateDensity(calculateDensity) {}

CThinFilmLayer& CThinFilmLayer::operator=(const CThinFilmLayer& other) {
  // Without this test CopyComponents would delete the components it is about to copy.
  if (this == &other) return *this;
  CComponent::operator=(other);
  m_nAddedIndex = other.m_nAddedIndex;
  m_nDifferenceIndex = other.m_nDifferenceIndex;
  m_Thickness = other.m_Thickness;
  m_dDensity = other.m_dDensity;
  m_bCalculateDensity = other.m_bCalculateDensity;
  CopyComponents(other.m_Components);
  return *this;
}

CThinFilmLayer::~CThinFilmLayer() { GXDeleteAllObjects(m_Components); }

// ---- thickness and density ------------------------------------------------------------------

void CThinFilmLayer::SetThickness(const CThinFilmThickness& thickness) {
  if (&thickness != &m_Thickness) m_Thickness = thickness;
}

void CThinFilmLayer::SetThickness(double value, const char* units) {
  m_Thickness.SetValue(value);
  m_Thickness.SetUnits(units);
}

// The units texts are walked in the string table until one matches or the table has no more.
int CThinFilmLayer::GetThicknessUnitsIndex() const {
  // Unknown units end the walk at the first id without a text, which gives 7 after the seven
  // units. That id must stay unused, or the walk would run on into other texts.
  int index = 0;
  CString text;
  while (text.LoadString(IDS_THICKNESS_MG_CM2 + index) && !(text == GetThicknessUnits())) ++index;
  return index;
}

double CThinFilmLayer::GetThicknessForDLL() const {
  const int index = GetThicknessUnitsIndex();
  // 5 mg/cm2 becomes 0.005 g/cm², and 10 microinches become 0.254 micrometres. Unknown units have
  // index 7, past the table, and keep their value through the factor 1.
  const double factor = index < static_cast<int>(std::size(kToCalculationUnits)) ? kToCalculationUnits[index] : 1.0;
  return GetThickness() * factor;
}

bool CThinFilmLayer::IsInfinite() const {
  const double thickness = GetThicknessForDLL();
  // Tested first, so a negative thickness needs no density or units.
  if (thickness < 0.0) return true;
  const int index = GetThicknessUnitsIndex();
  double millimetres = thickness;
  // g/cm² divided by g/cm³ gives centimetres, and the 10 makes millimetres: 0.25 g/cm² at density
  // 2.5 is 1 mm. For lengths, 1000 micrometres times 0.001 is 1 mm. Units of neither kind compare
  // the bare value with 1.
  if (IsMassPerArea(index))
    millimetres = 10.0 * thickness / (m_bCalculateDensity ? CalculateDensity() : m_dDensity);
  else if (IsLength(index))
    millimetres = 0.001 * thickness;
  // The tolerance is far below the spacing of doubles near 1, so the result has to be exactly 1.
  return std::fabs(millimetres - 1.0) <= kInfiniteTolerance;
}

// Elements count with their amount (a later component of the same element replaces an earlier
// one); formulas add their elements weighted by their amount.
double CThinFilmLayer::CalculateDensity() const {
  CStoichioMap composition(10);
  CStoichioMap formula(10);
  for (INT_PTR i = 0; i < m_Components.GetSize(); ++i) {
    const CThinFilmComponent& component = *m_Components[i];
    const double amount = component.GetAmount().GetBaseData();
    // The test goes by the component's name, not its analyte, so a formula is split into its
    // elements even though it carries a single analyte. A name that is neither an element nor a
    // formula adds nothing.
    if (m_ElementLookup.GetAtomicNumber(component.GetName()) != 0) {
      composition.SetAt(component.GetName(), amount);
    } else if (formula.SetFormula(component.GetName())) {
      formula *= amount;
      composition += formula;
    }
  }
  return composition.CompoundDensity();
}

double CThinFilmLayer::GetDensityForDLL() const {
  const int index = GetThicknessUnitsIndex();
  if (IsMassPerArea(index)) return -1.0;
  // The table's first density is the lower limit: a stored value at or below it counts as not
  // given. The calculate flag has no say here, unlike in IsInfinite.
  if (IsLength(index)) return m_dDensity > g_dDensities[0] ? m_dDensity : CalculateDensity();
  return 0.0;
}

// ---- components ------------------------------------------------------------------------------

int CThinFilmLayer::AddComponent(const CThinFilmComponent& component) {
  return static_cast<int>(m_Components.Add(new CThinFilmComponent(component)));
}

void CThinFilmLayer::InsertComponent(int index, const CThinFilmComponent& component) {
  // Checked before anything is allocated. InsertAt itself would accept an index past the end and
  // fill the gap with null pointers, which the loops over the components dereference.
  if (index < 0 || index > GetComponentCount()) AfxThrowInvalidArgException();
  m_Components.InsertAt(index, new CThinFilmComponent(component));
}

void CThinFilmLayer::SetComponent(int index, const CThinFilmComponent& component) {
  CThinFilmComponent* target = m_Components.GetAt(index);
  // Overwrites the object in place, so pointers obtained from GetComponentPtr stay valid.
  if (target != &component) *target = component;
}

void CThinFilmLayer::RemoveComponent(int first, int count) { RemoveAndDeleteObjects(m_Components, first, count); }

void CThinFilmLayer::RemoveAll() { GXDeleteAllObjects(m_Components); }

bool CThinFilmLayer::Contains(const char* name) const {
  for (INT_PTR i = 0; i < m_Components.GetSize(); ++i)
    if (m_Components[i]->GetName() == name) return true;
  return false;
}

// With components Fe and Ni and the list Ni, Cr, it deletes Fe, keeps Ni with its amount and
// appends Cr.
bool CThinFilmLayer::UpdateAnalytes(const CStringList& analytes) {
  bool changed = false;
  // Runs backwards because a removal moves the later components down one place; going forwards
  // would skip the one after it.
  for (int i = GetComponentCount() - 1; i >= 0; --i) {
    if (!analytes.Find(SymbolOf(m_Components[i]->GetAnalyte()))) {
      RemoveComponent(i, 1);
      changed = true;
    }
  }
  for (POSITION pos = analytes.GetHeadPosition(); pos;) {
    const CString& symbol = analytes.GetNext(pos);
    // Searches the array as it stands now, so an element symbol that is listed twice is found the
    // second time and not appended again. The array stores CObject pointers, hence the cast.
    const bool present = std::any_of(m_Components.GetData(), m_Components.GetData() + m_Components.GetSize(),
                                     [&](const CObject* p) {
                                       return symbol == SymbolOf(static_cast<const CThinFilmComponent*>(p)->GetAnalyte());
                                     });
    if (!present) {
      AddComponent(CThinFilmComponent(m_ElementLookup.GetAtomicNumber(symbol), symbol));
      changed = true;
    }
  }
  return changed;
}

void CThinFilmLayer::CopyComponents(const CThinFilmComponentArray& source) {
  // Deletes before it copies, so the source must not be this layer's own array.
  GXDeleteAllObjects(m_Components);
  for (INT_PTR i = 0; i < source.GetSize(); ++i) AddComponent(*source[i]);
}

// ---- totals and composition ------------------------------------------------------------------

double CThinFilmLayer::GetTotalComponentAmount() const { return TotalAmount(m_Components); }

double CThinFilmLayer::GetComponentAmount(DWORD analyte) const {
  for (INT_PTR i = 0; i < m_Components.GetSize(); ++i) {
    const CThinFilmComponent& component = *m_Components[i];
    // A component in added ratio is passed over and the search goes on, so a later one with the
    // same analyte can still supply the amount.
    if (component.GetAnalyte() == analyte && !IsAddedRatio(component)) return component.GetAmount().GetBaseData();
  }
  return 0.0;
}

double CThinFilmLayer::GetBalance() const { return BalancePercent(m_Components, m_nDifferenceIndex); }

bool CThinFilmLayer::GetStoichiometry(CStoichioMap& result) const {
  // The caller's map is emptied even when a name then fails to parse.
  result.RemoveAll();
  return AddComposition(m_Components, result);
}

// ---- archive form ----------------------------------------------------------------------------

// Older schemas: 0 stored the flag as a WORD and no indices; 1 a WORD, 2 an int, 3 a byte, each
// followed by the indices. Schemas from 2 on open with the class record of CComponent.
void CThinFilmLayer::Serialize(CArchive& ar) {
  // Has to come first: in MFC this call also resets the archive's schema, and the class record
  // read below sets it to that of CComponent. The cast keeps "none" at -1; as an unsigned number
  // it would pass the test for schema 2 and later.
  const int schema = static_cast<int>(ar.GetObjectSchema());  // none is -1
  if (ar.IsStoring()) {
    // The class record carries CComponent's own schema, so the base can change its layout
    // independently of the layer.
    ar.SerializeClass(RUNTIME_CLASS(CComponent));
    CComponent::Serialize(ar);
    // The order must match the reading below, where the bool comes back as the byte of schema 3.
    ar << m_dDensity << m_bCalculateDensity << m_nDifferenceIndex << m_nAddedIndex;
    m_Thickness.Serialize(ar);
    m_Components.Serialize(ar);
    return;
  }
  if (schema >= 2) ar.SerializeClass(RUNTIME_CLASS(CComponent));
  CComponent::Serialize(ar);
  ar >> m_dDensity;
  switch (schema) {
    case 2: m_bCalculateDensity = ReadFlagAs<int>(ar); break;
    case 3: m_bCalculateDensity = ReadFlagAs<BYTE>(ar); break;
    // Covers schemas 0 and 1, and also data read without a schema.
    default: m_bCalculateDensity = ReadFlagAs<WORD>(ar); break;
  }
  if (schema >= 1 && schema <= 3) {
    ar >> m_nDifferenceIndex >> m_nAddedIndex;
  } else {
    // Resets both indices, so a layer loaded over an earlier one does not keep that one's values.
    m_nDifferenceIndex = -1;
    m_nAddedIndex = -1;
  }
  m_Thickness.Serialize(ar);
  // The layer owns its present components, so they are deleted before the archived ones take their
  // place.
  GXDeleteAllObjects(m_Components);
  LoadOwnedObjects(ar, m_Components, RUNTIME_CLASS(CThinFilmComponent));
}

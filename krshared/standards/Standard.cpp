/*
 * Holds the components of one standard as owned heap copies and derives its total, balance and
 * composition from them. In a thin-film standard the elements are layers with components of their
 * own, and the thin-film flag chooses the path a calculation takes. Layers are recognised by a
 * run-time cast, so film calculations pass over an element of another class. Writing has one
 * layout, while reading branches on the stored schema and, for the oldest one, works out the flag
 * from the elements.
 */
#include "krshared/standards/Standard.h"

#include <algorithm>

#include "krshared/standards/ComponentTotals.h"
#include "krshared/standards/StandardResources.h"
#include "krshared/standards/StoredFlag.h"
#include "platform/OwnedArray.h"

// VERSIONABLE_SCHEMA lets Serialize see and handle an older stored schema; without it MFC refuses
// an object whose schema differs from the current one.
IMPLEMENT_SERIAL(CStandard, CObject, VERSIONABLE_SCHEMA | 2)

CObject* CThinFilmStandard::CreateObject() { return new CStandard(false); }
KRS_IMPLEMENT_RUNTIMECLASS(CThinFilmStandard, CStandard, VERSIONABLE_SCHEMA | 1, &CThinFilmStandard::CreateObject,
                           "CThinFilmStandard")

namespace {

CString LoadedString(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}

// Film composition skips components named like the default layer names.
bool IsLayerPlaceholder(const CString& name) { return name.Left(5) == "Layer" || name.Left(9) == "Substrate"; }

constexpr int kMaxFilmComponents = 100;  // a layer claiming more counts as empty in the composition

} // namespace

CStandard::CStandard(bool thinFilm) : CStandard(nullptr, thinFilm, 0.99, 1.01) {}

CStandard::CStandard(const char* name, bool thinFilm, double fpMin, double fpMax)
    : m_DateModified(COleDateTime::GetCurrentTime()),
      m_strName(name ? CString(name) : LoadedString(IDS_NEW_STANDARD)),
      m_bThinFilm(thinFilm),
      m_dFPMin(fpMin),
      m_dFPMax(fpMax) {}

CStandard::CStandard(const CStandard& other)
    : CObject(),
      m_nAddedIndex(other.m_nAddedIndex),
      m_nDifferenceIndex(other.m_nDifferenceIndex),
      m_DateModified(other.m_DateModified),
      m_strName(other.m_strName),
      m_bThinFilm(other.m_bThinFilm),
      m_dFPMin(other.m_dFPMin),
      m_dFPMax(other.m_dFPMax) {
  // Runs in the body, after m_bThinFilm is set, because the copying reads that flag.
  CopyComponents(other.m_Components);
}

CStandard& CStandard::operator=(const CStandard& other) {
  // Needed for more than speed: CopyComponents deletes the present elements first, which in a
  // self-assignment would be the source.
  if (this == &other) return *this;
  m_nAddedIndex = other.m_nAddedIndex;
  m_nDifferenceIndex = other.m_nDifferenceIndex;
  m_strName = other.m_strName;
  m_DateModified = other.m_DateModified;
  m_dFPMin = other.m_dFPMin;
  m_dFPMax = other.m_dFPMax;
  m_bThinFilm = other.m_bThinFilm;
  // Has to follow the assignment of m_bThinFilm, which decides whether layers are copied whole.
  CopyComponents(other.m_Components);
  return *this;
}

CStandard::~CStandard() { GXDeleteAllObjects(m_Components); }

// ---- window and date -------------------------------------------------------------------------

void CStandard::GetMinMax(double& fpMin, double& fpMax) const {
  fpMin = m_dFPMin;
  fpMax = m_dFPMax;
}

void CStandard::SetMinMax(double fpMin, double fpMax) {
  m_dFPMin = fpMin;
  m_dFPMax = fpMax;
}

bool CStandard::IsFPCompatible() const {
  const double total = GetTotalComponentAmount();
  // A total that is NaN fails both comparisons and counts as not compatible.
  return m_dFPMin <= total && total <= m_dFPMax;
}

CString CStandard::GetDateModified() const { return m_DateModified.Format(LoadedString(IDS_DATE_MODIFIED_FORMAT)); }

void CStandard::SetDateModified(const char* text) { m_DateModified.ParseDateTime(text, 0); }

void CStandard::SetDateModified() { m_DateModified = COleDateTime::GetCurrentTime(); }

// ---- components ------------------------------------------------------------------------------

void CStandard::InsertOwned(int index, CComponent* component) {
  if (index < 0 || index > GetComponentCount()) {
    // The copy was made before the index was checked and nobody else holds it, so it is freed
    // before the exception leaves.
    delete component;
    AfxThrowInvalidArgException();
  }
  m_Components.InsertAt(index, component);
}

int CStandard::AddComponent(const CComponent& component) {
  return static_cast<int>(m_Components.Add(new CComponent(component)));
}

int CStandard::AddComponent(const CThinFilmLayer& layer) {
  return static_cast<int>(m_Components.Add(new CThinFilmLayer(layer)));
}

void CStandard::InsertComponent(int index, const CComponent& component) { InsertOwned(index, new CComponent(component)); }

void CStandard::InsertComponent(int index, const CThinFilmLayer& layer) { InsertOwned(index, new CThinFilmLayer(layer)); }

void CStandard::SetComponent(int index, const CComponent& component) {
  CComponent& target = GetComponent(index);
  if (&target != &component) target = component;
}

void CStandard::RemoveComponent(int first, int count) { RemoveAndDeleteObjects(m_Components, first, count); }

void CStandard::RemoveAll() { GXDeleteAllObjects(m_Components); }

void CStandard::CopyComponents(const CComponentArray& source) {
  // Empties the array before reading the source, so the source must not be this standard's own
  // array.
  GXDeleteAllObjects(m_Components);
  for (INT_PTR i = 0; i < source.GetSize(); ++i) {
    const CComponent* component = source[i];
    const auto* layer = dynamic_cast<const CThinFilmLayer*>(component);
    // Both conditions count: a layer found in a bulk standard is copied as its CComponent part
    // alone, without the layer's own components.
    m_Components.Add(m_bThinFilm && layer ? new CThinFilmLayer(*layer) : new CComponent(*component));
  }
}

// ---- layers ----------------------------------------------------------------------------------

const CThinFilmLayer* CStandard::GetLayerPtr(int index) const {
  return dynamic_cast<const CThinFilmLayer*>(m_Components.GetAt(index));
}

CThinFilmLayer* CStandard::GetLayerPtr(int index) { return dynamic_cast<CThinFilmLayer*>(m_Components.GetAt(index)); }

const CThinFilmLayer& CStandard::GetLayer(int index) const {
  const CThinFilmLayer* layer = GetLayerPtr(index);
  if (!layer) AfxThrowInvalidArgException();
  return *layer;
}

CThinFilmLayer& CStandard::GetLayer(int index) {
  CThinFilmLayer* layer = GetLayerPtr(index);
  if (!layer) AfxThrowInvalidArgException();
  return *layer;
}

bool CStandard::ContainsSubstrate() const {
  const CString substrate = LoadedString(IDS_SUBSTRATE);
  for (int i = 0; i < GetComponentCount(); ++i)
    if (const CThinFilmLayer* layer = GetLayerPtr(i); layer && layer->GetName() == substrate) return true;
  return false;
}

// ---- totals and composition ------------------------------------------------------------------

double CStandard::GetTotalComponentAmount() const {
  if (!m_bThinFilm) return TotalAmount(m_Components);
  double total = 0.0;
  for (int i = 0; i < GetComponentCount(); ++i)
    if (const CThinFilmLayer* layer = GetLayerPtr(i)) total += layer->GetTotalComponentAmount();
  return total;
}

double CStandard::GetBalance() const {
  if (!m_bThinFilm) return BalancePercent(m_Components, m_nDifferenceIndex);
  double balance = 0.0;
  // Layers missing 3 and 0 percent give 3; a sum or mean would blur which shortfall remains. With
  // no layers the result is 0.
  for (int i = 0; i < GetComponentCount(); ++i)
    if (const CThinFilmLayer* layer = GetLayerPtr(i)) balance = std::max(balance, layer->GetBalance());
  return balance;
}

bool CStandard::GetStoichiometry(CStoichioMap& result) const {
  // Both paths add into result, so it starts empty. After a failure it holds what was added before
  // the bad name.
  result.RemoveAll();
  return m_bThinFilm ? GetFilmStoichiometry(result) : GetBulkStoichiometry(result);
}

bool CStandard::GetBulkStoichiometry(CStoichioMap& result) const { return AddComposition(m_Components, result); }

// The elements of every layer but those named like layers; thicknesses play no part.
bool CStandard::GetFilmStoichiometry(CStoichioMap& result) const {
  // One scratch map serves all components: filled from the name, scaled by the amount, then added
  // to the result.
  CStoichioMap formula(10);
  for (int i = 0; i < GetComponentCount(); ++i) {
    const CThinFilmLayer* layer = GetLayerPtr(i);
    if (!layer) continue;
    int count = layer->GetComponentCount();
    if (count < 0 || count > kMaxFilmComponents) count = 0;
    for (int j = 0; j < count; ++j) {
      const CThinFilmComponent& component = layer->GetComponent(j);
      // Tested before parsing, because a name such as "Layer 1" is no formula and would make the
      // whole calculation fail.
      if (IsLayerPlaceholder(component.GetName())) continue;
      if (!formula.SetFormula(component.GetName())) return false;
      // An added ratio relates to the sample before the addition and is no fraction of it, so it
      // is left out. As the check follows the parsing, a bad name still fails even here.
      if (IsAddedRatio(component)) continue;
      formula *= component.GetAmount().GetBaseData();
      result += formula;
    }
  }
  return true;
}

// ---- archive form ----------------------------------------------------------------------------

// Written in the schema-2 layout. Read by the stored schema: 0 (or none, read without a class tag)
// has a string after the date, no flag, and tells a thin-film standard by its first element,
// dropping elements that are no layer and layers without components.
void CStandard::Serialize(CArchive& ar) {
  // Fetched once, before anything is read: MFC hands out the schema a single time per object, and
  // loading the components would replace it.
  const int schema = static_cast<int>(ar.GetObjectSchema());  // none is -1
  if (ar.IsStoring()) {
    // The maximum goes before the minimum, and the reading below relies on that order.
    ar << m_strName << m_DateModified << m_dFPMax << m_dFPMin << m_bThinFilm;
    m_Components.Serialize(ar);
    return;
  }
  ar >> m_strName >> m_DateModified;
  // Covers schema 0 and -1 alike; the extra string must be consumed or every later field would be
  // read from the wrong place.
  if (schema < 1) {
    CString discarded;
    ar >> discarded;
  }
  ar >> m_dFPMax >> m_dFPMin;
  switch (schema) {
    // The stored width differs by schema, an int against a single byte, and reading the wrong one
    // would shift the components that follow.
    case 1: m_bThinFilm = ReadFlagAs<int>(ar); break;
    case 2: m_bThinFilm = ReadFlagAs<BYTE>(ar); break;
    default: m_bThinFilm = false; break;
  }
  // The object may already hold components, which are freed before the loaded ones take their
  // place.
  GXDeleteAllObjects(m_Components);
  LoadOwnedObjects(ar, m_Components, RUNTIME_CLASS(CComponent));
  // From schema 1 on the flag came from the file. An empty old standard has no first element to
  // judge by and stays bulk.
  if (schema >= 1 || m_Components.IsEmpty()) return;
  m_bThinFilm = GetLayerPtr(0) != nullptr;
  if (!m_bThinFilm) return;
  // The index moves on just when the element stays, since a removal shifts the next one into its
  // place: with a plain component at 1 and a layer at 2, removing 1 brings the layer to 1, where
  // it is checked next.
  for (int i = 0; i < GetComponentCount();) {
    const CThinFilmLayer* layer = GetLayerPtr(i);
    if (!layer || layer->GetComponentCount() == 0)
      RemoveComponent(i, 1);
    else
      ++i;
  }
}

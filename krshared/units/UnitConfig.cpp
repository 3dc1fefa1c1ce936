/*
 * Keeps the concentration units in one owning array, with two maps that find the same objects by
 * name. The built-in units hold indexes 0 to 2 and the user-defined ones follow, so an index alone
 * tells the two kinds apart. A change to the set or to a name must update array and map together,
 * since Find reads only the maps, while listing, saving and archiving read the array. Loading from
 * the settings or from an archive rebuilds this state.
 */
#include "krshared/units/UnitConfig.h"

#include <memory>

#include "platform/Archive.h"
#include "platform/OwnedArray.h"

IMPLEMENT_SERIAL(CUnitConfig, CConfigDataItem, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr const char* kSectionPrefix = "Units\\";  // of every user-defined unit's section
constexpr int kSectionPrefixLength = 6;
constexpr const char* kSectionFormat = "Units\\Unit #%d";
constexpr const char* kNameKey = "Name";
constexpr const char* kConversionKey = "Conversion";

bool IsUnitSection(const CString& section) { return section.Left(kSectionPrefixLength) == kSectionPrefix; }

} // namespace

CUnitConfig::CUnitConfig(int bLoad) {
  InitFixed();
  if (bLoad) LoadFromRegistry(nullptr);
}

CUnitConfig::CUnitConfig(const CUnitConfig& other) : CConfigDataItem(other) {
  // operator= replaces only what lies from index 3 on, so the built-in units must be in place
  // first.
  InitFixed();
  *this = other;
}

CUnitConfig& CUnitConfig::operator=(const CUnitConfig& other) {
  if (this == &other) return *this;
  RemoveAllUserDefined();
  for (INT_PTR i = kBuiltInCount; i < other.m_Units.GetSize(); ++i) {
    auto copy = std::make_unique<CUnit>(*other.m_Units[i]);
    m_Units.Add(copy.get());
    m_UserUnits.SetAt(copy->GetName(), copy.get());
    copy.release();
  }
  return *this;
}

CUnitConfig::~CUnitConfig() { DeleteAllUnits(); }

const CUnit* CUnitConfig::GetAt(int index) const { return m_Units.GetAt(index); }

const CUnit* CUnitConfig::Find(const char* name) const {
  CUnit* unit = nullptr;
  if (m_FixedUnits.Lookup(name, unit) && unit) return unit;
  if (m_UserUnits.Lookup(name, unit) && unit) return unit;
  return nullptr;
}

bool CUnitConfig::IsTaken(const char* name) const { return Find(name) != nullptr; }

CUnit* CUnitConfig::Add(const char* name, double conversion) {
  auto unit = std::make_unique<CUnit>(name, conversion);
  if (!Add(unit.get())) return nullptr;
  return unit.release();
}

CUnit* CUnitConfig::Add(CUnit* unit) {
  if (!unit || IsTaken(unit->GetName())) return nullptr;
  m_Units.Add(unit);
  m_UserUnits.SetAt(unit->GetName(), unit);
  return unit;
}

void CUnitConfig::CheckUserRange(int index, int count) const {
  // The count is compared with what is left from index on, not added to index, so a huge count
  // cannot overflow. With 5 units and index 3, counts 0 to 2 pass and 3 throws.
  if (index < kBuiltInCount || index >= GetSize() || count < 0 || count > GetSize() - index)
    AfxThrowInvalidArgException();
}

int CUnitConfig::ChangeName(int index, const char* name) {
  CheckUserRange(index, 1);
  // A unit's present name counts as taken too, so renaming it to itself gives 0.
  if (IsTaken(name)) return 0;
  CUnit* unit = m_Units[index];
  // The key must go while the unit still has its old name; afterwards the old entry could no
  // longer be found through the unit.
  m_UserUnits.RemoveKey(unit->GetName());
  unit->SetName(name);
  m_UserUnits.SetAt(unit->GetName(), unit);
  return 1;
}

void CUnitConfig::SetConversion(int index, double conversion) { m_Units.GetAt(index)->SetConversion(conversion); }

void CUnitConfig::RemoveAt(int index, int count) {
  if (count <= 0) return;
  CheckUserRange(index, count);
  for (int i = index; i < index + count; ++i) m_UserUnits.RemoveKey(m_Units[i]->GetName());
  RemoveAndDeleteObjects(m_Units, index, count);
}

CString CUnitConfig::GetUnitsString() const {
  CString text;
  for (INT_PTR i = 0; i < m_Units.GetSize(); ++i) {
    if (i > 0) text += '\n';
    text += m_Units[i]->GetName();
  }
  return text;
}

void CUnitConfig::InitFixed() {
  static constexpr struct {
    const char* name;
    double conversion;
  } kBuiltIn[kBuiltInCount] = {{"%", 100.0}, {"ppm", 1e6}, {"wtfrac", 1.0}};
  // Expects an array without units, as a new object or DeleteAllUnits leaves it; pointers already
  // in it would be overwritten and their units not deleted.
  m_Units.SetSize(kBuiltInCount);
  for (int i = 0; i < kBuiltInCount; ++i) {
    m_Units[i] = new CUnit(kBuiltIn[i].name, kBuiltIn[i].conversion);
    m_FixedUnits.SetAt(kBuiltIn[i].name, m_Units[i]);
  }
}

void CUnitConfig::RemoveAllUserDefined() {
  if (m_Units.GetSize() > kBuiltInCount)
    RemoveAndDeleteObjects(m_Units, kBuiltInCount, m_Units.GetSize() - kBuiltInCount);
  m_UserUnits.RemoveAll();
}

void CUnitConfig::DeleteAllUnits() {
  // Even the built-in units go, so InitFixed or a full archive load must follow unless the object
  // is being destroyed.
  m_FixedUnits.RemoveAll();
  m_UserUnits.RemoveAll();
  GXDeleteAllObjects(m_Units);
}

void CUnitConfig::ResetFromSettings() {
  DeleteAllUnits();
  InitFixed();
  LoadFromRegistry(nullptr);
}

// Every "Units\" section in file order gives one unit when it has both keys. A name already taken
// (built in, or by an earlier section) is skipped, so that each unit stays findable by its name.
void CUnitConfig::LoadFromRegistry(CObject*) {
  RemoveAllUserDefined();
  CStringArray sections;
  m_reg.GetMachineSections(sections);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    if (!IsUnitSection(sections[i])) continue;
    CString name;
    double conversion = 1.0;
    if (m_reg.GetMachineValue(sections[i], kNameKey, name) &&
        m_reg.GetMachineValue(sections[i], kConversionKey, conversion))
      Add(name, conversion);
  }
}

void CUnitConfig::SaveToRegistry(CObject*) const {
  CStringArray sections;
  m_reg.GetMachineSections(sections);
  // Old sections go first: if four units were saved before and two remain, "Unit #2" and "Unit #3"
  // would otherwise come back on the next load.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (IsUnitSection(sections[i])) m_reg.RemoveMachineSection(sections[i]);
  for (INT_PTR i = kBuiltInCount; i < m_Units.GetSize(); ++i) {
    CString section;
    section.Format(kSectionFormat, static_cast<int>(i - kBuiltInCount));
    m_reg.SetMachineValue(section, kNameKey, m_Units[i]->GetName().GetString());
    m_reg.SetMachineValue(section, kConversionKey, m_Units[i]->GetConversion());
  }
}

// Read without a class tag there is nothing to read: the units come from the settings. An
// archive that cannot be read (short, or not a unit array of at least the built-in units) leaves
// the configuration as the settings define it, and the exception goes on to the caller.
void CUnitConfig::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    m_Units.Serialize(ar);
    return;
  }
  // GetObjectSchema clears the schema as it returns it, so it can be asked only once for each
  // load.
  if (ar.GetObjectSchema() == CArchive::kNoSchema) {
    ResetFromSettings();
    return;
  }
  DeleteAllUnits();
  try {
    LoadOwnedObjects(ar, m_Units, RUNTIME_CLASS(CUnit));
    // Thrown inside the try block, so that too short an array takes the same way back to the
    // settings as a failed read.
    if (m_Units.GetSize() < kBuiltInCount) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  } catch (...) {
    ResetFromSettings();
    throw;
  }
  // The archive holds no maps; position alone decides which map a unit enters.
  for (INT_PTR i = 0; i < m_Units.GetSize(); ++i)
    (i < kBuiltInCount ? m_FixedUnits : m_UserUnits).SetAt(m_Units[i]->GetName(), m_Units[i]);
}

/*
 * Keeps an acquisition condition's settings and its filters, and copies, compares and archives
 * them. The filters are raw pointers in m_filters, and the single flag m_bAutoDelete decides for
 * the whole array whether removing one also destroys it. CopyFilters and ReadFilters both clear
 * the array under the old flag, then set the flag and fill the array with filters the condition
 * owns. Copy construction runs through assignment, so both give the same result. Of the
 * comparisons, operator== builds on CompareJustConditionInfo, while XRFCompare stands alone and
 * looks at fewer fields.
 */
#include "krshared/conditions/Condition.h"

#include <memory>
#include <vector>

#include "krshared/conditions/ConditionResources.h"
#include "krshared/conditions/PointeeEquality.h"
#include "platform/Archive.h"

// Without VERSIONABLE_SCHEMA, MFC would reject an archive of schema 1 before Serialize could
// branch on the number.
IMPLEMENT_SERIAL(CCondition, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

CString NoFilterText() {
  CString text;
  text.LoadString(IDS_NO_FILTER);
  return text;
}

} // namespace

// The default range and region of interest belong together: range 2 gives 512 << 2 = 2048 channels
// of 20 eV, which is 40960 eV, the 40.96 keV of m_dRoiUpper.
CCondition::CCondition(const char* regular, const char* fixed, const char* hull)
    : m_wEnergies{},
      m_dCurrent(0.02),
      m_dLiveTime(60.0),
      m_dRoiLower(0.001),
      m_dRoiUpper(40.96),
      m_dwAtmosphere(0),
      m_dwRate(1),
      m_dwRange(2),
      m_dwVoltage(8),
      m_dwCounts(0),
      m_dwWarmUp(0),
      m_bSpinner(FALSE),
      m_bAutoCurrent(TRUE),
      m_bAutoDelete(TRUE) {
  // The slots must exist before SetFilter runs, because Slot reaches them through ElementAt, which
  // does not grow the array.
  m_filters.SetSize(3);
  SetFilter(REGULAR_FILTER, regular);
  SetFilter(FIXED_FILTER, fixed);
  SetFilter(HULL_FILTER, hull);
}

// The default constructor runs first because the assignment reads m_bAutoDelete and clears
// m_filters, so both must already be initialized.
CCondition::CCondition(const CCondition& other) : CCondition() { *this = other; }

// The ownership flag is deliberately absent from the fields copied: CopyFilters sets it to TRUE,
// since the target gets filters of its own even from a source that does not own its filters.
// Self-assignment returns early and leaves the flag as it was.
CCondition& CCondition::operator=(const CCondition& other) {
  if (this == &other) return *this;
  CopyEnergies(other);
  m_strName = other.m_strName;
  m_dCurrent = other.m_dCurrent;
  m_dLiveTime = other.m_dLiveTime;
  m_dRoiLower = other.m_dRoiLower;
  m_dRoiUpper = other.m_dRoiUpper;
  m_dwAtmosphere = other.m_dwAtmosphere;
  m_dwRate = other.m_dwRate;
  m_dwRange = other.m_dwRange;
  m_dwVoltage = other.m_dwVoltage;
  m_dwCounts = other.m_dwCounts;
  m_dwWarmUp = other.m_dwWarmUp;
  m_bSpinner = other.m_bSpinner;
  m_bAutoCurrent = other.m_bAutoCurrent;
  CopyFilters(other.m_filters);
  return *this;
}

CCondition::~CCondition() { RemoveFilters(); }

// Filter slots.

CFilter*& CCondition::Slot(FILTER_TYPE type) { return m_filters.ElementAt(type); }

CFilter* CCondition::GetFilter(FILTER_TYPE type) { return Slot(type); }

const CFilter* CCondition::GetFilter(FILTER_TYPE type) const { return m_filters.GetAt(type); }

CFilter* CCondition::SetFilter(FILTER_TYPE type, const char* name) {
  CFilter*& slot = Slot(type);
  if (!name) {
    RemoveFilter(type);
  } else if (slot) {
    slot->m_strName = name;
  } else {
    slot = new CFilter(name);
  }
  return slot;
}

// A null filter empties the slot, also when asked for a copy. The slot's own filter handed back
// without copying stays where it is.
CFilter* CCondition::SetFilter(FILTER_TYPE type, CFilter* filter, BOOL copy) {
  // The reference stays valid across RemoveFilter, which nulls the slot but never resizes the
  // array, so the return below yields null after a removal.
  CFilter*& slot = Slot(type);
  if (!filter) {
    RemoveFilter(type);
  } else if (copy) {
    // An occupied slot is overwritten in place, so pointers obtained earlier from GetFilter stay
    // valid and see the new content.
    if (slot)
      *slot = *filter;
    else
      slot = new CFilter(*filter);
  } else if (slot != filter) {
    // The former filter goes first, if owned; from then on the flag applies to the caller's filter
    // too, so an owning condition will destroy it.
    RemoveFilter(type);
    slot = filter;
  }
  return slot;
}

void CCondition::RemoveFilter(FILTER_TYPE type) {
  CFilter*& slot = Slot(type);
  if (m_bAutoDelete) delete slot;
  slot = nullptr;
}

// Changes only who destroys the filters from now on; the filters in the slots are not touched.
BOOL CCondition::SetAutoDelete(BOOL bAutoDelete) {
  const BOOL bOld = m_bAutoDelete;
  m_bAutoDelete = bAutoDelete;
  return bOld;
}

DWORD CCondition::GetFilterID(FILTER_TYPE type) const {
  const CFilter* filter = GetFilter(type);
  return filter ? filter->GetID() : 0;
}

CString CCondition::GetFilterName(FILTER_TYPE type) const {
  const CFilter* filter = GetFilter(type);
  return filter ? filter->m_strName : NoFilterText();
}

CString CCondition::GetFullFilterName() const {
  CString name;
  if (const CFilter* regular = GetFilter(REGULAR_FILTER)) name = regular->m_strName;
  if (const CFilter* fixed = GetFilter(FIXED_FILTER)) {
    // The separator depends on the text gathered so far, so a fixed filter alone gives "Cu Thin"
    // without a leading plus. The hull filter is not part of the name.
    if (!name.IsEmpty()) name += " + ";
    name += fixed->m_strName;
  }
  return name.IsEmpty() ? NoFilterText() : name;
}

void CCondition::GetMessageText(CString& text) const {
  CString format;
  format.LoadString(IDS_CONDITION_MESSAGE);
  text.Format(format, m_strName.GetString(), GetFullFilterName().GetString(), static_cast<int>(m_dwVoltage));
}

void CCondition::CopyEnergies(const CCondition& other) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) m_wEnergies[row][col] = other.m_wEnergies[row][col];
}

// The copies are made before the old filters go, so that a condition may copy its own array.
void CCondition::CopyFilters(const CTypedPtrArray<CObArray, CFilter*>& source) {
  std::vector<std::unique_ptr<CFilter>> copies;
  for (INT_PTR i = 0; i < source.GetSize(); ++i)
    copies.push_back(source[i] ? std::make_unique<CFilter>(*source[i]) : nullptr);
  // Must come before the flag is set: RemoveFilters goes by the old flag, and with TRUE already in
  // place it would delete filters that belong to someone else.
  RemoveFilters();
  m_bAutoDelete = TRUE;
  m_filters.SetSize(static_cast<INT_PTR>(copies.size()));
  for (size_t i = 0; i < copies.size(); ++i) m_filters[static_cast<INT_PTR>(i)] = copies[i].release();
}

// Leaves the array with no slots at all, not with empty ones, so a caller that goes on using the
// condition has to refill it.
void CCondition::RemoveFilters() {
  if (m_bAutoDelete)
    for (INT_PTR i = 0; i < m_filters.GetSize(); ++i) delete m_filters[i];
  m_filters.RemoveAll();
}

// Comparisons.

bool CCondition::CompareJustConditionInfo(const CCondition& other) const {
  if (this == &other) return true;
  if (m_bAutoCurrent != other.m_bAutoCurrent) return false;
  // With automatic control on in both, the current is ignored: 0.02 mA and 0.05 mA compare equal.
  if (!m_bAutoCurrent && !(m_dCurrent == other.m_dCurrent)) return false;
  return m_strName == other.m_strName && m_dwVoltage == other.m_dwVoltage && m_dwWarmUp == other.m_dwWarmUp &&
         m_dLiveTime == other.m_dLiveTime && m_dwCounts == other.m_dwCounts && m_dRoiLower == other.m_dRoiLower &&
         m_dRoiUpper == other.m_dRoiUpper && m_dwRange == other.m_dwRange &&
         m_dwAtmosphere == other.m_dwAtmosphere && m_dwRate == other.m_dwRate && m_bSpinner == other.m_bSpinner;
}

bool CCondition::XRFCompare(const CCondition& other) const {
  if (this == &other) return true;
  // The loop indexes the other array by this condition's slot count, so a shorter one is refused
  // before any access.
  if (other.m_filters.GetSize() < m_filters.GetSize()) AfxThrowInvalidArgException();
  for (INT_PTR i = 0; i < m_filters.GetSize(); ++i) {
    const CFilter* mine = m_filters[i];
    const CFilter* theirs = other.m_filters[i];
    // Two empty slots match, an empty slot against a filled one differs, and two filters are left
    // to CFilter::XRFCompare.
    if (mine ? !theirs || !mine->XRFCompare(*theirs) : theirs != nullptr) return false;
  }
  return m_dwVoltage == other.m_dwVoltage && m_dwRange == other.m_dwRange &&
         m_dwAtmosphere == other.m_dwAtmosphere && m_dwRate == other.m_dwRate;
}

bool CCondition::operator==(const CCondition& other) const {
  if (this == &other) return true;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (m_wEnergies[row][col] != other.m_wEnergies[row][col]) return false;
  if (!CompareJustConditionInfo(other) || m_filters.GetSize() != other.m_filters.GetSize()) return false;
  for (INT_PTR i = 0; i < m_filters.GetSize(); ++i) {
    const CFilter* mine = m_filters[i];
    const CFilter* theirs = other.m_filters[i];
    if (!PointeesEqual(mine, theirs)) return false;
  }
  // A copy always owns its filters, so the copy of a condition that does not own its filters
  // compares unequal to its original.
  return m_bAutoDelete == other.m_bAutoDelete;
}

double eVToKeV(double eV) { return eV / 1000.0; }

// Archive form. Schema 1 stored four values in place of the automatic-current flag, which came
// with schema 2; a body read without a class tag (the untagged spectrum layout) has neither.
void CCondition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The loading branch must read the same fields in the same order and widths; note that the
    // upper region limit precedes the lower one.
    ar << m_strName << m_dwVoltage << m_dCurrent << m_dwWarmUp << m_dLiveTime << m_dwCounts << m_dRoiUpper
       << m_dRoiLower << m_dwRange << m_dwAtmosphere << m_dwRate << static_cast<DWORD>(m_bSpinner)
       << static_cast<DWORD>(m_bAutoCurrent);
    for (const auto& row : m_wEnergies)
      for (WORD energy : row) ar << energy;
    m_filters.Serialize(ar);
    return;
  }
  const UINT nSchema = ar.GetObjectSchema();
  // The range is read into a local so that a bad value never reaches m_dwRange. A range of 3 would
  // give 20 << 12 = 81920 eV, too large for the WORD that GetMaxEnergy returns.
  DWORD dwRange = 0, dwSpinner = 0;
  ar >> m_strName >> m_dwVoltage >> m_dCurrent >> m_dwWarmUp >> m_dLiveTime >> m_dwCounts >> m_dRoiUpper >>
      m_dRoiLower >> dwRange;
  // The range is a shift of the channel count; the system writes 0 to 2 only.
  if (dwRange > kMaxRange) AfxThrowArchiveException(CArchiveException::badIndex);
  m_dwRange = dwRange;
  ar >> m_dwAtmosphere >> m_dwRate >> dwSpinner;
  m_bSpinner = static_cast<BOOL>(dwSpinner);
  if (nSchema == 2) {
    DWORD dwAutoCurrent = 0;
    ar >> dwAutoCurrent;
    m_bAutoCurrent = static_cast<BOOL>(dwAutoCurrent);
  } else {
    if (nSchema == 1) {
      DWORD dwUnused = 0;
      double dUnused = 0.0;
      // Only the widths matter here: 4 + 8 + 8 + 4 = 24 bytes are skipped so that the energy
      // windows are read from the right position.
      ar >> dwUnused >> dUnused >> dUnused >> dwUnused;
    }
    // Without a stored flag the current counts as set by hand, so m_dCurrent takes part in
    // comparisons.
    m_bAutoCurrent = FALSE;
  }
  for (auto& row : m_wEnergies)
    for (WORD& energy : row) ar >> energy;
  ReadFilters(ar);
}

// The filters as an object array of CFilter. Each slot owns its filter: an archive that points a
// slot at a filter read before (in another slot or another object) gets a copy, not a second owner.
void CCondition::ReadFilters(CArchive& ar) {
  RemoveFilters();
  // Set before the loop, so that filters already added are destroyed with the condition if a later
  // read throws. The slot count comes from the archive and is not forced to three.
  m_bAutoDelete = TRUE;
  const DWORD_PTR nCount = ar.ReadCount();
  for (DWORD_PTR i = 0; i < nCount; ++i) m_filters.Add(CFilter::ReadOwned(ar));
}

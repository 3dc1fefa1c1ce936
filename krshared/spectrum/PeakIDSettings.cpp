/*
 * Keeps the peak identification preferences in step between memory, the user settings file and the
 * setup dialog. Construction fills in the default statuses and then loads, which also creates the
 * stored section on first use. Edit works on the dialog's own copy and saves after OK. Statuses
 * live in a map keyed by atomic number but are stored under element symbols, so loading and saving
 * translate between the two.
 */
#include "krshared/spectrum/PeakIDSettings.h"

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "krshared/spectrum/DialogPeakIDSetup.h"

IMPLEMENT_DYNAMIC(CPeakIDSettings, CConfigDataItem)

namespace {

constexpr const char* kSection = "Peak ID";
constexpr const char* kStatusSection = "Peak ID\\Element Status";
constexpr const char* kSensitivity = "Sensitivity";
constexpr const char* kLineNames = "Include Line Names in Label";
constexpr const char* kEscapePeaks = "Include Escape Peaks";

constexpr DWORD kDefaultExcluded[] = {21, 36, 43, 54, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69,
                                      70, 71, 75, 76, 84, 85, 86, 87, 89, 91, 93, 94, 95, 96};
// Catches an accidental addition or omission when the list is edited.
static_assert(std::size(kDefaultExcluded) == 29);

// The settings-file spelling of a status; other stored values are written empty.
const char* StatusText(eElementStatus status) {
  switch (status) {
  case eNormal: return "Normal";
  case eExcluded: return "Exclude";
  case eIncluded: return "Include";
  }
  return "";
}

// Ignores case. Unrecognised text, including the empty text StatusText gives for unknown values,
// reads as normal.
eElementStatus StatusFromText(const CString& text) {
  if (text.CompareNoCase("Include") == 0) return eIncluded;
  if (text.CompareNoCase("Exclude") == 0) return eExcluded;
  return eNormal;
}

} // namespace

CPeakIDSettings::CPeakIDSettings() {
  // Has to precede the load: when no section exists yet, the load writes out what the object holds
  // at that moment.
  SetDefaultStatuses(m_ElementStatus);
  LoadFromRegistry(nullptr);
}

// Takes the values of other without reading the settings file.
CPeakIDSettings::CPeakIDSettings(const CPeakIDSettings& other) : CConfigDataItem(other) { *this = other; }

CPeakIDSettings& CPeakIDSettings::operator=(const CPeakIDSettings& other) {
  if (this == &other) return *this;
  m_nSensitivity = other.m_nSensitivity;
  m_bIncludeLineNames = other.m_bIncludeLineNames;
  m_bIncludeEscapePeaks = other.m_bIncludeEscapePeaks;
  CopyStatuses(other.m_ElementStatus, m_ElementStatus);
  return *this;
}

void CPeakIDSettings::SetDefaultStatuses(CElementStatusMap& statuses) {
  statuses.RemoveAll();
  for (DWORD z : kDefaultExcluded) statuses.SetAt(z, eExcluded);
}

void CPeakIDSettings::CopyStatuses(const CElementStatusMap& from, CElementStatusMap& to) {
  // Without this test, copying a map onto itself would empty it before it is read.
  if (&from == &to) return;
  to.RemoveAll();
  DWORD z;
  eElementStatus status;
  for (POSITION pos = from.GetStartPosition(); pos;) {
    from.GetNextAssoc(pos, z, status);
    to.SetAt(z, status);
  }
}

eElementStatus CPeakIDSettings::GetStatus(DWORD z) const {
  eElementStatus status = eNormal;
  // Lookup leaves status alone when there is no entry, so the initial eNormal is the answer.
  m_ElementStatus.Lookup(z, status);
  return status;
}

void CPeakIDSettings::LoadFromRegistry(CObject*) {
  if (!m_reg.UserSectionExists(kSection)) {
    SaveToRegistry(nullptr);
    return;
  }
  bool bComplete = true;
  // Read into a local, so a failed read leaves the member at its earlier value.
  LONG nSensitivity = m_nSensitivity;
  if (m_reg.GetUserValue(kSection, kSensitivity, nSensitivity))
    m_nSensitivity = nSensitivity;
  else
    bComplete = false;
  // The read stands before &&, so it still runs when an earlier value was missing; the other way
  // round it would be skipped.
  bComplete = m_reg.GetUserValue(kSection, kLineNames, m_bIncludeLineNames) && bComplete;
  bComplete = m_reg.GetUserValue(kSection, kEscapePeaks, m_bIncludeEscapePeaks) && bComplete;

  // The stored keys replace the defaults completely: if element 43 has no key, it becomes normal
  // although it is excluded by default.
  m_ElementStatus.RemoveAll();
  CStringArray keys;
  m_reg.GetUserKeys(kStatusSection, keys);
  const CElementLookup lookup;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    CString value;
    m_reg.GetUserValue(kStatusSection, keys[i], value);
    m_ElementStatus.SetAt(lookup.GetAtomicNumber(keys[i]), StatusFromText(value));
  }
  // Must follow the status loop, because saving deletes the status section and rewrites it from
  // the map.
  if (!bComplete) SaveToRegistry(nullptr);
}

void CPeakIDSettings::SaveToRegistry(CObject*) const {
  m_reg.SetUserValue(kSection, kSensitivity, static_cast<LONG>(m_nSensitivity));
  m_reg.SetUserValue(kSection, kLineNames, m_bIncludeLineNames);
  m_reg.SetUserValue(kSection, kEscapePeaks, m_bIncludeEscapePeaks);
  // Clears old entries first; otherwise an element no longer in the map would keep its stored
  // status.
  m_reg.RemoveUserSection(kStatusSection);
  DWORD z;
  eElementStatus status;
  for (POSITION pos = m_ElementStatus.GetStartPosition(); pos;) {
    m_ElementStatus.GetNextAssoc(pos, z, status);
    // Numbers without a symbol in the table are skipped; element 43 uses index 42.
    if (z >= 1 && z <= kElementCount) m_reg.SetUserValue(kStatusSection, g_szSymbols[z - 1], StatusText(status));
  }
}

bool CPeakIDSettings::Edit() {
  CDialogPeakIDSetup dlg;
  dlg.m_nSensitivity = m_nSensitivity;
  dlg.m_bIncludeLineNames = m_bIncludeLineNames;
  dlg.m_bIncludeEscapePeaks = m_bIncludeEscapePeaks;
  CopyStatuses(m_ElementStatus, dlg.m_ElementStatus);
  dlg.m_strLabel = CDialogPeakIDSetup::SettingText(m_nSensitivity);
  // Any other result returns before the members are touched, so the edits vanish with the dialog.
  if (dlg.DoModal() != IDOK) return false;
  m_nSensitivity = dlg.m_nSensitivity;
  m_bIncludeLineNames = dlg.m_bIncludeLineNames != FALSE;
  m_bIncludeEscapePeaks = dlg.m_bIncludeEscapePeaks != FALSE;
  CopyStatuses(dlg.m_ElementStatus, m_ElementStatus);
  SaveToRegistry(nullptr);
  return true;
}

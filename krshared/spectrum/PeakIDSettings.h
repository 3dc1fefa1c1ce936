// CPeakIDSettings: the user's preferences for automatic peak identification in the spectrum
// window: sensitivity, line names in labels, escape peaks, and a status per element. Kept in the
// user settings file, sections "Peak ID" and "Peak ID\Element Status".
#pragma once

#include "krshared/settings/ConfigDataItem.h"
#include "platform/Map.h"

// Whether an element may be present (looked for), never is, or always is (labelled regardless).
enum eElementStatus : int { eNormal = 0, eExcluded = 1, eIncluded = 2 };

using CElementStatusMap = CMap<DWORD, DWORD, eElementStatus, eElementStatus>;

class CPeakIDSettings : public CConfigDataItem {
  DECLARE_DYNAMIC(CPeakIDSettings)
public:
  // The defaults, then LoadFromRegistry with a null hint.
  CPeakIDSettings();
  CPeakIDSettings(const CPeakIDSettings& other);
  CPeakIDSettings& operator=(const CPeakIDSettings& other);

  // Without a "Peak ID" section writes what it holds; otherwise reads it, rewriting the whole
  // section when a key could not be read. The hint is not used.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

  // Runs the settings dialog on a copy; on OK copies back and saves. True when OK was pressed.
  bool Edit();

  // The 29 elements excluded by default; every other element normal.
  static void SetDefaultStatuses(CElementStatusMap& statuses);
  static void CopyStatuses(const CElementStatusMap& from, CElementStatusMap& to);
  // The status of element z: normal when the map has no entry.
  eElementStatus GetStatus(DWORD z) const;

  int m_nSensitivity = 5;  // 1 (more sensitive) to 100 (less): the required peak-to-background ratio
  bool m_bIncludeLineNames = false;
  bool m_bIncludeEscapePeaks = true;
  CElementStatusMap m_ElementStatus;  // per atomic number; no entry is normal
};

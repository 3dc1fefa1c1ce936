// CConfigDataItem: the base class of every persisted configuration object. Each object loads
// itself from its section of a settings file and saves itself to it; a hint (CRegPathHint) may
// name another section.
#pragma once

#include "krshared/settings/RegReplacement.h"
#include "platform/Object.h"

class CConfigDataItem : public CObject {
public:
  CConfigDataItem() = default;
  // A copy gets its own settings access, built afresh; nothing else is copied here.
  CConfigDataItem(const CConfigDataItem&) : CObject() {}
  CConfigDataItem& operator=(const CConfigDataItem&) { return *this; }

  void Dump(CDumpContext&) const override {}

  // Reads the object's keys; a missing or unreadable key leaves its field as it was.
  virtual void LoadFromRegistry(CObject* pHint) = 0;
  // Writes all of the object's keys.
  virtual void SaveToRegistry(CObject* pHint) const = 0;

protected:
  // The section a hint names (a CRegPathHint or a class derived from it), else lpszOwnSection.
  static CString SectionFromHint(const CObject* pHint, LPCTSTR lpszOwnSection);

  CRegReplacement m_reg;
};

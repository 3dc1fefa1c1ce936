// Hints handed to LoadFromRegistry and SaveToRegistry of configuration objects: CRegPathHint
// names the section to use instead of the class's own (one class stored once per spectrometer
// model, as "Filters\Models\Corvex"); CFilterHint also hands over the filter definitions.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CFilterDefs;

class CRegPathHint : public CObject {
  DECLARE_DYNAMIC(CRegPathHint)
public:
  explicit CRegPathHint(const CString& strRegPath = CString()) : m_strRegPath(strRegPath) {}

  CString m_strRegPath;  // the section name
};

class CFilterHint : public CRegPathHint {
  DECLARE_DYNAMIC(CFilterHint)
public:
  explicit CFilterHint(const CString& strRegPath = CString(), const CFilterDefs* pFilterDefs = nullptr)
      : CRegPathHint(strRegPath), m_pFilterDefs(pFilterDefs) {}

  const CFilterDefs* m_pFilterDefs;  // the definitions filter names are resolved against; not owned
};

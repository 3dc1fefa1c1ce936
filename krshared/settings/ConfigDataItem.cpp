/*
 * Lets a hint override a configuration object's own section; a hint's empty path still wins.
 */
#include "krshared/settings/ConfigDataItem.h"

#include "krshared/settings/RegPathHint.h"

CString CConfigDataItem::SectionFromHint(const CObject* pHint, LPCTSTR lpszOwnSection) {
  if (pHint && pHint->IsKindOf(RUNTIME_CLASS(CRegPathHint))) return static_cast<const CRegPathHint*>(pHint)->m_strRegPath;
  return lpszOwnSection;
}

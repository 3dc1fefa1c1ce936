/*
 * Loads m_wGainDac from an archive; in schema 1 a CCondition class record and its data precede it.
 */
#include "krshared/system/GainDacSetting.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL(CGainDacSetting, CTestCondition, VERSIONABLE_SCHEMA | 2)

void CGainDacSetting::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return;
  if (ar.GetObjectSchema() == 1) {
    ar.ReadClass(RUNTIME_CLASS(CCondition));
    CCondition::Serialize(ar);
  }
  ar >> m_wGainDac;
}

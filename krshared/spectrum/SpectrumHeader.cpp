/*
 * Stores and restores a spectrum's descriptive header and formats its time stamp. Loading follows
 * the schema already set on the archive, so the caller must establish it first.
 */
#include "krshared/spectrum/SpectrumHeader.h"

#include "platform/Archive.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CSpectrumHeader, CObject, VERSIONABLE_SCHEMA | 2)

CSpectrumHeader::CSpectrumHeader() : m_timeStamp(CTime::GetCurrentTime()) {}

CString CSpectrumHeader::GetTimeStamp(UINT nFormatID) const {
  CString format;
  if (nFormatID == static_cast<UINT>(-1)) format = "%#c";
  else format.LoadString(nFormatID);
  try {
    return m_timeStamp.Format(format);  // empty when longer than 127 characters
  } catch (CInvalidArgException* e) {   // no local calendar time for the value
    e->Delete();
    return CString();
  }
}

void CSpectrumHeader::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_timeStamp << m_dwRefElement << m_wRefLine << m_strTitle;
    return;
  }
  const int nSchema = static_cast<int>(ar.GetObjectSchema());
  // Schema 0 stores no time, so this sentinel then survives the load and lets CSpectrum::Serialize
  // substitute the file's modification time.
  m_timeStamp = CTime(kNoTimeStamp);
  if (nSchema >= 1) ar >> m_timeStamp;
  ar >> m_dwRefElement >> m_wRefLine >> m_strTitle;
}

/*
 * Sends each command-line parameter through overridable steps for flags, other parameters and the
 * end of the line.
 */
#include "krshared/support/KRCommandLineInfo.h"

void CKRCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    KRParseParamFlag(pszParam);
  else
    KRParseParamNotFlag(pszParam);
  KRParseLast(bLast);
}

void CKRCommandLineInfo::KRParseParamFlag(const char* pszParam) {
  if (EqualNoCase(pszParam, "NoSplash"))
    m_bShowSplash = FALSE;
  else
    ParseParamFlag(pszParam);
}

void CKRCommandLineInfo::KRParseParamNotFlag(const char* pszParam) { ParseParamNotFlag(pszParam); }

void CKRCommandLineInfo::KRParseLast(BOOL bLast) {
  // The base class may change the member in ParseLast; combining both values lets it hide the
  // splash but not bring it back.
  const BOOL bShowSplash = m_bShowSplash;
  ParseLast(bLast);
  m_bShowSplash = bShowSplash && m_bShowSplash;
}

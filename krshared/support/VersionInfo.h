// CVersionInfo: the version resource of a module or file (platform/VersionResource.h) — its fixed
// record, language and twelve texts — with the build type and a friendly file version derived
// from them.
#pragma once

#include "platform/Module.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/VersionResource.h"

class CVersionInfo : public CObject {
  DECLARE_DYNAMIC(CVersionInfo)
public:
  static constexpr DWORD m_dwFixedFileInfoSignature = 0xFEEF04BDu;
  static constexpr DWORD m_dwAmericanEnglishTranslation = 0x040904E4u;  // language 0x0409, code page 1252
  static constexpr const char* m_pszTranslation = "\\VarFileInfo\\Translation";
  static constexpr const char* m_pszFileInfo = "\\StringFileInfo\\%08.8lX\\";

  CVersionInfo() = default;
  explicit CVersionInfo(HINSTANCE hInstance);  // the module's file
  explicit CVersionInfo(const char* path);

  // FALSE, and nothing changed, when the file has no version resource. Values the resource lacks
  // keep what they held.
  BOOL ReadInfo(HINSTANCE hInstance);
  BOOL ReadInfo(const char* path);
  void Empty();

  DWORD Signature() const { return m_FixedFileInfo.dwSignature; }
  DWORD StrucVersion() const { return m_FixedFileInfo.dwStrucVersion; }
  DWORD FileVersionMS() const { return m_FixedFileInfo.dwFileVersionMS; }
  DWORD FileVersionLS() const { return m_FixedFileInfo.dwFileVersionLS; }
  DWORD ProductVersionMS() const { return m_FixedFileInfo.dwProductVersionMS; }
  DWORD ProductVersionLS() const { return m_FixedFileInfo.dwProductVersionLS; }
  DWORD FileFlagsMask() const { return m_FixedFileInfo.dwFileFlagsMask; }
  DWORD FileFlags() const { return m_FixedFileInfo.dwFileFlags; }
  DWORD FileOS() const { return m_FixedFileInfo.dwFileOS; }
  DWORD FileType() const { return m_FixedFileInfo.dwFileType; }
  DWORD FileSubtype() const { return m_FixedFileInfo.dwFileSubtype; }
  DWORD FileDateMS() const { return m_FixedFileInfo.dwFileDateMS; }
  DWORD FileDateLS() const { return m_FixedFileInfo.dwFileDateLS; }
  DWORD LanguageCountryID() const { return m_dwLanguageCountryID; }  // language << 16 | code page

  const CString& LanguageCountry() const { return m_strLanguageCountry; }
  const CString& CompanyName() const { return m_strCompanyName; }
  const CString& FileDescription() const { return m_strFileDescription; }
  const CString& FileVersion() const { return m_strFileVersion; }
  const CString& InternalName() const { return m_strInternalName; }
  const CString& LegalCopyright() const { return m_strLegalCopyright; }
  const CString& OriginalFilename() const { return m_strOriginalFilename; }
  const CString& ProductName() const { return m_strProductName; }
  const CString& ProductVersion() const { return m_strProductVersion; }
  const CString& Comments() const { return m_strComments; }
  const CString& LegalTrademarks() const { return m_strLegalTrademarks; }
  const CString& PrivateBuild() const { return m_strPrivateBuild; }
  const CString& SpecialBuild() const { return m_strSpecialBuild; }

  CString GetBuildType() const;  // "Debug" when the file flags have the debug bit, else "Release"
  // The file version as "3.9 Service Pack 2 (Build 6)", without the parts that are 0, followed by
  // what follows the first blank of the text ("2.1.3.40 beta" gives "... (Build 40) beta").
  CString FormattedFileVersion() const;

protected:
  VS_FIXEDFILEINFO m_FixedFileInfo{};
  DWORD m_dwLanguageCountryID = 0;
  CString m_strLanguageCountry;
  CString m_strCompanyName;
  CString m_strFileDescription;
  CString m_strFileVersion;
  CString m_strInternalName;
  CString m_strLegalCopyright;
  CString m_strOriginalFilename;
  CString m_strProductName;
  CString m_strProductVersion;
  CString m_strComments;
  CString m_strLegalTrademarks;
  CString m_strPrivateBuild;
  CString m_strSpecialBuild;
};

// Version resources: the version record of a program or shared library and the Win32 calls that
// read it (GetFileVersionInfoSize, GetFileVersionInfo, VerQueryValue, VerLanguageName). A module
// carries its resource in the ELF section "krs_version", made by KRS_VERSION_RESOURCE; its
// layout (little-endian): "KRSVER1" and NUL, DWORD length of the whole resource, the fixed record
// VS_FIXEDFILEINFO, WORD count (0 or 1) of the translation table and its entry (WORD language,
// WORD code page), then pairs of NUL-terminated texts in the system code page, a key such as
// "040904E4\CompanyName" and its value, ended by an empty key.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;         // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;     // major << 16 | minor
  DWORD dwFileVersionLS;     // third << 16 | fourth
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;         // VS_FF_*
  DWORD dwFileOS;            // VOS_*
  DWORD dwFileType;          // VFT_*
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BDu;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000u;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003Fu;
constexpr DWORD VS_FF_DEBUG = 0x01;
constexpr DWORD VS_FF_PRERELEASE = 0x02;
constexpr DWORD VS_FF_PATCHED = 0x04;
constexpr DWORD VS_FF_PRIVATEBUILD = 0x08;
constexpr DWORD VS_FF_INFOINFERRED = 0x10;
constexpr DWORD VS_FF_SPECIALBUILD = 0x20;
constexpr DWORD VOS_UNKNOWN = 0;
constexpr DWORD VFT_UNKNOWN = 0;
constexpr DWORD VFT_APP = 1;
constexpr DWORD VFT_DLL = 2;

// The resource of one module, with room for its texts.
template <size_t N>
struct KRS_VERSION_RESOURCE_DATA {
  char szKey[8];
  DWORD dwLength;
  VS_FIXEDFILEINFO value;
  WORD wTranslations;
  WORD wTranslation[2];
  char strings[N];
};

// Defines the version resource of the module being compiled; strings is one string literal of
// key and value pairs, each NUL-terminated ("040904E4\\CompanyName\0" "Velmora\0" ...). At most
// one per module.
#define KRS_VERSION_RESOURCE(fixedInfo, translations, language, codePage, strings)                  \
  [[gnu::used, gnu::section("krs_version")]] static const KRS_VERSION_RESOURCE_DATA<sizeof(strings)> \
      krs_version_resource = {"KRSVER1", sizeof(KRS_VERSION_RESOURCE_DATA<sizeof(strings)>), fixedInfo,  \
                              translations, {language, codePage}, strings}

// The size of a file's version resource in bytes; 0 with the last error set when the file cannot
// be read (its file error), or is not a module or has no resource (ERROR_RESOURCE_TYPE_NOT_FOUND).
// *lpdwHandle, when given, becomes 0.
DWORD GetFileVersionInfoSize(LPCTSTR lptstrFilename, DWORD* lpdwHandle);
// Copies the resource into lpData; FALSE (ERROR_INSUFFICIENT_BUFFER) when dwLen is less than its size.
BOOL GetFileVersionInfo(LPCTSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// A value of a resource that GetFileVersionInfo copied: "\" the fixed record,
// "\VarFileInfo\Translation" the translation table, "\StringFileInfo\<language and code page in
// 8 hex digits>\<name>" a text (its length in *puLen counts the terminator). Keys match without
// regard to case. FALSE when the value is absent.
BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen);
// The name of a language ("English (United States)"), copied into at most cchLang characters;
// the length copied, without the terminator.
DWORD VerLanguageName(DWORD wLang, LPTSTR szLang, DWORD cchLang);

class CFile;
// The resource of the ELF module in a file, checked against the file's bounds and the layout
// above; empty when there is none. File errors pass to the caller as CFileException.
std::vector<BYTE> AfxReadVersionResource(CFile& file);

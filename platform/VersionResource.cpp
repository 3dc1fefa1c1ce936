/*
 * Finds the version resource inside a 64-bit little-endian ELF file and answers queries on a copy
 * of it. AfxReadVersionResource goes from the ELF header through the section and name tables to
 * the named section, and CheckedLength then walks the whole layout before any bytes are returned.
 * GetFileVersionInfoSize and GetFileVersionInfo each read the file anew through ReadResource.
 * VerQueryValue takes no length, so it relies on being given a block that passed that check.
 */
#include "platform/VersionResource.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/File.h"
#include "platform/LastError.h"
#include "platform/String.h"

namespace {

constexpr char kSectionName[] = "krs_version";
constexpr char kKey[8] = "KRSVER1";
// The texts start at byte 70: 8 for the key, 4 for the length, 52 for the fixed record, 2 for the
// count and 4 for the translation entry.
constexpr size_t kHeaderSize = offsetof(KRS_VERSION_RESOURCE_DATA<1>, strings);
// Larger sections or name tables are not a version resource: they are refused unread.
constexpr ULONGLONG kMaxSection = 64 * 1024;
constexpr ULONGLONG kMaxNameTable = 1024 * 1024;

bool ReadAt(CFile& file, ULONGLONG offset, void* buffer, size_t size) {
  const ULONGLONG length = file.GetLength();
  // Comparing size with what remains after offset avoids the sum offset + size, which could wrap
  // round with offsets taken from a damaged file.
  if (offset > length || size > length - offset) return false;
  file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
  return file.Read(buffer, static_cast<UINT>(size)) == size;
}

// The resource's length when the bytes hold a well-formed resource, else 0: the key, a length
// within the bytes, a translation count of 0 or 1 and texts that end inside it.
size_t CheckedLength(const BYTE* p, size_t size) {
  if (size < kHeaderSize || std::memcmp(p, kKey, sizeof kKey) != 0) return 0;
  DWORD length = 0;
  WORD translations = 0;
  std::memcpy(&length, p + offsetof(KRS_VERSION_RESOURCE_DATA<1>, dwLength), sizeof length);
  std::memcpy(&translations, p + offsetof(KRS_VERSION_RESOURCE_DATA<1>, wTranslations), sizeof translations);
  // The length may be smaller than the section, which leaves later bytes out, but it must leave
  // room for at least one byte of text.
  if (length <= kHeaderSize || length > size || translations > 1) return 0;
  // Key and value pairs, ended by an empty key, all inside the resource.
  for (size_t at = kHeaderSize;;) {
    // With the texts "K", "V" and the empty key, the walk finds K at 70, V at 72 and the empty key
    // at 74, then returns the length. The search stops at length, so a text without a terminator
    // yields 0.
    const void* end = std::memchr(p + at, '\0', length - at);
    if (!end) return 0;
    const size_t keyLength = static_cast<const BYTE*>(end) - (p + at);
    at += keyLength + 1;
    if (keyLength == 0) return length;
    const void* valueEnd = at < length ? std::memchr(p + at, '\0', length - at) : nullptr;
    if (!valueEnd) return 0;
    at = static_cast<const BYTE*>(valueEnd) - p + 1;
  }
}

} // namespace

std::vector<BYTE> AfxReadVersionResource(CFile& file) {
  Elf64_Ehdr header{};
  // The entry size must match because the section table is read straight into an array of
  // Elf64_Shdr, and the name table's index must lie below the count because it indexes that array.
  if (!ReadAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shstrndx >= header.e_shnum)
    return {};
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) return {};
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (names.sh_type == SHT_NOBITS || names.sh_size > kMaxNameTable) return {};
  std::vector<char> nameTable(names.sh_size);
  if (!ReadAt(file, names.sh_offset, nameTable.data(), nameTable.size())) return {};
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= nameTable.size()) continue;
    const size_t room = nameTable.size() - section.sh_name;
    // strnlen stops at the end of the table, as the last name may lack its terminator.
    if (std::string_view(nameTable.data() + section.sh_name, strnlen(nameTable.data() + section.sh_name, room)) !=
        kSectionName)
      continue;
    if (section.sh_type == SHT_NOBITS || section.sh_size > kMaxSection) return {};
    std::vector<BYTE> bytes(section.sh_size);
    if (!ReadAt(file, section.sh_offset, bytes.data(), bytes.size())) return {};
    // The first resource of the section is the module's.
    const size_t length = CheckedLength(bytes.data(), bytes.size());
    // This can only shrink the vector: bytes after the first resource are dropped, and a malformed
    // one (length 0) leaves the result empty.
    bytes.resize(length);
    return bytes;
  }
  return {};
}

namespace {

// The resource of a file, or empty with the last error set.
std::vector<BYTE> ReadResource(LPCTSTR lptstrFilename) {
  std::vector<BYTE> resource;
  try {
    CFile file(lptstrFilename, CFile::modeRead | CFile::shareDenyNone | CFile::modeNoInherit);
    resource = AfxReadVersionResource(file);
  } catch (CFileException* e) {
    // The error code is taken out before Delete, which disposes of the exception; an MFC exception
    // caught by pointer belongs to its handler.
    SetLastError(static_cast<DWORD>(e->m_lOsError));
    e->Delete();
    return {};
  }
  if (resource.empty()) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return resource;
}

} // namespace

DWORD GetFileVersionInfoSize(LPCTSTR lptstrFilename, DWORD* lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  return static_cast<DWORD>(ReadResource(lptstrFilename).size());
}

BOOL GetFileVersionInfo(LPCTSTR lptstrFilename, DWORD /*dwHandle*/, DWORD dwLen, LPVOID lpData) {
  std::vector<BYTE> resource = ReadResource(lptstrFilename);
  if (resource.empty()) return FALSE;
  // The file has been read again, so its resource may have grown since the caller asked for the
  // size. A null buffer fails the same way as a short one.
  if (!lpData || dwLen < resource.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(lpData, resource.data(), resource.size());
  return TRUE;
}

BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return FALSE;
  const auto* p = static_cast<const BYTE*>(pBlock);
  if (std::memcmp(p, kKey, sizeof kKey) != 0) return FALSE;
  // Results point into pBlock itself, so they last only as long as the caller keeps the block.
  const auto set = [&](const void* value, size_t size) {
    *lplpBuffer = const_cast<void*>(value);
    if (puLen) *puLen = static_cast<UINT>(size);
    return TRUE;
  };
  const std::string_view query(lpSubBlock);
  if (query == "\\") return set(p + offsetof(KRS_VERSION_RESOURCE_DATA<1>, value), sizeof(VS_FIXEDFILEINFO));
  if (EqualNoCase(query, "\\VarFileInfo\\Translation")) {
    WORD translations = 0;
    std::memcpy(&translations, p + offsetof(KRS_VERSION_RESOURCE_DATA<1>, wTranslations), sizeof translations);
    if (translations == 0) return FALSE;
    return set(p + offsetof(KRS_VERSION_RESOURCE_DATA<1>, wTranslation), 2 * sizeof(WORD));
  }
  constexpr std::string_view kStrings = "\\StringFileInfo\\";
  if (query.size() <= kStrings.size() || !EqualNoCase(query.substr(0, kStrings.size()), kStrings)) return FALSE;
  const std::string_view wanted = query.substr(kStrings.size());
  for (const char* at = reinterpret_cast<const char*>(p + kHeaderSize); *at;) {
    const std::string_view key(at);
    const char* value = at + key.size() + 1;
    const size_t valueLength = std::strlen(value);
    // The first matching key wins. An empty value is still found, with a length of 1 for its
    // terminator.
    if (EqualNoCase(key, wanted)) return set(value, valueLength + 1);
    at = value + valueLength + 1;
  }
  return FALSE;
}

DWORD VerLanguageName(DWORD wLang, LPTSTR szLang, DWORD cchLang) {
  struct Language {
    WORD id;
    const char* name;
  };
  static constexpr Language kLanguages[] = {
      {0x0000, "Language Neutral"},       {0x0407, "German (Germany)"},   {0x0409, "English (United States)"},
      {0x040A, "Spanish (Traditional Sort)"}, {0x040C, "French (France)"}, {0x0410, "Italian (Italy)"},
      {0x0411, "Japanese (Japan)"},       {0x0413, "Dutch (Netherlands)"}, {0x0416, "Portuguese (Brazil)"},
      {0x0419, "Russian (Russia)"},       {0x041D, "Swedish (Sweden)"},   {0x0804, "Chinese (Simplified, PRC)"},
      {0x0807, "German (Switzerland)"},   {0x0809, "English (United Kingdom)"}, {0x0C07, "German (Austria)"},
      {0x0C0A, "Spanish (Spain)"},
  };
  // An unknown id keeps this neutral name. Only the low word is compared, so 0x04E40407 still
  // finds 0x0407.
  const char* name = kLanguages[0].name;
  for (const Language& language : kLanguages)
    if (language.id == LOWORD(wLang)) name = language.name;
  // Without a buffer the full length is returned, so a caller can size one by adding 1 for the
  // terminator.
  if (!szLang || cchLang == 0) return static_cast<DWORD>(std::strlen(name));
  // "French (France)" with cchLang 7 is cut to "French" and returns 6.
  const size_t length = std::min<size_t>(std::strlen(name), cchLang - 1);
  std::memcpy(szLang, name, length);
  szLang[length] = '\0';
  return static_cast<DWORD>(length);
}

/*
 * Reads a file's version resource into members and derives display texts from them. Both
 * constructors and the module overload end in ReadInfo(path), which loads the whole resource into
 * a temporary buffer and copies out the fixed record, the language and the texts. The language has
 * to be read before the texts, because its number is part of the path under which they are looked
 * up. The build type and formatted version use only the copied members, so they work after the
 * buffer is gone.
 */
#include "krshared/support/VersionInfo.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "krshared/support/SupportResources.h"
#include "platform/Resources.h"

IMPLEMENT_DYNAMIC(CVersionInfo, CObject)

namespace {

// The leading decimal number of a text, as atoi reads it, held to the range of int.
int LeadingNumber(const CString& text) {
  // Reading stops at the first character that is not part of the number: "40 beta" gives 40, and
  // an empty or non-numeric text gives 0.
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

} // namespace

CVersionInfo::CVersionInfo(HINSTANCE hInstance) { ReadInfo(hInstance); }

CVersionInfo::CVersionInfo(const char* path) { ReadInfo(path); }

BOOL CVersionInfo::ReadInfo(HINSTANCE hInstance) {
  const CString path = AfxGetModuleFileName(hInstance);
  return !path.IsEmpty() && ReadInfo(path);
}

BOOL CVersionInfo::ReadInfo(const char* path) {
  DWORD dwHandle = 0;
  const DWORD dwSize = GetFileVersionInfoSize(path, &dwHandle);
  if (dwSize == 0) return FALSE;
  std::vector<BYTE> buffer;
  try {
    // The extra byte is zero, so a text that runs to the very end of the resource is still
    // terminated when it is read as a C string below.
    buffer.resize(static_cast<size_t>(dwSize) + 1);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (!GetFileVersionInfo(path, dwHandle, dwSize, buffer.data())) return FALSE;

  void* pValue = nullptr;
  UINT nLength = 0;
  if (VerQueryValue(buffer.data(), "\\", &pValue, &nLength) && nLength >= sizeof(VS_FIXEDFILEINFO))
    std::memcpy(&m_FixedFileInfo, pValue, sizeof(VS_FIXEDFILEINFO));
  // Only the first language and code page pair is used. 0x0409 and 0x04E4 combine to 0x040904E4.
  if (VerQueryValue(buffer.data(), m_pszTranslation, &pValue, &nLength) && nLength >= 2 * sizeof(WORD)) {
    WORD translation[2];
    std::memcpy(translation, pValue, sizeof translation);
    char szName[512];
    VerLanguageName(translation[0], szName, sizeof szName);
    m_strLanguageCountry = szName;
    m_dwLanguageCountryID = (static_cast<DWORD>(translation[0]) << 16) | translation[1];
  }

  CString prefix;
  // The ID becomes eight hex digits, as in "\StringFileInfo\040904E4\"; an ID of 0 selects the
  // American English block.
  prefix.Format(m_pszFileInfo, m_dwLanguageCountryID ? m_dwLanguageCountryID : m_dwAmericanEnglishTranslation);
  const std::pair<const char*, CString*> texts[] = {
      {"CompanyName", &m_strCompanyName},         {"FileDescription", &m_strFileDescription},
      {"FileVersion", &m_strFileVersion},         {"InternalName", &m_strInternalName},
      {"LegalCopyright", &m_strLegalCopyright},   {"OriginalFilename", &m_strOriginalFilename},
      {"ProductName", &m_strProductName},         {"ProductVersion", &m_strProductVersion},
      {"Comments", &m_strComments},               {"LegalTrademarks", &m_strLegalTrademarks},
      {"PrivateBuild", &m_strPrivateBuild},       {"SpecialBuild", &m_strSpecialBuild},
  };
  for (const auto& [name, field] : texts)
    if (VerQueryValue(buffer.data(), prefix + name, &pValue, &nLength))
      *field = static_cast<const char*>(pValue);
  return TRUE;
}

void CVersionInfo::Empty() { *this = CVersionInfo(); }

CString CVersionInfo::GetBuildType() const {
  return AfxLoadString(m_FixedFileInfo.dwFileFlags & VS_FF_DEBUG ? IDS_BUILD_TYPE_DEBUG : IDS_BUILD_TYPE_RELEASE);
}

CString CVersionInfo::FormattedFileVersion() const {
  // Parts the text does not have stay 0, so "3.9" yields 3, 9, 0, 0; anything after a fourth dot
  // is ignored.
  int parts[4] = {0, 0, 0, 0};
  int iStart = 0;
  for (int& part : parts) {
    const int dot = m_strFileVersion.Find('.', iStart);
    part = LeadingNumber(m_strFileVersion.Mid(iStart, (dot < 0 ? m_strFileVersion.GetLength() : dot) - iStart));
    if (dot < 0) break;
    iStart = dot + 1;
  }
  const auto [major, minor, third, fourth] = parts;
  // The suffix keeps its leading blank, so it can be appended directly to the formatted numbers.
  const int blank = m_strFileVersion.Find(' ');
  const CString suffix = blank < 0 ? CString() : m_strFileVersion.Mid(blank);

  CString text;
  if (fourth != 0 && third != 0)
    text.Format(AfxLoadString(IDS_VERSION_SERVICE_PACK_BUILD), major, minor, third, fourth);
  else if (fourth != 0)
    text.Format(AfxLoadString(IDS_VERSION_BUILD), major, minor, fourth);
  else if (third != 0)
    text.Format(AfxLoadString(IDS_VERSION_SERVICE_PACK), major, minor, third);
  else
    text.Format(AfxLoadString(IDS_VERSION_PLAIN), major, minor);
  return text + suffix;
}

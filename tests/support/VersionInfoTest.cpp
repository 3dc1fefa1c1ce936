// Version information: the resources that the build compiles into the library and into this
// program, files without one, and the friendly forms of the version and the build type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "krshared/resources/LibraryResources.h"
#include "krshared/support/VersionInfo.h"
#include "platform/LastError.h"
#include "testkit/Testkit.h"

namespace {

// This program's resource: no translation table, the debug flag outside the flags mask, a
// version with a suffix, and only some of the texts.
constexpr VS_FIXEDFILEINFO kTestFixedInfo{VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, 0x00020001, 0x00030028, 0x00020001,
                                          0x00030028, 0, VS_FF_DEBUG, VOS_UNKNOWN, VFT_APP, 0, 0, 0};
// Each entry is a path and a value, both ended by a zero. The literals are split after \0 because
// a digit behind it would join the escape: "\02" is one character, not a zero and a 2. In the
// fixed part, 0x00030028 holds 3 and 40, matching the text 2.1.3.40. The mixed letter case and the
// entry under another language are there for the lookup tests.
KRS_VERSION_RESOURCE(kTestFixedInfo, 0, 0, 0,
                     "040904E4\\FileVersion\0" "2.1.3.40 beta\0"
                     "040904e4\\companyname\0" "Test Company\0"
                     "040904E4\\Comments\0" "caf\xE9\0"
                     "040704B0\\ProductName\0" "Anderer Name\0");

class CTestVersionInfo : public CVersionInfo {
public:
  using CVersionInfo::CVersionInfo;
  // Sets the text alone; the numeric version fields stay as they were, and FormattedFileVersion
  // works from the text.
  void SetFileVersion(const char* text) { m_strFileVersion = text; }
};

// The whole state, to compare objects.
std::string Dump(const CVersionInfo& v) {
  // The separators keep neighbouring fields apart, so that 1 and 23 do not read the same as 12 and
  // 3.
  std::string s;
  for (const DWORD w : {v.Signature(), v.StrucVersion(), v.FileVersionMS(), v.FileVersionLS(), v.ProductVersionMS(),
                        v.ProductVersionLS(), v.FileFlagsMask(), v.FileFlags(), v.FileOS(), v.FileType(),
                        v.FileSubtype(), v.FileDateMS(), v.FileDateLS(), v.LanguageCountryID()})
    s += std::to_string(w) + ",";
  for (const CString* t : {&v.LanguageCountry(), &v.CompanyName(), &v.FileDescription(), &v.FileVersion(),
                           &v.InternalName(), &v.LegalCopyright(), &v.OriginalFilename(), &v.ProductName(),
                           &v.ProductVersion(), &v.Comments(), &v.LegalTrademarks(), &v.PrivateBuild(),
                           &v.SpecialBuild()})
    s += t->str() + "|";
  return s;
}

TEST(VersionInfo, TheLibraryCarriesTheProjectVersion) {
  const CVersionInfo info(KRShared::LibraryInstance());
  EXPECT_EQ(info.Signature(), CVersionInfo::m_dwFixedFileInfoSignature);
  EXPECT_EQ(info.FileVersion().str(), KRS_VERSION_STRING);
  EXPECT_EQ(info.ProductVersion().str(), KRS_VERSION_STRING);
  char* end = nullptr;
  const unsigned long major = std::strtoul(KRS_VERSION_STRING, &end, 10);
  // The first strtoul stops at the dot, and end + 1 steps over it to the minor number. A version
  // 3.9 would give (3 << 16) | 9, that is 0x00030009.
  const unsigned long minor = std::strtoul(end + 1, &end, 10);
  EXPECT_EQ(info.FileVersionMS(), (major << 16) | minor);
  EXPECT_EQ(info.FileType(), VFT_DLL);
  EXPECT_EQ(info.LanguageCountryID(), CVersionInfo::m_dwAmericanEnglishTranslation);
  EXPECT_EQ(info.LanguageCountry().str(), "English (United States)");
  EXPECT_EQ(info.CompanyName().str(), "Velmora");
  EXPECT_EQ(info.InternalName().str(), "KRShared");
  EXPECT_EQ(info.OriginalFilename().str(), "libKRShared.so");
  EXPECT_EQ(info.LegalCopyright().str(), "Copyright \xA9 Velmora");
  // A text that the resource lacks reads as empty.
  EXPECT_EQ(info.Comments().str(), "");
#ifdef NDEBUG
  EXPECT_EQ(info.GetBuildType().str(), "Release");
#else
  EXPECT_EQ(info.GetBuildType().str(), "Debug");
#endif
  // Reading by file name must give the same state as reading by module handle.
  EXPECT_EQ(Dump(CVersionInfo(AfxGetModuleFileName(KRShared::LibraryInstance()))), Dump(info));
}

TEST(VersionInfo, ReadingAddsToWhatTheObjectHolds) {
  CTestVersionInfo info(KRShared::LibraryInstance());
  // The object already holds the library's data. What this program's resource has replaces it, and
  // what it lacks remains, as the checks below show field by field.
  ASSERT_TRUE(info.ReadInfo(AfxGetInstanceHandle()));  // this program
  EXPECT_EQ(info.FileVersionMS(), 0x00020001u);
  EXPECT_EQ(info.FileType(), VFT_APP);
  EXPECT_EQ(info.GetBuildType().str(), "Debug");  // the flag counts, not the mask
  EXPECT_EQ(info.FormattedFileVersion().str(), "2.1 Service Pack 3 (Build 40) beta");
  EXPECT_EQ(info.CompanyName().str(), "Test Company");  // names match in any case
  EXPECT_EQ(info.Comments().str(), "caf\xE9");
  // Without a translation table: the default language's texts; the language stays as it was.
  EXPECT_EQ(info.LanguageCountryID(), CVersionInfo::m_dwAmericanEnglishTranslation);
  // The program has a ProductName only under 040704B0, which is not the language read, so the
  // library's name remains.
  EXPECT_EQ(info.ProductName().str(), "Kestrava");
  EXPECT_EQ(info.InternalName().str(), "KRShared");

  // Without earlier contents the same gaps show as zero and empty, which confirms that the values
  // above came from the library.
  CVersionInfo fresh(AfxGetInstanceHandle());
  EXPECT_EQ(fresh.LanguageCountryID(), 0u);
  EXPECT_EQ(fresh.LanguageCountry().str(), "");
  EXPECT_EQ(fresh.ProductName().str(), "");

  info.Empty();
  EXPECT_EQ(Dump(info), Dump(CVersionInfo()));
}

TEST(VersionInfo, FilesWithoutAResourceChangeNothing) {
  testkit::TempDir dir;
  const std::string library = AfxGetModuleFileName(KRShared::LibraryInstance()).str();
  testkit::WriteFile(dir.file("text.txt"), "not a module\n");
  // The first 4096 bytes keep the start of a real library but cut off the rest, so the file looks
  // like a module whose resource cannot be reached.
  testkit::WriteFile(dir.file("cut.so"), testkit::ReadFile(library).substr(0, 4096));
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {dir.file("text.txt"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {dir.file("cut.so"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {dir.file("missing.so"), ERROR_FILE_NOT_FOUND},
      {dir.path().string(), ERROR_ACCESS_DENIED},
  };
  CVersionInfo info(KRShared::LibraryInstance());
  const std::string before = Dump(info);
  for (const Case& c : cases) {
    EXPECT_EQ(GetFileVersionInfoSize(c.path.c_str(), nullptr), 0u) << c.path;
    // Read straight after the size call, before ReadInfo can set another error.
    EXPECT_EQ(GetLastError(), c.error) << c.path;
    EXPECT_FALSE(info.ReadInfo(c.path.c_str())) << c.path;
    // A failed read must leave the object exactly as it was, not half overwritten.
    EXPECT_EQ(Dump(info), before) << c.path;
  }
  EXPECT_EQ(Dump(CVersionInfo(dir.file("text.txt").c_str())), Dump(CVersionInfo()));
}

TEST(VersionInfo, ResourceCalls) {
  const CString library = AfxGetModuleFileName(KRShared::LibraryInstance());
  // Starts at 1 so that the check for 0 proves the call has written to it.
  DWORD handle = 1;
  const DWORD size = GetFileVersionInfoSize(library, &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<BYTE> block(size);
  // One byte too few makes the whole call fail, with no shortened result.
  EXPECT_FALSE(GetFileVersionInfo(library, 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_TRUE(GetFileVersionInfo(library, 0, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  // Block, language and value names are matched without regard to letter case.
  ASSERT_TRUE(VerQueryValue(block.data(), "\\stringfileinfo\\040904e4\\COMPANYNAME", &value, &length));
  EXPECT_STREQ(static_cast<const char*>(value), "Velmora");
  // The length includes the ending zero: 7 letters and 1.
  EXPECT_EQ(length, 8u);
  EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\Missing", &value, &length));
  EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\", &value, &length));
  EXPECT_FALSE(VerQueryValue(block.data(), "\\Other", &value, &length));
  // Just large enough for "English" and its ending zero; the returned 7 leaves the zero out.
  char name[8];
  EXPECT_EQ(VerLanguageName(0x0409, name, sizeof name), 7u);
  EXPECT_STREQ(name, "English");
  EXPECT_EQ(VerLanguageName(0x1234, nullptr, 0), 16u);  // "Language Neutral"
}

TEST(VersionInfo, ModuleFileNames) {
  const CString program = AfxGetModuleFileName(nullptr);
  EXPECT_EQ(program, AfxGetModuleFileName(AfxGetInstanceHandle()));
  EXPECT_EQ(std::filesystem::path(program.str()).filename(), "test_support");
  const CString library = AfxGetModuleFileName(KRShared::LibraryInstance());
  // The first 14 characters are exactly "libKRShared.so", so a version number appended to the file
  // name does not matter.
  EXPECT_EQ(std::filesystem::path(library.str()).filename().string().substr(0, 14), "libKRShared.so");
  char cut[8];
  // A path that does not fit is cut to 7 characters and a zero, and the buffer size is returned
  // along with the error.
  EXPECT_EQ(GetModuleFileName(nullptr, cut, sizeof cut), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(cut), program.Left(7).str());
  // A static object lies inside the program's own image, so its address must lead back to the
  // program's handle.
  static const int local = 0;
  EXPECT_EQ(AfxGetModuleOf(&local), AfxGetInstanceHandle());
  char buffer[16];
  // An address 16 bytes into the module is not its handle; only the exact start is accepted.
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(reinterpret_cast<BYTE*>(AfxGetInstanceHandle()) + 16),
                              buffer, sizeof buffer),
            0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(VersionInfo, FormattedFileVersion) {
  // The third number becomes the service pack and the fourth the build, each left out when 0,
  // while a missing major or minor is shown as 0. Text after a space is kept and a fifth number is
  // dropped. A number too large for an int stops at 2147483647, and a negative one is passed
  // through.
  const std::pair<const char*, const char*> cases[] = {
      {"3.9", "3.9"},
      {"3.9.2", "3.9 Service Pack 2"},
      {"3.9.0.6", "3.9 (Build 6)"},
      {"3.9.2.6", "3.9 Service Pack 2 (Build 6)"},
      {"", "0.0"},
      {"1.0.0.0 RC1", "1.0 RC1"},
      {"2.1.3.40 beta", "2.1 Service Pack 3 (Build 40) beta"},
      {"1.2.3.4.5", "1.2 Service Pack 3 (Build 4)"},
      {"x.y", "0.0"},
      {"7", "7.0"},
      {"99999999999.-3", "2147483647.-3"},
  };
  for (const auto& [version, formatted] : cases) {
    CTestVersionInfo info;
    info.SetFileVersion(version);
    EXPECT_EQ(info.FormattedFileVersion().str(), formatted) << version;
  }
}

} // namespace

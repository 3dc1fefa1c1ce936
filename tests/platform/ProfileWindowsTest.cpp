// The profile functions as Windows has them, for applications ported from Windows and for files
// copied from a Windows workstation: the lists of a null section or key, quotes, the default's
// blanks, lone CRs, the last-error codes, GetPrivateProfileInt, WritePrivateProfileSection and
// bare file names.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/LastError.h"
#include "platform/Profile.h"
#include "testkit/Testkit.h"

namespace {

// The first n characters of a buffer, NULs included.
std::string Bytes(const char* buffer, size_t n) { return std::string(buffer, n); }

// A file of the folder holding the text; its path.
std::string FileWith(const testkit::TempDir& dir, const char* name, const std::string& text) {
  const std::string path = dir.file(name);
  testkit::WriteFile(path, text);
  return path;
}

} // namespace

TEST(ProfileWindows, NullSectionListsTheSectionsAndNullKeyTheKeys) {
  testkit::TempDir dir;
  const std::string path = FileWith(dir, "w.ini", "[One]\r\na=1\r\nnot a value\r\n; a=comment\r\n b = 2\r\n[Two]\r\nc=3\r\n");
  struct Case {
    const char* section;
    DWORD size;
    DWORD result;
    std::string bytes;
  };
  // A list that fits returns its length without the final NUL: "One" and "Two" with their NULs
  // make 8. In 6 bytes, 4 characters are kept and two NULs follow. For the size 9 row the full
  // list would need exactly 9 bytes, yet the result is 7, so a caller that takes nSize - 2 as a
  // sign of a cut list will retry with a larger buffer.
  const Case cases[] = {
      {nullptr, 64, 8, std::string("One\0Two\0\0", 9)},
      {nullptr, 6, 4, std::string("One\0\0\0", 6)},  // cut: two NULs, nSize - 2
      {nullptr, 9, 7, std::string("One\0Two\0\0", 9)},  // filled exactly counts as cut
      {"One", 64, 4, std::string("a\0b\0\0", 5)},    // no line without "=", no comment
      {"one", 4, 2, std::string("a\0\0\0", 4)},
      {"Missing", 64, 0, std::string("\0\0", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " in " + std::to_string(c.size));
    char buffer[64];
    // The filler shows that the closing NULs come from the call and were not in the buffer before.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(GetPrivateProfileString(c.section, nullptr, "default", buffer, c.size, path.c_str()), c.result);
    EXPECT_EQ(Bytes(buffer, c.bytes.size()), c.bytes);
  }
}

TEST(ProfileWindows, QuotesTheDefaultsBlanksAndLoneCarriageReturns) {
  testkit::TempDir dir;
  // The [Q] lines end in a lone CR and the [R] lines in a lone LF, so one file covers both kinds
  // of line end.
  const std::string path = FileWith(dir, "q.ini", "[Q]\rquoted=\"a b \"\rsingle=\"\rhalf=\"x\rempty=\"\"\r\n[R]\nk=v\n");
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string value;
  };
  // Quotes are dropped only as a pair around the value, so a single quote or an unclosed one
  // stays. An empty pair is a value that was found, so the default "d" is not used. A default
  // loses its trailing spaces but not a tab: cutting "dflt  \t  " stops at the tab, and a default
  // of spaces becomes empty.
  const Case cases[] = {
      {"Q", "quoted", "", "a b "}, {"Q", "single", "", "\""}, {"Q", "half", "", "\"x"},
      {"Q", "empty", "d", ""},     {"R", "k", "", "v"},       {"Q", "missing", "dflt  \t  ", "dflt  \t"},
      {"Q", "missing", "   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, buffer, sizeof buffer, path.c_str()), c.value.size());
    EXPECT_EQ(std::string(buffer), c.value);
  }
  // The lookup that fills a string removes the quotes in the same way as the buffer function.
  std::string value;
  ASSERT_EQ(LookupPrivateProfileValue("Q", "quoted", value, path.c_str()), ProfileLookup::kFound);
  EXPECT_EQ(value, "a b ");

  // A last line without an end, a section's header too.
  for (const char* text : {"[Q]\rk=v", "[Q]\rk=v\r[Last]", "[Last]"}) {
    testkit::WriteFile(dir.file("end.ini"), text);
    char names[32];
    EXPECT_GT(GetPrivateProfileSectionNames(names, sizeof names, dir.file("end.ini").c_str()), 0u) << text;
  }

  // A write keeps every line that a lone CR ended, and ends each with CR LF.
  ASSERT_TRUE(WritePrivateProfileString("R", "n", "1", path.c_str()));
  // The quotes are still in the file: they are removed when a value is read, not when the file is
  // rewritten. The new key lands after the last line of [R].
  EXPECT_EQ(testkit::ReadFile(path),
            "[Q]\r\nquoted=\"a b \"\r\nsingle=\"\r\nhalf=\"x\r\nempty=\"\"\r\n[R]\r\nk=v\r\nn=1\r\n");
}

TEST(ProfileWindows, LastErrorCodes) {
  testkit::TempDir dir;
  const std::string path = FileWith(dir, "e.ini", "[A]\r\nk=1\r\n");
  char buffer[64];

  // Starting from 99, a value no case expects, shows that the call sets the code itself, also when
  // it succeeds.
  SetLastError(99);
  EXPECT_EQ(GetPrivateProfileSection(nullptr, buffer, sizeof buffer, path.c_str()), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetLastError(99);
  EXPECT_EQ(GetPrivateProfileSection("A", nullptr, sizeof buffer, path.c_str()), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetLastError(99);
  EXPECT_EQ(GetPrivateProfileSection("A", buffer, sizeof buffer, path.c_str()), 4u);  // "k=1" and its NUL
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // An absent section returns 0 just as a bad argument does; the last error is what tells them
  // apart.
  SetLastError(99);
  EXPECT_EQ(GetPrivateProfileSection("Other", buffer, sizeof buffer, path.c_str()), 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  // A null section and an empty file name fail with different codes, and neither attempt changes
  // the file.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "2", path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", ""));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(testkit::ReadFile(path), "[A]\r\nk=1\r\n");
}

TEST(ProfileWindows, GetPrivateProfileIntReadsAsWindowsDoes) {
  testkit::TempDir dir;
  const std::string path = FileWith(dir, "i.ini",
                     "[N]\r\ndec=42\r\nneg=  -7\r\nhex=0x1F\r\noct=0o17\r\nbin=0b101\r\nlead=12abc\r\nword=abc\r\n"
                     "empty=\r\nwrap=4294967297\r\nplus=+5\r\nquoted=\"9\"\r\nzero=010\r\n");
  struct Case {
    const char* key;
    UINT value;
  };
  // Text without a leading number gives 0, while an empty value or a missing key gives the
  // default, 77. Values wrap at 32 bits: 4294967297 is 2^32 + 1 and reads as 1. A leading zero
  // alone does not mean octal, so 010 is 10, while 0o17 is 15. Digits are read up to the first
  // other character, so 12abc is 12.
  const Case cases[] = {
      {"dec", 42},  {"neg", static_cast<UINT>(-7)}, {"hex", 31}, {"oct", 15},   {"bin", 5},    {"lead", 12},
      {"word", 0},  {"empty", 77},                  {"wrap", 1}, {"plus", 5},   {"quoted", 9}, {"zero", 10},
      {"none", 77},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("N", c.key, 77, path.c_str()), c.value) << c.key;
  // The default comes back as unsigned, so a caller passing -3 must cast the result to see a
  // negative number.
  EXPECT_EQ(GetPrivateProfileInt("Missing", "dec", -3, path.c_str()), static_cast<UINT>(-3));
}

TEST(ProfileWindows, WritePrivateProfileSectionReplacesTheLinesOfASection) {
  testkit::TempDir dir;
  const std::string path = FileWith(dir, "s.ini", "[A]\r\nx=1\r\n; c\r\n[B]\r\ny=2\r\n");

  // The lines form a NUL-separated list closed by an empty one; the literal's own hidden NUL
  // supplies that end. The old lines go, the comment included, while the header keeps its spelling
  // [A] although the call says "a".
  ASSERT_TRUE(WritePrivateProfileSection("a", "p=1\0q = 2\0plain\0", path.c_str()));
  EXPECT_EQ(testkit::ReadFile(path), "[A]\r\np=1\r\nq = 2\r\nplain\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(WritePrivateProfileSection("C", "z=3\0", path.c_str()));
  EXPECT_EQ(testkit::ReadFile(path), "[A]\r\np=1\r\nq = 2\r\nplain\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n");
  // The blanks around "=" were stored as given, and reading drops them.
  char value[16];
  GetPrivateProfileString("A", "q", "", value, sizeof value, path.c_str());
  EXPECT_STREQ(value, "2");

  // Null removes the section with its header; an empty list removes the lines but leaves the
  // header, so [C] remains.
  ASSERT_TRUE(WritePrivateProfileSection("B", nullptr, path.c_str()));
  ASSERT_TRUE(WritePrivateProfileSection("C", "", path.c_str()));
  EXPECT_EQ(testkit::ReadFile(path), "[A]\r\np=1\r\nq = 2\r\nplain\r\n[C]\r\n");

  const std::string before = testkit::ReadFile(path);
  // Both texts would bring a section header into the file, one after a line break inside an item,
  // the other behind a leading blank. The whole call is refused, so the lines already in [A]
  // survive.
  for (const char* bad : {"a=1\r\n[X]\0", " [X]\0"}) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileSection("A", bad, path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(testkit::ReadFile(path), before);
}

// A bare file name is a file of the application data folder, never of the current folder.
TEST(ProfileWindows, BareFileNamesLiveInTheApplicationDataFolder) {
  testkit::TempDir dir;
  // Pointing the configuration folder into the temporary one keeps the test out of the user's own
  // settings. It is declared after the folder, so the variable is restored before the folder goes.
  const testkit::ScopedEnv config("XDG_CONFIG_HOME", dir.file("config"));
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "bare-name-test.ini"));
  EXPECT_EQ(testkit::ReadFile(dir.path() / "config" / "bare-name-test.ini"), "[S]\r\nk=v\r\n");
  EXPECT_FALSE(std::filesystem::exists("bare-name-test.ini"));
  char value[8];
  // The result counts the characters copied without the NUL, here 1 for "v".
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", value, sizeof value, "bare-name-test.ini"), 1u);
  EXPECT_STREQ(value, "v");
  EXPECT_EQ(GetPrivateProfileInt("S", "missing", 5, "bare-name-test.ini"), 5u);
}

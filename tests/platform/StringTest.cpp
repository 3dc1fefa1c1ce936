/*
 * Pins down the string class and the letter test that ported code relies on: formatting with
 * Windows size prefixes, searching and trimming, index checks, code page conversion and direct
 * buffer access. Expected texts are written out in full, and bytes above 0x7F stand for
 * Windows-1252 characters.
 */
#include <clocale>

#include "platform/String.h"
#include "testkit/Testkit.h"

TEST(CString, FormatUsesTheCLocaleAndWindowsSizes) {
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string old = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed, a comma locale
  CString s;
  // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
  // give an int constant.
  const LONG big = -2147483647 - 1;
  const DWORD udw = 4000000000u;
  s.Format("%.3f|%ld|%lu|%I64d|%5s|%%", 2.5, big, udw, static_cast<long long>(1) << 40, "ab");
  EXPECT_EQ(s, "2.500|-2147483648|4000000000|1099511627776|   ab|%");
  std::setlocale(LC_NUMERIC, old.c_str());
  s.AppendFormat("%c", 'x');
  EXPECT_EQ(s.Right(2), "%x");
}

TEST(CString, FormatTakesTheWindowsSizePrefixes) {
  struct Case {
    CString text;
    const char* expected;
  };
  CString i32, i64, iptr, uptr;
  i32.Format("[%I32d|%5I32u|%I32X]", -7, 42u, 0xBEEFu);
  i64.Format("[%I64d|%I64u|%I64x]", -(static_cast<LONGLONG>(1) << 40), ~static_cast<ULONGLONG>(0), static_cast<ULONGLONG>(0xABCDEF0123));
  // The value, -2^33, needs more than 32 bits, so a prefix read as 32 bits wide would show here.
  iptr.Format("[%Id]", static_cast<INT_PTR>(-(static_cast<LONGLONG>(1) << 33)));
  uptr.Format("[%Iu|%Ix]", static_cast<UINT_PTR>(1) << 40, static_cast<UINT_PTR>(0x123456789));
  const Case cases[] = {
      {i32, "[-7|   42|BEEF]"},
      {i64, "[-1099511627776|18446744073709551615|abcdef0123]"},
      {iptr, "[-8589934592]"},
      {uptr, "[1099511627776|123456789]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(CString, TrimFindMidAndCase) {
  CString s("  \tHello, World \r\n");
  s.Trim();
  EXPECT_EQ(s, "Hello, World");
  EXPECT_EQ(s.Find(','), 5);
  EXPECT_EQ(s.Find("World"), 7);
  EXPECT_EQ(s.Find("world"), -1);
  EXPECT_EQ(s.ReverseFind('o'), 8);
  EXPECT_EQ(s.Mid(7), "World");
  EXPECT_EQ(s.Mid(7, 2), "Wo");
  EXPECT_EQ(s.Mid(40), "");
  EXPECT_EQ(s.Left(5), "Hello");
  EXPECT_EQ(s.Right(5), "World");
  EXPECT_EQ(s.CompareNoCase("hello, WORLD"), 0);
  // The comparison is decided at "w" against "x", after the equal start "hello, ".
  EXPECT_LT(s.CompareNoCase("hello, x"), 0);
  EXPECT_EQ(CString("\xC9t\xE9").MakeUpper(), "\xC9T\xC9");  // Windows-1252 letters fold too
  CString t("a,b,,c");
  int pos = 0;
  EXPECT_EQ(t.Tokenize(",", pos), "a");
  EXPECT_EQ(t.Tokenize(",", pos), "b");
  // The empty token between the two commas is skipped. Taking "c" does not yet report the end; the
  // next call sets the position to -1.
  EXPECT_EQ(t.Tokenize(",", pos), "c");
  t.Tokenize(",", pos);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(t.Replace(",", ";;"), 3);
  EXPECT_EQ(t, "a;;b;;;;c");
}

TEST(CString, IndexOutOfRangeThrowsInvalidArgument) {
  CString s("ab");
  // Index 2 equals the length, so the closing NUL does not count as a character.
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.GetAt(2); }));
  EXPECT_TRUE(testkit::Catch<CInvalidArgException>([&] { s.SetAt(-1, 'x'); }));
}

TEST(CString, CodePageConversions) {
  const CString ansi("\x80 \xE9 \x9F");  // euro sign, e acute, Y diaeresis
  EXPECT_EQ(ansi.ToUtf8(), "\xE2\x82\xAC \xC3\xA9 \xC5\xB8");
  EXPECT_EQ(CString::FromUtf8(ansi.ToUtf8()), ansi);
  EXPECT_EQ(CString::FromUtf8("\xE4\xB8\xAD"), "?");  // no narrow form
  EXPECT_EQ(CString(L"\u20AC\u00E9"), "\x80\xE9");
  EXPECT_EQ(ansi.ToWide(), std::wstring(L"\u20AC \u00E9 \u0178"));
}

TEST(CString, BufferAccess) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  p[3] = 'd';
  // ReleaseBuffer without a length looks for the NUL, so it must be written before the call; with
  // a length, as below, it cuts there.
  p[4] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(s, "abcd");
  s.GetBufferSetLength(2);
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, "ab");
}

TEST(CString, LettersOfTheCodePage) {
  for (char c : std::string("azAZ\x8A\x9A\x9F\xAA\xB5\xBA\xC0\xDF\xE9\xFF\x83")) EXPECT_TRUE(IsCharAlphaA(c)) << int(static_cast<unsigned char>(c));
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters,
  // so a plain range check from 0xC0 to 0xFF would be wrong.
  for (char c : std::string("09 .,-+%\xD7\xF7\xA9\x80\xB0")) EXPECT_FALSE(IsCharAlphaA(c)) << int(static_cast<unsigned char>(c));
}

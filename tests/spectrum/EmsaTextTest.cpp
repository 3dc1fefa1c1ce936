// The text pieces of EMSA/MAS lines: keyword and value, numbers read as the C library reads them,
// numbers written as its printf formats.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "krshared/spectrum/EmsaText.h"

// The key is the text before the first colon, without the hash marks at the very start and the
// blanks at its end. Blanks inside it stay, and in " #X : 1" the leading blank keeps the hash in
// the key. With inData set the value is the whole line, untouched, but the key is still split off,
// so an end line among the points can be known by its key.
TEST(EmsaText, SplitsKeyAndValue) {
  struct Case {
    const char* line;
    bool inData;
    bool colon;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"#FORMAT      : EMSA/MAS Spectral Data File", false, true, "FORMAT", "EMSA/MAS Spectral Data File"},
      {"##LIVETIMELMT: 100.000000  ", false, true, "LIVETIMELMT", "100.000000"},
      {"#BEAMKV   -KV: 30.0", false, true, "BEAMKV   -KV", "30.0"},
      {"#OWNER       : ", false, true, "OWNER", ""},
      {"#TIME : 12:00:05", false, true, "TIME", "12:00:05"},  // the first ':' ends the key
      {" #X : 1", false, true, " #X", "1"},
      {"", false, false, "", ""},
      {"0.0200, 17.0, ", true, false, "", "0.0200, 17.0, "},
      {"#ENDOFDATA   : ", true, true, "ENDOFDATA", "#ENDOFDATA   : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Emsa::LINE_PARTS parts = Emsa::SplitLine(c.line, c.inData);
    EXPECT_EQ(parts.bHasColon, c.colon);
    EXPECT_EQ(parts.key, c.key);
    EXPECT_EQ(parts.value, c.value);
  }
}

TEST(EmsaText, LeadingNumbersAsTheCLibraryReadsThem) {
  struct Case {
    const char* text;
    double value;
    std::size_t used;
  };
  // The field used counts the characters consumed, leading blanks included: two blanks and the six
  // of "-2.5e3" make 8. It is 0 where no number starts, and an overflowing number is consumed
  // whole while its value becomes an infinity.
  const Case doubles[] = {
      {"1.5", 1.5, 3},          {"  -2.5e3xyz", -2500.0, 8}, {"+0.25,", 0.25, 5}, {".5", 0.5, 2},
      {"5.", 5.0, 2},           {"abc", 0.0, 0},             {"", 0.0, 0},        {"+-1", 0.0, 0},
      {"- 1", 0.0, 0},          {"1e400", HUGE_VAL, 5},      {"-1e400", -HUGE_VAL, 6},
  };
  for (const Case& c : doubles) {
    SCOPED_TRACE(c.text);
    const Emsa::LEADING_NUMBER n = Emsa::LeadingDouble(c.text);
    EXPECT_EQ(n.value, c.value);
    EXPECT_EQ(n.used, c.used);
    EXPECT_EQ(n.value, std::strtod(c.text, nullptr));
  }
  // NaN differs from itself, so it cannot sit in the table, whose values are compared for
  // equality.
  EXPECT_TRUE(std::isnan(Emsa::LeadingDouble("nan").value));

  EXPECT_EQ(Emsa::LeadingInt("2048.0"), 2048);
  EXPECT_EQ(Emsa::LeadingInt(" -7x"), -7);
  EXPECT_EQ(Emsa::LeadingInt("x7"), 0);
  EXPECT_EQ(Emsa::LeadingInt("99999999999"), 2147483647);
  // Values out of range stop at the limit. The limit is written as a difference because 2147483648
  // does not fit an int.
  EXPECT_EQ(Emsa::LeadingInt("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(Emsa::LeadingUnsigned("30.0"), 30u);
  // The minus sign works modulo 2^32, so -1 gives the largest value. In the next check 2^32 itself
  // is clamped to that value, where wrapping would give 0.
  EXPECT_EQ(Emsa::LeadingUnsigned("-1"), 0xFFFFFFFFu);
  EXPECT_EQ(Emsa::LeadingUnsigned("4294967296"), 0xFFFFFFFFu);
  EXPECT_EQ(Emsa::LeadingUnsigned("+12"), 12u);
  EXPECT_EQ(Emsa::LeadingUnsigned(""), 0u);
}

// The reader's own conversion of plain decimals must give the double that std::from_chars gives,
// at the limits of the exact form (2^53, 22 fraction digits) and past them, and for the numbers
// that files hold.
TEST(EmsaText, DecimalsReadAsFromCharsReadsThem) {
  // 2^53 + 1 lies halfway between two doubles and rounds to the even one, 2^53; with .5 added it
  // rounds up to 2^53 + 2. Powers of ten are exact doubles up to 10^22, so a longer fraction
  // cannot be had from one division by an exact power.
  std::vector<std::string> texts = {
      "0",
      "-0.0",
      "0.0200",
      "40.9400",
      "-12.04",
      "123456789012345.6",
      "9007199254740992",
      "9007199254740993",
      "9007199254740993.5",
      "-900719925474099.3",
      "0.1234567890123456789012",
      "1.0000000000000000000001",
      "0.00000000000000000000001",
      "1234567890123456789",
      "12345678901234567890",
      "00000000000000000001.5",
      "1.2.3",
      "7.e5",
      "2.5E-3",
      "3.",
      ".25",
      "-.5",
  };
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937_64 random(20240518);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    const int whole = static_cast<int>(random() % 12), fraction = static_cast<int>(random() % 24);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    // A fraction needs the point, and so does a text without whole digits. With neither part the
    // text is a bare point, which the 5 added below turns into ".5".
    if (fraction > 0 || whole == 0) text += '.';
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    if (whole + fraction == 0) text += '5';
    texts.push_back(text + ", 1.0, ");
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    double expected = -1.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ec, std::errc());
    const Emsa::LEADING_NUMBER n = Emsa::LeadingDouble(text);
    EXPECT_EQ(n.used, static_cast<std::size_t>(ptr - text.data()));
    // The bits are compared because -0.0 == 0.0 holds for doubles, and the sign of a zero must
    // survive too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(expected));
  }
}

// A data line gives a point only with two numbers, and nothing is read beyond its end.
TEST(EmsaText, DataPointsNeedTwoNumbers) {
  struct Case {
    std::string line;
    bool ok;
    double x, y;
  };
  const Case cases[] = {
      {"0.0200, 17.0, ", true, 0.02, 17.0}, {"-0.2,3", true, -0.2, 3.0}, {"520.13 4066.0", true, 520.13, 4066.0},
      {"1.0\t2.5", true, 1.0, 2.5},         {"5", false, 0, 0},          {"5,", false, 0, 0},
      {"5, ", false, 0, 0},                 {"", false, 0, 0},           {"   ", false, 0, 0},
      {", 5", false, 0, 0},                 {"x, 5", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    double x = -1, y = -1;
    const std::string bounded = c.line;  // a line that a longer buffer continues must not be read on
    const std::string buffer = bounded + "9, 9";
    // For "5," the buffer goes on as "5,9, 9", so reading past the view would find a second number
    // and accept the line; "-0.2,3" would give 39 instead of 3.
    EXPECT_EQ(Emsa::DataPoint(std::string_view(buffer).substr(0, bounded.size()), x, y), c.ok);
    if (c.ok) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

TEST(EmsaText, WritesAsPrintfInTheCLocale) {
  // The values reach the odd corners of both formats: -0.00005 with one decimal is "-0.0", and %g
  // turns 123456789 into "1.23457e+08".
  for (double v : {0.0, 0.02, 1.0 / 3.0, 2.5, 12345.678901, -0.00005, 1e20, 7.62, 12.5, 1e-7, 123456789.0}) {
    SCOPED_TRACE(v);
    char expected[128];
    for (int precision : {1, 2, 3, 4, 6}) {
      std::snprintf(expected, sizeof expected, "%.*f", precision, v);
      std::string out;
      Emsa::AppendFixed(out, v, precision);
      EXPECT_EQ(out, expected);
    }
    std::snprintf(expected, sizeof expected, "%g", v);
    std::string out;
    Emsa::AppendGeneral(out, v);
    EXPECT_EQ(out, expected);
  }
  std::string out;
  Emsa::AppendInteger(out, -2147483648LL);
  EXPECT_EQ(out, "-2147483648");
}

// The text forms of the typed values: what a write leaves in the file, what a read makes of text
// typed by hand, and what a failed read leaves in the caller's variable.
#include <bit>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "SettingsFixture.h"
#include "platform/LastError.h"

namespace {

constexpr DWORD kUntouched = 0xDEADBEEF;  // a last error that a read must leave as it was

template <class T>
bool SameValue(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // -0.0 and NaN payloads count
  } else {
    return a == b;
  }
}

template <class T>
auto Show(const T& v) {
  if constexpr (std::is_same_v<T, CString>) return std::string(v.GetString());
  else return +v;
}

template <class T>
struct ReadCase {
  const char* text;  // the value as typed into the file
  bool ok;
  DWORD error;       // the last error after a failure; kUntouched when none is set
  T after;           // the variable afterwards; it holds kBefore when the read starts
};

class TypedReadTest : public SettingsTest {
protected:
  template <class T>
  void ExpectReads(T before, std::initializer_list<ReadCase<T>> cases) {
    for (const ReadCase<T>& c : cases) {
      SCOPED_TRACE(std::string("text \"") + c.text + "\"");
      Type("Values", "Key", c.text);
      T value = before;
      SetLastError(kUntouched);
      EXPECT_EQ(m_reg.GetMachineValue("Values", "Key", value), c.ok);
      if (!c.ok) {
        EXPECT_EQ(GetLastError(), c.error);
      }
      EXPECT_TRUE(SameValue(value, c.after)) << "holds " << Show(value);
    }
  }
};

} // namespace

TEST_F(TypedReadTest, Double) {
  const double bytesOnly = std::bit_cast<double>(std::uint64_t{0x147B});
  ExpectReads<double>(-1.0, {
      {"2.5", true, 0, 2.5},
      {"  -1e-300  ", true, 0, -1e-300},
      {"2.5x", false, ERROR_INVALID_DATA, 2.5},                       // the leading part is kept
      {"", false, ERROR_INVALID_DATA, -1.0},
      {"2.5 3.5", false, ERROR_INVALID_DATA, -1.0},
      {"7B 14 AE 47 E1 7A 94", false, ERROR_INVALID_DATA, -1.0},      // seven bytes
      {"7B 14 AE 47 E1 7A 94 3F", true, 0, 0.02},
      {"7b 14 ae 47 e1 7a 94 3f (anything) more", true, 0, 0.02},
      {"7B 14 00 00 00 00 00 00 (0.02)", true, 0, bytesOnly},
  });
  double value = 0.0;
  Type("Values", "Key", "7B 14 ZZ 47 E1 7A 94 3F");  // the two bytes before the bad one are stored
  SetLastError(0);
  EXPECT_FALSE(m_reg.GetMachineValue("Values", "Key", value));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  EXPECT_TRUE(SameValue(value, bytesOnly));
}

TEST_F(TypedReadTest, Float) {
  ExpectReads<float>(7.0f, {
      {"2.5", true, 0, 2.5f},
      {"0", false, ERROR_INVALID_DATA, 7.0f},                         // zero is outside the range
      {"1e-39", false, ERROR_INVALID_DATA, 7.0f},                     // below the smallest normal
      {"1e39", false, ERROR_INVALID_DATA, 7.0f},
      {"3.4028234663852886e+38", true, 0, std::numeric_limits<float>::max()},
      {"-1.1754943508222875e-38", true, 0, -std::numeric_limits<float>::min()},
      {"2.5x", false, ERROR_INVALID_DATA, 7.0f},
      {"nan", false, ERROR_INVALID_DATA, 7.0f},
      {"00 00 3F", false, ERROR_INVALID_DATA, 7.0f},
      {"00 00 00 3F", true, 0, 0.5f},
      {"00 00 00 00 (0)", true, 0, 0.0f},                             // the byte form may hold zero
  });
}

TEST_F(TypedReadTest, Integers) {
  ExpectReads<LONG>(99, {
      {"42", true, 0, 42},
      {"-0x1F", true, 0, -31},
      {"017", true, 0, 15},
      {"3000000000", true, 0, std::numeric_limits<LONG>::max()},      // a 32-bit strtol saturates
      {"-3000000000", true, 0, std::numeric_limits<LONG>::min()},
      {"12abc", false, kUntouched, 12},                               // leading part kept, no error
      {"", false, kUntouched, 0},
  });
  ExpectReads<DWORD>(99, {
      {"4294967295", true, 0, 4294967295u},
      {"-1", true, 0, 0xFFFFFFFFu},
      {"-4294967295", true, 0, 1u},
      {"4294967296", true, 0, 0xFFFFFFFFu},
      {"0x10", true, 0, 16u},
      {"7z", false, kUntouched, 7u},
  });
  ExpectReads<SHORT>(99, {
      {"-32768", true, 0, -32768},
      {"0x7FFF", true, 0, 32767},
      {"40000", false, ERROR_INVALID_DATA, 99},
      {"-32769", false, ERROR_INVALID_DATA, 99},
      {"12x", false, kUntouched, 99},
  });
  ExpectReads<WORD>(99, {
      {"65535", true, 0, 65535},
      {"-1", false, ERROR_INVALID_DATA, 99},                          // strtoul: 0xFFFFFFFF
      {"65536", false, ERROR_INVALID_DATA, 99},
      {"1 2", false, kUntouched, 99},
  });
}

// C's long and unsigned long are 64 bits here but stand for the 32-bit LONG and DWORD of the
// files: they read and write as those, and a number beyond 32 bits is refused.
TEST_F(TypedReadTest, CLongAndUnsignedLongAreTheir32BitTypes) {
  ExpectReads<long>(99, {
      {"-2147483648", true, 0, -2147483648L},
      {"0x7FFFFFFF", true, 0, 2147483647L},
      {"3000000000", false, ERROR_INVALID_DATA, 99},
      {"-3000000000", false, ERROR_INVALID_DATA, 99},
      {"12abc", false, kUntouched, 12},
  });
  ExpectReads<unsigned long>(99, {
      {"4294967295", true, 0, 4294967295UL},
      {"-1", true, 0, 4294967295UL},
      {"4294967296", false, ERROR_INVALID_DATA, 99},
      {"99999999999999999999", false, ERROR_INVALID_DATA, 99},
  });

  ASSERT_TRUE(m_reg.SetMachineValue("Values", "Long", -2147483648L));
  EXPECT_EQ(Typed("Values", "Long"), "-2147483648");
  ASSERT_TRUE(m_reg.SetMachineValue("Values", "ULong", 4294967295UL));
  EXPECT_EQ(Typed("Values", "ULong"), "4294967295");
  for (const long bad : {2147483648L, -2147483649L}) {
    SetLastError(0);
    EXPECT_FALSE(m_reg.SetMachineValue("Values", "Long", bad)) << bad;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  SetLastError(0);
  EXPECT_FALSE(m_reg.SetMachineValue("Values", "ULong", 4294967296UL));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Typed("Values", "Long"), "-2147483648");
  EXPECT_EQ(Typed("Values", "ULong"), "4294967295");
}

TEST_F(TypedReadTest, StringIsTrimmedAndAtMost255Characters) {
  const std::string long300(300, 'q');
  ExpectReads<CString>("before", {
      {"  Corvex 40 kV  ", true, 0, "Corvex 40 kV"},
      {"", true, 0, ""},
      {long300.c_str(), true, 0, CString(long300.substr(0, 255))},
  });
}

// A boolean is true for "1" and "true" in any case; a text that is empty or begins with a digit
// is rewritten in the file as "true" or "false".
TEST_F(TypedReadTest, BooleanAndItsRewrite) {
  struct Case {
    const char* text;
    bool value;
    const char* fileAfter;
  };
  const Case cases[] = {
      {"0", false, "false"}, {"1", true, "true"},    {"TRUE", true, "TRUE"}, {"yes", false, "yes"},
      {"", false, "false"},  {"2", false, "false"},  {"True", true, "True"}, {"false", false, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Type("Flags", "Key", c.text);
    bool value = !c.value;
    EXPECT_TRUE(m_reg.GetMachineValue("Flags", "Key", value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(Typed("Flags", "Key"), c.fileAfter);
  }
}

class RoundTripTest : public SettingsTest {
protected:
  template <class T>
  void ExpectRoundTrips(std::initializer_list<T> values) {
    for (T v : values) {
      SCOPED_TRACE(v);
      ASSERT_TRUE(m_reg.SetMachineValue("Round", "Value", v));
      T back = 42;
      EXPECT_TRUE(m_reg.GetMachineValue("Round", "Value", back));
      EXPECT_TRUE(SameValue(back, v)) << back;
    }
  }
};

TEST_F(RoundTripTest, FloatingPointValuesReadBackBitForBit) {
  using D = std::numeric_limits<double>;
  using F = std::numeric_limits<float>;
  ExpectRoundTrips<double>({0.1, 0.02, -0.0, 1.0 / 3.0, D::max(), D::denorm_min(), -D::infinity(), D::quiet_NaN()});
  ExpectRoundTrips<float>({0.5f, 0.1f, -0.0f, F::max(), F::denorm_min()});
}

TEST_F(SettingsTest, FloatingPointTextIsTheBytesThenTheNumber) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.02, "7B 14 AE 47 E1 7A 94 3F (0.02)"},
      {-0.0, "00 00 00 00 00 00 00 80 (-0)"},
      {std::numeric_limits<double>::max(), "FF FF FF FF FF FF EF 7F (1.79769e+308)"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m_reg.SetMachineValue("Text", "Double", c.value));
    EXPECT_EQ(Typed("Text", "Double"), c.text);
  }
  ASSERT_TRUE(m_reg.SetMachineValue("Text", "Float", 0.5f));
  EXPECT_EQ(Typed("Text", "Float"), "00 00 00 3F (0.5)");
}

// One write of every type, plain and as a VARIANT, and the file they make
// (tests/golden/settings/typed-values.ini).
TEST_F(SettingsTest, EveryTypeWritesItsText) {
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "bool", true));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "string", "Corvex 40 kV"));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "CString", CString("Tavrin")));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "wide", L"D\u00e9tecteur \u03b1"));  // alpha has no narrow form
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "double", 0.02));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "float", 0.5f));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "DWORD", DWORD{4000000000u}));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "int", -7));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "long", LONG{-2147483647 - 1}));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "short", SHORT{-32768}));
  ASSERT_TRUE(m_reg.SetMachineValue("Typed", "WORD", WORD{65535}));

  VARIANT v;
  const auto put = [&](const char* key) { ASSERT_TRUE(m_reg.SetMachineValue("Variant", key, v)) << key; };
  v.vt = VT_I2; v.iVal = -2; put("VT_I2");
  v.vt = VT_I4; v.lVal = -4; put("VT_I4");
  v.vt = VT_R4; v.fltVal = 0.5f; put("VT_R4");
  v.vt = VT_R8; v.dblVal = 0.02; put("VT_R8");
  v.vt = VT_DATE; v.date = 45000.5; put("VT_DATE");
  v.vt = VT_BSTR; v.bstrVal = L"\u00c5ngstr\u00f6m"; put("VT_BSTR");
  v.vt = VT_BOOL; v.boolVal = VARIANT_TRUE; put("VT_BOOL");
  v.vt = VT_UI2; v.uiVal = 65535; put("VT_UI2");
  v.vt = VT_UI4; v.ulVal = 4294967295u; put("VT_UI4");
  v.vt = VT_INT; v.intVal = 22; put("VT_INT");

  EXPECT_TRUE(testkit::MatchesGolden("settings/typed-values.ini", testkit::ReadFile(MachineFile())));
}

TEST_F(SettingsTest, UnsupportedVariantWritesNothing) {
  ASSERT_TRUE(m_reg.SetMachineValue("Variant", "Kept", 1));
  const std::string before = testkit::ReadFile(MachineFile());
  for (VARTYPE vt : {VARTYPE{VT_EMPTY}, VARTYPE{1}, VARTYPE{16}, VARTYPE{20}}) {
    VARIANT v;
    v.vt = vt;
    SetLastError(0);
    EXPECT_FALSE(m_reg.SetMachineValue("Variant", "Kept", v)) << vt;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATATYPE) << vt;
  }
  EXPECT_EQ(testkit::ReadFile(MachineFile()), before);
}

TEST_F(SettingsTest, NullStringRemovesTheKey) {
  for (const bool wide : {false, true}) {
    ASSERT_TRUE(m_reg.SetMachineValue("S", "Key", "value"));
    ASSERT_TRUE(m_reg.MachineKeyExists("S", "Key"));
    EXPECT_TRUE(wide ? m_reg.SetMachineValue("S", "Key", static_cast<LPCWSTR>(nullptr))
                     : m_reg.SetMachineValue("S", "Key", static_cast<LPCSTR>(nullptr)));
    EXPECT_FALSE(m_reg.MachineKeyExists("S", "Key")) << wide;
  }
}

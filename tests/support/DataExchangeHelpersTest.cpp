/*
 * Checks how values pass between variables and dialog controls through the DDX and DDV helpers, in
 * both directions. The fixture builds a host window with the controls, and its Save and Load run
 * one exchange each on that window, turning a thrown CUserException into a false result. Message
 * boxes are collected by MessageBoxService, so a test can read what the user was told, and a reset
 * is needed wherever messages are counted anew. Rounding, number scanning and address parsing are
 * also tested directly, without a window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "krshared/support/DataExchangeHelpers.h"
#include "krshared/support/IPAddress.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "testkit/Testkit.h"

namespace {

constexpr int IDC_EDIT = 100;
// SetUp numbers the buttons consecutively from here: 110 to 112 form the group and 113 begins the
// next one.
constexpr int IDC_RADIO0 = 110;  // three radio buttons
constexpr int IDC_AFTER = 113;   // the next group
constexpr int IDC_CHECK = 120;
constexpr int IDC_COMBO = 130;
constexpr int IDC_LIST = 140;

// A window with one control of each kind the helpers exchange with, and exchanges on it.
class ExchangeTest : public ::testing::Test {
protected:
  CWnd host;
  CEdit edit;
  CButton radios[4];
  CButton check;
  CComboBox combo;
  CListBox list;

  void SetUp() override {
    MessageBoxService::Reset();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 200, 25), &host, IDC_EDIT));
    // WS_GROUP on buttons 0 and 3 marks where groups begin. It is what ends the first group after
    // button 2, so the radio exchange does not count button 3.
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(radios[i].Create("r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 || i == 3 ? WS_GROUP : 0),
                                   CRect(5, 30 + 20 * i, 100, 48 + 20 * i), &host, static_cast<UINT>(IDC_RADIO0 + i)));
    ASSERT_TRUE(check.Create("c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, CRect(5, 120, 100, 138), &host, IDC_CHECK));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(210, 5, 390, 100), &host, IDC_COMBO));
    // Multiple selection lets the list test select two entries at once with SetSel.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(210, 110, 390, 200), &host, IDC_LIST));
    // The order matters: the tests expect "Copper" at index 1.
    for (LPCTSTR s : {"Aluminium", "Copper", "Cu"}) combo.AddString(s);
  }
  void TearDown() override {
    // Destroying the host destroys its child windows too, while the control objects of the fixture
    // still exist.
    host.DestroyWindow();
    MessageBoxService::Reset();
  }

  // Runs f in an exchange; false when the exchange failed.
  bool Exchange(BOOL bSave, const std::function<void(CDataExchange*)>& f) {
    // A new exchange object for each call, so nothing from a failed exchange carries over to the
    // next.
    CDataExchange dx(&host, bSave);
    try {
      f(&dx);
    } catch (CUserException* e) {
      // The exception is thrown as a pointer, and the catcher has to release it with Delete.
      // Exceptions of other types pass through and fail the test.
      e->Delete();
      return false;
    }
    return true;
  }
  // Save moves data from the controls to the variables and validates it; Load moves it from the
  // variables to the controls.
  bool Save(const std::function<void(CDataExchange*)>& f) { return Exchange(TRUE, f); }
  bool Load(const std::function<void(CDataExchange*)>& f) { return Exchange(FALSE, f); }
  CString EditText() const {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
  // Answers an empty string when no message was shown, so a comparison fails cleanly instead of
  // reading from an empty list.
  static CString LastMessage() {
    const auto shown = MessageBoxService::Shown();
    return shown.empty() ? CString() : shown.back().text;
  }
};

TEST(RoundToNearest, BringsValuesToTheNearestMultiple) {
  struct Case { ULONG value, step, expected; };
  // A value exactly halfway goes down: 15 with step 10 gives 10, while 16 gives 20. In the last
  // case the rest 0x7FFFFFFF is more than half the step, but the next multiple would be 2^32,
  // which does not fit in 32 bits, so the result stays at the lower multiple.
  for (const Case c : {Case{14, 10, 10}, {15, 10, 10}, {16, 10, 20}, {12, 5, 10}, {13, 5, 15}, {20, 10, 20},
                       {17, 0, 17},  // no step: unchanged, no division by zero
                       {0xFFFFFFFF, 10, 0xFFFFFFFA}, {0xFFFFFFFF, 0x80000000, 0x80000000}})
    EXPECT_EQ(RoundToNearest(c.value, c.step), c.expected) << c.value << " step " << c.step;
}

TEST_F(ExchangeTest, RoundToNearestReadsStrictlyAndShowsTheRoundedValue) {
  struct Case { LPCTSTR text; bool ok; ULONG expected; LPCTSTR shown; };
  // Blanks around the number are accepted; a sign, trailing letters, an empty field and a number
  // too large for 32 bits are not. A refused text stays in the field for the user to correct,
  // whereas an accepted one is replaced by its rounded value even when saving: " 12" becomes "10".
  for (const Case c : {Case{" 12\t", true, 10, "10"}, {"15", true, 15, "15"}, {"13", true, 15, "15"},
                       {"-5", false, 99, "-5"}, {"12a", false, 99, "12a"}, {"", false, 99, ""},
                       {"+5", false, 99, "+5"}, {"99999999999", false, 99, "99999999999"}}) {
    MessageBoxService::Reset();
    edit.SetWindowText(c.text);
    // 99 is no multiple of 5, so it cannot be mistaken for a rounded result; finding it again
    // proves that the variable was left alone.
    ULONG value = 99;
    EXPECT_EQ(Save([&](CDataExchange* pDX) { DDX_TextRoundToNearest(pDX, IDC_EDIT, value, 5); }), c.ok) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(EditText(), c.shown) << c.text;
    EXPECT_EQ(MessageBoxService::Shown().size(), c.ok ? 0u : 1u) << c.text;
  }
  CString parseUInt;
  parseUInt.LoadString(AFX_IDP_PARSE_UINT);
  // The message comes from the last case of the loop, which therefore has to be one that fails.
  EXPECT_EQ(LastMessage(), parseUInt);

  ULONG value = 16;
  // Loading rounds the variable as well as the text: 16 becomes 20 in both.
  Load([&](CDataExchange* pDX) { DDX_TextRoundToNearest(pDX, IDC_EDIT, value, 10); });
  EXPECT_EQ(value, 20u);
  EXPECT_EQ(EditText(), "20");
  edit.SetWindowText("17");
  EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_TextRoundToNearest(pDX, IDC_EDIT, value, 0); }));
  EXPECT_EQ(value, 17u);
}

TEST(ScanNumber, DropsLeadingCharactersThatCannotStartANumber) {
  struct Case { LPCTSTR text; double expected; };
  // Skipping stops at the first character that could begin a number, and a point is one. In
  // "approx. 3.5" it stops at the point after "approx", where ". 3.5" is no number, so the result
  // is 0. In "x.5" the same rule finds .5.
  for (const Case c : {Case{"approx. 3.5", 0.0}, {"= 3.5", 3.5}, {"", 0.0}, {"abc", 0.0}, {"12kV", 12.0},
                       {"-2.5e1", -25.0}, {"x.5", 0.5}})
    EXPECT_DOUBLE_EQ(ScanNumber(c.text), c.expected) << c.text;
}

TEST_F(ExchangeTest, FormattedNumbersShowTheirUnitAndReadTheLeadingNumber) {
  int kV = 40;
  Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, kV, "%d %s", "kV"); });
  EXPECT_EQ(EditText(), "40 kV");
  edit.SetWindowText(" 41 kV");
  // Reading takes the leading number and ignores the unit, so the field may keep its "kV".
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, kV, "%d %s", "kV"); });
  EXPECT_EQ(kV, 41);

  short s = 0;
  edit.SetWindowText("70000");  // kept to 16 bits
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, s, "%d"); });
  // Only the low 16 bits remain: 70000 - 65536 = 4464.
  EXPECT_EQ(s, static_cast<short>(70000));

  WORD w = 65535;
  Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, w); });
  EXPECT_EQ(EditText(), "65535");
  // Text without a number reads as 0 and does not fail the exchange, unlike the strict reading of
  // DDX_TextRoundToNearest.
  edit.SetWindowText("none");
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, w); });
  EXPECT_EQ(w, 0);

  UINT u = 0;
  edit.SetWindowText("-1");
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, u, "%u"); });
  // The minus sign is accepted and the value wraps around to 2^32 - 1.
  EXPECT_EQ(u, 0xFFFFFFFFu);

  float f = 3.5f;
  Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, f, "%.2f %s", "mm"); });
  EXPECT_EQ(EditText(), "3.50 mm");
  double d = 1;
  edit.SetWindowText("approx. 3.5");
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, d, "%g"); });
  EXPECT_EQ(d, 0.0);
  edit.SetWindowText("= 3.5");
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, d, "%g"); });
  EXPECT_EQ(d, 3.5);
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(ExchangeTest, DateTimesThatDoNotParseFailTheExchange) {
  COleDateTime t(2024, 3, 14, 13, 5, 9);
  Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, t, "%Y-%m-%d"); });
  EXPECT_EQ(EditText(), "2024-03-14");
  edit.SetWindowText("2025-01-02");
  EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, t, "%Y-%m-%d"); }));
  EXPECT_EQ(t.GetYear(), 2025);
  edit.SetWindowText("soon");
  EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, t, "%Y-%m-%d"); }));
  // The failed exchange left the date from the previous save in place.
  EXPECT_EQ(t.GetYear(), 2025);
  CString parse;
  parse.LoadString(AFX_IDP_PARSE_DATETIME);
  EXPECT_EQ(LastMessage(), parse);
}

TEST_F(ExchangeTest, CharBuffersAreNeverWrittenPastTheirEnd) {
  char guarded[8];
  std::memset(guarded, '#', sizeof guarded);
  // The buffer is the first four of eight bytes filled with '#'. A helper that wrote too far would
  // change guarded[4], which is still memory of this test. The reference to an array carries the
  // size 4 into the call.
  char (&buffer)[4] = *reinterpret_cast<char (*)[4]>(guarded);
  edit.SetWindowText("abcdef");
  Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT, buffer); });
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(guarded[4], '#');

  combo.SetWindowText("Copperplate");
  Save([&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_COMBO, buffer); });
  EXPECT_STREQ(buffer, "Cop");
  EXPECT_EQ(guarded[4], '#');
  char* p = guarded;
  // A plain pointer carries no size, so it is passed: 6 leaves room for five characters and the
  // terminating null, which moves the first untouched byte to guarded[6].
  Save([&](CDataExchange* pDX) { DDX_CBStringExact(pDX, IDC_COMBO, p, 6); });
  EXPECT_STREQ(p, "Coppe");
  EXPECT_EQ(guarded[6], '#');

  char co[] = "Co";
  Load([&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_COMBO, co); });
  EXPECT_EQ(combo.GetCurSel(), 1);  // the first entry that begins with it
  Load([&](CDataExchange* pDX) { DDX_CBStringExact(pDX, IDC_COMBO, co); });
  // none equals it: the text goes to the edit field
  CString shown;
  combo.GetWindowText(shown);
  EXPECT_EQ(shown, "Co");
}

TEST_F(ExchangeTest, ElementsShowTheirSymbolAndReadNumbersOrSymbols) {
  // The trailing underscore keeps this local type from hiding the fixture's Load, which is called
  // in the loop below; Save_ is named so for the same reason.
  struct Load_ { ULONG z; LPCTSTR shown; };
  for (const Load_ c : {Load_{26, "Fe"}, {1, "H"}, {103, "Lr"}, {0, ""}, {104, ""}}) {
    ULONG z = c.z;
    Load([&](CDataExchange* pDX) { DDX_Element(pDX, IDC_EDIT, z); });
    EXPECT_EQ(EditText(), c.shown) << c.z;
  }
  struct Save_ { LPCTSTR text; ULONG z; };
  // Digits are read as an atomic number from 1 to 103, other text as a symbol whose case must
  // match. Everything else gives 0 without failing the exchange or showing a message.
  for (const Save_ c : {Save_{"26", 26}, {"Fe", 26}, {"103", 103}, {"104", 0}, {"0", 0}, {"Xx", 0}, {"", 0}, {"fe", 0}}) {
    ULONG z = 77;
    edit.SetWindowText(c.text);
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_Element(pDX, IDC_EDIT, z); }));
    EXPECT_EQ(z, c.z) << c.text;
  }
  EXPECT_TRUE(MessageBoxService::Shown().empty());
}

TEST_F(ExchangeTest, RadioGroupsOfSixteenBitsUse65535ForNone) {
  // 65535 is -1 kept in 16 bits, the value for no button checked. Button 1 is checked first, so
  // that loading has something to clear.
  WORD value = 65535;
  radios[1].SetCheck(BST_CHECKED);
  Load([&](CDataExchange* pDX) { DDX_Radio(pDX, IDC_RADIO0, value); });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i].GetCheck(), BST_UNCHECKED) << i;
  radios[3].SetCheck(BST_CHECKED);  // of the next group
  value = 0;
  Save([&](CDataExchange* pDX) { DDX_Radio(pDX, IDC_RADIO0, value); });
  // Button 3 is checked, but it belongs to the next group, so this group still reports none.
  EXPECT_EQ(value, 65535);
  value = 2;
  Load([&](CDataExchange* pDX) { DDX_Radio(pDX, IDC_RADIO0, value); });
  EXPECT_EQ(radios[2].GetCheck(), BST_CHECKED);
  // Overwritten so that the 2 expected below must come from the buttons.
  value = 0;
  Save([&](CDataExchange* pDX) { DDX_Radio(pDX, IDC_RADIO0, value); });
  EXPECT_EQ(value, 2);
}

TEST_F(ExchangeTest, ChecksAndIndicesOfOtherTypes) {
  bool on = true;
  Load([&](CDataExchange* pDX) { DDX_Check(pDX, IDC_CHECK, on); });
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.SetCheck(BST_UNCHECKED);
  Save([&](CDataExchange* pDX) { DDX_Check(pDX, IDC_CHECK, on); });
  EXPECT_FALSE(on);
  short s = 0;
  check.SetCheck(BST_CHECKED);
  Save([&](CDataExchange* pDX) { DDX_Check(pDX, IDC_CHECK, s); });
  EXPECT_EQ(s, 1);

  short index = 1;
  Load([&](CDataExchange* pDX) { DDX_CBIndex(pDX, IDC_COMBO, index); });
  EXPECT_EQ(combo.GetCurSel(), 1);
  combo.SetCurSel(-1);
  Save([&](CDataExchange* pDX) { DDX_CBIndex(pDX, IDC_COMBO, index); });
  // No selection is -1, which a signed short holds unchanged.
  EXPECT_EQ(index, -1);
}

TEST_F(ExchangeTest, ListStringsAppendOnLoadAndReadTheSelectionInOrder) {
  list.AddString("kept");
  CStringArray strings;
  for (LPCTSTR s : {"Ka", "Kb", "La"}) strings.Add(s);
  Load([&](CDataExchange* pDX) { DDX_LBStrings(pDX, IDC_LIST, strings); });
  ASSERT_EQ(list.GetCount(), 4);
  // Selected from the bottom up, yet the strings come back in list order. "kept" holds index 0, so
  // 1 is "Ka" and 3 is "La".
  list.SetSel(3);
  list.SetSel(1);
  Save([&](CDataExchange* pDX) { DDX_LBStrings(pDX, IDC_LIST, strings); });
  // Saving replaces the array: two strings, not the three old ones plus two.
  ASSERT_EQ(strings.GetSize(), 2);
  EXPECT_EQ(strings[0], "Ka");
  EXPECT_EQ(strings[1], "La");
}

TEST_F(ExchangeTest, UnsignedShortRangeShowsItsBoundsInTheMessage) {
  EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDV_MinMaxUShort(pDX, 40, 4, 50); }));
  EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDV_MinMaxUShort(pDX, 60, 4, 50); }));  // only when saving
  EXPECT_FALSE(Save([&](CDataExchange* pDX) {
    // Names the control to which a failure of the following check belongs, since DDV_MinMaxUShort
    // is given only a value.
    pDX->PrepareEditCtrl(IDC_EDIT);
    DDV_MinMaxUShort(pDX, 60, 4, 50);
  }));
  CString expected;
  AfxFormatString2(expected, AFX_IDP_PARSE_INT_RANGE, "4", "50");
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxService::Shown()[0].text, expected);
  EXPECT_EQ(MessageBoxService::Shown()[0].Icon(), MB_ICONEXCLAMATION);
}

TEST(IPAddress, FourDecimalPartsAndNothingElse) {
  struct Case { LPCTSTR text; bool ok; DWORD address; };
  for (const Case c : {Case{"192.168.0.1", true, 0xC0A80001}, {"0.0.0.0", true, 0}, {"10.0.0.255", true, 0x0A0000FF},
                       {"255.255.255.254", true, 0xFFFFFFFE}, {"192.168.0", false, 0}, {"255.255.255.255", false, 0},
                       {"192.168.0.1 ", false, 0}, {"192.168.0.1.", false, 0}, {"192.168.0.256", false, 0},
                       {"192.168..1", false, 0}, {"-1.0.0.0", false, 0}, {"1.2.3.0004", false, 0},
                       {"0x7f.0.0.1", false, 0}, {"", false, 0}, {"a.b.c.d", false, 0}}) {
    // A refused text must leave the caller's address untouched, which 12345 makes visible.
    DWORD address = 12345;
    EXPECT_EQ(ParseIPAddress(c.text, address) != FALSE, c.ok) << c.text;
    EXPECT_EQ(address, c.ok ? c.address : 12345u) << c.text;
  }
}

TEST_F(ExchangeTest, AddressValidationTellsTheUser) {
  EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDV_IPAddress(pDX, "192.168.0.1"); }));
  for (LPCTSTR bad : {"192.168.0", "255.255.255.255"}) {
    // Cleared for each address, so that the message checked below belongs to this one.
    MessageBoxService::Reset();
    EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDV_IPAddress(pDX, bad); })) << bad;
    EXPECT_EQ(LastMessage(), "Please enter a valid IP Address.");
  }
}

} // namespace

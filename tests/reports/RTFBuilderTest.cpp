// The RTF builder: whole documents for the cases that decide its form, attributes and tables,
// the manipulators and the escaping of data text.
#include <gtest/gtest.h>

#include <string>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RTFReport.h"
#include "platform/wnd/Cursor.h"
#include "testkit/Testkit.h"

namespace {

// What a new builder writes ahead of its first text. The colour table gives the indexes that the
// tests below count on: 0 black, 1 red, 2 green, 3 blue. The document's closing brace is left out
// and added by each expectation.
const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}";
// The default attributes: font 0, size 24 in half-points (12 points), both colours at entry 0. The
// space at the end closes the last control word and is not text.
const std::string kPlain = "\\plain\\f0\\fs24\\cb0\\cf0 ";

// The conversion yields the finished document with its closing brace, or nothing while the builder
// is still untouched.
std::string Text(const CRTFBuilder& rtf) { return CString(rtf).str(); }

TEST(RTFBuilder, NewBuilderWritesHeaderAttributesAndText) {
  CRTFBuilder rtf;
  EXPECT_EQ(Text(rtf), "");
  rtf += "Hello";
  // Spelled out in full rather than built from kHeader and kPlain, so that it also vouches for
  // those two constants.
  EXPECT_EQ(Text(rtf),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green0"
            "\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}\\plain\\f0\\fs24\\cb0\\cf0 Hello}");
}

TEST(RTFBuilder, LinesBecomeParagraphsAndLaterPiecesOpenWithPard) {
  CRTFBuilder rtf;
  rtf += "A\nB";
  // The line feed becomes \par; the text after it opens a new paragraph with \pard, which resets
  // the paragraph's formatting, and so needs its attributes written again.
  EXPECT_EQ(Text(rtf), kHeader + kPlain + "A\r\n\\par\\pard" + kPlain + "B}");
}

TEST(RTFBuilder, LineEndsNormalise) {
  // Every CR and every LF is a line end of its own, so CR LF makes two paragraphs.
  struct Case {
    const char* text;
    // What stands between the header and the closing brace. For "A\n\n" the second line is empty
    // and still gets its attributes and \par, but the last line end opens no third paragraph.
    // Empty text writes the header alone.
    std::string body;
  } cases[] = {
      {"A\rB", kPlain + "A\r\n\\par\\pard" + kPlain + "B"},
      {"A\r\nB", kPlain + "A\r\n\\par\\pard" + kPlain + "\r\n\\par\\pard" + kPlain + "B"},
      {"A\n\n", kPlain + "A\r\n\\par\\pard" + kPlain + "\r\n\\par"},
      {"", ""},
  };
  for (const Case& c : cases) {
    CRTFBuilder rtf;
    rtf += c.text;
    EXPECT_EQ(Text(rtf), kHeader + c.body + "}") << c.text;
  }
}

TEST(RTFBuilder, AppendContinuesOrOpensParagraph) {
  CRTFBuilder rtf;
  rtf += "one";
  rtf += "two\n";  // continues the paragraph of "one": attributes again, no \pard
  rtf += "three";  // after a \par: a new paragraph
  EXPECT_EQ(Text(rtf), kHeader + kPlain + "one" + kPlain + "two\r\n\\par\\pard" + kPlain + "three}");
}

TEST(RTFBuilder, SwitchesAreWrittenInFixedOrder) {
  for (const bool boldFirst : {true, false}) {
    CRTFBuilder rtf;
    if (boldFirst)
      rtf.Bold(1).Underline(1);
    else
      rtf.Underline(1).Bold(1);
    // Bold comes before underline whichever was switched on first.
    EXPECT_EQ(CString(rtf.Attributes()).str(), "\\plain\\b\\ul\\f0\\fs24\\cb0\\cf0 ");
  }
  CRTFBuilder rtf;
  rtf.Strike(1).Italic(1).Alignment(2).AddTabStop(720).AddTabStop(2880).Size(20);
  // The order is switches, alignment, font, size, colours, then tab stops as they were added. Size
  // goes out unchanged, so it is given in half-points.
  EXPECT_EQ(CString(rtf.Attributes()).str(), "\\plain\\i\\strike\\qr\\f0\\fs20\\cb0\\cf0\\tx720\\tx2880 ");
  rtf.ClearTabStops().Italic(0);
  EXPECT_EQ(CString(rtf.Attributes()).str(), "\\plain\\strike\\qr\\f0\\fs20\\cb0\\cf0 ");
}

TEST(RTFBuilder, ColoursAreFoundOrAdded) {
  CRTFBuilder rtf;
  // A COLORREF holds red in its lowest byte, so this is red, found as entry 1 without the table
  // growing.
  rtf.Color(0x0000FF);
  EXPECT_EQ(rtf.Attributes().m_nColor, 1);
  EXPECT_EQ(rtf.ColorCount(), 4);
  // Grey is not in the table and becomes entry 4; the background colour below then finds that same
  // entry.
  rtf.Color(0x808080);
  EXPECT_EQ(rtf.Attributes().m_nColor, 4);
  rtf.BackColor(0x808080);
  EXPECT_EQ(rtf.Attributes().m_nBackColor, 4);
  EXPECT_EQ(rtf.ColorCount(), 5);
  rtf.AddColor(0x808080);  // no search: a second entry
  EXPECT_EQ(rtf.ColorCount(), 6);
  rtf.Blue();
  EXPECT_EQ(rtf.Attributes().m_nColor, 3);
  rtf += "x";
  EXPECT_NE(Text(rtf).find("\\red0\\green0\\blue255;\\red128\\green128\\blue128;\\red128\\green128\\blue128;}"),
            std::string::npos);
}

TEST(RTFBuilder, FontsAreFoundByExactNameOrAdded) {
  CRTFBuilder rtf;
  rtf.AddFont("Courier New");
  rtf.Font("Courier New");
  EXPECT_EQ(rtf.Attributes().m_nFont, 1);
  // Courier New took entry 1, so this spelling becomes entry 2, while the exact name "Arial" below
  // still leads back to entry 0.
  rtf.Font("arial");  // case-sensitive: a new entry
  EXPECT_EQ(rtf.Attributes().m_nFont, 2);
  rtf.Font("Arial");
  EXPECT_EQ(rtf.Attributes().m_nFont, 0);
  rtf += "x";
  EXPECT_NE(Text(rtf).find("{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 arial;}}"), std::string::npos);
}

TEST(RTFBuilder, AlignmentFromValueAndFromPieces) {
  CRTFBuilder rtf;
  rtf.Alignment(1);
  // A value of 3 leaves the text centred, as 1 did.
  rtf.Alignment(3);
  EXPECT_TRUE(rtf.Attributes().m_center);
  rtf.Alignment(6);  // & 3 is 2
  EXPECT_TRUE(rtf.Attributes().m_right);
  EXPECT_FALSE(rtf.Attributes().m_center);

  CRTFBuilder doc;
  // Text appended with += may carry control words. The \qc is found in the piece and taken into
  // the attributes, so it appears both there and in the text, and the next paragraph is centred
  // too.
  doc += "\\qc Title\nbody";
  EXPECT_EQ(Text(doc), kHeader + "\\plain\\qc\\f0\\fs24\\cb0\\cf0 \\qc Title\r\n\\par\\pard\\plain\\qc\\f0\\fs24\\cb0\\cf0 body}");
  EXPECT_TRUE(doc.Attributes().m_center);
}

TEST(RTFBuilder, TabsAreWrittenAsControlWords) {
  CRTFBuilder rtf;
  rtf += "a\tb";
  // The space after \tab ends the control word; without it the b would be read as part of its
  // name.
  EXPECT_EQ(Text(rtf), kHeader + kPlain + "a\\tab b}");
}

TEST(RTFBuilder, NumbersInTheirFormats) {
  CRTFBuilder rtf;
  // Each number is an append of its own, so the attributes are repeated before each. The unsigned
  // value lies above the signed 32-bit range, and floating-point values keep four significant
  // digits.
  rtf << -42 << static_cast<ULONG>(4000000000u) << 3.14159265 << 1.0e-7;
  EXPECT_EQ(Text(rtf), kHeader + kPlain + "-42" + kPlain + "4000000000" + kPlain + "3.142" + kPlain + "1e-07}");
}

TEST(RTFBuilder, AttributeStack) {
  CRTFBuilder rtf;
  rtf.Bold(1).Push().Bold(0).Red().Push();
  // Brings back the second saved set, not bold and red; the next pull brings back the first, bold
  // and in colour 0.
  rtf.Pull();
  EXPECT_FALSE(rtf.Attributes().m_bold);
  EXPECT_EQ(rtf.Attributes().m_nColor, 1);
  rtf.Pull();
  EXPECT_TRUE(rtf.Attributes().m_bold);
  EXPECT_EQ(rtf.Attributes().m_nColor, 0);
  rtf.Italic(1);
  // Two pushes and two pulls have emptied the stack, so this third pull has nothing to restore.
  testkit::Catch<CInvalidArgException>([&] { rtf.Pull(); });
  EXPECT_TRUE(rtf.Attributes().m_italic);  // a failed pull keeps the current attributes
}

TEST(RTFBuilder, ReplacedTextIsContinued) {
  CRTFBuilder rtf;
  rtf += "first";
  rtf = CString("{\\rtf1 old\\par}");
  rtf += "new";
  // The closing brace of the new text is taken off and written again after the addition. No second
  // header appears, and since the old text ends in \par the addition opens with \pard.
  EXPECT_EQ(Text(rtf), "{\\rtf1 old\\par\\pard" + kPlain + "new}");
}

TEST(RTFManip, ChainsMatchTheMemberCalls) {
  CRTFBuilder viaManips;
  // A switch named without an argument, such as Italic, has to do the same as the member call with
  // 1.
  viaManips << Font("Courier New") << Size(20) << Bold(1) << Color(RGB(128, 0, 0)) << AddTabStop(1440) << "a"
            << Push << Italic << Underline << Strike << BackColor(RGB(0, 0, 255)) << Alignment(1) << "b" << Pull
            << ClearTabStops() << Green << "c" << Bold(0) << Italic(1) << Underline(1) << Strike(1) << AddColor(7)
            << Red << "d" << Black << Blue << Bold << "e";
  CRTFBuilder direct;
  direct.Font("Courier New").Size(20).Bold(1).Color(RGB(128, 0, 0)).AddTabStop(1440);
  direct += "a";
  direct.Push().Italic(1).Underline(1).Strike(1).BackColor(RGB(0, 0, 255)).Alignment(1);
  direct += "b";
  direct.Pull().ClearTabStops().Green();
  direct += "c";
  direct.Bold(0).Italic(1).Underline(1).Strike(1).AddColor(7).Red();
  direct += "d";
  direct.Black().Blue().Bold(1);
  direct += "e";
  EXPECT_EQ(Text(viaManips), Text(direct));
  // Four colours to begin with, plus the dark red and the one from AddColor; blue as background is
  // found, not added.
  EXPECT_EQ(viaManips.ColorCount(), 6);
}

// Tabs and line breaks share one code: 1 puts it before the text, 2 after, 3 on both sides and 0
// nowhere. The line break lies outside the tab, so with 1 and 1 the paragraph ends first and the
// tab opens the next one.
TEST(RTFReport, OutputStringPlacesTabsAndLineBreaks) {
  struct Case {
    int tabs, newlines;
    std::string body;
  } cases[] = {
      {3, 2, kPlain + "\\tab X\\tab \r\n\\par"},
      {1, 1, kPlain + "\r\n\\par\\pard" + kPlain + "\\tab X"},
      {0, 3, kPlain + "\r\n\\par\\pard" + kPlain + "X\r\n\\par"},
      {2, 0, kPlain + "X\\tab "},
  };
  for (const Case& c : cases) {
    CRTFBuilder rtf;
    OutputString(rtf, "X", c.tabs, c.newlines);
    EXPECT_EQ(Text(rtf), kHeader + c.body + "}") << c.tabs << " " << c.newlines;
  }
  CRTFBuilder rtf;
  OutputInt(rtf, -7, 2, 2);
  OutputString(rtf, "", 1, 0);  // no text, the tab still
  EXPECT_EQ(Text(rtf), kHeader + kPlain + "-7\\tab \r\n\\par\\pard" + kPlain + "\\tab }");
}

TEST(RTFReport, SetTextCharacteristicsLeavesMinusOneAlone) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // Starts from a known cursor, so that the check near the end can tell whether it was put back.
  const HCURSOR before = SetCursor(arrow);
  CRTFBuilder rtf;
  rtf.Italic(1);
  // The arguments are size, bold, italic and underline. The size is in points here and doubles to
  // \fs20; -1 for italic keeps the setting made above.
  SetTextCharacteristics(rtf, 10, 1, -1, -1);
  EXPECT_EQ(CString(rtf.Attributes()).str(), "\\plain\\b\\i\\f0\\fs20\\cb0\\cf0 ");
  SetTextCharacteristics(rtf, -1, -1, 0, 1);
  EXPECT_EQ(CString(rtf.Attributes()).str(), "\\plain\\b\\ul\\f0\\fs20\\cb0\\cf0 ");
  EXPECT_EQ(GetCursor(), arrow);  // the wait cursor was shown only while it worked
  SetCursor(before);
}

TEST(RTFReport, PaperSizes) {
  // Fills in a device mode whose first argument says which of the other members count. Results are
  // in twips, 1440 to the inch: letter paper of 8.5 by 11 inches gives 12240 by 15840.
  const auto paper = [](DWORD fields, short code, short orientation, short width, short length) {
    DEVMODEA dm{};
    dm.dmFields = fields;
    dm.dmPaperSize = code;
    dm.dmOrientation = orientation;
    dm.dmPaperWidth = width;
    dm.dmPaperLength = length;
    const SIZE size = GetPaperSize(&dm);
    return std::make_pair(size.cx, size.cy);
  };
  using P = std::pair<LONG, LONG>;
  EXPECT_EQ(paper(DM_PAPERSIZE, DMPAPER_A4, 1, 0, 0), P(11906, 16838));
  EXPECT_EQ(paper(DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE, 0, 0), P(16838, 11906));
  EXPECT_EQ(paper(DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE, 0, 0), P(0, 0));  // no size flag
  EXPECT_EQ(paper(DM_PAPERSIZE, DMPAPER_LETTER, 0, 0, 0), P(12240, 15840));
  EXPECT_EQ(paper(DM_PAPERSIZE, 35, 0, 0, 0), P(9978, 7087));
  EXPECT_EQ(paper(DM_PAPERSIZE, 41, 0, 0, 0), P(12240, 18720));
  // A paper code without a known size gives zero both ways.
  EXPECT_EQ(paper(DM_PAPERSIZE, 42, 0, 0, 0), P(0, 0));
  // Widths and lengths are in tenths of a millimetre: 2100 * 1440 / 254 = 11905.5, cut to 11905.
  // The length has no flag and stays zero.
  EXPECT_EQ(paper(DM_PAPERWIDTH, 0, 0, 2100, 0), P(11905, 0));
  // One explicit dimension replaces that side of the coded size: 1000 * 1440 / 254 is 5669.
  EXPECT_EQ(paper(DM_PAPERSIZE | DM_PAPERLENGTH, DMPAPER_A4, 0, 0, 1000), P(11906, 5669));
  // With both dimensions flagged as well, the paper code wins: the width is 11906 from the code
  // and not 11905 from the 2100.
  EXPECT_EQ(paper(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, DMPAPER_A4, 0, 2100, 1000), P(11906, 16838));
  EXPECT_EQ(GetPaperSize(nullptr).cx, 0);
}

TEST(RTFEscape, DataTextCannotChangeTheDocument) {
  // Backslashes and braces get a backslash in front, and bytes above 127 become \' with two
  // lowercase hex digits, so \xE9 turns into \'e9. Control words in data therefore come out as
  // visible text.
  const std::pair<const char*, const char*> cases[] = {
      {"plain text", "plain text"},
      {"C:\\Data\\{run}.spc", "C:\\\\Data\\\\\\{run\\}.spc"},
      {"caf\xE9 \xB5m \xA9", "caf\\'e9 \\'b5m \\'a9"},
      {"\\par}{\\rtf1", "\\\\par\\}\\{\\\\rtf1"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(RTFEscapeText(text).str(), escaped) << text;
  // A null pointer counts as empty text.
  EXPECT_EQ(RTFEscapeText(nullptr).str(), "");
}

} // namespace

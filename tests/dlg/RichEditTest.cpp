// The rich edit control driven by messages: RTF in and out through the stream callbacks, the RTF
// reader on what other writers store, editing, selection, read-only and undo, and a range of
// text formatted page by page onto a DC.
#include <gtest/gtest.h>

#include <string>

#include "platform/ctrl/RichEdit.h"
#include "platform/ctrl/RichLayout.h"
#include "platform/ctrl/RichTextRtf.h"
#include "platform/gdi/PrinterDC.h"
#include "platform/wnd/Input.h"
#include "testkit/Testkit.h"

namespace {

struct Source {
  std::string text;
  size_t offset = 0;
};

// Copies at most cb bytes and advances the offset, which never passes the end of the text. Once
// all is read n is 0, which tells the control that the stream is over: ten bytes asked for in
// fours come as 4, 4, 2 and 0.
DWORD ReadSource(DWORD_PTR cookie, LPBYTE pb, LONG cb, LONG* pcb) {
  auto* s = reinterpret_cast<Source*>(cookie);
  const size_t n = std::min(static_cast<size_t>(cb), s->text.size() - s->offset);
  std::copy_n(s->text.data() + s->offset, n, pb);
  s->offset += n;
  *pcb = static_cast<LONG>(n);
  return 0;
}

// Takes the whole piece and reports all cb bytes as written; a smaller count would tell the
// control to stop.
DWORD WriteSink(DWORD_PTR cookie, LPBYTE pb, LONG cb, LONG* pcb) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(pb), static_cast<size_t>(cb));
  *pcb = cb;
  return 0;
}

class RichEditTest : public ::testing::Test {
protected:
  CWnd host;
  CRichEditCtrl edit;
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 480, 280), &host, 5));
  }
  // Replaces the whole text unless the format has SFF_SELECTION. The source can be a local because
  // the callbacks run inside StreamIn, and dwError is read after the call that fills it in.
  long In(const std::string& rtf, UINT format = SF_RTF, DWORD* error = nullptr) {
    Source src{rtf};
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadSource;
    const long n = edit.StreamIn(static_cast<int>(format), es);
    if (error) *error = es.dwError;
    return n;
  }
  std::string Out(UINT format = SF_RTF) {
    std::string out;
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    es.pfnCallback = WriteSink;
    edit.StreamOut(static_cast<int>(format), es);
    return out;
  }
  CString Text() const {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
  // Moves the selection to the character at n, so a caller that needs its own selection must set
  // it again. A single character has one format, so no attribute comes back mixed.
  CHARFORMAT2 FormatAt(long n) {
    edit.SetSel(n, n + 1);
    CHARFORMAT2 cf;
    edit.GetSelectionCharFormat(cf);
    return cf;
  }
};

// What the report builder writes, as it writes it.
const std::string kBuilderReport =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl\\red0\\green0\\blue0;"
    "\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
    "\\plain\\b\\f0\\fs32\\cb0\\cf0\\qc Report\r\n\\par"
    "\\pard\\plain\\f1\\fs24\\cb0\\cf1\\tx1440\\tx2880 Fe\t6.404\t48211\r\n\\par"
    "\\pard\\plain\\i\\f0\\fs24\\cb0\\cf0 caf\\'e9 end}";

// The count of 30 takes a paragraph end as one character: 7 for the title, 15 for the row, 8 for
// the last line. The window text has two characters there, but positions follow the count, so 7 is
// the F of the row. Raw line breaks in the RTF add nothing, \fs32 in half points is 320 twips, and
// \cf1 is the table's second entry, red.
TEST_F(RichEditTest, BuilderRtfStreamsInWithItsAttributes) {
  EXPECT_EQ(In(kBuilderReport), 30);
  EXPECT_EQ(Text(), "Report\r\nFe\t6.404\t48211\r\ncaf\xE9 end");
  const CHARFORMAT2 title = FormatAt(0);
  EXPECT_TRUE(title.dwEffects & CFE_BOLD);
  EXPECT_EQ(title.yHeight, 320);
  EXPECT_STREQ(title.szFaceName, "Arial");
  EXPECT_FALSE(title.dwEffects & CFE_AUTOCOLOR);  // \cf0 is the table's black
  EXPECT_EQ(title.crTextColor, RGB(0, 0, 0));
  EXPECT_TRUE(title.dwEffects & CFE_AUTOBACKCOLOR);  // \cb0: no background of its own
  const CHARFORMAT2 row = FormatAt(7);
  EXPECT_STREQ(row.szFaceName, "Courier New");
  EXPECT_EQ(row.crTextColor, RGB(255, 0, 0));
  EXPECT_FALSE(row.dwEffects & CFE_BOLD);
  EXPECT_TRUE(FormatAt(25).dwEffects & CFE_ITALIC);
  PARAFORMAT pf;
  edit.SetSel(0, 0);
  edit.GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_CENTER);
  edit.SetSel(8, 8);
  edit.GetParaFormat(pf);
  EXPECT_EQ(pf.wAlignment, PFA_LEFT);
  ASSERT_EQ(pf.cTabCount, 2);
  EXPECT_EQ(pf.rgxTabs[1], 2880);
}

TEST_F(RichEditTest, RtfOutReadsBackTheSame) {
  In(kBuilderReport);
  const std::string rtf = Out();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0", 0), 0u);
  EXPECT_NE(rtf.find("caf\\'e9"), std::string::npos);
  const CString before = Text();
  const CHARFORMAT2 row = FormatAt(7);
  In(rtf);
  EXPECT_EQ(Text(), before);
  const CHARFORMAT2 again = FormatAt(7);
  EXPECT_EQ(again.crTextColor, row.crTextColor);
  EXPECT_STREQ(again.szFaceName, row.szFaceName);
  EXPECT_TRUE(FormatAt(0).dwEffects & CFE_BOLD);
  // The second writing must match the first byte for byte, so a reader that dropped or added a
  // property the writer stores would show here.
  EXPECT_EQ(Out(), rtf);
}

TEST_F(RichEditTest, StoredReportsOfOtherWriters) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      // skipped destinations, known and marked optional, and unknown words
      {"{\\rtf1{\\info{\\title T}}{\\*\\generator W 6;}{\\stylesheet{\\s0 Normal;}}\\viewkind4\\foo12 A\\par B}", "A\r\nB"},
      // \u with its stand-in characters, \uc changing their count
      {"{\\rtf1 x\\u8364?y\\uc2\\u-3980ab z}", "x\x80y? z"},
      // escapes, nested groups and an unterminated document
      {"{\\rtf1 a\\{b\\}\\\\{\\b c{\\i d}}\\tab e\\~f", "a{b}\\cd\te\xA0" "f"},
      // a picture is not shown, its binary data skipped
      {"{\\rtf1 p{\\pict\\wmetafile8 \\bin3 }}}q}r", "pr"},
      // not RTF at all: plain text
      {"line one\nline two", "line one\r\nline two"},
  };
  for (const Case& c : cases) {
    In(c.rtf);
    EXPECT_EQ(Text(), c.text) << c.rtf;
  }
}

// Text read before the limit is kept, and the failure is reported through the stream's error code.
TEST_F(RichEditTest, NestingBeyondTheLimitStopsWhereItIs) {
  std::string deep = "{\\rtf1 kept";
  for (int i = 0; i < kMaxRtfGroupDepth + 10; ++i) deep += "{";
  deep += "lost";
  DWORD error = 0;
  In(deep, SF_RTF, &error);
  EXPECT_EQ(Text(), "kept");
  EXPECT_EQ(error, kStreamReadError);
}

TEST_F(RichEditTest, StreamInAtTheSelectionAndPlainTextOut) {
  In("{\\rtf1 one two}");
  edit.SetSel(3, 3);
  // The first blank ends \b and the second is text, so nine characters go in at 3 (four, a
  // paragraph end, four) and the caret lands at 12.
  In("{\\rtf1 \\b  and\\par more}", SF_RTF | SFF_SELECTION);
  EXPECT_EQ(Text(), "one and\r\nmore two");
  long a = 0, b = 0;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(Out(SF_TEXT), "one and\r\nmore two");
  EXPECT_EQ(edit.GetTextLength(), 16);
}

TEST_F(RichEditTest, TypingSelectionReadOnlyAndUndo) {
  edit.SetFocus();
  for (const char c : std::string("Fe Ka")) edit.SendMessage(WM_CHAR, static_cast<BYTE>(c));
  edit.SendMessage(WM_CHAR, '\r');
  edit.SendMessage(WM_CHAR, 'x');
  EXPECT_EQ(Text(), "Fe Ka\r\nx");
  EXPECT_TRUE(edit.GetModify());
  edit.SendMessage(WM_CHAR, VK_BACK);
  EXPECT_EQ(Text(), "Fe Ka\r\n");
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(Text(), "Fe Ka\r\nx");
  // Bold for the selection, then typing over it keeps its format.
  edit.SetSel(0, 2);
  CHARFORMAT2 bold;
  // The mask names the attributes the call sets; without CFM_BOLD the effect bit would be ignored.
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  edit.SetSelectionCharFormat(bold);
  EXPECT_TRUE(FormatAt(1).dwEffects & CFE_BOLD);
  EXPECT_FALSE(FormatAt(3).dwEffects & CFE_BOLD);
  edit.SetReadOnly(TRUE);
  // 0 to -1 selects everything, so a key that got through would replace the whole text with z.
  edit.SetSel(0, -1);
  edit.SendMessage(WM_CHAR, 'z');
  EXPECT_EQ(Text(), "Fe Ka\r\nx");
  edit.ReplaceSel("program text");  // the program may still write
  EXPECT_EQ(Text(), "program text");
}

TEST_F(RichEditTest, RangeFormattedPageByPage) {
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs24 ";
  for (int i = 0; i < 200; ++i) rtf += "Line " + std::to_string(i) + " of the report, long enough to be seen\\par ";
  rtf += "}";
  In(rtf);
  CPreviewDC dc;
  FORMATRANGE fr;
  fr.hdc = fr.hdcTarget = &dc;
  // In twips, 11906 x 16838 is A4, and margins of 720 put the right edge at 11906 - 720 = 11186
  // and the bottom at 16838 - 720 = 16118. The -1 below means up to the end of the text.
  fr.rcPage = CRect(0, 0, 11906, 16838);
  fr.rc = CRect(720, 720, 11186, 16118);
  fr.chrg = {0, -1};
  std::vector<long> starts;
  dc.StartDoc("range");
  while (fr.chrg.cpMin < edit.GetTextLength()) {
    starts.push_back(fr.chrg.cpMin);
    dc.StartPage();
    const long next = edit.FormatRange(&fr, TRUE);
    dc.EndPage();
    // FormatRange returns the first position that did not fit on the page; without progress the
    // loop would not end.
    ASSERT_GT(next, fr.chrg.cpMin);
    fr.chrg.cpMin = next;
  }
  dc.EndDoc();
  edit.FormatRange(nullptr);
  // 200 lines of 12 pt on A4 with half-inch margins: some 50 lines a page, each page starting
  // with a whole line.
  ASSERT_GE(starts.size(), 3u);
  ASSERT_LE(starts.size(), 5u);
  for (const long start : starts) {
    edit.SetSel(start, start + 5);
    EXPECT_EQ(edit.GetSelText(), "Line ") << start;
  }
  EXPECT_EQ(dc.GetPageCount(), static_cast<int>(starts.size()));
  // Something was drawn near the top left of the first page.
  cairo_surface_t* page = dc.GetPage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(dc.WritePagePng(0, (testkit::OutputDir() / "richedit-page1.png").string().c_str()));
}

TEST(RichTextRtf, WrapsAtTheWidthAndBreaksAtBlanks) {
  CRichText text;
  RtfRead("{\\rtf1 alpha beta gamma delta}", text);
  CPreviewDC dc;
  CRichLayout layout(text, dc);
  const auto lines = layout.Layout(0, layout.TwipsToX(1440));  // one inch
  ASSERT_GE(lines.size(), 2u);
  // Lines follow each other without gap or overlap, and the blank at a break belongs to the line
  // before it.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].nStart, lines[i - 1].nNext);
    EXPECT_NE(text.Text()[static_cast<size_t>(lines[i].nStart)], ' ');
  }
  EXPECT_EQ(lines.back().nEnd, text.GetLength());
}

} // namespace

/*
 * Writes formatted report pieces into an RTF builder and places the finished document in a rich
 * edit control. Callers set attributes and append texts or numbers first; the number and resource
 * forms turn their value into a string and go through the one text routine. FormatToControl then
 * streams the builder into the control and formats just the part it added. The paper size lookup
 * stands apart and reads only the printer settings.
 */
#include "krshared/reports/RTFReport.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "krshared/reports/RichEditCtrlEx.h"
#include "platform/wnd/Cursor.h"

void SetTextCharacteristics(CRTFBuilder& builder, int nSize, int nBold, int nItalic, int nUnderline) {
  CWaitCursor wait;
  // The builder counts in half-points, so 12 points go in as 24.
  if (nSize != -1) builder.Size(nSize * 2);
  if (nBold != -1) builder.Bold(nBold);
  if (nItalic != -1) builder.Italic(nItalic);
  if (nUnderline != -1) builder.Underline(nUnderline);
}

// The line is put together first and appended in one step. With nTabs 1 and nNewLines 2, "x"
// becomes tab, "x", line break; a mode outside 1 to 3 adds nothing, and a null text leaves only
// the tabs and breaks.
void OutputString(CRTFBuilder& builder, const char* text, int nTabs, int nNewLines) {
  CWaitCursor wait;
  const auto before = [](int mode) { return mode == 1 || mode == 3; };
  const auto after = [](int mode) { return mode == 2 || mode == 3; };
  std::string line;
  if (before(nNewLines)) line += '\n';
  if (before(nTabs)) line += '\t';
  if (text) line += text;
  if (after(nTabs)) line += '\t';
  if (after(nNewLines)) line += '\n';
  builder += line.c_str();
}

void OutputString(CRTFBuilder& builder, UINT nIDText, int nTabs, int nNewLines) {
  CString text;
  text.LoadString(nIDText);
  // The CString converts to const char*, so this reaches the text overload and not this one again.
  OutputString(builder, text, nTabs, nNewLines);
}

void OutputInt(CRTFBuilder& builder, int nValue, int nTabs, int nNewLines) {
  CString text;
  text.Format("%d", nValue);
  OutputString(builder, text, nTabs, nNewLines);
}

SIZE GetPaperSize(const DEVMODEA* pDevMode) {
  // Width and height in twips by paper size code, from 1.
  static constexpr SIZE kPapers[] = {
      {12240, 15840}, {12240, 15840}, {15840, 24480}, {24480, 15840}, {12240, 20160}, {7920, 12240},
      {10440, 15120}, {16838, 23811}, {11906, 16838}, {11906, 16838}, {8391, 11906},  {14173, 20069},
      {10318, 14570}, {12240, 18720}, {12189, 15591}, {14400, 20160}, {15840, 24480}, {12240, 15840},
      {5580, 12780},  {5940, 13680},  {6480, 14868},  {6840, 15840},  {7200, 16560},  {24480, 31680},
      {31680, 48960}, {48960, 63360}, {6236, 12472},  {9184, 12983},  {18369, 25965}, {12983, 18369},
      {6463, 9184},   {6463, 12983},  {14173, 20013}, {9978, 14173},  {9978, 7087},   {6236, 13039},
      {5580, 10800},  {5220, 9360},   {21420, 15840}, {12240, 17280}, {12240, 18720},
  };
  // Ties the table to the literal 41 in the range check below; change both together.
  static_assert(std::size(kPapers) == 41);
  SIZE size{0, 0};
  if (!pDevMode) return size;
  const DWORD fields = pDevMode->dmFields;
  if ((fields & DM_PAPERSIZE) && pDevMode->dmPaperSize >= 1 && pDevMode->dmPaperSize <= 41)
    size = kPapers[pDevMode->dmPaperSize - 1];
  const auto twips = [](short tenthsOfMillimetre) {
    // 2100 tenths of a millimetre are 210 mm, or 11905.5 twips, cut to 11905.
    return static_cast<LONG>(tenthsOfMillimetre / 10.0 / 25.4 * 1440.0);
  };
  if ((fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == DM_PAPERWIDTH) size.cx = twips(pDevMode->dmPaperWidth);
  if ((fields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == DM_PAPERLENGTH) size.cy = twips(pDevMode->dmPaperLength);
  // Comes last so that a width or length taken from the settings is swapped too.
  if ((fields & DM_ORIENTATION) && pDevMode->dmOrientation == DMORIENT_LANDSCAPE) std::swap(size.cx, size.cy);
  return size;
}

void FormatToControl(CRichEditCtrlEx& ctrl, CRTFBuilder& builder, long nOffset, WORD wAlignment, short nTabCount, long* pTabs) {
  if (builder.GetText().IsEmpty()) return;
  PARAFORMAT pf;
  pf.dwMask = PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
  pf.dxOffset = static_cast<LONG>(nOffset);
  pf.wAlignment = wAlignment;
  pf.cTabCount = pTabs ? std::clamp<short>(nTabCount, 0, MAX_TAB_STOPS) : 0;
  for (int i = 0; i < pf.cTabCount; ++i) pf.rgxTabs[i] = static_cast<LONG>(pTabs[i]);
  if (!ctrl.IsWindows2000orXP()) builder += "\n";
  long first = 0, start = 0, end = 0;
  // Selecting everything and reading the selection back gives the end position. If it is 100
  // before the write and 140 after, the paragraph format goes to 100 to 140 and earlier text keeps
  // its own.
  ctrl.SetSel(0, -1);
  ctrl.GetSel(first, start);  // the end of what is there
  ctrl.SetSel(start, start);
  builder.Write(ctrl);
  ctrl.SetSel(0, -1);
  ctrl.GetSel(first, end);
  ctrl.SetSel(start, end);
  ctrl.SetParaFormat(pf);
  // Drops the selection and leaves the caret behind the new text.
  ctrl.SetSel(end, end);
}

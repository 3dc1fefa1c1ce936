/*
 * Converts dialog templates between the DLGTEMPLATE structure and the binary resource form. Encode
 * runs the fields through Writer, which appends to a byte vector; Decode runs Reader over a span
 * in the same field order, so a change to one side needs the matching change in the other. Reader
 * keeps a sticky ok flag instead of stopping at an error, and Decode checks it before it returns a
 * template.
 */
#include "platform/dlg/DialogTemplate.h"

#include <array>
#include <cstdlib>

#include "platform/Resources.h"

namespace {

// The standard control classes, stored as atoms 0x0080 to 0x0085.
constexpr std::array<const char*, 6> kAtomClasses = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};

// Appends little-endian data: the word 0x1234 becomes the bytes 34 12.
class Writer {
public:
  std::vector<BYTE> bytes;
  void Word(WORD w) {
    bytes.push_back(static_cast<BYTE>(w));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD d) {
    Word(static_cast<WORD>(d));
    Word(static_cast<WORD>(d >> 16));
  }
  void Text(const CString& s) {
    for (wchar_t c : s.ToWide()) Word(static_cast<WORD>(c));
    Word(0);
  }
  // A class or text that may be an ordinal.
  void NameOrOrdinal(const CString& s) {
    // "#101" is written as 0xFFFF and 101. A lone "#" is too short for an ordinal and stays text.
    if (s.GetLength() > 1 && s[0] == '#') {
      Word(0xFFFF);
      Word(static_cast<WORD>(std::strtoul(s.GetString() + 1, nullptr, 10)));
    } else {
      Text(s);
    }
  }
  // Pads relative to the start of the template: 50 bytes grow to 52.
  void Align() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
};

// Reads from a view it does not own, so the data must outlive it. After a read past the end ok
// stays false and the values are zeros.
class Reader {
public:
  explicit Reader(std::span<const BYTE> d) : data(d) {}
  std::span<const BYTE> data;
  size_t at = 0;
  bool ok = true;

  WORD Word() {
    if (at + 2 > data.size()) {
      ok = false;
      return 0;
    }
    const WORD w = static_cast<WORD>(data[at] | (data[at + 1] << 8));
    at += 2;
    return w;
  }
  DWORD Dword() {
    // The low word is read in a statement of its own, because the order of two Word calls within
    // one expression is not fixed.
    const WORD lo = Word();
    return lo | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }
  CString Text() {
    std::wstring w;
    for (WORD c = Word(); ok && c; c = Word()) w += static_cast<wchar_t>(c);
    return CString(w.c_str());
  }
  // 0x0000: none; 0xFFFF: an ordinal follows; else a text.
  CString NameOrOrdinal(bool bAtomClass) {
    // Peeks without advancing, as an ordinary text must be read from its first character. With
    // under two bytes left it falls through to Text, which clears ok.
    if (at + 2 <= data.size() && data[at] == 0xFF && data[at + 1] == 0xFF) {
      at += 2;
      const WORD n = Word();
      if (bAtomClass) {
        if (n >= 0x80 && n < 0x80 + kAtomClasses.size()) return kAtomClasses[n - 0x80];
        ok = false;
        return {};
      }
      CString s;
      s.Format("#%u", static_cast<unsigned>(n));
      return s;
    }
    return Text();
  }
  void Align() { at = (at + 3) & ~static_cast<size_t>(3); }
  CRect Rect() {
    // The declarators are evaluated left to right, which matches the stored order. Stored 7, 19,
    // 266, 113 gives the rectangle 7, 19, 273, 132.
    const int x = Short(), y = Short(), cx = Short(), cy = Short();
    return {x, y, x + cx, y + cy};
  }
};

// 0 means no standard class, which cannot clash with an atom because those start at 0x80. The case
// is ignored: "edit" gives 0x81.
int AtomOf(const CString& cls) {
  for (size_t i = 0; i < kAtomClasses.size(); ++i)
    if (cls.CompareNoCase(kAtomClasses[i]) == 0) return static_cast<int>(0x80 + i);
  return 0;
}

void WriteRect(Writer& w, const CRect& rc) {
  w.Word(static_cast<WORD>(rc.left));
  w.Word(static_cast<WORD>(rc.top));
  w.Word(static_cast<WORD>(rc.Width()));
  w.Word(static_cast<WORD>(rc.Height()));
}

} // namespace

std::vector<BYTE> DLGTEMPLATE::Encode() const {
  Writer w;
  // The font fields are always written, so the flag that announces them must be set whatever
  // dwStyle holds.
  w.Dword(dwStyle | DS_SETFONT);
  w.Dword(dwExStyle);
  w.Word(static_cast<WORD>(items.size()));
  WriteRect(w, rect);
  w.Word(0);  // no menu
  w.Word(0);  // the dialog class
  w.Text(strCaption);
  w.Word(nPointSize);
  w.Text(strFont);
  for (const DLGITEM& item : items) {
    w.Align();
    w.Dword(item.dwStyle);
    w.Dword(item.dwExStyle);
    WriteRect(w, item.rect);
    w.Word(static_cast<WORD>(item.nID));
    if (const int atom = AtomOf(item.strClass)) {
      w.Word(0xFFFF);
      w.Word(static_cast<WORD>(atom));
    } else {
      w.Text(item.strClass);
    }
    w.NameOrOrdinal(item.strText);
    w.Word(0);  // no creation data
  }
  return w.bytes;
}

std::optional<DLGTEMPLATE> DLGTEMPLATE::Decode(std::span<const BYTE> data) {
  Reader r(data);
  DLGTEMPLATE t;
  t.dwStyle = r.Dword();
  t.dwExStyle = r.Dword();
  const WORD count = r.Word();
  t.rect = r.Rect();
  // Only templates without a menu and with the default class are accepted. Truncated data read as
  // empty here and are rejected by the final check of ok.
  if (r.NameOrOrdinal(false) != "" || r.NameOrOrdinal(false) != "") return std::nullopt;  // menu and class
  t.strCaption = r.Text();
  if (t.dwStyle & DS_SETFONT) {
    t.nPointSize = r.Word();
    t.strFont = r.Text();
  }
  for (WORD i = 0; i < count && r.ok; ++i) {
    r.Align();
    DLGITEM item;
    item.dwStyle = r.Dword();
    item.dwExStyle = r.Dword();
    item.rect = r.Rect();
    const WORD id = r.Word();
    // Undoes Encode's cast, which stores -1 as 0xFFFF.
    item.nID = id == 0xFFFF ? -1 : id;
    item.strClass = r.NameOrOrdinal(true);
    item.strText = r.NameOrOrdinal(false);
    const WORD extra = r.Word();
    r.at += extra;
    // Skipping creation data reads nothing, so an overlong count in the last item would go
    // unnoticed without this test.
    if (r.at > data.size()) r.ok = false;
    t.items.push_back(item);
  }
  if (!r.ok) return std::nullopt;
  return t;
}

std::optional<DLGTEMPLATE> DLGTEMPLATE::Load(UINT nID) { return Decode(AfxFindResource(RT_DIALOG, nID)); }

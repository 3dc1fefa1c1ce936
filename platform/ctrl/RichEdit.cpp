/*
 * Edits formatted text in a window: a document with character and paragraph formats and pictures,
 * a selection held as anchor and caret, one undo snapshot and a cached line layout. Messages and
 * keys that alter the document finish by calling Changed, which marks the layout stale and
 * repaints. Painting, hit tests and caret movement go through Lines, which lays the text out again
 * when needed. The wrapper class reaches this state by sending messages, and AfxInitRichEdit2 must
 * have registered the window class before a control is made.
 */
#include "platform/ctrl/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/ctrl/ControlKit.h"
#include "platform/ctrl/RichLayout.h"
#include "platform/ctrl/RichTextRtf.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

constexpr LONG kDefaultLimit = 32767;
constexpr LONG kMaxLimit = 0x7FFFFFFE;
constexpr LONG kStreamChunk = 4096;
constexpr int kMargin = 2;

// Replaces only the attributes named in dwMask, so bold can be set over mixed text while each run
// keeps its own font and size.
RichCharFormat Apply(RichCharFormat cf, const CHARFORMAT2& in) {
  if (in.dwMask & CFM_BOLD) cf.bBold = (in.dwEffects & CFE_BOLD) != 0;
  if (in.dwMask & CFM_ITALIC) cf.bItalic = (in.dwEffects & CFE_ITALIC) != 0;
  if (in.dwMask & CFM_UNDERLINE) cf.bUnderline = (in.dwEffects & CFE_UNDERLINE) != 0;
  if (in.dwMask & CFM_STRIKEOUT) cf.bStrike = (in.dwEffects & CFE_STRIKEOUT) != 0;
  // A height of zero or less is ignored; the cap of 32760 twips is 1638 points.
  if ((in.dwMask & CFM_SIZE) && in.yHeight > 0) cf.nTwips = std::min<LONG>(in.yHeight, 32760);
  // strnlen keeps the read inside szFaceName when the name fills the array without a terminator.
  if (in.dwMask & CFM_FACE) cf.strFace = CString(in.szFaceName, static_cast<int>(strnlen(in.szFaceName, sizeof in.szFaceName)));
  if (in.dwMask & CFM_COLOR) {
    cf.bAutoColor = (in.dwEffects & CFE_AUTOCOLOR) != 0;
    cf.crText = in.crTextColor;
  }
  if (in.dwMask & CFM_BACKCOLOR) {
    // The effect bit means an automatic background, the reverse of bBack, so a clear bit turns the
    // background colour on.
    cf.bBack = !(in.dwEffects & CFE_AUTOBACKCOLOR);
    cf.crBack = in.crBackColor;
  }
  return cf;
}

// Marks all eight attributes that Apply reads as valid. It describes one character's format, so
// the mask does not shrink for a selection of mixed formats.
CHARFORMAT2 Describe(const RichCharFormat& cf) {
  CHARFORMAT2 out;
  out.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_COLOR | CFM_BACKCOLOR;
  out.dwEffects = (cf.bBold ? CFE_BOLD : 0) | (cf.bItalic ? CFE_ITALIC : 0) | (cf.bUnderline ? CFE_UNDERLINE : 0) |
                  (cf.bStrike ? CFE_STRIKEOUT : 0) | (cf.bAutoColor ? CFE_AUTOCOLOR : 0) | (cf.bBack ? 0 : CFE_AUTOBACKCOLOR);
  out.yHeight = cf.nTwips;
  out.crTextColor = cf.crText;
  out.crBackColor = cf.crBack;
  std::strncpy(out.szFaceName, cf.strFace, sizeof out.szFaceName - 1);
  return out;
}

// Positions are indexes into m_doc from 0 to its length, a picture taking one. The anchor may lie
// before or behind the caret, so code that needs an ordered range asks SelStart and SelEnd.
class RichEditProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    switch (message) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case WM_SIZE:
      // A new width can move the line breaks, so the layout is dropped although the text stays the
      // same.
      Changed(hWnd, false);
      return 0;
    case WM_SETTEXT: {
      CRichText text;
      // The result of RtfRead is not checked: whatever it has put into text becomes the document.
      RtfRead(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "", text);
      SetAll(hWnd, std::move(text));
      return TRUE;
    }
    case WM_GETTEXTLENGTH:
      // Counts the plain text that WM_GETTEXT copies; EM_GETTEXTLENGTHEX is the one that counts
      // document positions.
      return static_cast<LRESULT>(m_doc.PlainText(0, m_doc.GetLength()).size());
    case WM_GETTEXT: {
      const CString text(m_doc.PlainText(0, m_doc.GetLength()));
      ctrlkit::CopyText(text, reinterpret_cast<LPTSTR>(lParam), static_cast<int>(wParam));
      // The terminator is not counted: a buffer of 10 yields at most 9, and a size of 0 yields 0.
      return std::min<LRESULT>(text.GetLength(), wParam ? static_cast<LRESULT>(wParam) - 1 : 0);
    }
    case EM_GETTEXTLENGTHEX:
      return m_doc.GetLength();
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
      // The result has 16 bits for each end, so positions above 65535 come back whole only through
      // the two pointers.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(SelStart()), static_cast<WORD>(SelEnd())));
    }
    case EM_EXGETSEL: {
      auto* cr = reinterpret_cast<CHARRANGE*>(lParam);
      if (cr) *cr = CHARRANGE{SelStart(), SelEnd()};
      return 0;
    }
    case EM_SETSEL:
      Select(hWnd, static_cast<LONG>(static_cast<INT_PTR>(wParam)), static_cast<LONG>(lParam));
      return SelEnd();
    case EM_EXSETSEL: {
      const auto* cr = reinterpret_cast<const CHARRANGE*>(lParam);
      if (cr) Select(hWnd, cr->cpMin, cr->cpMax);
      return SelEnd();
    }
    case EM_REPLACESEL:
      // This text counts as the program's, not the user's, so neither the read-only style nor the
      // limit holds it back.
      Insert(hWnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : "", false, wParam != 0);
      return 0;
    case EM_INSERTPICTURE: {
      const auto* picture = reinterpret_cast<const RichPicturePtr*>(lParam);
      if (!picture || !*picture) return FALSE;
      Remember();
      const int start = SelStart();
      m_doc.ReplaceWithPicture(start, SelEnd(), *picture);
      // The picture fills one position, so the caret lands right behind it.
      m_nAnchor = m_nCaret = start + 1;
      m_bModified = true;
      Changed(hWnd, true);
      return TRUE;
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
      const LONG n = static_cast<LONG>(message == EM_LIMITTEXT ? static_cast<LONG>(wParam) : lParam);
      // Only later typing and pasting is measured against the limit; text already in the document
      // is not cut.
      m_nLimit = n <= 0 ? kMaxLimit : std::min(n, kMaxLimit);  // 0 and -1: no limit
      return 0;
    }
    case EM_GETLIMITTEXT:
      return m_nLimit;
    case EM_SETREADONLY:
      pWnd->ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      pWnd->Invalidate();
      return TRUE;
    case EM_GETMODIFY:
      return m_bModified;
    case EM_SETMODIFY:
      m_bModified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return static_cast<LRESULT>(Lines(hWnd).size());
    case EM_CANUNDO:
      return m_undo.has_value();
    case EM_UNDO:
      if (!m_undo) return FALSE;
      // Swapping, not copying, leaves the undone state in m_undo, so a second EM_UNDO brings it
      // back: undo and redo take turns over a single step.
      std::swap(m_doc, m_undo->doc);
      std::swap(m_nAnchor, m_undo->nAnchor);
      std::swap(m_nCaret, m_undo->nCaret);
      m_bModified = true;
      Changed(hWnd, true);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      m_undo.reset();
      return 0;
    case EM_SETCHARFORMAT: {
      const auto* cf = reinterpret_cast<const CHARFORMAT2*>(lParam);
      if (!cf) return FALSE;
      // Without the SCF_SELECTION bit the format goes to the whole document, whatever is selected.
      const bool all = !(wParam & SCF_SELECTION);
      const int a = all ? 0 : SelStart(), b = all ? m_doc.GetLength() : SelEnd();
      if (a == b && !all) m_insertFormat = Apply(InsertFormat(), *cf);
      m_doc.ChangeCharFormats(a, b, [&](RichCharFormat& f) { f = Apply(f, *cf); });
      if (all && m_doc.GetLength() == 0) m_insertFormat = Apply(InsertFormat(), *cf);
      Changed(hWnd, true);
      return TRUE;
    }
    case EM_GETCHARFORMAT: {
      auto* cf = reinterpret_cast<CHARFORMAT2*>(lParam);
      if (!cf) return 0;
      const int at = (wParam & SCF_SELECTION) && SelStart() < m_doc.GetLength() ? SelStart() : 0;
      *cf = Describe(m_doc.GetLength() > 0 ? m_doc.CharFormatAt(at) : InsertFormat());
      return static_cast<LRESULT>(cf->dwMask);
    }
    case EM_SETPARAFORMAT: {
      const auto* pf = reinterpret_cast<const PARAFORMAT*>(lParam);
      if (!pf) return FALSE;
      m_doc.ChangeParaFormats(SelStart(), SelEnd(), [&](RichParaFormat& f) {
        if (pf->dwMask & PFM_STARTINDENT) f.nStartIndent = pf->dxStartIndent;
        if (pf->dwMask & PFM_RIGHTINDENT) f.nRightIndent = pf->dxRightIndent;
        if (pf->dwMask & PFM_OFFSET) f.nOffset = pf->dxOffset;
        // An alignment outside the known values is ignored and the paragraph keeps its own.
        if ((pf->dwMask & PFM_ALIGNMENT) && pf->wAlignment >= PFA_LEFT && pf->wAlignment <= PFA_CENTER) f.wAlignment = pf->wAlignment;
        // The caller's count is clamped before the copy, so that it cannot run past the tab array;
        // -1 clears the tabs.
        if (pf->dwMask & PFM_TABSTOPS)
          f.tabs.assign(pf->rgxTabs, pf->rgxTabs + std::clamp<int>(pf->cTabCount, 0, MAX_TAB_STOPS));
      });
      Changed(hWnd, true);
      return TRUE;
    }
    case EM_GETPARAFORMAT: {
      auto* pf = reinterpret_cast<PARAFORMAT*>(lParam);
      if (!pf) return 0;
      // A selection may span several paragraphs; the one at its start is reported.
      const RichParaFormat& f = m_doc.ParaFormatAt(SelStart());
      pf->dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;
      pf->dxStartIndent = f.nStartIndent;
      pf->dxRightIndent = f.nRightIndent;
      pf->dxOffset = f.nOffset;
      pf->wAlignment = f.wAlignment;
      pf->cTabCount = static_cast<SHORT>(f.tabs.size());
      std::copy(f.tabs.begin(), f.tabs.end(), pf->rgxTabs);
      return static_cast<LRESULT>(pf->dwMask);
    }
    case EM_SETTARGETDEVICE:
      // A width above 0 fixes where lines wrap whatever the window's size; 0 goes back to the
      // window's width.
      m_nLineWidth = static_cast<LONG>(lParam);
      Changed(hWnd, false);
      return TRUE;
    case EM_STREAMIN:
      return StreamIn(hWnd, static_cast<UINT>(wParam), reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_STREAMOUT:
      return StreamOut(static_cast<UINT>(wParam), reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_FORMATRANGE:
      return FormatRange(reinterpret_cast<FORMATRANGE*>(lParam), wParam != 0);
    case WM_CLEAR:
      Insert(hWnd, "", true);
      return 0;
    case WM_COPY:
      Copy(hWnd);
      return 0;
    case WM_CUT:
      // The text is removed only after Copy has succeeded, so a clipboard that will not open loses
      // nothing. Testing for read-only first leaves the clipboard as it was when nothing may be
      // cut.
      if (!ReadOnly(hWnd) && Copy(hWnd)) Insert(hWnd, "", true);
      return 0;
    case WM_PASTE: {
      CClipboard clip(pWnd);
      CString text;
      if (clip.IsOpen() && clip.GetText(text)) Insert(hWnd, text, true);
      return 0;
    }
    case WM_GETDLGCODE:
      // Asking for all keys keeps a dialog from taking Enter for its default button; that is done
      // only when both styles are set.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
             ((ctrlkit::StyleOf(hWnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    case WM_CHAR:
      OnChar(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      pWnd->SetFocus();
      m_nCaret = HitTest(hWnd, CPoint(lParam));
      // With Shift held the anchor stays, so the click extends the selection to the new caret.
      if (!(GetKeyState(VK_SHIFT) & 0x8000)) m_nAnchor = m_nCaret;
      // Capture keeps mouse moves coming while a drag is outside the window.
      pWnd->SetCapture();
      m_bTracking = true;
      pWnd->Invalidate();
      return 0;
    case WM_MOUSEMOVE:
      if (m_bTracking) {
        m_nCaret = HitTest(hWnd, CPoint(lParam));
        pWnd->Invalidate();
      }
      return 0;
    case WM_LBUTTONUP:
      // Releasing the capture brings WM_CAPTURECHANGED, which clears m_bTracking; the same path
      // ends the drag when another window takes the capture.
      if (m_bTracking) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      m_bTracking = false;
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  // The document and selection before the last recorded change. There is one level only, as each
  // Remember overwrites it.
  struct Undo {
    CRichText doc;
    int nAnchor, nCaret;
  };

  CRichText m_doc;
  int m_nAnchor = 0, m_nCaret = 0;
  LONG m_nLimit = kDefaultLimit;
  LONG m_nLineWidth = 0;  // twips; 0: the window's width
  bool m_bModified = false;
  bool m_bTracking = false;
  // Pixels of text above the view. Paint moves it to follow the caret, and SetAll puts it back to
  // 0.
  int m_nScrollY = 0;
  std::optional<Undo> m_undo;
  std::optional<RichCharFormat> m_insertFormat;  // set for the next typing at an empty selection
  CDC m_measure;  // the screen's resolution for the window's layout
  // m_layout and m_lines belong together and are current only while m_bLaidOut is true, so call
  // Lines before using either.
  std::unique_ptr<CRichLayout> m_layout;
  std::vector<CRichLayout::Line> m_lines;
  bool m_bLaidOut = false;

  int SelStart() const { return std::min(m_nAnchor, m_nCaret); }
  int SelEnd() const { return std::max(m_nAnchor, m_nCaret); }
  bool ReadOnly(HWND hWnd) const { return (ctrlkit::StyleOf(hWnd) & ES_READONLY) != 0; }

  RichCharFormat InsertFormat() const {
    if (m_insertFormat) return *m_insertFormat;
    if (m_doc.GetLength() == 0) return RichCharFormat{};
    // Looks at the character before the selection: at position 5 that is character 4, at position
    // 0 it is character 0.
    RichCharFormat cf = m_doc.CharFormatAt(std::max(0, std::min(SelStart(), m_doc.GetLength()) - 1));
    cf.pPicture.reset();  // text typed after a picture
    return cf;
  }

  // Does no layout itself, so several changes in a row cost one layout, made at the next call of
  // Lines. bContent is false where only the wrap width may have changed.
  void Changed(HWND hWnd, bool bContent) {
    if (bContent) m_insertFormat.reset();
    m_bLaidOut = false;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Starts over with a new document. The undo snapshot goes too, since it holds the previous text,
  // and the modified flag is cleared because loading does not count as an edit.
  void SetAll(HWND hWnd, CRichText&& text) {
    m_doc = std::move(text);
    m_nAnchor = m_nCaret = 0;
    m_nScrollY = 0;
    m_bModified = false;
    m_undo.reset();
    Changed(hWnd, true);
  }

  // A negative start drops the selection at the caret, and a negative end means the end of the
  // text, so 0 and -1 select everything. Both ends are cut to the length. A start behind the end
  // is kept, which puts the caret in front of the anchor.
  void Select(HWND hWnd, LONG start, LONG end) {
    const int len = m_doc.GetLength();
    if (start < 0) {
      m_nAnchor = m_nCaret;
    } else {
      m_nAnchor = std::min<int>(start, len);
      m_nCaret = end < 0 ? len : std::min<int>(end, len);
    }
    m_insertFormat.reset();
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Must run before the document or the selection changes, because it stores both as they stand.
  void Remember() { m_undo = Undo{m_doc, m_nAnchor, m_nCaret}; }

  // Replaces the selection with plain text ("\r\n" and "\n" end paragraphs); bUser: typed or
  // pasted, which a read-only control refuses and the limit cuts.
  void Insert(HWND hWnd, const CString& in, bool bUser, bool bCanUndo = true) {
    if (bUser && ReadOnly(hWnd)) {
      MessageBeep(0xFFFFFFFF);
      return;
    }
    std::string text;
    for (int i = 0; i < in.GetLength(); ++i) {
      const char c = in[i];
      // The document ends a paragraph with a single '\r': the '\r' of a pair is skipped and its
      // '\n' converted, so "a\r\nb" and "a\nb" both become "a\rb".
      if (c == '\r' && i + 1 < in.GetLength() && in[i + 1] == '\n') continue;
      text += c == '\n' ? '\r' : c;
    }
    if (bUser) {
      // The selection about to be replaced gives its room back: with a limit of 10 and 9
      // characters, 2 of them selected, the room is 3, so a paste of 5 keeps its first 3.
      const LONG room = m_nLimit - (m_doc.GetLength() - (SelEnd() - SelStart()));
      if (static_cast<LONG>(text.size()) > room) {
        text.resize(static_cast<size_t>(std::max<LONG>(room, 0)));
        if (text.empty()) {
          MessageBeep(0xFFFFFFFF);
          return;
        }
      }
    }
    // Nothing goes in or out, so the undo snapshot and the modified flag are left alone.
    if (text.empty() && SelStart() == SelEnd()) return;
    if (bCanUndo) Remember();
    const int start = SelStart();
    const std::optional<RichCharFormat> format = m_insertFormat;
    const int n = m_doc.ReplacePlain(start, SelEnd(), text);
    if (format && n > 0) m_doc.ChangeCharFormats(start, start + n, [&](RichCharFormat& f) { f = *format; });
    m_nAnchor = m_nCaret = start + n;
    m_bModified = true;
    Changed(hWnd, true);
  }

  // Gathers the whole stream before parsing, since a chunk may end in the middle of an RTF control
  // word. Returns the number of positions read.
  LRESULT StreamIn(HWND hWnd, UINT nFormat, EDITSTREAM* es) {
    if (!es || !es->pfnCallback) return 0;
    std::string data;
    std::vector<BYTE> buffer(kStreamChunk);
    es->dwError = 0;
    while (true) {
      LONG got = 0;
      const DWORD answer = es->pfnCallback(es->dwCookie, buffer.data(), kStreamChunk, &got);
      // An error ends the reading, but what arrived before it is still parsed and stored; dwError
      // is how the caller learns of it.
      if (answer != 0) {
        es->dwError = answer;
        break;
      }
      if (got <= 0) break;
      // The reported count is capped at the buffer's size, so that a callback claiming more does
      // not cause a read past its end.
      data.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min(got, kStreamChunk)));
    }
    CRichText text;
    if (nFormat & SF_RTF) {
      // The callback's own error takes precedence; a parse error is recorded only when reading
      // went well.
      if (!RtfRead(data, text) && es->dwError == 0) es->dwError = kStreamReadError;
    } else {
      PlainRead(data, text);
    }
    const int n = text.GetLength();
    // Streaming into the selection can be undone and marks the text modified; otherwise SetAll
    // replaces everything and empties the undo.
    if (nFormat & SFF_SELECTION) {
      Remember();
      const int start = SelStart();
      m_doc.Replace(start, SelEnd(), text);
      m_nAnchor = m_nCaret = start + n;
      m_bModified = true;
      Changed(hWnd, true);
    } else {
      SetAll(hWnd, std::move(text));
    }
    return n;
  }

  // Builds the complete output first and then hands it out in chunks. Returns the bytes taken,
  // which fall short of the total when the callback fails or takes nothing.
  LRESULT StreamOut(UINT nFormat, EDITSTREAM* es) {
    if (!es || !es->pfnCallback) return 0;
    const bool sel = (nFormat & SFF_SELECTION) != 0;
    const int a = sel ? SelStart() : 0, b = sel ? SelEnd() : m_doc.GetLength();
    const std::string out = (nFormat & SF_RTF) ? RtfWrite(m_doc, a, b) : m_doc.PlainText(a, b);
    es->dwError = 0;
    size_t done = 0;
    while (done < out.size()) {
      std::vector<BYTE> chunk(out.begin() + static_cast<std::ptrdiff_t>(done),
                              out.begin() + static_cast<std::ptrdiff_t>(std::min(out.size(), done + kStreamChunk)));
      LONG taken = 0;
      const DWORD answer = es->pfnCallback(es->dwCookie, chunk.data(), static_cast<LONG>(chunk.size()), &taken);
      if (answer != 0) {
        es->dwError = answer;
        break;
      }
      if (taken <= 0) break;
      // Only what was taken counts, so the remainder is offered again in the next chunk. If all is
      // taken, 10000 bytes go out as 4096, 4096 and 1808.
      done += static_cast<size_t>(std::min<LONG>(taken, static_cast<LONG>(chunk.size())));
    }
    return static_cast<LRESULT>(done);
  }

  // Lays out text from cpMin into a rectangle given in twips and returns where the next page
  // starts, so a caller prints by feeding the result back as cpMin until it reaches the end.
  // Without bRender it only measures.
  LRESULT FormatRange(FORMATRANGE* fr, bool bRender) {
    if (!fr) return 0;  // nothing is cached between calls
    if (!fr->hdc) return 0;
    CDC& dc = *fr->hdc;
    const int len = m_doc.GetLength();
    const int from = std::clamp<int>(fr->chrg.cpMin, 0, len);
    // A negative cpMax means the end of the text; the lower bound of from keeps the range from
    // turning round.
    const int to = fr->chrg.cpMax < 0 ? len : std::clamp<int>(fr->chrg.cpMax, from, len);
    if (from >= to) return to;
    // Uses its own layout, measured on the target device, so the window's cached lines stay as
    // they are.
    CRichLayout layout(m_doc, dc);
    const int left = layout.TwipsToX(fr->rc.left), top = layout.TwipsToY(fr->rc.top);
    const int width = layout.TwipsToX(fr->rc.right) - left, height = layout.TwipsToY(fr->rc.bottom) - top;
    const std::vector<CRichLayout::Line> lines = layout.Layout(from, width, height, to);
    if (bRender)
      for (const CRichLayout::Line& line : lines) layout.Draw(dc, line, left, top + line.nY);
    return std::min(lines.back().nNext, to);
  }

  // The text area. A bordered window loses 4 pixels at each side and 3 at top and bottom, so 100
  // by 50 leaves 92 by 44.
  CRect Inner(HWND hWnd) const {
    CRect rc = ctrlkit::ClientRect(hWnd);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if ((pWnd->GetStyle() & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) rc.DeflateRect(2, 2);
    rc.DeflateRect(kMargin, 1);
    return rc;
  }

  // The one place that fills the layout cache. The reference is to m_lines itself, so do not hold
  // it across a change of the text.
  const std::vector<CRichLayout::Line>& Lines(HWND hWnd) {
    if (!m_bLaidOut) {
      m_layout = std::make_unique<CRichLayout>(m_doc, m_measure);
      const int width = m_nLineWidth > 0 ? m_layout->TwipsToX(m_nLineWidth) : Inner(hWnd).Width();
      // A window narrower than its margins would give a width of zero or less, hence the minimum
      // of 1.
      m_lines = m_layout->Layout(0, std::max(width, 1));
      m_bLaidOut = true;
    }
    return m_lines;
  }

  size_t LineOf(HWND hWnd, int nChar) {
    const auto& lines = Lines(hWnd);
    auto it = std::upper_bound(lines.begin(), lines.end(), nChar, [](int c, const CRichLayout::Line& l) { return c < l.nStart; });
    return it == lines.begin() ? 0 : static_cast<size_t>(it - lines.begin() - 1);
  }

  int HitTest(HWND hWnd, CPoint pt) {
    const auto& lines = Lines(hWnd);
    const CRect rc = Inner(hWnd);
    const int y = pt.y - rc.top + m_nScrollY;
    // A point above the text falls to the first line and one below it to the last, so a drag
    // outside still finds a position.
    auto it = std::upper_bound(lines.begin(), lines.end(), y, [](int v, const CRichLayout::Line& l) { return v < l.nY; });
    const CRichLayout::Line& line = it == lines.begin() ? lines.front() : *(it - 1);
    return m_layout->CharAt(line, pt.x - rc.left);
  }

  // Returns false for an empty selection without opening the clipboard; WM_CUT deletes only when
  // this returns true.
  bool Copy(HWND hWnd) {
    if (SelStart() == SelEnd()) return false;
    CClipboard clip(CWnd::FromHandle(hWnd));
    return clip.IsOpen() && clip.SetText(CString(m_doc.PlainText(SelStart(), SelEnd())));
  }

  void OnChar(HWND hWnd, UINT ch) {
    switch (ch) {
    case 1: m_nAnchor = 0; m_nCaret = m_doc.GetLength(); CWnd::FromHandle(hWnd)->Invalidate(); return;  // Ctrl+A
    case 3: Copy(hWnd); return;                                                                          // Ctrl+C
    // Paste, cut and undo are sent as messages, so the keys take the same path as a request from
    // outside.
    case 22: CWnd::FromHandle(hWnd)->SendMessage(WM_PASTE); return;                                     // Ctrl+V
    case 24: CWnd::FromHandle(hWnd)->SendMessage(WM_CUT); return;                                       // Ctrl+X
    case 26: CWnd::FromHandle(hWnd)->SendMessage(EM_UNDO); return;                                      // Ctrl+Z
    case VK_BACK:
      // With nothing selected, Backspace first selects the character before the caret and then
      // lets Insert remove the selection.
      if (m_nAnchor == m_nCaret && m_nCaret > 0) m_nAnchor = m_nCaret - 1;
      Insert(hWnd, "", true);
      return;
    case '\r':
      // Insert turns the newline into a paragraph end. Without ES_MULTILINE Enter adds nothing.
      if (ctrlkit::StyleOf(hWnd) & ES_MULTILINE) Insert(hWnd, "\n", true);
      return;
    case '\t':
      Insert(hWnd, "\t", true);
      return;
    default: break;
    }
    // Control characters not handled above, DEL and codes beyond one byte add no text.
    if (ch < 32 || ch == 127 || ch > 255) return;
    Insert(hWnd, CString(static_cast<char>(ch), 1), true);
  }

  void OnKeyDown(HWND hWnd, UINT vk) {
    const int len = m_doc.GetLength();
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool hadSel = m_nAnchor != m_nCaret;
    int caret = m_nCaret;
    switch (vk) {
    // Without Shift an arrow closes a selection on its own side: with 3 to 7 selected, Left goes
    // to 3 and Right to 7.
    case VK_LEFT: caret = hadSel && !shift ? SelStart() : std::max(0, caret - 1); break;
    case VK_RIGHT: caret = hadSel && !shift ? SelEnd() : std::min(len, caret + 1); break;
    case VK_HOME: caret = Lines(hWnd)[LineOf(hWnd, caret)].nStart; break;
    case VK_END: caret = Lines(hWnd)[LineOf(hWnd, caret)].nEnd; break;
    case VK_UP:
    case VK_DOWN: {
      const auto& lines = Lines(hWnd);
      const size_t at = LineOf(hWnd, caret);
      if ((vk == VK_UP && at == 0) || (vk == VK_DOWN && at + 1 >= lines.size())) return;
      // The caret's x on this line picks the position on the neighbouring one. It is worked out
      // anew at each key press, so the column is not remembered across a short line.
      const int x = m_layout->XOf(lines[at], caret);
      caret = m_layout->CharAt(lines[vk == VK_UP ? at - 1 : at + 1], x);
      break;
    }
    case VK_DELETE:
      // The mirror of Backspace: the caret moves over the next character to select it. At the end
      // of the text nothing is selected.
      if (m_nAnchor == m_nCaret && m_nCaret < len) m_nCaret += 1;
      Insert(hWnd, "", true);
      return;
    default: return;
    }
    m_nCaret = caret;
    if (!shift) m_nAnchor = caret;
    m_insertFormat.reset();
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    if ((pWnd->GetStyle() & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) ctrlkit::DrawEdge3D(dc, rc, true);
    dc.FillSolidRect(&rc, GetSysColor(pWnd->IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.IntersectClipRect(&rc);
    const CRect inner = Inner(hWnd);
    const auto& lines = Lines(hWnd);
    const bool focus = ctrlkit::HasFocus(hWnd);
    // Keep the caret's line in view.
    const CRichLayout::Line& caretLine = lines[LineOf(hWnd, m_nCaret)];
    if (caretLine.nY < m_nScrollY) m_nScrollY = caretLine.nY;
    // Scrolls just far enough to show the whole line: with a view 100 high, a line at 150 of
    // height 15 moves the scroll from 0 to 65.
    if (caretLine.nY + caretLine.nHeight > m_nScrollY + inner.Height()) m_nScrollY = caretLine.nY + caretLine.nHeight - inner.Height();
    // Without the focus the selection shows only under ES_NOHIDESEL; otherwise Draw is given the
    // empty range 0 to 0.
    const bool showSel = focus || (pWnd->GetStyle() & ES_NOHIDESEL);
    // Stepping back one includes a line cut by the top edge: with tops 0, 15 and 30 and a scroll
    // of 20, the search stops at 30 and drawing starts at 15.
    auto first = std::upper_bound(lines.begin(), lines.end(), m_nScrollY, [](int v, const CRichLayout::Line& l) { return v < l.nY; });
    if (first != lines.begin()) --first;
    for (auto it = first; it != lines.end() && it->nY - m_nScrollY < inner.Height(); ++it)
      m_layout->Draw(dc, *it, inner.left, inner.top + it->nY - m_nScrollY, showSel ? SelStart() : 0, showSel ? SelEnd() : 0);
    // The caret is painted here as a bar one pixel wide, so code that moves it must invalidate the
    // window.
    if (focus)
      dc.FillSolidRect(inner.left + m_layout->XOf(caretLine, m_nCaret), inner.top + caretLine.nY - m_nScrollY, 1, caretLine.nHeight,
                       GetSysColor(COLOR_WINDOWTEXT));
  }
};

} // namespace

namespace ctrlkit {
void RegisterRichEdit() { RegisterControlClass("RichEdit20A", &Make<RichEditProc>, CS_DBLCLKS, IDC_IBEAM, RUNTIME_CLASS(CRichEditCtrl)); }
} // namespace ctrlkit

BOOL AfxInitRichEdit2() {
  // The static initialiser runs once however often this is called, and the comma operator sets up
  // the common controls first.
  static const bool done = (AfxInitControls(), ctrlkit::RegisterRichEdit(), true);
  return done;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!AfxInitRichEdit2()) return FALSE;
  return CWnd::Create("RichEdit20A", "", dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  CHARRANGE cr{0, 0};
  GetSel(cr);
  nStartChar = cr.cpMin;
  nEndChar = cr.cpMax;
}
void CRichEditCtrl::SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr)); }
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  CHARRANGE cr{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
  SetSel(cr);
}
void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, bCanUndo ? 1 : 0, reinterpret_cast<LPARAM>(lpszNewText));
}
long CRichEditCtrl::GetTextLength() const { return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX)); }
CString CRichEditCtrl::GetSelText() const {
  CString out;
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
  // SendMessage returns only after the last chunk, so the cookie can point to the local out.
  // Reporting cb as taken matters: StreamOut stops when the count stays 0.
  es.pfnCallback = [](DWORD_PTR cookie, LPBYTE pb, LONG cb, LONG* pcb) -> DWORD {
    *reinterpret_cast<CString*>(cookie) += CString(reinterpret_cast<const char*>(pb), cb);
    *pcb = cb;
    return 0;
  };
  SendMessage(EM_STREAMOUT, SF_TEXT | SFF_SELECTION, reinterpret_cast<LPARAM>(&es));
  return out;
}
void CRichEditCtrl::LimitText(long nChars) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly ? 1 : 0)); }
BOOL CRichEditCtrl::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CRichEditCtrl::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified ? 1 : 0); }
BOOL CRichEditCtrl::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CRichEditCtrl::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CRichEditCtrl::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& cf) const {
  return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT2& cf) {
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}
// Unlike SetSelectionCharFormat, this reformats all the text present, selected or not.
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2& cf) {
  return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf)));
}
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const {
  return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}
BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf) { return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf))); }
// lLineWidth is in twips, so 1440 wraps the lines at one inch.
BOOL CRichEditCtrl::SetTargetDevice(CDC& dc, long lLineWidth) {
  return static_cast<BOOL>(SendMessage(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(&dc), lLineWidth));
}
// The count alone does not show a broken stream; check es.dwError as well.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
  return static_cast<long>(SendMessage(EM_STREAMIN, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}
long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) {
  return static_cast<long>(SendMessage(EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}
// A null pfr is accepted and returns 0.
long CRichEditCtrl::FormatRange(FORMATRANGE* pfr, BOOL bDisplay) {
  return static_cast<long>(SendMessage(EM_FORMATRANGE, bDisplay ? 1 : 0, reinterpret_cast<LPARAM>(pfr)));
}
// Passes the address of the caller's pointer, which the handler reads before SendMessage returns.
// An empty picture is refused with FALSE.
BOOL CRichEditCtrl::InsertPicture(const RichPicturePtr& picture) {
  return static_cast<BOOL>(SendMessage(EM_INSERTPICTURE, 0, reinterpret_cast<LPARAM>(&picture)));
}
void CRichEditCtrl::Clear() { SendMessage(WM_CLEAR); }
void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }
void CRichEditCtrl::Cut() { SendMessage(WM_CUT); }
void CRichEditCtrl::Paste() { SendMessage(WM_PASTE); }

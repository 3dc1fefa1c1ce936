/*
 * Runs a text-entry control as a window procedure, with a thin wrapper class that turns each call
 * into a message to it. The text itself stays in the window and is read afresh through
 * ctrlkit::TextOf, while the procedure object keeps the selection, limit, scroll, password
 * character and undo text. Typing, pasting, clearing and replacing all meet in Insert, which
 * stores the new text, moves the caret and tells the parent. Positions are character indexes into
 * the whole text, in which a line break counts as the two characters "\r\n". Painting also settles
 * the horizontal scroll, which later mouse hits then rely on.
 */
#include "platform/ctrl/Edit.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Beep.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CEdit, CWnd)

namespace {

constexpr int kMaxLimit = 0x7FFFFFFE;
constexpr int kDefaultLimit = 30000;
constexpr int kMargin = 2;

// Handles the messages of class "Edit". Anchor and caret may stand in either order, so code that
// needs a range takes their min and max first; when they are equal nothing is selected. Both must
// stay within 0 and the text length, because they are used directly as cut points in the text.
class EditProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    switch (message) {
    case WM_CREATE:
      // The style alone turns masking on here; EM_SETPASSWORDCHAR can later choose another
      // character.
      if (ctrlkit::StyleOf(hWnd) & ES_PASSWORD) m_chPassword = '*';
      return 0;
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case WM_SETTEXT:
      // A null pointer counts as empty text. The length limit is not applied on this path, only in
      // Insert.
      SetText(hWnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
      m_nAnchor = m_nCaret = 0;
      m_nScroll = 0;
      m_bModified = false;
      // The new text starts a fresh history: the old text cannot be brought back with EM_UNDO, and
      // the modified flag above is cleared too.
      m_strUndo.reset();
      Changed(hWnd);
      return TRUE;
    case EM_GETSEL: {
      const int start = std::min(m_nAnchor, m_nCaret), end = std::max(m_nAnchor, m_nCaret);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      // The packed result has 16 bits for each end, so a position above 65535 comes back whole
      // only through the two pointers.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SETSEL: {
      const int len = ctrlkit::TextOf(hWnd).GetLength();
      // Going through INT_PTR brings a -1 sent as WPARAM back as a negative int, which the test
      // below depends on.
      const int start = static_cast<int>(static_cast<INT_PTR>(wParam)), end = static_cast<int>(lParam);
      if (start < 0) {
        m_nAnchor = m_nCaret;
      } else {
        m_nAnchor = std::min(start, len);
        // The caret goes to the end position and the anchor to the start, so a later Shift+arrow
        // moves the end. With a text of 10 characters, (4, -1) gives 4 and 10, and (4, 50) gives
        // the same.
        m_nCaret = end < 0 ? len : std::min(end, len);
      }
      pWnd->Invalidate();
      return 0;
    }
    case EM_REPLACESEL:
      // Passing false lets the program change a read-only control; the length limit still applies.
      Insert(hWnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : "", false);
      return 0;
    case EM_LIMITTEXT:
      // Zero and values too large for the int member both become the largest limit. Text already
      // in the control is not shortened, as the limit is looked at only when Insert runs.
      m_nLimit = wParam == 0 || wParam > static_cast<WPARAM>(kMaxLimit) ? kMaxLimit : static_cast<int>(wParam);
      return 0;
    case EM_GETLIMITTEXT:
      return m_nLimit;
    case EM_SETREADONLY:
      // ModifyStyle takes the bits to remove first and those to add second, so exactly one of the
      // two arguments carries ES_READONLY.
      pWnd->ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      pWnd->Invalidate();
      return TRUE;
    case EM_SETPASSWORDCHAR:
      m_chPassword = static_cast<char>(wParam);
      // Keeps the ES_PASSWORD bit in step with the character, since masking goes by m_chPassword
      // and not by the style.
      pWnd->ModifyStyle(m_chPassword ? 0 : ES_PASSWORD, m_chPassword ? ES_PASSWORD : 0);
      pWnd->Invalidate();
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<BYTE>(m_chPassword);
    case EM_GETMODIFY:
      return m_bModified;
    case EM_SETMODIFY:
      m_bModified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return Lines(ctrlkit::TextOf(hWnd)).size();
    case EM_CANUNDO:
      return m_strUndo.has_value();
    case EM_UNDO:
      if (!m_strUndo) return FALSE;
      {
        const CString before = ctrlkit::TextOf(hWnd);
        SetText(hWnd, *m_strUndo);
        // The replaced text becomes the new undo text, so there is one level of undo and a second
        // EM_UNDO brings the change back.
        m_strUndo = before;
        m_nAnchor = 0;
        m_nCaret = m_strUndo->GetLength() > 0 ? ctrlkit::TextOf(hWnd).GetLength() : 0;
        m_bModified = true;
        Changed(hWnd);
      }
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      m_strUndo.reset();
      return 0;
    case WM_CLEAR:
      Insert(hWnd, "", true);
      return 0;
    case WM_COPY:
      Copy(hWnd);
      return 0;
    case WM_CUT:
      // Nothing is removed unless the copy succeeded, so a failed clipboard or a password control
      // keeps its text.
      if (Copy(hWnd)) Insert(hWnd, "", true);
      return 0;
    case WM_PASTE: {
      CClipboard clip(pWnd);
      CString text;
      if (clip.IsOpen() && clip.GetText(text)) Insert(hWnd, text, true);
      return 0;
    }
    case WM_GETDLGCODE: {
      UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Enter is claimed only when both styles are set, the same test that OnChar makes before it
      // inserts a line break. Otherwise a dialog can use the key for its default button.
      if ((ctrlkit::StyleOf(hWnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_CHAR:
      OnChar(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hWnd, static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      pWnd->SetFocus();
      m_nCaret = HitTest(hWnd, CPoint(lParam));
      // With Shift held the anchor stays, so the click extends the selection instead of starting a
      // new one.
      if (!(GetKeyState(VK_SHIFT) & 0x8000)) m_nAnchor = m_nCaret;
      pWnd->SetCapture();
      m_bTracking = true;
      pWnd->Invalidate();
      return 0;
    case WM_LBUTTONDBLCLK:
      // Works from the caret that the first click of the pair has already placed.
      SelectWord(hWnd);
      return 0;
    case WM_MOUSEMOVE:
      if (m_bTracking) {
        m_nCaret = HitTest(hWnd, CPoint(lParam));
        pWnd->Invalidate();
      }
      return 0;
    case WM_LBUTTONUP:
      // The tracking flag is not cleared here but in WM_CAPTURECHANGED, so a drag ends the same
      // way when the capture is lost for another reason.
      if (m_bTracking) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      m_bTracking = false;
      return 0;
    case WM_SETFOCUS:
      pWnd->Invalidate();
      ctrlkit::NotifyParent(hWnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      pWnd->Invalidate();
      ctrlkit::NotifyParent(hWnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      pWnd->Invalidate();
      return 0;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  int m_nAnchor = 0;  // the fixed end of the selection
  int m_nCaret = 0;   // the moving end, where the caret is
  int m_nLimit = kDefaultLimit;
  int m_nScroll = 0;  // pixels scrolled off to the left
  char m_chPassword = 0;
  bool m_bModified = false;
  bool m_bTracking = false;
  // Being optional, it tells "nothing to undo" apart from an earlier text that was empty.
  std::optional<CString> m_strUndo;  // the text before the last change

  // Goes straight to the default procedure, which stores the window text. Sending WM_SETTEXT to
  // the window instead would run the handler above and reset the selection, scroll, modified flag
  // and undo text in the middle of an edit.
  static void SetText(HWND hWnd, const CString& text) {
    ::DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }

  // Call this last, once text, selection and flags are all set: the parent may query the control
  // from inside either notification.
  static void Changed(HWND hWnd) {
    CWnd::FromHandle(hWnd)->Invalidate();
    ctrlkit::NotifyParent(hWnd, EN_UPDATE);
    ctrlkit::NotifyParent(hWnd, EN_CHANGE);
  }

  // Splits at "\r\n" and leaves the breaks out, so code that walks the lines adds 2 for each one
  // passed. There is at least one line: empty text gives one empty line, and "ab\r\n" gives "ab"
  // and an empty line.
  static std::vector<CString> Lines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    for (int i; (i = text.Find("\r\n", start)) >= 0; start = i + 2) lines.push_back(text.Mid(start, i - start));
    lines.push_back(text.Mid(start));
    return lines;
  }

  bool ReadOnly(HWND hWnd) const { return (ctrlkit::StyleOf(hWnd) & ES_READONLY) != 0; }

  // Replaces the selection with text, within the limit; bUser: typed or pasted, which a read-only
  // control refuses.
  void Insert(HWND hWnd, CString text, bool bUser) {
    if (bUser && ReadOnly(hWnd)) {
      MessageBeep(0xFFFFFFFF);
      return;
    }
    const CString old = ctrlkit::TextOf(hWnd);
    const int start = std::min(m_nAnchor, m_nCaret), end = std::max(m_nAnchor, m_nCaret);
    // Room is what the limit leaves once the selection is gone. With a limit of 10, a text of 8
    // and 3 characters selected it is 10 - (8 - 3) = 5, so a paste of 7 is cut to its first 5.
    const int room = m_nLimit - (old.GetLength() - (end - start));
    if (text.GetLength() > room) {
      text = text.Left(std::max(room, 0));
      // Sent while the old text is still in place. If some characters fit, the shortened text is
      // inserted after this.
      ctrlkit::NotifyParent(hWnd, EN_MAXTEXT);
      if (text.IsEmpty()) {
        MessageBeep(0xFFFFFFFF);
        return;
      }
    }
    // Inserting nothing over an empty selection is no change, so it leaves the undo text and
    // modified flag alone and sends no notifications.
    if (text.IsEmpty() && start == end) return;
    m_strUndo = old;
    SetText(hWnd, old.Left(start) + text + old.Mid(end));
    // The selection collapses behind the inserted text. This has to follow the text change, as the
    // old positions may lie beyond the end of a shorter text.
    m_nAnchor = m_nCaret = start + text.GetLength();
    m_bModified = true;
    Changed(hWnd);
  }

  // Returns true only when the text reached the clipboard, which the cut paths use as leave to
  // delete. A masked control refuses, so the hidden text cannot be read out by copying.
  bool Copy(HWND hWnd) {
    const int start = std::min(m_nAnchor, m_nCaret), end = std::max(m_nAnchor, m_nCaret);
    if (start == end || m_chPassword) return false;
    CClipboard clip(CWnd::FromHandle(hWnd));
    return clip.IsOpen() && clip.SetText(ctrlkit::TextOf(hWnd).Mid(start, end - start));
  }

  void OnChar(HWND hWnd, UINT ch) {
    const DWORD style = ctrlkit::StyleOf(hWnd);
    const int len = ctrlkit::TextOf(hWnd).GetLength();
    switch (ch) {
    case 1: m_nAnchor = 0; m_nCaret = len; CWnd::FromHandle(hWnd)->Invalidate(); return;     // Ctrl+A
    case 3: Copy(hWnd); return;                                                                 // Ctrl+C
    // Sent as a message, so the key takes the same route as CEdit::Paste.
    case 22: CWnd::FromHandle(hWnd)->SendMessage(WM_PASTE); return;                            // Ctrl+V
    case 24: if (!ReadOnly(hWnd) && Copy(hWnd)) Insert(hWnd, "", true); return;                // Ctrl+X
    case 26: CWnd::FromHandle(hWnd)->SendMessage(EM_UNDO); return;                             // Ctrl+Z
    case VK_BACK:
      // With no selection, backspace selects what stands before the caret and lets Insert delete
      // it. A line break goes as a pair, since half of it left behind would no longer split lines.
      if (m_nAnchor == m_nCaret && m_nCaret > 0) m_nAnchor = m_nCaret - (Before(hWnd, "\r\n") ? 2 : 1);
      Insert(hWnd, "", true);
      return;
    case '\r':
      if ((style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) Insert(hWnd, "\r\n", true);
      return;
    default: break;
    }
    // Drops the remaining control codes, and values that do not fit the single-byte characters of
    // the text. It must come before the isdigit call, which accepts only values in unsigned char
    // range.
    if (ch < 32 || ch == 127 || ch > 255) return;
    if ((style & ES_NUMBER) && !std::isdigit(static_cast<int>(ch))) {
      MessageBeep(0xFFFFFFFF);
      return;
    }
    char c = static_cast<char>(ch);
    // The unsigned char cast matters for characters above 127: where char is signed they would be
    // negative, which toupper and tolower do not accept.
    if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Insert(hWnd, CString(c, 1), true);
  }

  // Tells whether the text just before the caret equals s. The length test comes first, so Mid is
  // not given a negative start.
  bool Before(HWND hWnd, const char* s) const {
    const CString text = ctrlkit::TextOf(hWnd);
    const int n = static_cast<int>(std::strlen(s));
    return m_nCaret >= n && text.Mid(m_nCaret - n, n) == s;
  }

  void OnKeyDown(HWND hWnd, UINT vk) {
    const CString text = ctrlkit::TextOf(hWnd);
    const int len = text.GetLength();
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int caret = m_nCaret;
    const bool hadSel = m_nAnchor != m_nCaret;
    switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key on a selection only collapses it to that side and does not
      // step further.
      if (hadSel && !shift) caret = std::min(m_nAnchor, m_nCaret);
      else caret = std::max(0, caret - (Before(hWnd, "\r\n") ? 2 : 1));
      break;
    case VK_RIGHT:
      if (hadSel && !shift) caret = std::max(m_nAnchor, m_nCaret);
      else caret = std::min(len, caret + (text.Mid(caret, 2) == "\r\n" ? 2 : 1));
      break;
    case VK_HOME: caret = LineStart(text, caret); break;
    case VK_END: caret = LineEnd(text, caret); break;
    case VK_UP:
    case VK_DOWN: {
      if (!(ctrlkit::StyleOf(hWnd) & ES_MULTILINE)) return;
      const int col = caret - LineStart(text, caret);
      // Up aims at the end of the previous line, 2 before this line's start; Down aims at the
      // start of the next, 2 past this line's end. On the first line Up gives -2, and on the last
      // Down gives len + 2, so the range test below leaves the caret where it is.
      const int target = vk == VK_UP ? LineStart(text, caret) - 2 : LineEnd(text, caret) + 2;
      if (target < 0 || target > len) return;
      const int start = LineStart(text, target);
      // Keeps the column but stops at the end of a shorter line. In "abcd\r\nxy", Down from 3 has
      // target 6 and column 3, and min(6 + 3, 8) puts the caret at 8.
      caret = std::min(start + col, LineEnd(text, target));
      break;
    }
    case VK_DELETE:
      if (m_nAnchor == m_nCaret && m_nCaret < len) m_nCaret += text.Mid(m_nCaret, 2) == "\r\n" ? 2 : 1;
      if (shift) {
        if (!ReadOnly(hWnd) && Copy(hWnd)) Insert(hWnd, "", true);
      } else {
        Insert(hWnd, "", true);
      }
      return;
    case VK_INSERT:
      if (shift) CWnd::FromHandle(hWnd)->SendMessage(WM_PASTE);
      else if (GetKeyState(VK_CONTROL) & 0x8000) Copy(hWnd);
      return;
    default: return;
    }
    m_nCaret = caret;
    // Without Shift the anchor follows the caret, which clears the selection.
    if (!shift) m_nAnchor = caret;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // Walks back to the character after the nearest '\n', or to 0 on the first line. The position
  // must not exceed the text length.
  static int LineStart(const CString& text, int at) {
    for (int i = at; i > 0; --i)
      if (text[i - 1] == '\n') return i;
    return 0;
  }
  static int LineEnd(const CString& text, int at) {
    const int i = text.Find("\r\n", at);
    return i < 0 ? text.GetLength() : i;
  }

  // Widens from the caret both ways until white space or an end of the text. In "foo bar" a caret
  // at 5 gives 4 to 7; with white space on both sides the selection is empty.
  void SelectWord(HWND hWnd) {
    const CString text = ctrlkit::TextOf(hWnd);
    int a = m_nCaret, b = m_nCaret;
    auto word = [&](int i) { return i >= 0 && i < text.GetLength() && !std::isspace(static_cast<unsigned char>(text[i])); };
    while (word(a - 1)) --a;
    while (word(b)) ++b;
    m_nAnchor = a;
    m_nCaret = b;
    CWnd::FromHandle(hWnd)->Invalidate();
  }

  // The mask has as many characters as the text, so an index into the one is valid in the other
  // when measuring and drawing.
  CString Shown(const CString& text) const { return m_chPassword ? CString(m_chPassword, text.GetLength()) : text; }

  // Where the text of a line starts: inside the border and margin, centred vertically when single-line.
  CPoint Origin(HWND hWnd, CDC& dc) const {
    CRect rc = Inner(hWnd);
    const int h = ctrlkit::LineHeight(dc);
    const bool multi = (ctrlkit::StyleOf(hWnd) & ES_MULTILINE) != 0;
    return {rc.left + kMargin - m_nScroll, multi ? rc.top + 1 : rc.top + std::max(0, (rc.Height() - h) / 2)};
  }

  // Has to leave out the same border that Paint draws, under the same two style tests, or the text
  // origin would not match the frame.
  static CRect Inner(HWND hWnd) {
    CRect rc = ctrlkit::ClientRect(hWnd);
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if ((pWnd->GetStyle() & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) rc.DeflateRect(2, 2);
    return rc;
  }

  // Returns the text position whose character boundary is nearest to the point. A point above,
  // below or beside the text, as in a drag outside the window, gets the nearest line and end.
  int HitTest(HWND hWnd, CPoint pt) const {
    CClientDC dc(CWnd::FromHandle(hWnd));
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const CString text = ctrlkit::TextOf(hWnd);
    const std::vector<CString> lines = Lines(text);
    const CPoint o = Origin(hWnd, dc);
    const int h = std::max(1, ctrlkit::LineHeight(dc));
    const int line = std::clamp((pt.y - o.y) / h, 0, static_cast<int>(lines.size()) - 1);
    int start = 0;
    // The 2 stands for the "\r\n" that Lines left out.
    for (int i = 0; i < line; ++i) start += lines[i].GetLength() + 2;
    const CString shown = Shown(lines[line]);
    int best = 0, bestDist = INT_MAX;
    // The bound is inclusive so that the place after the last character can be hit. On a tie the
    // left boundary wins, as only a smaller distance replaces the best.
    for (int i = 0; i <= shown.GetLength(); ++i) {
      const int d = std::abs(o.x + dc.GetTextExtent(shown.Left(i)).cx - pt.x);
      if (d < bestDist) {
        bestDist = d;
        best = i;
      }
    }
    return start + best;
  }

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    const DWORD style = pWnd->GetStyle();
    const bool enabled = pWnd->IsWindowEnabled() != FALSE;
    const bool focus = ctrlkit::HasFocus(hWnd);
    if ((style & WS_BORDER) || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE)) ctrlkit::DrawEdge3D(dc, rc, true);
    dc.FillSolidRect(&rc, GetSysColor(enabled && !(style & ES_READONLY) ? COLOR_WINDOW : COLOR_BTNFACE));
    dc.IntersectClipRect(&rc);
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    const CString text = ctrlkit::TextOf(hWnd);
    const int h = ctrlkit::LineHeight(dc);
    // Keep the caret in view horizontally.
    const int caretLineStart = LineStart(text, m_nCaret);
    const int caretX = dc.GetTextExtent(Shown(text.Mid(caretLineStart, m_nCaret - caretLineStart))).cx;
    const int width = rc.Width() - 2 * kMargin;
    // Scrolls a quarter of the width further than needed, so the view does not shift at every key.
    // With a width of 100 and a caret at 150, the scroll becomes 150 - 100 + 25 = 75. Going back
    // to 60 makes it 60 - 25 = 35.
    if (caretX - m_nScroll > width) m_nScroll = caretX - width + width / 4;
    if (caretX < m_nScroll) m_nScroll = std::max(0, caretX - width / 4);
    // Must be taken after the scroll is settled, because Origin subtracts m_nScroll.
    const CPoint o = Origin(hWnd, dc);
    const int selStart = std::min(m_nAnchor, m_nCaret), selEnd = std::max(m_nAnchor, m_nCaret);
    const bool showSel = focus || (style & ES_NOHIDESEL);
    dc.SetBkMode(TRANSPARENT);
    int start = 0, y = o.y;
    for (const CString& line : Lines(text)) {
      const CString shown = Shown(line);
      dc.SetTextColor(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      dc.TextOut(o.x, y, shown);
      // Cuts the selection down to this line. For "ab\r\ncd" with 1 to 5 selected, the first line
      // gets 1 to 2 and the second, starting at 4, gets 0 to 1.
      const int a = std::clamp(selStart - start, 0, line.GetLength()), b = std::clamp(selEnd - start, 0, line.GetLength());
      if (showSel && a < b) {
        const int x0 = o.x + dc.GetTextExtent(shown.Left(a)).cx, x1 = o.x + dc.GetTextExtent(shown.Left(b)).cx;
        dc.FillSolidRect(x0, y, x1 - x0, h, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        // The selected part is drawn a second time over the highlight, which has just covered the
        // normal text.
        dc.TextOut(x0, y, shown.Mid(a, b - a));
      }
      // The end is inclusive, so the caret also shows behind the last character and on an empty
      // line.
      if (focus && m_nCaret >= start && m_nCaret <= start + line.GetLength())
        dc.FillSolidRect(o.x + dc.GetTextExtent(shown.Left(m_nCaret - start)).cx, y, 1, h, GetSysColor(COLOR_WINDOWTEXT));
      start += line.GetLength() + 2;
      y += h;
    }
  }
};

} // namespace

namespace ctrlkit {
// CS_DBLCLKS is needed for word selection, as a window class without it gets no WM_LBUTTONDBLCLK.
void RegisterEdit() { RegisterControlClass("Edit", &Make<EditProc>, CS_DBLCLKS, IDC_IBEAM, RUNTIME_CLASS(CEdit)); }
} // namespace ctrlkit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Creating a window by class name needs the class to be registered, so this comes before
  // CWnd::Create.
  AfxInitControls();
  return CWnd::Create("Edit", "", dwStyle, rect, pParentWnd, nID);
}

// Uses the pointer form of the message, so positions above 65535 are not cut as they are in the
// packed form below.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD a = 0, b = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  nStartChar = static_cast<int>(a);
  nEndChar = static_cast<int>(b);
}
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, bCanUndo ? 1 : 0, reinterpret_cast<LPARAM>(lpszNewText));
}
// A negative count becomes 0, which the control takes as the largest limit.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(nChars, 0))); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly ? 1 : 0)); }
// The BYTE cast stops a character above 127 from being sign-extended on its way into WPARAM.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
TCHAR CEdit::GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified ? 1 : 0); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

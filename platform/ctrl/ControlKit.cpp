/*
 * Gives the control procedures their common base: class registration, notifications to the parent,
 * window queries and the drawing of the classic look. The edge functions draw and then shrink the
 * caller's rectangle, so that the next drawing step continues in what is left. ThumbRect serves
 * both the drawing of the scroll bar and its hit test, so a click is judged against the same thumb
 * that is shown. AfxInitControls runs the registrations a single time, however often it is called.
 */
#include "platform/ctrl/ControlKit.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/WindowClass.h"

namespace ctrlkit {

void RegisterControlClass(LPCTSTR lpszClassName, WINDOWPROCFACTORY pfnNewProc, UINT nClassStyle,
                          LPCTSTR lpszCursor, CRuntimeClass* pWndClass) {
  WNDCLASS wc;
  wc.style = nClassStyle;
  wc.hCursor = LoadCursor(nullptr, lpszCursor ? lpszCursor : IDC_ARROW);
  wc.lpszClassName = lpszClassName;
  wc.pfnNewProc = pfnNewProc;
  wc.pWndClass = pWndClass;
  // GetClassInfo serves only as a test here: a name that is already registered keeps its first
  // registration.
  if (!GetClassInfo(lpszClassName, nullptr)) AfxRegisterClass(&wc);
}

void NotifyParent(HWND hWnd, WORD nCode) {
  CWnd* pWnd = CWnd::FromHandle(hWnd);
  // The id goes in the low word and the code in the high word: id 5 with CBN_CLOSEUP (8) gives
  // 0x00080005. Without a window or a parent nothing is sent.
  if (CWnd* pParent = pWnd ? pWnd->GetParent() : nullptr)
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pWnd->GetDlgCtrlID()), nCode),
                         reinterpret_cast<LPARAM>(hWnd));
}

LRESULT NotifyParent(HWND hWnd, NMHDR& hdr, UINT nCode) {
  CWnd* pWnd = CWnd::FromHandle(hWnd);
  CWnd* pParent = pWnd ? pWnd->GetParent() : nullptr;
  // Without a parent the answer is 0, the same as from a parent that answers 0.
  if (!pParent) return 0;
  hdr.hwndFrom = hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(pWnd->GetDlgCtrlID());
  hdr.code = nCode;
  return pParent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

CFont* FontOf(HWND hWnd) {
  if (CWnd* pWnd = CWnd::FromHandle(hWnd))
    if (CFont* pFont = pWnd->GetFont()) return pFont;
  // Made on first use and then shared by the controls without a font of their own, so callers must
  // not delete it. CreatePointFont counts in tenths of a point, hence 80 for 8 points.
  static CFont* dialogFont = [] {
    auto* f = new CFont;  // lives as long as the process, as a stock object does
    f->CreatePointFont(80, "MS Sans Serif");
    return f;
  }();
  return dialogFont;
}

int LineHeight(CDC& dc) {
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  return tm.tmHeight;
}

void CopyText(const CString& text, LPTSTR pszBuffer, int cch) {
  // cch counts the terminator: "Hello" into 4 characters gives "Hel". The test must come first, as
  // cch - 1 would become a huge size_t for a cch of 0.
  if (!pszBuffer || cch <= 0) return;
  const size_t n = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(cch - 1));
  std::memcpy(pszBuffer, text.GetString(), n);
  pszBuffer[n] = '\0';
}

// This and the queries below need the handle of an existing window; HasFocus merely compares
// handles.
DWORD StyleOf(HWND hWnd) { return CWnd::FromHandle(hWnd)->GetStyle(); }
bool HasFocus(HWND hWnd) {
  const CWnd* f = CWnd::GetFocus();
  return f && f->m_hWnd == hWnd;
}
bool IsEnabled(HWND hWnd) { return CWnd::FromHandle(hWnd)->IsWindowEnabled() != FALSE; }
CRect ClientRect(HWND hWnd) {
  CRect rc;
  CWnd::FromHandle(hWnd)->GetClientRect(&rc);
  return rc;
}
CString TextOf(HWND hWnd) {
  CString s;
  CWnd::FromHandle(hWnd)->GetWindowText(s);
  return s;
}

namespace {

void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF cr) {
  CPen pen(PS_SOLID, 1, cr);
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  // The old pen goes back before the local one is destroyed, since a GDI object must not be
  // deleted while it is selected.
  dc.SelectObject(old);
}

// Top-left lines in one colour, bottom-right in another, inside rc.
void Frame(CDC& dc, const CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight) {
  // LineTo leaves out its end point, so each line stops short of the corner where the next begins.
  // The last one runs to rc.left - 1 to include the bottom-left pixel, which thus gets the
  // bottom-right colour.
  Line(dc, rc.left, rc.bottom - 1, rc.left, rc.top, crTopLeft);
  Line(dc, rc.left, rc.top, rc.right - 1, rc.top, crTopLeft);
  Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1, crBottomRight);
  Line(dc, rc.right - 1, rc.bottom - 1, rc.left - 1, rc.bottom - 1, crBottomRight);
}

} // namespace

void DrawEdge3D(CDC& dc, CRect& rc, bool bSunken) {
  const COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  // Two frames of one pixel, the second inside the first, with light and dark sides swapped
  // between sunken and raised. A rectangle of 10 by 10 comes back as 6 by 6.
  if (bSunken) {
    Frame(dc, rc, shadow, hi);
    rc.DeflateRect(1, 1);
    Frame(dc, rc, dark, light);
  } else {
    Frame(dc, rc, light, dark);
    rc.DeflateRect(1, 1);
    Frame(dc, rc, hi, shadow);
  }
  rc.DeflateRect(1, 1);
}

void DrawFlatFrame(CDC& dc, CRect& rc, COLORREF cr) {
  Frame(dc, rc, cr, cr);
  rc.DeflateRect(1, 1);
}

void DrawFocusRect(CDC& dc, const CRect& rc) {
  CPen pen(PS_DOT, 1, GetSysColor(COLOR_WINDOWTEXT));
  CPen* old = dc.SelectObject(&pen);
  // Transparent, so that the gaps between the dots keep what was drawn below.
  const int bk = dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(rc.left, rc.top);
  dc.LineTo(rc.right - 1, rc.top);
  dc.LineTo(rc.right - 1, rc.bottom - 1);
  dc.LineTo(rc.left, rc.bottom - 1);
  dc.LineTo(rc.left, rc.top);
  dc.SetBkMode(bk);
  dc.SelectObject(old);
}

namespace {

// Underlines the mnemonic character ("&x") of a text that DrawText shows on one line in rc.
void UnderlineMnemonic(CDC& dc, const CString& text, const CRect& rc, UINT nFormat, COLORREF cr) {
  if (nFormat & DT_NOPREFIX) return;
  // Builds the text as shown and notes where the first mnemonic stands: "Save &As" becomes "Save
  // As" with at = 5. "&&" gives a plain "&" and no mnemonic, and a lone "&" at the end stays.
  CString plain;
  int at = -1;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == '&' && i + 1 < text.GetLength()) {
      ++i;
      if (text[i] != '&' && at < 0) at = plain.GetLength();
    }
    plain += text[i];
  }
  const CSize ext = dc.GetTextExtent(plain);
  // A text wider than rc may wrap without DT_SINGLELINE, and the character's place would then be
  // unknown.
  if (at < 0 || (!(nFormat & DT_SINGLELINE) && ext.cx > rc.Width())) return;
  // Repeats DrawText's own placement, so nFormat and rc must be the ones the text was drawn with.
  // Vertical centring counts only together with DT_SINGLELINE, as it does there.
  const int x0 = (nFormat & DT_CENTER)  ? rc.left + (rc.Width() - ext.cx) / 2
                 : (nFormat & DT_RIGHT) ? rc.right - ext.cx
                                        : rc.left;
  const int y0 = (nFormat & DT_VCENTER) && (nFormat & DT_SINGLELINE) ? rc.top + (rc.Height() - ext.cy) / 2 : rc.top;
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  const int x = x0 + dc.GetTextExtent(plain.Left(at)).cx;
  const int w = dc.GetTextExtent(plain.Mid(at, 1)).cx;
  dc.FillSolidRect(x, y0 + tm.tmAscent + 1, w, 1, cr);
}

} // namespace

void DrawItemText(CDC& dc, const CString& text, CRect rc, UINT nFormat, bool bEnabled, COLORREF crText) {
  const int bk = dc.SetBkMode(TRANSPARENT);
  // The light copy, one pixel down and right, is drawn first so that the grey text lies on top of
  // it.
  if (!bEnabled) {
    CRect shadow = rc;
    shadow.OffsetRect(1, 1);
    dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.DrawText(text, &shadow, nFormat);
    UnderlineMnemonic(dc, text, shadow, nFormat, GetSysColor(COLOR_BTNHIGHLIGHT));
  }
  // A disabled control is grey even when the caller gives a colour.
  const COLORREF cr = !bEnabled ? GetSysColor(COLOR_GRAYTEXT) : crText != CLR_INVALID ? crText : GetSysColor(COLOR_BTNTEXT);
  dc.SetTextColor(cr);
  dc.DrawText(text, &rc, nFormat);
  UnderlineMnemonic(dc, text, rc, nFormat, cr);
  dc.SetBkMode(bk);
}

void DrawListItem(CDC& dc, const CString& text, const CRect& rc, bool bSelected, bool bFocus, bool bEnabled) {
  // The highlight depends on bSelected and bEnabled; bFocus only adds the dotted rectangle at the
  // end.
  const bool highlight = bSelected && bEnabled;
  dc.FillSolidRect(&rc, GetSysColor(highlight ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int bk = dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(!bEnabled ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  CRect rcText = rc;
  rcText.left += 2;
  dc.DrawText(text, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  dc.SetBkMode(bk);
  if (bFocus) DrawFocusRect(dc, rc);
}

void DrawArrow(CDC& dc, const CRect& rc, bool bDown, bool bEnabled) {
  const COLORREF cr = GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // The arrow is half rows high, each row two pixels narrower than the one before: in a 12 by 12
  // face half is 3 and the rows are 5, 3 and 1 wide. Pointing up, the same rows are stacked from
  // the bottom.
  const int half = std::max(1, std::min(rc.Width(), rc.Height()) / 4);
  const int cx = rc.left + rc.Width() / 2, cy = rc.top + rc.Height() / 2 - half / 2;
  for (int i = 0; i < half; ++i) {
    const int y = bDown ? cy + i : cy + half - 1 - i;
    dc.FillSolidRect(cx - half + 1 + i, y, 2 * (half - i) - 1, 1, cr);
  }
}

namespace {

CRect ThumbRect(const CRect& rc, int nTop, int nVisible, int nTotal) {
  const int track = std::max(0, rc.Height() - 2 * kScrollBarWidth);
  const int len = nTotal > 0 ? std::max(8, track * std::min(nVisible, nTotal) / nTotal) : track;
  // At least 1, so that the division below also works when all lines fit.
  const int range = std::max(1, nTotal - nVisible);
  const int y = rc.top + kScrollBarWidth + (track - len) * std::clamp(nTop, 0, range) / range;
  return {rc.left, y, rc.right, y + len};
}

} // namespace

void DrawVScrollBar(CDC& dc, const CRect& rc, int nTop, int nVisible, int nTotal) {
  dc.FillSolidRect(&rc, GetSysColor(COLOR_SCROLLBAR));
  CRect up(rc.left, rc.top, rc.right, rc.top + kScrollBarWidth);
  CRect down(rc.left, rc.bottom - kScrollBarWidth, rc.right, rc.bottom);
  for (CRect* r : {&up, &down}) {
    dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    CRect face = *r;
    DrawEdge3D(dc, face, false);
    // The arrows are grey when there is nothing to scroll, and no thumb is drawn then.
    DrawArrow(dc, face, r == &down, nTotal > nVisible);
  }
  if (nTotal <= nVisible) return;
  CRect thumb = ThumbRect(rc, nTop, nVisible, nTotal);
  dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNFACE));
  DrawEdge3D(dc, thumb, false);
}

int VScrollBarHit(const CRect& rc, CPoint pt, int nTop, int nVisible, int nTotal) {
  // The last top line that still fills the view. With 10 of 40 lines visible it is 30, so a page
  // down from 25 stops at 30, not 35. A click on the thumb leaves the position alone; only pt.y is
  // looked at, so the caller checks that x lies in the bar.
  const int last = std::max(0, nTotal - nVisible);
  int top = nTop;
  if (pt.y < rc.top + kScrollBarWidth) top -= 1;
  else if (pt.y >= rc.bottom - kScrollBarWidth) top += 1;
  else if (pt.y < ThumbRect(rc, nTop, nVisible, nTotal).top) top -= std::max(1, nVisible);
  else if (pt.y >= ThumbRect(rc, nTop, nVisible, nTotal).bottom) top += std::max(1, nVisible);
  return std::clamp(top, 0, last);
}

void AfxInitControlsOnce() {
  RegisterStatic();
  RegisterButton();
  RegisterEdit();
  RegisterListBox();
  RegisterComboBox();
  RegisterSlider();
  RegisterProgress();
  RegisterSpinButton();
  RegisterTabCtrl();
  RegisterHeader();
  RegisterListCtrl();
}

} // namespace ctrlkit

void AfxInitControls() {
  // A local static is initialised once, on the first call, which lets each control's Create call
  // this freely. The comma turns the void call into a value for it.
  static const bool done = (ctrlkit::AfxInitControlsOnce(), true);
  (void)done;
}

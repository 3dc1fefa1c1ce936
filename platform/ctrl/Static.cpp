/*
 * Paints static controls and supplies the icons they show. StaticProc keeps an icon handle and a
 * bitmap, which CStatic sets by message, and Paint picks by the style's type bits whether to draw
 * a picture, a rectangle, a frame, a line or text. An icon handle is a pointer to an ICONINFO_KR,
 * either one of the fixed badges from LoadIcon or a decoded resource that AfxLoadIcon caches;
 * DrawIcon takes both kinds. Controls do not own these icons and never free them.
 */
#include "platform/ctrl/Static.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <map>
#include <memory>
#include <optional>

#include "platform/Resources.h"
#include "platform/ctrl/ControlKit.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/PaintDC.h"

IMPLEMENT_DYNCREATE(CStatic, CWnd)

// A system icon is a badge of a colour with a symbol; an icon resource is a picture.
struct ICONINFO_KR {
  COLORREF crFill;
  char chSymbol;
  // Empty pixels mark a badge, and DrawIcon chooses by that; for a picture the colour and symbol
  // are unused.
  CursorImage picture;
};

namespace {

const ICONINFO_KR kApplication{RGB(0, 128, 128), 'A', {}};
const ICONINFO_KR kHand{RGB(255, 0, 0), 'X', {}};
const ICONINFO_KR kQuestion{RGB(0, 0, 255), '?', {}};
const ICONINFO_KR kExclamation{RGB(255, 255, 0), '!', {}};
const ICONINFO_KR kAsterisk{RGB(0, 0, 255), 'i', {}};

class StaticProc : public CWindowProc {
public:
  LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
    case WM_CREATE: {
      // A template's resource id: the picture to show.
      const CString text = ctrlkit::TextOf(hWnd);
      // A bitmap control with the text "#130" loads bitmap 130; atoi starts after the '#'. The
      // text is then emptied, so the id is not kept as the control's caption.
      if (text.GetLength() > 1 && text[0] == '#') {
        if ((ctrlkit::StyleOf(hWnd) & SS_TYPEMASK) == SS_BITMAP) m_bitmap.LoadBitmap(static_cast<UINT>(std::atoi(text.GetString() + 1)));
        DefWindowProc(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      }
      return 0;
    }
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case STM_SETIMAGE: {
      // The old picture goes first, so a null pointer or another image type simply leaves the
      // control without one. The new one is made with CreateCopy in the control's own m_bitmap.
      m_bitmap.DeleteObject();
      const auto* pBitmap = reinterpret_cast<const CBitmap*>(lParam);
      if (wParam == IMAGE_BITMAP && pBitmap) m_bitmap.CreateCopy(pBitmap->GetSafeHandle());
      CWnd::FromHandle(hWnd)->Invalidate();
      return 0;
    }
    case STM_SETICON: {
      // The previous handle is returned and not destroyed, as the control only points to icons.
      const HICON old = m_hIcon;
      m_hIcon = reinterpret_cast<HICON>(wParam);
      CWnd::FromHandle(hWnd)->Invalidate();
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_SETTEXT: {
      // The text has to be stored before the repaint is asked for, since Paint reads it from the
      // window.
      const LRESULT r = DefWindowProc(hWnd, message, wParam, lParam);
      CWnd::FromHandle(hWnd)->Invalidate();
      return r;
    }
    case WM_ENABLE:
      // Disabled text is drawn differently, so a change of state needs a repaint.
      CWnd::FromHandle(hWnd)->Invalidate();
      return 0;
    case WM_LBUTTONDOWN:
      if (ctrlkit::StyleOf(hWnd) & SS_NOTIFY) ctrlkit::NotifyParent(hWnd, STN_CLICKED);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProc(hWnd, message, wParam, lParam);
    }
  }

private:
  HICON m_hIcon = nullptr;
  CBitmap m_bitmap;

  void Paint(HWND hWnd) {
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CPaintDC dc(pWnd);
    CRect rc = ctrlkit::ClientRect(hWnd);
    const DWORD style = pWnd->GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    // The parent, or the control itself through reflection, may choose the font, the text colour
    // and the background.
    dc.SelectObject(ctrlkit::FontOf(hWnd));
    // Set before the parent is asked, so that a colour the parent sets on the DC while handling
    // WM_CTLCOLORSTATIC replaces this default.
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CWnd* pParent = pWnd->GetParent();
    auto* brush = pParent ? reinterpret_cast<CGdiObject*>(pParent->SendMessage(
                                WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(hWnd)))
                          : nullptr;
    LOGBRUSH lb{};
    // Only a real brush with a style other than BS_NULL fills the background. The dynamic_cast
    // also covers a null answer and a GDI object that is no brush.
    if (auto* solid = dynamic_cast<CBrush*>(brush); solid && solid->GetLogBrush(&lb) && lb.lbStyle != BS_NULL)
      dc.FillRect(&rc, solid);
    else
      dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));  // the dialog's face, also behind a hollow brush
    if (style & SS_SUNKEN) ctrlkit::DrawEdge3D(dc, rc, true);
    switch (type) {
    case SS_ICON:
      if (m_hIcon) DrawIcon(&dc, rc.left, rc.top, m_hIcon);
      return;
    case SS_BLACKRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    case SS_BLACKFRAME: ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: ctrlkit::DrawFlatFrame(dc, rc, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    // An etched line is a sunken edge around a strip 2 pixels thick, along the top here and along
    // the left side for SS_ETCHEDVERT.
    case SS_ETCHEDHORZ: rc.bottom = rc.top + 2; ctrlkit::DrawEdge3D(dc, rc, true); return;
    case SS_ETCHEDVERT: rc.right = rc.left + 2; ctrlkit::DrawEdge3D(dc, rc, true); return;
    case SS_ETCHEDFRAME: ctrlkit::DrawEdge3D(dc, rc, true); return;
    case SS_BITMAP:
      if (m_bitmap.GetSurface()) {
        const CSize size = m_bitmap.GetBitmapDimension();
        // The offset may turn negative: a bitmap 120 wide in a control 100 wide starts at -10 and
        // loses 10 pixels on either side.
        const CPoint at = (style & SS_CENTERIMAGE) ? CPoint(rc.left + (rc.Width() - size.cx) / 2, rc.top + (rc.Height() - size.cy) / 2)
                                                   : rc.TopLeft();
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        mem.SelectObject(&m_bitmap);
        dc.BitBlt(at.x, at.y, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
      }
      return;
    default: break;
    }
    // Only text types get this far; the cases above return once they have drawn.
    UINT fmt = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) fmt |= DT_SINGLELINE;
    else fmt |= DT_WORDBREAK;
    // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping has to go.
    if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    // A brush from the parent, even a hollow one, means that it answered, so the DC's text colour
    // is passed on. Without one CLR_INVALID says that no colour was chosen.
    ctrlkit::DrawItemText(dc, ctrlkit::TextOf(hWnd), rc, fmt, pWnd->IsWindowEnabled(),
                          brush ? dc.GetTextColor() : CLR_INVALID);
  }
};

} // namespace

namespace ctrlkit {
void RegisterStatic() { RegisterControlClass("Static", &Make<StaticProc>, 0, nullptr, RUNTIME_CLASS(CStatic)); }
} // namespace ctrlkit

HICON LoadIcon(const void* hInstance, LPCTSTR lpIconName) {
  // Knows only predefined icons: hInstance must be null and the name an integer id. The pointers
  // returned refer to constants that last as long as the program.
  if (hInstance || !IS_INTRESOURCE(lpIconName)) return nullptr;
  switch (reinterpret_cast<UINT_PTR>(lpIconName)) {
  case 32512: return &kApplication;
  case 32513: return &kHand;
  case 32514: return &kQuestion;
  case 32515: return &kExclamation;
  case 32516: return &kAsterisk;
  default: return nullptr;
  }
}

// Decodes an icon resource once and returns the same handle afterwards. Entries are never removed
// and each is held by unique_ptr, so a handle stays valid while the map grows. A resource that
// fails to decode is not cached and is tried again on the next call.
HICON AfxLoadIcon(UINT nIDResource) {
  static std::map<UINT, std::unique_ptr<ICONINFO_KR>> loaded;
  if (const auto it = loaded.find(nIDResource); it != loaded.end()) return it->second.get();
  std::optional<CursorImage> picture = AfxDecodeIconFile(AfxFindResource(RT_GROUP_ICON, nIDResource));
  if (!picture) return nullptr;
  auto& slot = loaded[nIDResource];
  slot = std::make_unique<ICONINFO_KR>(ICONINFO_KR{0, 0, std::move(*picture)});
  return slot.get();
}

// Draws at the icon's own size with its top left corner at (x, y): decoded pictures pixel by
// pixel, badges as a 32 by 32 disc.
BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon) {
  if (!pDC || !hIcon) return FALSE;
  if (const CursorImage& p = hIcon->picture; !p.pixels.empty()) {
    // Premultiplied pixels: the covered ones in their own colour.
    for (int row = 0; row < p.cy; ++row)
      for (int col = 0; col < p.cx; ++col) {
        const DWORD argb = p.pixels[static_cast<size_t>(row) * static_cast<size_t>(p.cx) + static_cast<size_t>(col)];
        const DWORD a = argb >> 24;
        // Coverage is all or nothing: pixels less than about half opaque are left out, which also
        // keeps a zero alpha away from the division below.
        if (a < 128) continue;
        // Undoes the premultiplication: with alpha 200, a stored 100 becomes 100 * 255 / 200 =
        // 127.
        auto channel = [&](int shift) { return static_cast<BYTE>(((argb >> shift) & 0xFF) * 255 / a); };
        pDC->FillSolidRect(x + col, y + row, 1, 1, RGB(channel(16), channel(8), channel(0)));
      }
    return TRUE;
  }
  // A round badge with a black rim and the symbol in the middle.
  constexpr int n = 32;
  const COLORREF rim = RGB(0, 0, 0);
  for (int row = 0; row < n; ++row) {
    // Each row is a slice of a circle of radius 15, measured at the row's middle. In row 0 dy is
    // -15.5, outside the circle, so std::max keeps the root from a negative number and the row
    // comes out empty. Row 1 has dy -14.5 and half about 3.84, giving x0 12 and x1 20.
    const double dy = row + 0.5 - n / 2.0;
    const double half = std::sqrt(std::max(0.0, (n / 2.0 - 1) * (n / 2.0 - 1) - dy * dy));
    const int x0 = static_cast<int>(n / 2.0 - half + 0.5), x1 = static_cast<int>(n / 2.0 + half + 0.5);
    if (x1 <= x0) continue;
    pDC->FillSolidRect(x + x0, y + row, x1 - x0, 1, rim);
    // The fill leaves 2 pixels of rim at each end; row 1, 8 wide, gets 4 of colour. Rows of 4 or
    // less stay all rim.
    if (x1 - x0 > 4) pDC->FillSolidRect(x + x0 + 2, y + row, x1 - x0 - 4, 1, hIcon->crFill);
  }
  CFont font;
  font.CreateFont(-22, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  CFont* old = pDC->SelectObject(&font);
  const int bk = pDC->SetBkMode(TRANSPARENT);
  // White would be hard to read on the yellow badge, so its symbol is black.
  const COLORREF oldText = pDC->SetTextColor(hIcon->crFill == RGB(255, 255, 0) ? RGB(0, 0, 0) : RGB(255, 255, 255));
  CRect rc(x, y, x + n, y + n);
  const char text[2] = {hIcon->chSymbol, 0};
  pDC->DrawText(text, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(bk);
  // The old font goes back before the local font is destroyed, and the caller's DC keeps its own
  // settings.
  pDC->SelectObject(old);
  return TRUE;
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxInitControls();
  return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

// The pointer is needed only during the call, because the control works from its own bitmap
// afterwards. Null removes the picture.
void CStatic::SetBitmap(const CBitmap* pBitmap) { SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pBitmap)); }

HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }

/*
 * Shows the window system's top-level windows in an X server and turns what X reports into queued
 * messages. The program's side calls ShowWindow, WindowMoved, Present and the like, which look up
 * the X window through a pair of maps kept in Impl; the pump calls WaitForInput, which drains the
 * X queue through Impl::Handle. Pictures travel as cairo image surfaces whose pixels go to the
 * server unconverted, so the constructor accepts just a visual with the matching layout.
 * TrackPopupMenu runs its own event loop and returns when an item is chosen or the menu is
 * dismissed. IsOpen must be true before windows are shown or input is awaited.
 */
#include "platform/x11/X11Presenter.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>

#include <map>
#include <set>

#include "platform/gdi/ImageDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Cursor.h"
#include "platform/wnd/Menu.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Wnd.h"

struct CX11Presenter::Impl {
  // Null when the display could not be opened or had no fitting visual; IsOpen and the destructor
  // test this.
  Display* dpy = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;  // of the visual, shared by all windows
  Atom wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, utf8String = 0;
  // Mirror images of each other: ShowWindow fills both and WindowDestroyed empties both. A window
  // has an entry from its first showing on, and keeps it while hidden.
  std::map<HWND, Window> windows;
  std::map<Window, HWND> handles;
  // Filled by XCursorOf on first use of a handle; the X cursors belong to the presenter and are
  // freed in its destructor.
  std::map<HCURSOR, Cursor> cursors;
  // The cursor set last. It is kept because windows created later and pointer grabs need it too,
  // not only the windows that exist when SetCursor runs.
  Cursor current = None;
  std::set<UINT> keysDown;  // for the previous-state bit of repeated key presses

  HWND HandleOf(Window w) const {
    const auto it = handles.find(w);
    return it == handles.end() ? nullptr : it->second;
  }

  Window XWindowOf(HWND h) const {
    const auto it = windows.find(h);
    return it == windows.end() ? None : it->second;
  }

  // The window's text as the X window's title, in Latin-1 and in UTF-8.
  void SetTitle(Window w, HWND h) {
    CString text;
    CWnd::FromHandle(h)->GetWindowText(text);
    XStoreName(dpy, w, text.GetString());
    const std::string utf8 = text.ToUtf8();
    // Format 8 makes the length a count of bytes, so the size of the UTF-8 string is passed and
    // not the number of characters.
    XChangeProperty(dpy, w, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  }

  Cursor XCursorOf(HCURSOR h) {
    // With None, an X window shows its parent's cursor.
    if (!h) return None;
    if (const auto it = cursors.find(h); it != cursors.end()) return it->second;
    const CursorImage* image = AfxGetCursorImage(h);
    Cursor c = None;
    if (image->bStandard) {
      static const std::map<UINT, unsigned> kShapes = {
          {32512, XC_left_ptr}, {32513, XC_xterm}, {32514, XC_watch}, {32515, XC_crosshair},
          {32642, XC_bottom_right_corner}, {32643, XC_bottom_left_corner}, {32644, XC_sb_h_double_arrow},
          {32645, XC_sb_v_double_arrow}, {32646, XC_fleur}, {32648, XC_X_cursor}, {32649, XC_hand2}};
      // Standard cursors come from the X cursor font by id; an id not in the table gets the left
      // arrow.
      const auto it = kShapes.find(image->nID);
      c = XCreateFontCursor(dpy, it == kShapes.end() ? XC_left_ptr : it->second);
    } else {
      // Two planes: the shape (opaque pixels) and, within it, the dark pixels drawn in black.
      const int stride = (image->cx + 7) / 8;
      std::vector<char> source(static_cast<size_t>(stride * image->cy)), mask(source.size());
      for (int y = 0; y < image->cy; ++y)
        for (int x = 0; x < image->cx; ++x) {
          const DWORD p = image->pixels[static_cast<size_t>(y * image->cx + x)];
          const int luminance = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
          const size_t at = static_cast<size_t>(y * stride + x / 8);
          // XCreateBitmapFromData expects the leftmost pixel in the lowest bit: x = 10 lands in
          // byte 1, bit 2. A pixel counts as opaque from alpha 128 up, since an X cursor of this
          // kind has no partial transparency.
          if ((p >> 24) >= 128) mask[at] = static_cast<char>(mask[at] | (1 << (x % 8)));
          // Transparent black pixels set a bit here as well, which does no harm: X draws the
          // source only where the mask is set.
          if (luminance < 128) source[at] = static_cast<char>(source[at] | (1 << (x % 8)));
        }
      const Window root = DefaultRootWindow(dpy);
      Pixmap src = XCreateBitmapFromData(dpy, root, source.data(), static_cast<unsigned>(image->cx),
                                         static_cast<unsigned>(image->cy));
      Pixmap msk = XCreateBitmapFromData(dpy, root, mask.data(), static_cast<unsigned>(image->cx),
                                         static_cast<unsigned>(image->cy));
      XColor black{}, white{};
      white.red = white.green = white.blue = 0xFFFF;
      c = XCreatePixmapCursor(dpy, src, msk, &black, &white, static_cast<unsigned>(image->ptHotSpot.x),
                              static_cast<unsigned>(image->ptHotSpot.y));
      // The server may drop its pixmaps once the cursor is made, so they are released here and
      // only the cursor is kept.
      XFreePixmap(dpy, src);
      XFreePixmap(dpy, msk);
    }
    cursors[h] = c;
    return c;
  }

  static WPARAM MouseFlags(unsigned state) {
    WPARAM f = 0;
    if (state & Button1Mask) f |= MK_LBUTTON;
    if (state & Button2Mask) f |= MK_MBUTTON;
    if (state & Button3Mask) f |= MK_RBUTTON;
    if (state & ShiftMask) f |= MK_SHIFT;
    if (state & ControlMask) f |= MK_CONTROL;
    return f;
  }

  // Posts a key message for an X key event and, for a press that yields a single character, a
  // WM_CHAR after it with the same key data. Keys without a virtual key code are dropped
  // altogether, character included.
  void OnKey(HWND h, XKeyEvent& e) {
    // Index 0 asks for the unshifted symbol, so the virtual key names the key itself: Shift with
    // the 1 key still gives '1'. The shifted character comes from XLookupString below.
    const UINT vk = VirtualKeyFromKeySym(XLookupKeysym(&e, 0));
    if (!vk) return;
    const bool down = e.type == KeyPress;
    // The state field holds the modifiers from before the event, so pressing Alt itself does not
    // show there yet; the test for VK_MENU makes that press a system key too.
    const bool alt = (e.state & Mod1Mask) || vk == VK_MENU;
    // Read before the set is changed, or the first press would already look like a repeat. Holding
    // a key gives false for the first press and true for the following ones until the release
    // erases it.
    const bool wasDown = keysDown.contains(vk);
    if (down) keysDown.insert(vk);
    else keysDown.erase(vk);
    const UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // X keycodes lie 8 above the keyboard's scan codes, so keycode 38 is passed as 30. A release
    // always reports the key as previously down.
    const LPARAM data = MakeKeyData(1, e.keycode >= 8 ? e.keycode - 8 : 0, down ? wasDown : true, !down);
    AfxPostKeyInput(h, message, vk, data);
    // The character the key makes, as translation of the key message would give it.
    char text[8];
    KeySym sym;
    if (down && !alt && XLookupString(&e, text, sizeof text, &sym, nullptr) == 1)
      AfxPostKeyInput(h, WM_CHAR, static_cast<BYTE>(text[0]), data);
  }

  void OnButton(HWND h, const XButtonEvent& e) {
    static constexpr UINT kDown[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static constexpr UINT kUp[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    static constexpr WPARAM kFlag[] = {0, MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
    // The three tables are indexed by the button number, so this range check must come before they
    // are used. Higher numbers, which X commonly uses for the wheel, are ignored.
    if (e.button < 1 || e.button > 3) return;
    const bool down = e.type == ButtonPress;
    // X reports the buttons held before the event; Windows those held after it.
    const WPARAM flags = down ? (MouseFlags(e.state) | kFlag[e.button]) : (MouseFlags(e.state) & ~kFlag[e.button]);
    AfxPostMouseInput(h, down ? kDown[e.button] : kUp[e.button], {e.x, e.y}, flags, static_cast<DWORD>(e.time));
  }

  // Translates one X event for a window in the maps. Late events for an X window that
  // WindowDestroyed has already removed find no handle and end at the check for pWnd.
  void Handle(XEvent& ev) {
    const HWND h = HandleOf(ev.xany.window);
    CWnd* pWnd = CWnd::FromHandle(h);
    if (!pWnd) return;
    switch (ev.type) {
    case Expose: {
      const XExposeEvent& e = ev.xexpose;
      Put(h, CRect(e.x, e.y, e.x + e.width, e.y + e.height));
      break;
    }
    case MapNotify:
      // X refuses the focus to a window that is not viewable, so the request waits for the notice
      // that the window is mapped.
      XSetInputFocus(dpy, ev.xany.window, RevertToParent, CurrentTime);
      break;
    case FocusIn: {
      CWnd* focus = CWnd::GetFocus();
      // When the focus is already in this window or one of its children it stays there; otherwise
      // returning to the window would take it away from the child that had it.
      if (!focus || focus->GetTopLevelParent() != pWnd) pWnd->SetFocus();
      break;
    }
    case ConfigureNotify: {
      CRect rc;
      pWnd->GetClientRect(&rc);
      const XConfigureEvent& e = ev.xconfigure;
      // Only the size is taken over, not the position. A notice that repeats the present size,
      // such as the echo of a resize made by WindowMoved, changes nothing and so starts no further
      // round.
      if (e.width != rc.Width() || e.height != rc.Height())
        pWnd->SetWindowPos(nullptr, 0, 0, e.width, e.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case KeyPress:
    case KeyRelease:
      OnKey(h, ev.xkey);
      break;
    case ButtonPress:
    case ButtonRelease:
      OnButton(h, ev.xbutton);
      break;
    case MotionNotify:
      AfxPostMouseInput(h, WM_MOUSEMOVE, {ev.xmotion.x, ev.xmotion.y}, MouseFlags(ev.xmotion.state),
                        static_cast<DWORD>(ev.xmotion.time));
      break;
    case ClientMessage:
      // The close button only asks: WM_CLOSE is queued and the X window stays until
      // WindowDestroyed is called.
      if (static_cast<Atom>(ev.xclient.data.l[0]) == wmDeleteWindow) pWnd->PostMessage(WM_CLOSE);
      break;
    default:
      break;
    }
  }

  // Puts part of an image surface into an X window at the same place.
  void PutSurface(Window w, cairo_surface_t* surface, CRect rc) {
    // cairo may hold drawing back; the flush completes it before the pixels are read directly.
    cairo_surface_flush(surface);
    const int cx = cairo_image_surface_get_width(surface), cy = cairo_image_surface_get_height(surface);
    // The part is clipped to the image, because XPutImage would otherwise be asked for pixels
    // outside the surface. An empty result sends nothing.
    if (!rc.IntersectRect(rc, CRect(0, 0, cx, cy))) return;
    XImage* image = XCreateImage(dpy, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(surface)),
                                 static_cast<unsigned>(cx), static_cast<unsigned>(cy), 32,
                                 cairo_image_surface_get_stride(surface));
    if (!image) return;
    // cairo keeps pixels as native 32-bit words.
    const unsigned one = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&one) ? LSBFirst : MSBFirst;
    GC gc = XCreateGC(dpy, w, 0, nullptr);
    XPutImage(dpy, w, gc, image, rc.left, rc.top, rc.left, rc.top, static_cast<unsigned>(rc.Width()),
              static_cast<unsigned>(rc.Height()));
    XFreeGC(dpy, gc);
    // XDestroyImage frees the data pointer if it is set, which would release memory that cairo
    // owns; hence it is cleared first.
    image->data = nullptr;  // the surface owns the pixels
    XDestroyImage(image);
    XSync(dpy, False);  // on the screen before the pump goes on
  }

  // Puts part of a window's composed picture into its X window.
  void Put(HWND h, const CRect& rc) {
    const Window w = XWindowOf(h);
    // The rendered surface is held by a temporary that lives to the end of this statement, so the
    // pointer stays valid throughout PutSurface.
    if (w != None) PutSurface(w, AfxRenderWindow(h).get(), rc);
  }

  // Creates an unmapped window under the root. Border pixel and colormap are given explicitly
  // because X rejects a window whose visual or depth differs from its parent's when they are left
  // to inheritance. With bOverrideRedirect the window manager neither places nor decorates it, as
  // a menu needs.
  Window CreateXWindow(const CRect& rc, long eventMask, bool bOverrideRedirect) {
    XSetWindowAttributes a{};
    a.background_pixel = 0;
    a.border_pixel = 0;
    a.colormap = colormap;
    a.event_mask = eventMask;
    a.cursor = current;
    a.override_redirect = bOverrideRedirect ? True : False;
    // X reports an error for a width or height of 0, so both are raised to at least 1.
    return XCreateWindow(dpy, DefaultRootWindow(dpy), rc.left, rc.top, static_cast<unsigned>(std::max(rc.Width(), 1)),
                         static_cast<unsigned>(std::max(rc.Height(), 1)), 0, depth, InputOutput, visual,
                         CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWCursor | CWOverrideRedirect, &a);
  }
};

// Opens the display and looks for a visual whose pixels equal cairo's 32-bit colour words. On
// either failure the object remains, with a null display, and IsOpen returns false.
CX11Presenter::CX11Presenter(LPCSTR lpszDisplay) : m(std::make_unique<Impl>()) {
  m->dpy = XOpenDisplay(lpszDisplay);
  if (!m->dpy) return;
  XVisualInfo want{};
  want.screen = DefaultScreen(m->dpy);
  want.depth = 24;
  want.c_class = TrueColor;
  int n = 0;
  XVisualInfo* found = XGetVisualInfo(m->dpy, VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &n);
  // The first 24-bit TrueColor visual with red, green and blue in this order is taken. Another
  // order would need every pixel converted in PutSurface.
  for (int i = 0; i < n && !m->visual; ++i)
    if (found[i].red_mask == 0xFF0000 && found[i].green_mask == 0xFF00 && found[i].blue_mask == 0xFF) {
      m->visual = found[i].visual;
      m->depth = found[i].depth;
    }
  // Only the list is freed; the Visual it pointed to belongs to the display and stays usable.
  if (found) XFree(found);
  if (!m->visual) {
    XCloseDisplay(m->dpy);
    m->dpy = nullptr;
    return;
  }
  m->colormap = XCreateColormap(m->dpy, DefaultRootWindow(m->dpy), m->visual, AllocNone);
  XkbSetDetectableAutoRepeat(m->dpy, True, nullptr);  // held keys repeat presses, not release-press pairs
  m->wmProtocols = XInternAtom(m->dpy, "WM_PROTOCOLS", False);
  m->wmDeleteWindow = XInternAtom(m->dpy, "WM_DELETE_WINDOW", False);
  m->netWmName = XInternAtom(m->dpy, "_NET_WM_NAME", False);
  m->utf8String = XInternAtom(m->dpy, "UTF8_STRING", False);
}

// Cursors, windows and colormap are released while the connection is still open; closing it comes
// last.
CX11Presenter::~CX11Presenter() {
  if (!m->dpy) return;
  for (const auto& [h, c] : m->cursors)
    if (c != None) XFreeCursor(m->dpy, c);
  for (const auto& [h, w] : m->windows) XDestroyWindow(m->dpy, w);
  XFreeColormap(m->dpy, m->colormap);
  XCloseDisplay(m->dpy);
}

bool CX11Presenter::IsOpen() const { return m->dpy != nullptr; }

// Gives None, which is 0, for a window that has not been shown yet.
unsigned long CX11Presenter::GetXWindow(HWND hWnd) const { return m->XWindowOf(hWnd); }

// The X window is made at the first showing, from the position, size and text the window has by
// then. Hiding only unmaps it, so showing it again reuses the same X window; hiding one that was
// never shown has no effect on it.
void CX11Presenter::ShowWindow(HWND hWnd, bool bShow) {
  CWnd* pWnd = CWnd::FromHandle(hWnd);
  if (!pWnd) return;
  auto it = m->windows.find(hWnd);
  if (!bShow) {
    if (it != m->windows.end()) XUnmapWindow(m->dpy, it->second);
    XFlush(m->dpy);
    return;
  }
  if (it == m->windows.end()) {
    CRect rc;
    pWnd->GetWindowRect(&rc);
    const Window w = m->CreateXWindow(rc,
                                      ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask |
                                          KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                      false);
    XSizeHints hints{};
    // Marks position and size as the user's choice, which asks the window manager to keep them
    // instead of placing the window itself.
    hints.flags = USPosition | USSize;
    hints.x = rc.left;
    hints.y = rc.top;
    hints.width = rc.Width();
    hints.height = rc.Height();
    XSetWMNormalHints(m->dpy, w, &hints);
    // Without this protocol a window manager may cut the connection when the user closes the
    // window; with it, the ClientMessage arrives that Handle turns into WM_CLOSE.
    XSetWMProtocols(m->dpy, w, &m->wmDeleteWindow, 1);
    m->SetTitle(w, hWnd);
    it = m->windows.emplace(hWnd, w).first;
    m->handles[w] = hWnd;
  }
  XMapWindow(m->dpy, it->second);
  XFlush(m->dpy);
}

void CX11Presenter::WindowMoved(HWND hWnd) {
  const Window w = m->XWindowOf(hWnd);
  // A window not shown yet needs nothing here, since ShowWindow reads its rectangle when it
  // creates the X window.
  if (w == None) return;
  CRect rc;
  CWnd::FromHandle(hWnd)->GetWindowRect(&rc);
  XMoveResizeWindow(m->dpy, w, rc.left, rc.top, static_cast<unsigned>(std::max(rc.Width(), 1)),
                    static_cast<unsigned>(std::max(rc.Height(), 1)));
  XFlush(m->dpy);
}

void CX11Presenter::WindowTextChanged(HWND hWnd) {
  const Window w = m->XWindowOf(hWnd);
  if (w == None) return;
  m->SetTitle(w, hWnd);
  XFlush(m->dpy);
}

void CX11Presenter::WindowDestroyed(HWND hWnd) {
  const auto it = m->windows.find(hWnd);
  if (it == m->windows.end()) return;
  XDestroyWindow(m->dpy, it->second);
  // Both erasures depend on the iterator, so the reverse entry goes first and the iterator's own
  // entry last.
  m->handles.erase(it->second);
  m->windows.erase(it);
  XFlush(m->dpy);
}

void CX11Presenter::Present(HWND hWnd, const RECT& rcDirty) { m->Put(hWnd, rcDirty); }

void CX11Presenter::SetCursor(HCURSOR hCursor) {
  m->current = m->XCursorOf(hCursor);
  for (const auto& [h, w] : m->windows) XDefineCursor(m->dpy, w, m->current);
  XFlush(m->dpy);
}

// Grabs the pointer for a top-level window, or releases it when the handle has no X window. As
// owner_events is False, pointer events are reported relative to the grabbing window wherever the
// pointer is, so coordinates may be negative or beyond its size.
void CX11Presenter::SetCapture(HWND hWndTopLevel) {
  const auto it = m->windows.find(hWndTopLevel);
  if (it == m->windows.end()) XUngrabPointer(m->dpy, CurrentTime);
  else
    XGrabPointer(m->dpy, it->second, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, m->current, CurrentTime);
  XFlush(m->dpy);
}

void CX11Presenter::Beep(UINT) {
  // A volume of 0 means the bell's base volume, not silence.
  XBell(m->dpy, 0);
  XFlush(m->dpy);
}

namespace {

// A menu item's text as shown: the mnemonic marks taken out ("&&" stays as "&"), and the
// accelerator text after a tab apart.
void SplitItemText(const CString& text, CString& label, CString& accelerator) {
  label.Empty();
  accelerator.Empty();
  CString* out = &label;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '\t') out = &accelerator;
    else if (c == '&' && i + 1 < text.GetLength() && text[i + 1] != '&') continue;
    else if (c == '&') *out += text[++i];
    else *out += c;
  }
}

// Items that fail here are passed over by the arrow keys, and releasing the button or pressing
// Return on them leaves the menu open.
bool IsChoosable(const CMenu::Item& item) {
  return !item.pPopup && !(item.nFlags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

} // namespace

// Shows the menu at a screen position and returns the chosen item's id, or 0 when the menu is
// empty or dismissed. It blocks in its own event loop, so the pump does not run meanwhile.
UINT CX11Presenter::TrackPopupMenu(const CMenu& menu, POINT ptScreen, HWND) {
  const auto& items = menu.Items();
  if (items.empty()) return 0;
  // Rows of kRow pixels (separators kSeparator) inside a 2-pixel frame.
  constexpr int kRow = 20, kSeparator = 7, kPad = 20;
  std::vector<CRect> rows;
  std::vector<std::pair<CString, CString>> texts;
  int width = 80, y = 2;
  {
    CImageDC measure(1, 1);
    for (const CMenu::Item& item : items) {
      CString label, accelerator;
      SplitItemText(item.strText, label, accelerator);
      const int cx = measure.GetTextExtent(label).cx + (accelerator.IsEmpty() ? 0 : measure.GetTextExtent(accelerator).cx + kPad);
      width = std::max(width, cx + 2 * kPad);
      const int h = (item.nFlags & MF_SEPARATOR) ? kSeparator : kRow;
      // Rows stack from y = 2: item, separator, item take 2 to 22, 22 to 29 and 29 to 49, and the
      // frame becomes 51 high. The right edge is unknown until all texts are measured, so it is
      // filled in after the loop.
      rows.emplace_back(2, y, 0, y + h);
      texts.emplace_back(label, accelerator);
      y += h;
    }
  }
  for (CRect& r : rows) r.right = width - 2;
  const CRect frame(ptScreen.x, ptScreen.y, ptScreen.x + width, ptScreen.y + y + 2);
  // Since no window manager takes part, mapping takes effect at once and the window is viewable
  // when the grabs reach the server.
  const Window w = m->CreateXWindow(frame, ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask, true);
  XMapRaised(m->dpy, w);
  XGrabPointer(m->dpy, w, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync,
               None, None, CurrentTime);
  XGrabKeyboard(m->dpy, w, True, GrabModeAsync, GrabModeAsync, CurrentTime);

  int hot = -1;
  // Draws the whole menu into an image and sends it in one piece, so no half-drawn state is seen.
  // It serves exposure and every change of the highlighted row.
  auto draw = [&] {
    CImageDC dc(frame.Width(), frame.Height(), GetSysColor(COLOR_MENU));
    dc.SetBkMode(TRANSPARENT);
    CPen frameColour(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    CPen* oldPen = dc.SelectObject(&frameColour);
    dc.MoveTo(0, 0);
    dc.LineTo(frame.Width() - 1, 0);
    dc.LineTo(frame.Width() - 1, frame.Height() - 1);
    dc.LineTo(0, frame.Height() - 1);
    dc.LineTo(0, 0);
    for (size_t i = 0; i < items.size(); ++i) {
      const CRect& r = rows[i];
      if (items[i].nFlags & MF_SEPARATOR) {
        dc.MoveTo(r.left + 4, r.CenterPoint().y);
        dc.LineTo(r.right - 4, r.CenterPoint().y);
        continue;
      }
      COLORREF text = GetSysColor(COLOR_MENUTEXT);
      if (!IsChoosable(items[i])) text = GetSysColor(COLOR_GRAYTEXT);
      else if (static_cast<int>(i) == hot) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_HIGHLIGHT));
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
      }
      dc.SetTextColor(text);
      CRect rc = r;
      rc.left += kPad;
      rc.right -= kPad / 2;
      dc.DrawText(texts[i].first, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      dc.DrawText(texts[i].second, &rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    // The pen is destroyed before the device context, being declared after it, so it must be taken
    // out of the context here.
    dc.SelectObject(oldPen);
    m->PutSurface(w, dc.GetSurface(), CRect(0, 0, frame.Width(), frame.Height()));
  };
  // The frame and separators give -1, which clears the highlight. Greyed rows do return their
  // index, which is why callers test IsChoosable again.
  auto rowAt = [&](int x, int yy) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].PtInRect({x, yy}) && !(items[i].nFlags & MF_SEPARATOR)) return static_cast<int>(i);
    return -1;
  };
  // Moves the highlight to the next choosable item in direction d and wraps at the ends: of 3
  // items, 2 going down gives (2 + 1 + 3) % 3 = 0. The loop is bounded by the item count, so a
  // menu with nothing to choose cannot hang it.
  auto step = [&](int d) {
    for (size_t n = 0; n < items.size(); ++n) {
      hot = (hot + d + static_cast<int>(items.size())) % static_cast<int>(items.size());
      if (IsChoosable(items[static_cast<size_t>(hot)])) return;
    }
  };

  UINT chosen = 0;
  for (bool done = false; !done;) {
    XEvent ev;
    XNextEvent(m->dpy, &ev);
    if (ev.xany.window != w) {
      if (ev.type == Expose) m->Handle(ev);  // the windows below keep their pictures; input waits
      continue;
    }
    switch (ev.type) {
    case Expose: draw(); break;
    case MotionNotify:
      if (const int r = rowAt(ev.xmotion.x, ev.xmotion.y); r != hot) {
        hot = r;
        draw();
      }
      break;
    case ButtonPress:
      done = !CRect(0, 0, frame.Width(), frame.Height()).PtInRect({ev.xbutton.x, ev.xbutton.y});  // outside: dismissed
      break;
    case ButtonRelease:
      // Choice happens on release, so an item can be picked by a click or by dragging to it. A
      // release anywhere else keeps the menu open, including that of the click that opened it.
      if (const int r = rowAt(ev.xbutton.x, ev.xbutton.y); r >= 0 && IsChoosable(items[static_cast<size_t>(r)])) {
        chosen = items[static_cast<size_t>(r)].nID;
        done = true;
      }
      break;
    case KeyPress: {
      const UINT vk = VirtualKeyFromKeySym(XLookupKeysym(&ev.xkey, 0));
      if (vk == VK_ESCAPE) done = true;
      else if (vk == VK_UP || vk == VK_DOWN) {
        step(vk == VK_UP ? -1 : 1);
        draw();
      } else if (vk == VK_RETURN && hot >= 0 && IsChoosable(items[static_cast<size_t>(hot)])) {
        chosen = items[static_cast<size_t>(hot)].nID;
        done = true;
      }
      break;
    }
    default: break;
    }
  }
  XUngrabKeyboard(m->dpy, CurrentTime);
  XUngrabPointer(m->dpy, CurrentTime);
  XDestroyWindow(m->dpy, w);
  // The menu's pointer grab replaced the one SetCapture had made, so it is made again if a window
  // still holds the capture.
  if (CWnd* capture = CWnd::GetCapture()) SetCapture(capture->GetTopLevelParent()->GetSafeHwnd());
  XFlush(m->dpy);
  return chosen;
}

// Waits up to nTimeoutMs for X events, handles all that are pending and tells whether there were
// any. A negative timeout makes poll wait without limit; a timeout or a poll error returns false.
bool CX11Presenter::WaitForInput(int nTimeoutMs) {
  XFlush(m->dpy);
  // Events Xlib has already read into its own queue no longer make the socket readable, so polling
  // without this test could sleep while input is waiting.
  if (!XPending(m->dpy)) {
    pollfd fd{ConnectionNumber(m->dpy), POLLIN, 0};
    if (poll(&fd, 1, nTimeoutMs) <= 0) return false;
  }
  bool any = false;
  while (XPending(m->dpy)) {
    XEvent ev;
    XNextEvent(m->dpy, &ev);
    m->Handle(ev);
    any = true;
  }
  return any;
}

// Maps an X key symbol to a virtual key code, or 0 if it has none, which OnKey takes as a reason
// to drop the key. Upper and lower case letters give the same code: XK_c and XK_C both yield 'C'.
UINT CX11Presenter::VirtualKeyFromKeySym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<UINT>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<UINT>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<UINT>('0' + (keysym - XK_0));
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<UINT>(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<UINT>(VK_NUMPAD0 + (keysym - XK_KP_0));
  // Several symbols may share one code: XK_KP_Home and XK_Home both give VK_HOME, and the left and
  // right Shift keys both give VK_SHIFT.
  static const std::map<unsigned long, UINT> kKeys = {
      {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN},
      {XK_Escape, VK_ESCAPE}, {XK_space, VK_SPACE}, {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT},
      {XK_End, VK_END}, {XK_Home, VK_HOME}, {XK_Left, VK_LEFT}, {XK_Up, VK_UP}, {XK_Right, VK_RIGHT},
      {XK_Down, VK_DOWN}, {XK_Insert, VK_INSERT}, {XK_Delete, VK_DELETE}, {XK_KP_Prior, VK_PRIOR},
      {XK_KP_Next, VK_NEXT}, {XK_KP_End, VK_END}, {XK_KP_Home, VK_HOME}, {XK_KP_Left, VK_LEFT},
      {XK_KP_Up, VK_UP}, {XK_KP_Right, VK_RIGHT}, {XK_KP_Down, VK_DOWN}, {XK_KP_Insert, VK_INSERT},
      {XK_KP_Delete, VK_DELETE}, {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL},
      {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_Alt_R, VK_MENU}, {XK_Pause, VK_PAUSE},
      {XK_Caps_Lock, VK_CAPITAL}, {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
      {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
      {XK_minus, VK_OEM_MINUS}, {XK_equal, VK_OEM_PLUS}, {XK_plus, VK_OEM_PLUS}, {XK_period, VK_OEM_PERIOD},
      {XK_comma, VK_OEM_COMMA}, {XK_semicolon, VK_OEM_1}, {XK_slash, VK_OEM_2}, {XK_grave, VK_OEM_3},
      {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5}, {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7}};
  const auto it = kKeys.find(keysym);
  return it == kKeys.end() ? 0 : it->second;
}

/*
 * Renders a window for the screen by copying its backing image and then, recursively, painting
 * those of its visible children over it. The installed presenter is one global pointer that is not
 * owned, so it must be replaced before its object goes.
 */
#include "platform/wnd/Presenter.h"

#include <vector>

#include "platform/wnd/internal/WindowSystem.h"

namespace {

CWindowPresenter* g_presenter = nullptr;

// Paints the visible children of a window over it, the first created on top, as hit testing sees
// them; transparent children go under all the others.
void ComposeChildren(cairo_t* cr, const wndsys::WindowRecord& r) {
  // Painting runs from back to front, so the list is walked in reverse. With children A, B and C,
  // of which C is transparent, the order is C, B, A.
  std::vector<HWND> order;
  for (bool transparent : {true, false})
    for (auto it = r.children.rbegin(); it != r.children.rend(); ++it)
      if (((wndsys::Get(*it).exStyle & WS_EX_TRANSPARENT) != 0) == transparent) order.push_back(*it);
  for (HWND h : order) {
    const wndsys::WindowRecord& c = wndsys::Get(h);
    if (!c.Visible()) continue;
    cairo_save(cr);
    // The clip is set in the parent's coordinates, before the translation. Clips nest, so a
    // grandchild cannot paint outside its parent's rectangle.
    cairo_rectangle(cr, c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height());
    cairo_clip(cr);
    cairo_translate(cr, c.rect.left, c.rect.top);
    cairo_surface_flush(c.surface);
    cairo_set_source_surface(cr, c.surface, 0, 0);
    cairo_paint(cr);
    ComposeChildren(cr, c);
    cairo_restore(cr);
  }
}

} // namespace

CWindowPresenter* AfxSetWindowPresenter(CWindowPresenter* pPresenter) {
  CWindowPresenter* old = g_presenter;
  g_presenter = pPresenter;
  return old;
}

CWindowPresenter* AfxGetWindowPresenter() { return g_presenter; }

CairoSurfacePtr AfxRenderWindow(HWND hWnd) {
  const wndsys::WindowRecord& r = wndsys::Get(hWnd);
  CairoSurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.rect.Width(), r.rect.Height()));
  cairo_t* cr = cairo_create(out.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_surface_flush(r.surface);
  cairo_set_source_surface(cr, r.surface, 0, 0);
  cairo_paint(cr);
  ComposeChildren(cr, r);
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return out;
}

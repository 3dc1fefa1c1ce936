// Pango layouts for the GDI text calls. A LOGFONT height is a character (em) height when
// negative and a cell height (ascent + descent) when positive; a non-zero width scales the
// glyphs horizontally so that the face's average character width becomes that width.
#include "platform/gdi/PangoText.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <string>
#include <strings.h>
#include <tuple>

#include "platform/String.h"

namespace pango_text {
namespace {

// The one pango context of the process: a cairo font map with unhinted metrics.
class Context {
public:
  // Turns a device-unit LOGFONT and a string into metrics, a text size or drawn glyphs. Metrics,
  // Measure and Draw all go through ScaleOf, which derives an em size and a horizontal stretch
  // from the face's cached proportions; Measure and Draw then build a throwaway layout at that em.
  // Sharing these steps keeps measured and drawn text in agreement. The pango context and the
  // cache are created on first use and kept until the process exits.
  Context() : m_pFontMap(pango_cairo_font_map_new()), m_pContext(pango_font_map_create_context(m_pFontMap)) {
    cairo_font_options_t* pOptions = cairo_font_options_create();
    // Without metric hinting, advances are not rounded to whole pixels, so proportions taken at
    // one size hold at the others.
    cairo_font_options_set_hint_metrics(pOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(pOptions, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(m_pContext, pOptions);
    cairo_font_options_destroy(pOptions);
  }
  ~Context() {
    g_object_unref(m_pContext);
    g_object_unref(m_pFontMap);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  PangoContext* Get() const { return m_pContext; }

private:
  PangoFontMap* m_pFontMap;
  PangoContext* m_pContext;
};

// The pointer is borrowed from the static object; callers must not unref it.
PangoContext* TheContext() {
  static Context context;
  return context.Get();
}

// Per-em proportions of a face: cell height (ascent + descent), ascent and average width.
struct Proportions {
  double fCell, fAscent, fAverage;
};

// The caller frees the description. fEm is in device units and set as an absolute size, so no
// resolution enters the conversion.
PangoFontDescription* Describe(const LOGFONT& lf, double fEm) {
  PangoFontDescription* pDesc = pango_font_description_new();
  pango_font_description_set_family(pDesc, FamilyForFace(lf.lfFaceName));
  // Weights of 0 or less become 400; others are held to 100..1000, so 50 becomes 100.
  pango_font_description_set_weight(pDesc, static_cast<PangoWeight>(lf.lfWeight > 0 ? std::clamp<LONG>(lf.lfWeight, 100, 1000) : 400));
  pango_font_description_set_style(pDesc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(pDesc, fEm * PANGO_SCALE);
  return pDesc;
}

const Proportions& ProportionsOf(const LOGFONT& lf) {
  static std::map<std::tuple<std::string, LONG, BYTE>, Proportions> cache;
  // The key holds the resolved family, so Arial and Tahoma share an entry. Height is left out
  // because the stored values are fractions of the em.
  const auto key = std::make_tuple(std::string(FamilyForFace(lf.lfFaceName)), lf.lfWeight, lf.lfItalic);
  auto it = cache.find(key);
  if (it == cache.end()) {
    constexpr double fRef = 1000.0;
    PangoFontDescription* pDesc = Describe(lf, fRef);
    PangoFontMetrics* pMetrics = pango_context_get_metrics(TheContext(), pDesc, nullptr);
    const double fAscent = pango_font_metrics_get_ascent(pMetrics) / double(PANGO_SCALE) / fRef;
    const double fDescent = pango_font_metrics_get_descent(pMetrics) / double(PANGO_SCALE) / fRef;
    const double fAverage = pango_font_metrics_get_approximate_char_width(pMetrics) / double(PANGO_SCALE) / fRef;
    pango_font_metrics_unref(pMetrics);
    pango_font_description_free(pDesc);
    it = cache.emplace(key, Proportions{fAscent + fDescent, fAscent, fAverage}).first;
  }
  // The reference stays valid: map nodes do not move on insertion, and nothing erases entries.
  return it->second;
}

// The em size and horizontal scale of a LOGFONT in device units.
struct Scaled {
  double fEm, fScaleX;
};

Scaled ScaleOf(const LOGFONT& lf) {
  const Proportions& p = ProportionsOf(lf);
  // Only the cell height is divided: -12 gives an em of 12, while 16 with a cell of 1.25 em gives
  // 12.8. Height 0 counts as a cell of 16.
  const double fEm = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight == 0 ? 16.0 : lf.lfHeight) / p.fCell;
  // With an average of 0.5 em and an em of 12.8, characters are naturally 6.4 wide, so lfWidth 8
  // gives a scale of 1.25.
  const double fScaleX = lf.lfWidth > 0 ? lf.lfWidth / (p.fAverage * fEm) : 1.0;
  return {fEm, fScaleX};
}

// A single-paragraph layout of the text, caller unrefs it.
PangoLayout* Layout(const LOGFONT& lf, double fEm, std::string_view ansi) {
  PangoLayout* pLayout = pango_layout_new(TheContext());
  PangoFontDescription* pDesc = Describe(lf, fEm);
  pango_layout_set_font_description(pLayout, pDesc);
  pango_font_description_free(pDesc);
  pango_layout_set_single_paragraph_mode(pLayout, TRUE);
  if (lf.lfUnderline || lf.lfStrikeOut) {
    PangoAttrList* pAttrs = pango_attr_list_new();
    if (lf.lfUnderline) pango_attr_list_insert(pAttrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lf.lfStrikeOut) pango_attr_list_insert(pAttrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(pLayout, pAttrs);
    pango_attr_list_unref(pAttrs);
  }
  const std::string utf8 = AnsiToUtf8(ansi);
  // Pango copies the text, so the local string may go; the explicit length means no terminator is
  // relied on.
  pango_layout_set_text(pLayout, utf8.data(), static_cast<int>(utf8.size()));
  return pLayout;
}

} // namespace

// Matching ignores case, and null counts as an empty name. The results are string literals, never
// to be freed.
const char* FamilyForFace(const char* pszFaceName) {
  static const char* const mono[] = {"Courier New", "Courier", "Fixedsys", "Terminal", "Lucida Console", "Consolas"};
  static const char* const serif[] = {"Times New Roman", "Times", "MS Serif"};
  const char* face = pszFaceName ? pszFaceName : "";
  for (const char* m : mono)
    if (strcasecmp(face, m) == 0) return "DejaVu Sans Mono";
  for (const char* s : serif)
    if (strcasecmp(face, s) == 0) return "DejaVu Serif";
  // "MS Sans Serif", "Tahoma", "Arial", "System", "MS Shell Dlg" and every other face.
  return "DejaVu Sans";
}

TEXTMETRIC Metrics(const LOGFONT& lfDevice) {
  const Proportions& p = ProportionsOf(lfDevice);
  const Scaled s = ScaleOf(lfDevice);
  TEXTMETRIC tm{};
  tm.tmAscent = static_cast<LONG>(std::lround(p.fAscent * s.fEm));
  tm.tmHeight = static_cast<LONG>(std::lround(p.fCell * s.fEm));
  // Taken as a difference so that ascent and descent add up to the height: 11.4 and 3.4 round to
  // 11 and 3, but their sum rounds to 15, so the descent is 4.
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(s.fEm)));
  tm.tmAveCharWidth = static_cast<LONG>(std::lround(p.fAverage * s.fEm * s.fScaleX));
  tm.tmMaxCharWidth = static_cast<LONG>(std::lround(s.fEm * s.fScaleX));
  tm.tmWeight = lfDevice.lfWeight ? lfDevice.lfWeight : FW_NORMAL;
  return tm;
}

CSize Measure(const LOGFONT& lfDevice, std::string_view ansi) {
  const Scaled s = ScaleOf(lfDevice);
  LONG cx = 0;
  if (!ansi.empty()) {
    PangoLayout* pLayout = Layout(lfDevice, s.fEm, ansi);
    PangoRectangle logical;
    // The logical rectangle counts advances, including those of spaces, rather than the inked
    // area.
    pango_layout_get_extents(pLayout, nullptr, &logical);
    g_object_unref(pLayout);
    cx = static_cast<LONG>(std::lround(logical.width / double(PANGO_SCALE) * s.fScaleX));
  }
  // The height comes from the font, not the layout, so empty text still has a full cell height and
  // a width of 0.
  return CSize(cx, Metrics(lfDevice).tmHeight);
}

void Draw(cairo_t* cr, int x, int y, const LOGFONT& lfDevice, std::string_view ansi, COLORREF crText) {
  if (ansi.empty()) return;
  const Scaled s = ScaleOf(lfDevice);
  PangoLayout* pLayout = Layout(lfDevice, s.fEm, ansi);
  const double fBaseline = pango_layout_get_baseline(pLayout) / double(PANGO_SCALE);
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  cairo_set_source_rgb(cr, GetRValue(crText) / 255.0, GetGValue(crText) / 255.0, GetBValue(crText) / 255.0);
  // Puts the layout's baseline at y plus the rounded ascent: with y 10, ascent 12 and baseline
  // 11.6, the origin is 10.4 and the baseline lands on 22.
  cairo_translate(cr, x, y + Metrics(lfDevice).tmAscent - fBaseline);
  // Scaling after the translation stretches the glyphs but leaves x where the caller put it.
  cairo_scale(cr, s.fScaleX, 1.0);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, pLayout);
  cairo_restore(cr);
  g_object_unref(pLayout);
}

} // namespace pango_text

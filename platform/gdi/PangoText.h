// Text of the cairo back end, laid out by pango with the DejaVu faces. Used inside the drawing
// layer only. Fonts come with their height and width in device units; metrics are unhinted, so
// image and PDF surfaces measure alike.
#pragma once

#include <string_view>

#include "platform/gdi/GdiTypes.h"

typedef struct _cairo cairo_t;

namespace pango_text {

// The DejaVu family that stands for a Windows face name ("Courier New" -> "DejaVu Sans Mono").
const char* FamilyForFace(const char* pszFaceName);

CSize Measure(const LOGFONT& lfDevice, std::string_view ansi);
TEXTMETRIC Metrics(const LOGFONT& lfDevice);
// Draws text in the system code page with its cell's top-left corner at (x, y).
void Draw(cairo_t* cr, int x, int y, const LOGFONT& lfDevice, std::string_view ansi, COLORREF crText);

} // namespace pango_text

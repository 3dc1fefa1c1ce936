// Image surfaces: the GDI pixel rules, dashed pens, mapping, clipping, memory DCs with
// BitBlt, and text landing where DrawText's DT_CALCRECT said it would.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/gdi/ImageDC.h"
#include "platform/gdi/PrinterDC.h"
#include "testkit/Testkit.h"

namespace {

constexpr COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 128, 0);

struct Pixel {
  int x, y;
  COLORREF color;
};

// GetPixel takes logical coordinates, so the expected points follow the mapping that is set at the
// time of the call. The text in what tells apart several checks within one test.
void ExpectPixels(const CDC& dc, std::initializer_list<Pixel> pixels, const char* what) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
}

TEST(Raster, RectangleExcludesRightAndBottomEdges) {
  CImageDC dc(40, 40);
  CPen pen(PS_SOLID, 1, red);
  CBrush brush(blue);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.Rectangle(10, 10, 20, 15);
  // From (10,10) to (20,15) the outline covers columns 10 to 19 and rows 10 to 14, which leaves
  // columns 11 to 18 and rows 11 to 13 to the brush. The white points lie just outside each of the
  // four sides.
  ExpectPixels(dc, {{10, 10, red}, {19, 10, red}, {19, 14, red}, {10, 14, red}, {11, 11, blue}, {18, 13, blue},
                    {20, 10, white}, {10, 15, white}, {9, 10, white}, {10, 9, white}}, "outlined");
  // Corners given the other way round draw the same rectangle, as the spectrum's columns do.
  dc.Rectangle(30, 15, 25, 10);
  // Once the corners are sorted this is 25 to 30 by 10 to 15, so column 30 and row 15 stay free
  // although the call named them first.
  ExpectPixels(dc, {{25, 10, red}, {29, 14, red}, {30, 12, white}, {27, 15, white}}, "reversed");
  // Without outline the fill is one pixel smaller.
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(10, 20, 20, 25);
  // The fill reaches column 18 and row 23. Column 19 and row 24, where the outline would have run,
  // stay white.
  ExpectPixels(dc, {{10, 20, blue}, {18, 23, blue}, {19, 22, white}, {15, 24, white}}, "null pen");
  // Selecting stock objects also lets go of the local pen and brush, which are destroyed before
  // the DC because they were declared after it.
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(10, 30, 20, 35);
  // The default outline colour 0 is black. The inside keeps the white of the surface because a
  // null brush paints nothing.
  ExpectPixels(dc, {{10, 30, 0}, {19, 34, 0}, {15, 32, white}}, "null brush");
}

TEST(Raster, FillsExcludeRightAndBottomEdges) {
  CImageDC dc(20, 20);
  CBrush brush(green);
  const CRect rc(2, 2, 6, 5);
  // Covers columns 2 to 5 and rows 2 to 4.
  dc.FillRect(&rc, &brush);
  // This overload takes a width and a height, not a right and bottom edge: 3 by 2 pixels from
  // (10,10) end at (12,11).
  dc.FillSolidRect(10, 10, 3, 2, red);
  ExpectPixels(dc, {{2, 2, green}, {5, 4, green}, {6, 4, white}, {5, 5, white}, {10, 10, red}, {12, 11, red},
                    {13, 10, white}, {10, 12, white}}, "fills");
}

TEST(Raster, LineToLeavesOutItsEndPoint) {
  struct Case {
    const char* name;
    // The field inside is the last pixel that must be painted, one step before the end point.
    CPoint from, to, inside;
  };
  const Case cases[] = {
      {"right", {2, 5}, {12, 5}, {11, 5}},
      {"left", {12, 7}, {2, 7}, {3, 7}},
      {"down", {5, 2}, {5, 12}, {5, 11}},
      {"up", {8, 12}, {8, 2}, {8, 3}},
      {"diagonal", {2, 2}, {12, 12}, {11, 11}},
  };
  for (const Case& c : cases) {
    // A fresh surface per case keeps one line from painting a pixel that another case expects to
    // be white.
    CImageDC dc(20, 20);
    CPen pen(PS_SOLID, 1, red);
    dc.SelectObject(&pen);
    dc.MoveTo(c.from);
    dc.LineTo(c.to);
    ExpectPixels(dc, {{c.from.x, c.from.y, red}, {c.inside.x, c.inside.y, red}, {c.to.x, c.to.y, white}}, c.name);
    // The end point is not painted, yet it becomes the current position, so a following LineTo
    // starts there and fills it in.
    EXPECT_EQ(dc.GetCurrentPosition(), c.to) << c.name;
  }
}

TEST(Raster, PolylineJoinsSegmentsAndLeavesOutTheLastPoint) {
  CImageDC dc(20, 20);
  const POINT pts[] = {{2, 2}, {10, 2}, {10, 10}};
  dc.Polyline(pts, 3);
  // The corner (10,2) ends the first segment and starts the second, and being a start it is
  // painted. The last point starts nothing and stays white.
  ExpectPixels(dc, {{2, 2, 0}, {10, 2, 0}, {10, 9, 0}, {10, 10, white}}, "polyline");
}

TEST(Raster, DashedPens) {
  // A cosmetic dash is 18 pixels on and 6 off; the gaps take the background colour when opaque.
  CImageDC dc(60, 10);
  CPen dash(PS_DASH, 1, red);
  dc.SelectObject(&dash);
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 2);
  dc.LineTo(60, 2);
  // The pattern repeats every 24 pixels from the start of the line: on for 0 to 17, off for 18 to
  // 23, on again for 24 to 41. The checks sit on both sides of each change.
  ExpectPixels(dc, {{0, 2, red}, {17, 2, red}, {18, 2, white}, {23, 2, white}, {24, 2, red}, {41, 2, red}, {42, 2, white}},
               "transparent dash");
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(blue);
  dc.MoveTo(0, 5);
  dc.LineTo(60, 5);
  // The same pattern starts afresh at x = 0 for the new line. Pixel 18 is the first of the gap and
  // now shows the background colour.
  ExpectPixels(dc, {{17, 5, red}, {18, 5, blue}, {24, 5, red}}, "opaque dash");
  // A dot is 3 on, 3 off; a wide pen is solid whatever its style.
  CPen dot(PS_DOT, 1, green);
  dc.SelectObject(&dot);
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 8);
  dc.LineTo(12, 8);
  // With a period of 6, pixel 2 ends the first dot, 3 opens the gap and 6 starts the second dot.
  ExpectPixels(dc, {{2, 8, green}, {3, 8, white}, {6, 8, green}}, "dot");
  CPen wide(PS_DASH, 3, blue);
  dc.SelectObject(&wide);
  dc.MoveTo(30, 8);
  dc.LineTo(58, 8);
  // The line starts at 30, so a cosmetic dash would have its first gap at 30 + 18 = 48. Blue at 48
  // and 49 shows that the pattern is not applied to a wide pen.
  ExpectPixels(dc, {{48, 8, blue}, {49, 8, blue}}, "wide");
  // Releases the local pen before it is destroyed.
  dc.SelectStockObject(BLACK_PEN);
}

TEST(Raster, MappingScalesToDevicePixels) {
  CImageDC dc(40, 40);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(10, 10);
  dc.SetViewportExt(20, 20);
  dc.SetViewportOrg(4, 4);
  // The scale is 20 / 10 = 2 with an offset of 4, so the left edge is 1 * 2 + 4 = 6 and the
  // exclusive right edge 5 * 2 + 4 = 14.
  dc.FillSolidRect(1, 1, 4, 4, red);  // device 6..13
  // GetPixel goes through the same mapping: logical 4 reads device pixel 12, and logical 5 reads
  // 14, the first one past the fill.
  ExpectPixels(dc, {{1, 1, red}, {4, 4, red}, {5, 5, white}}, "logical");
  // In text mode with the origin back at 0, logical and device coordinates are equal, so the same
  // fill can be checked in real pixels. The extents need no reset because text mode ignores them.
  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrg(0, 0);
  ExpectPixels(dc, {{6, 6, red}, {13, 13, red}, {14, 14, white}, {5, 6, white}}, "device");
}

TEST(Raster, ClippingAndThePaintRectangle) {
  // Cairo clears a new image surface to zero, so a pixel that no drawing has reached reads as
  // black, 0. The checks below use this to find the area outside the paint rectangle.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 30, 30);
  {
    CDC dc;
    const CRect rcPaint(5, 5, 25, 25);
    // The DC draws on a surface it is handed. The inner block ends the DC before the surface is
    // destroyed below.
    ASSERT_TRUE(dc.AttachImageSurface(s, &rcPaint));
    dc.FillSolidRect(0, 0, 30, 30, white);
    // The right and bottom edges of the paint rectangle are exclusive: 24 is painted and 25 is
    // not.
    ExpectPixels(dc, {{5, 5, white}, {24, 24, white}, {4, 5, 0}, {25, 25, 0}}, "paint rectangle");
    dc.SaveDC();
    dc.IntersectClipRect(0, 0, 10, 30);  // cannot widen the paint rectangle
    dc.FillSolidRect(0, 0, 30, 30, red);
    // The intersection of both rectangles runs from 5 to 10 across, so column 9 turns red, column
    // 10 keeps its white and column 4 is still untouched.
    ExpectPixels(dc, {{5, 10, red}, {9, 10, red}, {10, 10, white}, {4, 10, 0}}, "clip");
    dc.RestoreDC(-1);
    dc.FillSolidRect(0, 0, 30, 30, blue);
    // Restoring removes the narrower clip but not the paint rectangle, so column 25 stays black
    // even now.
    ExpectPixels(dc, {{24, 24, blue}, {25, 24, 0}}, "restored");
  }
  cairo_surface_destroy(s);
  CDC none;
  // A null surface is refused with FALSE instead of leaving a DC attached to nothing.
  EXPECT_FALSE(none.AttachImageSurface(nullptr));
}

TEST(Raster, MemoryDCAndBitBlt) {
  CImageDC screen(40, 40);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 10, 8));
  // A new memory DC already holds a bitmap of 1 by 1 pixel, and the first selection returns it. It
  // is kept so that it can go back in before the local bitmap ends.
  CBitmap* pOld = mem.SelectObject(&bitmap);
  ASSERT_NE(pOld, nullptr);
  EXPECT_EQ(pOld->GetBitmapDimension(), CSize(1, 1));
  // The size that a memory DC reports is that of the bitmap selected into it.
  EXPECT_EQ(mem.GetDeviceCaps(HORZRES), 10);
  mem.FillSolidRect(0, 0, 10, 8, green);
  mem.FillSolidRect(2, 2, 3, 3, red);
  // Copies the whole bitmap with its corner at (20,10), so the red square from (2,2) starts at
  // (22,12) and the last green pixel is (29,17).
  EXPECT_TRUE(screen.BitBlt(20, 10, 10, 8, &mem, 0, 0, SRCCOPY));
  // The source offset (2,2) with a size of 3 by 3 picks out exactly the red square, so no green
  // may appear at the target.
  EXPECT_TRUE(screen.BitBlt(0, 0, 3, 3, &mem, 2, 2, SRCCOPY));
  ExpectPixels(screen, {{20, 10, green}, {22, 12, red}, {29, 17, green}, {30, 17, white}, {29, 18, white}, {0, 0, red},
                        {2, 2, red}, {3, 3, white}}, "copied");
  EXPECT_EQ(mem.SelectObject(pOld), &bitmap);
  BITMAP bm;
  // GetBitmap returns the number of bytes it filled in, so a full structure means success.
  ASSERT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 10);
  EXPECT_EQ(bm.bmHeight, 8);
  EXPECT_FALSE(screen.BitBlt(0, 0, 3, 3, nullptr, 0, 0, SRCCOPY));
}

// Pixels that differ from the background, as a bounding rectangle (empty when none).
CRect InkBox(const CDC& dc, CSize size, COLORREF background) {
  // Starts as an inverted rectangle, which counts as empty, so the first differing pixel replaces
  // it instead of being merged with it. One pixel at (3,4) gives (3,4,4,5), with right and bottom
  // exclusive.
  CRect box(size.cx, size.cy, 0, 0);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (dc.GetPixel(x, y) != background) box.UnionRect(box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : box, CRect(x, y, x + 1, y + 1));
  // Turns the inverted start value into a plain zero rectangle when nothing was found.
  return box.IsRectEmpty() ? CRect() : box;
}

TEST(Raster, TextLandsWhereCalcRectSaid) {
  struct Case {
    const char* face;
    // A positive height is that of the whole cell, a negative one that of the characters without
    // internal leading.
    int nHeight;
    UINT nFormat;
    const char* text;
  };
  const Case cases[] = {
      {"Tahoma", -13, DT_CENTER, "Fe K\xE1 6.40 keV"},
      {"MS Sans Serif", 16, 0, "Sample: Größe"},
      {"Courier New", -12, DT_WORDBREAK, "Counts Limit and Live Time Limit"},
  };
  for (const Case& c : cases) {
    CImageDC dc(200, 80);
    CFont font;
    font.CreateFont(c.nHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
    dc.SelectObject(&font);
    // The rectangle starts with no height and a width of 100. With DT_WORDBREAK that width is
    // where the lines wrap; otherwise the measuring call sets it to suit the text.
    CRect rc(20, 10, 120, 10);
    const int nHeight = dc.DrawText(c.text, -1, &rc, c.nFormat | DT_CALCRECT);
    EXPECT_EQ(nHeight, rc.Height()) << c.face;
    dc.SetBkMode(TRANSPARENT);
    // Draws with the same format into the rectangle just measured, leaving out DT_CALCRECT, which
    // measures without drawing.
    dc.DrawText(c.text, -1, &rc, c.nFormat);
    const CRect ink = InkBox(dc, dc.GetSize(), white);
    EXPECT_FALSE(ink.IsRectEmpty()) << c.face;
    CRect outside;
    outside.UnionRect(ink, rc);
    // The union equals rc exactly when the ink does not stick out of it on any side. Ink smaller
    // than rc is fine.
    EXPECT_EQ(outside, rc) << c.face << ": ink " << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    dc.SelectStockObject(SYSTEM_FONT);
  }
}

TEST(Raster, OpaqueTextFillsItsCell) {
  CImageDC dc(100, 40);
  dc.SetBkColor(green);
  dc.SetTextColor(white);
  // The background mode is left at its default, opaque, so the text brings its background colour
  // with it.
  dc.TextOut(10, 5, "Fe");
  const CSize size = dc.GetTextExtent("Fe");
  // The filled cell is exactly the measured extent: the last column is 10 + cx - 1, and the pixel
  // at 10 + cx is white again. Rows follow the same rule.
  ExpectPixels(dc, {{10, 5, green}, {10 + size.cx - 1, 5 + size.cy - 1, green}, {10 + size.cx, 5, white}, {10, 5 + size.cy, white}},
               "cell");
  const CRect rc(50, 20, 60, 30);
  // With a count of 0 no glyphs are drawn, so the rectangle alone decides what is filled: columns
  // 50 to 59 and rows 20 to 29.
  dc.ExtTextOut(50, 20, ETO_OPAQUE, &rc, "", 0, nullptr);
  ExpectPixels(dc, {{50, 20, green}, {59, 29, green}, {60, 29, white}}, "ETO_OPAQUE");
}

TEST(Raster, TextAlignment) {
  struct Case {
    UINT nAlign;
    // Whether the left edge of the ink starts at or after x, and its top edge at or below y.
    bool bRightOfX, bBelowY;
  };
  for (const Case& c : {Case{TA_LEFT | TA_TOP, true, true}, Case{TA_RIGHT | TA_TOP, false, true}, Case{TA_LEFT | TA_BOTTOM, true, false},
                      Case{TA_CENTER | TA_BASELINE, false, false}}) {
    CImageDC dc(200, 100);
    dc.SetTextAlign(c.nAlign);
    dc.SetBkMode(TRANSPARENT);
    // The reference point is (100,50). Centred on it, the text starts left of 100, and standing on
    // the baseline or bottom it starts above 50, so both flags are false for the last case.
    dc.TextOut(100, 50, "Wg");
    const CRect ink = InkBox(dc, dc.GetSize(), white);
    EXPECT_EQ(ink.left >= 100, c.bRightOfX) << c.nAlign;
    EXPECT_EQ(ink.top >= 50, c.bBelowY) << c.nAlign;
  }
}

TEST(Raster, FacesMapToDejaVu) {
  CImageDC dc(10, 10);
  struct Case {
    const char* face;
    bool bMonospaced;
  };
  for (const Case& c : {Case{"Courier New", true}, Case{"Fixedsys", true}, Case{"Arial", false}, Case{"MS Sans Serif", false}}) {
    CFont font;
    font.CreatePointFont(100, c.face);
    dc.SelectObject(&font);
    // Eight narrow and eight wide letters have the same width just when the face is monospaced.
    // This checks the spacing of the chosen face, not its name.
    EXPECT_EQ(dc.GetTextExtent("iiiiiiii").cx == dc.GetTextExtent("MMMMMMMM").cx, c.bMonospaced) << c.face;
    dc.SelectStockObject(SYSTEM_FONT);
  }
}

TEST(Raster, FontWidthAndHeightAreHonoured) {
  CImageDC dc(10, 10);
  struct Case {
    int nHeight, nWidth;
  };
  for (const Case& c : {Case{16, 7}, Case{32, 14}, Case{-20, 0}, Case{40, 10}}) {
    CFont font;
    font.CreateFont(c.nHeight, c.nWidth, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // A positive height asks for the cell, a negative one for the cell less internal leading, so
    // the measure to compare depends on the sign. For -20, tmHeight minus the leading has to be
    // 20.
    const int nCell = c.nHeight > 0 ? tm.tmHeight : tm.tmHeight - tm.tmInternalLeading;
    EXPECT_EQ(nCell, std::abs(c.nHeight)) << c.nHeight;
    // A width of 0 leaves the choice to the font, so there is no value to compare.
    if (c.nWidth) {
      EXPECT_EQ(tm.tmAveCharWidth, c.nWidth) << c.nHeight;
    }
    dc.SelectStockObject(SYSTEM_FONT);
  }
}

TEST(Raster, UnderlineDrawsBelowTheGlyphs) {
  CRect inks[2];
  // The underline flag also serves as the index: inks[0] is plain and inks[1] underlined.
  for (BYTE bUnderline : {0, 1}) {
    CImageDC dc(60, 40);
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, bUnderline, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 5, "oo");
    inks[bUnderline] = InkBox(dc, dc.GetSize(), white);
    dc.SelectStockObject(SYSTEM_FONT);
  }
  // The letters "oo" have no descenders, so the ink box can grow downwards only through the
  // underline. The equal top edges show that the glyphs themselves did not move.
  EXPECT_GT(inks[1].bottom, inks[0].bottom);
  EXPECT_EQ(inks[1].top, inks[0].top);
}

TEST(Raster, TextMetricsOfImageAndPdfAgree) {
  testkit::TempDir dir;
  CImageDC image(10, 10);
  CPdfDC pdf(dir.file("m.pdf").c_str());
  for (int nHeight : {-11, -13, 16, -83}) {
    CFont font;
    font.CreateFont(nHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    image.SelectObject(&font);
    pdf.SelectObject(&font);
    const CString text = "Spectrum Acquired: 12.05.2026 10:15";
    // Equal extents mean that a layout measured on the screen also fits the PDF. Measuring draws
    // nothing, so the small image does not matter.
    EXPECT_EQ(image.GetTextExtent(text), pdf.GetTextExtent(text)) << nHeight;
    // Both DCs outlive the font of this round, so both let go of it before the round ends.
    image.SelectStockObject(SYSTEM_FONT);
    pdf.SelectStockObject(SYSTEM_FONT);
  }
}

TEST(Raster, PngOut) {
  CImageDC dc(120, 60, RGB(0, 0, 160));
  CPen pen(PS_SOLID, 1, RGB(77, 166, 255));
  CBrush brush(RGB(77, 166, 255));
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  // The bars stand on y = 60 with their second corner above the first. Bar 1 has height 37 and
  // reaches up to 23, bar 2 has 74 % 50 = 24 and reaches 36; bar 0 has height 0.
  for (int i = 0; i < 12; ++i) dc.Rectangle(i * 10, 60, i * 10 + 10, 60 - (i * 37) % 50);
  dc.SelectStockObject(WHITE_PEN);
  dc.MoveTo(55, 0);
  dc.LineTo(55, 60);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 0));
  dc.TextOut(60, 2, "Fe");
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
  const std::string path = (testkit::OutputDir() / "raster-spectrum.png").string();
  ASSERT_TRUE(dc.WritePng(path.c_str()));
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  // Cairo returns an error surface rather than a null pointer when reading fails, so the status
  // tells whether the file is a readable PNG.
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 120);
  cairo_surface_destroy(back);
  EXPECT_FALSE(dc.WritePng("/nonexistent-folder/x.png"));
}

} // namespace

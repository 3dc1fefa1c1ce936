/*
 * Checks that CDCBuffer collects drawing in a bitmap and copies it to the target DC when it is
 * destroyed. Each buffer lives in an inner scope for that reason, and the copied pixels are read
 * after the scope closes. Buffer coordinates start at the rectangle's top-left corner, so the
 * buffer's (0, 0) is (20, 10) on the target in the first test.
 */
#include <gtest/gtest.h>

#include "krshared/elements/DCBuffer.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace

TEST(DCBuffer, DrawsAtTheOriginAndReachesTheTargetWhenItGoes) {
  CImageDC target(100, 60);
  {
    CDCBuffer buffer(&target, CRect(20, 10, 60, 40));
    buffer.FillSolidRect(0, 0, 40, 30, kRed);
    EXPECT_EQ(buffer.GetPixel(0, 0), kRed);
    EXPECT_EQ(target.GetPixel(20, 10), kWhite) << "nothing on the target before the buffer goes";
  }
  // The right and bottom edges are exclusive: (59, 39) is the last red pixel, and its neighbours
  // at 60 and 40 stay white.
  const struct {
    int x, y;
    COLORREF expected;
  } pixels[] = {{20, 10, kRed}, {59, 39, kRed}, {19, 10, kWhite}, {20, 9, kWhite}, {60, 39, kWhite}, {59, 40, kWhite}};
  for (const auto& p : pixels) EXPECT_EQ(target.GetPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(DCBuffer, CopiesWhatItWasNotDrawnOnToo) {
  CImageDC target(50, 50, RGB(0, 0, 255));
  { CDCBuffer buffer(&target, CRect(0, 0, 10, 10)); }
  EXPECT_EQ(target.GetPixel(5, 5), RGB(0, 0, 0));  // a new bitmap starts black
  EXPECT_EQ(target.GetPixel(10, 10), RGB(0, 0, 255));
}

TEST(DCBuffer, IsClippedToWhatTheTargetCanShow) {
  CImageDC target(100, 60);
  target.IntersectClipRect(0, 0, 30, 20);
  {
    // The clip leaves 20..29 by 10..19 of this rectangle, which is 0..9 both ways in the buffer's
    // coordinates.
    CDCBuffer buffer(&target, CRect(20, 10, 60, 40));
    EXPECT_TRUE(buffer.RectVisible(CRect(0, 0, 5, 5)));
    EXPECT_FALSE(buffer.RectVisible(CRect(15, 15, 20, 20)));  // (35, 25) on the target
    EXPECT_TRUE(buffer.PtVisible(9, 9));
    EXPECT_FALSE(buffer.PtVisible(10, 10));
    buffer.FillSolidRect(0, 0, 40, 30, kRed);
  }
  EXPECT_EQ(target.GetPixel(29, 19), kRed);
  EXPECT_EQ(target.GetPixel(30, 19), kWhite);
}

TEST(DCBuffer, AnEmptyRectangleDrawsNothing) {
  CImageDC target(20, 20);
  {
    CDCBuffer buffer(&target, CRect(5, 5, 5, 15));
    buffer.FillSolidRect(0, 0, 10, 10, kRed);
  }
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(target.GetPixel(x, y), kWhite) << x << "," << y;
}

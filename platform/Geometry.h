// Points, sizes and rectangles: the Win32 POINT, SIZE and RECT records and their CPoint, CSize
// and CRect wrappers. A rectangle includes its left and top edges and excludes its right and
// bottom edges.
#pragma once

#include <algorithm>

#include "platform/Types.h"

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Adds no data to SIZE, and the implicit constructor from SIZE lets plain records and wrappers mix
// in calls and arithmetic.
class CSize : public SIZE {
public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int x, int y) : SIZE{x, y} {}
  constexpr CSize(SIZE s) : SIZE(s) {}
  friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
  constexpr CSize operator+(SIZE s) const { return {cx + s.cx, cy + s.cy}; }
  constexpr CSize operator-(SIZE s) const { return {cx - s.cx, cy - s.cy}; }
};

class CPoint : public POINT {
public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int x, int y) : POINT{x, y} {}
  constexpr CPoint(POINT p) : POINT(p) {}
  // From an lParam of a mouse message: x in the low word, y in the high word, both signed.
  explicit constexpr CPoint(LPARAM lParam)
      : POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)} {}
  constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
  friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  constexpr CPoint operator+(SIZE s) const { return {x + s.cx, y + s.cy}; }
  constexpr CPoint operator-(SIZE s) const { return {x - s.cx, y - s.cy}; }
  // The operand type picks the overload: point minus point is a distance, so (5,7) - (2,3) is the
  // size 3 by 4, while point minus size is a moved point.
  constexpr CSize operator-(POINT p) const { return {x - p.x, y - p.y}; }
  constexpr CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
};

class CRect : public RECT {
public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}
  // The far corner is derived from the size: (10,20) with 30 by 40 gives right 40 and bottom 60.
  constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when right lies left of left; call NormalizeRect first if the corners may be swapped.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return {Width(), Height()}; }
  constexpr CPoint TopLeft() const { return {left, top}; }
  constexpr CPoint BottomRight() const { return {right, bottom}; }
  // Integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Swapped edges count as empty too, not only zero width or height. IsRectNull is narrower:
  // (5,5,5,5) is empty but not null.
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // With (0,0,10,10) the point (9,9) is inside and (10,10) is not, so rectangles that share an
  // edge never both claim a point. An empty or swapped rectangle contains none.
  constexpr bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  // Shifts by the difference from the present corner, which keeps width and height: left 10 and
  // right 30 moved to x 5 become 5 and 25.
  constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  // Both opposite sides move outward, so the width grows by twice dx and the height by twice dy.
  constexpr void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // Deflating by more than half the width crosses the edges: 0 to 10 deflated by 6 becomes 6 to 4,
  // which IsRectEmpty reports as empty.
  constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  constexpr void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Intersection; an empty result is the null rectangle. False when empty.
  constexpr bool IntersectRect(const RECT& a, const RECT& b) {
    *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    // Disjoint inputs leave crossed edges: 0 to 10 and 20 to 30 give left 20 and right 10. They
    // are cleared so that no meaningless coordinates remain.
    if (IsRectEmpty()) { SetRectEmpty(); return false; }
    return true;
  }
  // Union; empty rectangles do not count. False when the result is empty.
  constexpr bool UnionRect(const RECT& a, const RECT& b) {
    // The CRect copies provide IsRectEmpty, which a plain RECT lacks.
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty()) *this = rb;
    else if (rb.IsRectEmpty()) *this = ra;
    else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    // True only when both inputs were empty, since otherwise a non-empty one was copied or
    // enclosed.
    if (IsRectEmpty()) { SetRectEmpty(); return false; }
    return true;
  }
  // Compares coordinates, so two empty rectangles at different places are unequal.
  friend constexpr bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  // Lets a CRect go straight to functions taking a RECT pointer. The pointer refers to this
  // object, so writes through it change the rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

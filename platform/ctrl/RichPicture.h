// A picture in a rich text: a copy of a bitmap's pixels and the size it is shown at, standing in
// the text as one character (kRichObjectChar) whose character format holds it. A picture never
// changes once made, so copies of a text (and its undo) share it.
#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/gdi/GdiObject.h"

class CRichPicture;
using RichPicturePtr = std::shared_ptr<const CRichPicture>;

constexpr char kRichObjectChar = '\x01';  // the character of a picture
constexpr LONG kTwipsPerScreenPixel = 15; // at 96 dots an inch
// The largest size a picture is shown at: the widest picture there may be at 96 dots an inch.
constexpr LONG kMaxPictureTwips = 8192 * kTwipsPerScreenPixel;

class CRichPicture {
public:
  // A copy of the bitmap's pixels shown at cxTwips x cyTwips, or at its size on a 96-dpi screen
  // where they are 0; null when the handle is not a bitmap with pixels or a size is beyond
  // kMaxPictureTwips.
  static RichPicturePtr Create(HBITMAP hBitmap, LONG cxTwips = 0, LONG cyTwips = 0);

  // Selected into a memory DC to draw from; its pixels never change.
  CBitmap& Bitmap() const { return m_bitmap; }
  CSize GetPixelSize() const { return m_bitmap.GetBitmapDimension(); }
  CSize GetSizeTwips() const { return m_szTwips; }
  const std::string& Png() const;  // the pixels as a PNG file, encoded the first time it is asked for

private:
  CRichPicture() = default;
  mutable CBitmap m_bitmap;
  CSize m_szTwips;
  mutable std::string m_png;
};

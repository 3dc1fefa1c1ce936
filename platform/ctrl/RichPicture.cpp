/*
 * Makes a picture from a copy of a bitmap, taking a missing size from its pixels (100 pixels give
 * 1500 twips), and encodes it as PNG on the first request, keeping the result for later ones.
 */
#include "platform/ctrl/RichPicture.h"

#include "platform/gdi/Picture.h"

RichPicturePtr CRichPicture::Create(HBITMAP hBitmap, LONG cxTwips, LONG cyTwips) {
  std::shared_ptr<CRichPicture> picture(new CRichPicture);
  if (!picture->m_bitmap.CreateCopy(hBitmap)) return nullptr;
  const CSize pixels = picture->GetPixelSize();
  picture->m_szTwips.cx = cxTwips > 0 ? cxTwips : pixels.cx * kTwipsPerScreenPixel;
  picture->m_szTwips.cy = cyTwips > 0 ? cyTwips : pixels.cy * kTwipsPerScreenPixel;
  if (picture->m_szTwips.cx > kMaxPictureTwips || picture->m_szTwips.cy > kMaxPictureTwips) return nullptr;
  return picture;
}

const std::string& CRichPicture::Png() const {
  if (m_png.empty()) m_png = EncodePng(m_bitmap);
  return m_png;
}

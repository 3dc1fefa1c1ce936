// CDCBuffer: an off-screen buffer for flicker-free painting. Drawing goes to a memory device
// context of the target rectangle's size, in coordinates starting at 0,0; the buffer is copied
// to the target at the rectangle's top-left corner when it goes out of scope.
#pragma once

#include "platform/gdi/DC.h"

class CDCBuffer : public CDC {
public:
  // Only the part of the buffer that the target can show is drawable: the target's clip box,
  // moved into the buffer's coordinates, clips the buffer.
  CDCBuffer(CDC* pDC, const RECT& rect);
  ~CDCBuffer() override;

protected:
  CDCBuffer() = default;  // an empty buffer, with no target

private:
  CDC* m_pDC = nullptr;              // the target
  CBitmap m_bitmap;                  // the buffer
  CGdiObject* m_pOldBitmap = nullptr;  // the bitmap selected before the buffer
  CRect m_rect;                      // where the buffer goes on the target
};

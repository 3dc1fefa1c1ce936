/*
 * The constructor prepares a clipped memory bitmap and the destructor copies it out, so the target
 * context must outlive the buffer.
 */
#include "krshared/elements/DCBuffer.h"

CDCBuffer::CDCBuffer(CDC* pDC, const RECT& rect) : m_pDC(pDC), m_rect(rect) {
  CreateCompatibleDC(pDC);
  if (m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height())) m_pOldBitmap = SelectObject(&m_bitmap);
  CRect rcClip;
  if (pDC->GetClipBox(rcClip) != RGN_ERROR) {
    rcClip.OffsetRect(-m_rect.left, -m_rect.top);
    IntersectClipRect(rcClip);
  }
}

CDCBuffer::~CDCBuffer() {
  if (!m_pOldBitmap) return;
  m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
  // GDI cannot delete a bitmap that is still selected.
  SelectObject(m_pOldBitmap);
  m_bitmap.DeleteObject();
}

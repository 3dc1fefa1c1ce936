/*
 * Both contexts borrow the window's backing surface, and on destruction detach from it before
 * marking the drawn rectangle as changed, which queues it for PresentChanges.
 */
#include "platform/wnd/PaintDC.h"

#include "platform/wnd/internal/WindowSystem.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{FALSE, {0, 0, 0, 0}}, m_hWnd(pWnd->GetSafeHwnd()) {
  bool erase = false;
  const CRect rc = wndsys::BeginPaint(m_hWnd, &erase);
  m_ps.rcPaint = rc;
  AttachImageSurface(wndsys::Get(m_hWnd).surface, &rc);
  if (erase) m_ps.fErase = pWnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this))) ? FALSE : TRUE;
}

CPaintDC::~CPaintDC() {
  DetachSurface();
  wndsys::MarkChanged(m_hWnd, m_ps.rcPaint);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
  const CRect rc = wndsys::Get(m_hWnd).ClientRect();
  AttachImageSurface(wndsys::Get(m_hWnd).surface, &rc);
}

CClientDC::~CClientDC() {
  DetachSurface();
  // The window may have been destroyed while the context lived, so this uses Find, which gives
  // null where Get would throw.
  if (wndsys::WindowRecord* r = wndsys::Find(m_hWnd)) wndsys::MarkChanged(m_hWnd, r->ClientRect());
}

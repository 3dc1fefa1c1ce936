/*
 * Recomputes the rectangles of registered children from their side constraints whenever the
 * observed container sends WM_SIZE. RedrawLayout makes one pass in registration order, so a child
 * can lean on a sibling's new position only if that sibling was added earlier. Constraints and
 * sizes are kept by control id, and the windows are looked up afresh in each pass.
 */
#include "platform/toolkit/LayoutManager.h"

#include <map>

#include "platform/Messages.h"
#include "platform/wnd/Wnd.h"

IMPLEMENT_DYNAMIC(COXLayoutManager, CObject)

namespace {

// The index order left, top, right, bottom matters: (i + 2) % 4 is the opposite side, i >= 2 means
// right or bottom, and odd means vertical.
constexpr int kSideBits[4] = {OX_LMS_LEFT, OX_LMS_TOP, OX_LMS_RIGHT, OX_LMS_BOTTOM};

int Side(const CRect& rc, int i) {
  switch (i) {
  case 0: return rc.left;
  case 1: return rc.top;
  case 2: return rc.right;
  default: return rc.bottom;
  }
}

} // namespace

COXLayoutManager::COXLayoutManager(CWnd* pContainerWnd) {
  if (pContainerWnd) Attach(pContainerWnd);
}

COXLayoutManager::~COXLayoutManager() { Detach(); }

BOOL COXLayoutManager::Attach(CWnd* pContainerWnd) {
  // Leaves the old container first, so one window at most is observed; the registered children are
  // kept.
  Detach();
  if (!pContainerWnd || !pContainerWnd->m_hWnd) return FALSE;
  m_pContainer = pContainerWnd;
  m_hContainer = pContainerWnd->m_hWnd;
  return AfxAddWindowObserver(m_hContainer, this);
}

void COXLayoutManager::Detach() {
  if (m_hContainer) AfxRemoveWindowObserver(m_hContainer, this);
  m_pContainer = nullptr;
  m_hContainer = nullptr;
}

COXLayoutManager::Child* COXLayoutManager::FindChild(UINT nChildID) {
  for (Child& c : m_children)
    if (c.nID == nChildID) return &c;
  return nullptr;
}

const COXLayoutManager::Child* COXLayoutManager::FindChild(UINT nChildID) const {
  return const_cast<COXLayoutManager*>(this)->FindChild(nChildID);
}

BOOL COXLayoutManager::AddChild(UINT nChildID) {
  // Refusing a second registration keeps ids unique, which FindChild relies on.
  if (!m_pContainer || FindChild(nChildID)) return FALSE;
  CWnd* pChild = m_pContainer->GetDlgItem(static_cast<int>(nChildID));
  if (!pChild) return FALSE;
  CRect rc;
  pChild->GetWindowRect(&rc);
  // The size is taken once, now, and later serves any axis that has a free side; the position is
  // not stored.
  m_children.push_back({nChildID, CSize(rc.Width(), rc.Height()), {}});
  return TRUE;
}

BOOL COXLayoutManager::AddChild(CWnd* pChildWnd) {
  return pChildWnd && pChildWnd->m_hWnd && pChildWnd->GetParent() == m_pContainer &&
         AddChild(static_cast<UINT>(pChildWnd->GetDlgCtrlID()));
}

BOOL COXLayoutManager::RemoveChild(UINT nChildID) {
  return std::erase_if(m_children, [&](const Child& c) { return c.nID == nChildID; }) > 0;
}

void COXLayoutManager::RemoveAllChildren() { m_children.clear(); }

BOOL COXLayoutManager::IsChildRegistered(UINT nChildID) const { return FindChild(nChildID) != nullptr; }

BOOL COXLayoutManager::SetConstraint(UINT nChildID, int nSide, int nType, int nOffset, UINT nBaseWndID) {
  Child* c = FindChild(nChildID);
  if (!c || nType < OX_LMT_SAME || nType > OX_LMT_POSITION || (nBaseWndID && !FindChild(nBaseWndID))) return FALSE;
  // nSide may combine bits, and each named side gets its own copy, replacing what it had. Right
  // and bottom with OX_LMT_SAME and offset 10 keep the child 10 pixels inside both edges.
  for (int i = 0; i < 4; ++i)
    if (nSide & kSideBits[i]) c->sides[i] = Constraint{nType, nOffset, nBaseWndID};
  return TRUE;
}

BOOL COXLayoutManager::RemoveConstraint(UINT nChildID, int nSide) {
  Child* c = FindChild(nChildID);
  if (!c) return FALSE;
  for (int i = 0; i < 4; ++i)
    if (nSide & kSideBits[i]) c->sides[i].reset();
  return TRUE;
}

BOOL COXLayoutManager::RedrawLayout() {
  if (!m_pContainer || !CWnd::IsWindow(m_hContainer)) return FALSE;
  CRect client;
  m_pContainer->GetClientRect(&client);
  std::map<UINT, CRect> placed;  // the children laid out so far, as bases for the next
  for (const Child& c : m_children) {
    CWnd* pChild = m_pContainer->GetDlgItem(static_cast<int>(c.nID));
    // A child whose window is gone is skipped but stays registered.
    if (!pChild) continue;
    CRect now;
    pChild->GetWindowRect(&now);
    m_pContainer->ScreenToClient(&now);
    std::array<std::optional<int>, 4> pos;
    for (int i = 0; i < 4; ++i) {
      if (!c.sides[i]) continue;
      const Constraint& k = *c.sides[i];
      const bool far = i >= 2;  // right and bottom count their offsets inward
      // A base that has not been placed in this pass, because it comes later or has no window, is
      // replaced by the client area.
      const CRect base = k.nBaseID && placed.count(k.nBaseID) ? placed[k.nBaseID] : client;
      switch (k.nType) {
      // In a client area 200 wide, a right side with offset 10 lands at 190.
      case OX_LMT_SAME: pos[i] = Side(base, i) + (far ? -k.nOffset : k.nOffset); break;
      // With offset 5, a left side goes to 85 beside a base whose right is 80; a right side goes
      // to 115 before a base whose left is 120.
      case OX_LMT_OPPOSITE: pos[i] = Side(base, (i + 2) % 4) + (far ? -k.nOffset : k.nOffset); break;
      case OX_LMT_POSITION: {
        const int start = i % 2 ? client.top : client.left, extent = i % 2 ? client.Height() : client.Width();
        // Measured on the container even if a base was given; 25 per cent of a width of 200 is 50,
        // with fractions cut off.
        pos[i] = start + extent * k.nOffset / 100;
        break;
      }
      }
    }
    CRect rc = now;
    for (int axis = 0; axis < 2; ++axis) {  // x: sides 0 and 2; y: sides 1 and 3
      auto& lo = pos[axis];
      auto& hi = pos[axis + 2];
      const int size = axis ? c.size.cy : c.size.cx;
      const int oldLo = axis ? now.top : now.left;
      // One constrained side carries the other along at the registered size: right 190 and size 40
      // give 150 to 190. With both constrained the child stretches; with neither it stays where it
      // is now.
      const int from = lo ? *lo : hi ? *hi - size : oldLo;
      // If the far side falls before the near one, the maximum below makes the extent zero, not
      // negative.
      const int to = hi ? *hi : from + size;
      (axis ? rc.top : rc.left) = from;
      (axis ? rc.bottom : rc.right) = std::max(from, to);
    }
    // Recorded even when the child does not move, since later siblings may use it as their base.
    placed[c.nID] = rc;
    if (rc != now) pChild->MoveWindow(&rc);
  }
  return TRUE;
}

void COXLayoutManager::OnWindowMessage(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message == WM_SIZE) RedrawLayout();
  else if (message == WM_NCDESTROY && hWnd == m_hContainer) {
    // The handle is about to become invalid, so it is dropped here and a later Detach has nothing
    // to remove.
    AfxRemoveWindowObserver(m_hContainer, this);
    m_pContainer = nullptr;
    m_hContainer = nullptr;
  }
}

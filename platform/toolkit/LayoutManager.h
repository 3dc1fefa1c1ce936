// The layout manager: keeps child windows attached to the sides of their container (or of a
// sibling) as the container is resized. Each side of a child may be constrained: at an offset
// from the same side of its base window (inward for the right and bottom sides), at an offset
// from the base's opposite side, or at a per cent of the container's width or height. A side
// left free keeps the child's size. The manager follows the container's WM_SIZE once attached.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/wnd/WindowObserver.h"

class CWnd;

constexpr int OX_LMS_TOP = 0x1;
constexpr int OX_LMS_BOTTOM = 0x2;
constexpr int OX_LMS_LEFT = 0x4;
constexpr int OX_LMS_RIGHT = 0x8;
constexpr int OX_LMS_ANY = 0xF;

constexpr int OX_LMT_SAME = 1;      // offset from the same side of the base window
constexpr int OX_LMT_OPPOSITE = 2;  // offset from the base window's opposite side
constexpr int OX_LMT_POSITION = 3;  // per cent of the container's width or height

class COXLayoutManager : public CObject, private CWindowObserver {
  DECLARE_DYNAMIC(COXLayoutManager)
public:
  explicit COXLayoutManager(CWnd* pContainerWnd = nullptr);
  ~COXLayoutManager() override;
  COXLayoutManager(const COXLayoutManager&) = delete;
  COXLayoutManager& operator=(const COXLayoutManager&) = delete;

  // Makes pContainerWnd the container and follows its resizing; FALSE when it has no window.
  BOOL Attach(CWnd* pContainerWnd);
  void Detach();
  CWnd* GetContainer() const { return m_pContainer; }

  // Children by control id (a child of the container). AddChild keeps the child where it is
  // until constraints are set; FALSE when there is no such child.
  BOOL AddChild(UINT nChildID);
  BOOL AddChild(CWnd* pChildWnd);
  BOOL RemoveChild(UINT nChildID);
  void RemoveAllChildren();
  BOOL IsChildRegistered(UINT nChildID) const;
  int GetChildCount() const { return static_cast<int>(m_children.size()); }

  // Constrains the sides in nSide (OX_LMS_*) of a registered child; nBaseWndID 0 is the
  // container, else a registered sibling laid out before it.
  BOOL SetConstraint(UINT nChildID, int nSide, int nType, int nOffset = 0, UINT nBaseWndID = 0);
  BOOL RemoveConstraint(UINT nChildID, int nSide);

  // Lays the children out in the container's client area now.
  BOOL RedrawLayout();

private:
  struct Constraint {
    int nType = 0;
    int nOffset = 0;
    UINT nBaseID = 0;
  };
  struct Child {
    UINT nID = 0;
    CSize size;  // as registered, for free sides
    std::array<std::optional<Constraint>, 4> sides;  // left, top, right, bottom
  };
  void OnWindowMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Child* FindChild(UINT nChildID);
  const Child* FindChild(UINT nChildID) const;

  CWnd* m_pContainer = nullptr;
  HWND m_hContainer = nullptr;
  std::vector<Child> m_children;
};

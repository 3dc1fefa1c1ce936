// Menus: built in code or loaded from a menu resource of the resource chain, and shown as popup
// menus. A menu resource is the Win32 menu template: a header of two zero words, then items, each
// a WORD of MF_* flags, for a command a WORD id, and a zero-terminated UTF-16 text; an MF_POPUP
// item's own items follow it, and MF_END marks the last item of each level.
// TrackPopupMenu takes a scripted choice in a test, else the presenter's; without either nothing is
// chosen. The chosen command is posted to the owner window as WM_COMMAND.
#pragma once

#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/wnd/WindowDefs.h"

class CWnd;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject {
public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(UINT nIDResource);  // FALSE when the resource is absent or malformed
  BOOL DestroyMenu();
  HMENU Detach();  // gives up the menu without destroying it

  // A command (nIDNewItem is its id), a separator, or with MF_POPUP a submenu that this menu takes
  // over (nIDNewItem is the submenu's HMENU, which its CMenu gives up).
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;        // 0xFFFFFFFF for a submenu, 0 for a separator
  CMenu* GetSubMenu(int nPos) const;         // null when the item is no submenu
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;  // the item's MF_* flags, 0xFFFFFFFF when absent
  // Set the item's grayed or checked state (found by command, in submenus too, or by position);
  // the previous state, or 0xFFFFFFFF when there is no such item.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

  // Shows the menu at (x, y) in screen coordinates for the owner pWnd. The chosen command is posted
  // to pWnd as WM_COMMAND; with TPM_RETURNCMD it is returned instead. 0 when nothing was chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

  struct Item {
    UINT nFlags = 0;
    UINT nID = 0;
    CString strText;
    std::unique_ptr<CMenu> pPopup;
  };
  const std::vector<Item>& Items() const;

private:
  Item* FindItem(UINT nID, UINT nFlags);
  UINT SetItemState(UINT nID, UINT nFlags, UINT nMask);
};

// The menu template of a menu (what LoadMenu reads), for menu resources built in code.
std::vector<BYTE> EncodeMenuTemplate(const CMenu& menu);

// Popup menus in tests: a scripted choice answers the next popup before the presenter is asked.
namespace PopupMenuService {
void ScriptChoice(UINT nID);   // answers the next popup; 0 dismisses it
std::vector<POINT> Shown();    // where every popup since the last Reset was shown
void Reset();
} // namespace PopupMenuService

/*
 * Keeps menus as trees of items, converts them to and from the binary menu template, and runs
 * popup menus. An HMENU is a pointer to a heap-allocated MenuData, owned by the CMenu that holds
 * it until Detach gives it up. A submenu is a CMenu inside its parent's item, so deleting the
 * parent's data frees the whole tree. Lookups and state changes go through FindItem, and
 * TrackPopupMenu uses it too, to check the choice that came from the script or the presenter.
 */
#include "platform/wnd/Menu.h"

#include <deque>
#include <optional>
#include <span>

#include "platform/Resources.h"
#include "platform/wnd/MessageLoop.h"
#include "platform/wnd/Presenter.h"
#include "platform/wnd/Wnd.h"

namespace {

struct MenuData {
  std::vector<CMenu::Item> items;
};

MenuData* Data(HMENU h) { return reinterpret_cast<MenuData*>(h); }
HMENU Handle(MenuData* d) { return reinterpret_cast<HMENU>(d); }

// The flags that describe an item's state. They are the ones carried over between template and
// menu, while popup, separator and end marks are handled apart.
constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// Reads the items of one level of a menu template; false when the data ends too early.
bool ReadLevel(std::span<const BYTE> data, size_t& at, CMenu& menu, int depth) {
  // Levels 0 to 8 are accepted. The limit bounds the recursion on malformed data, where popups
  // could nest as deep as the data are long.
  if (depth > 8) return false;
  for (;;) {
    auto word = [&](WORD& w) {
      if (at + 2 > data.size()) return false;
      w = static_cast<WORD>(data[at] | (data[at + 1] << 8));
      at += 2;
      return true;
    };
    WORD flags = 0, id = 0;
    if (!word(flags)) return false;
    // A popup item has no id word; reading one would shift everything after it by two bytes.
    if (!(flags & MF_POPUP) && !word(id)) return false;
    std::wstring text;
    for (WORD ch = 0;;) {
      if (!word(ch)) return false;
      if (!ch) break;
      text += static_cast<wchar_t>(ch);
    }
    const UINT state = flags & kStateMask;
    if (flags & MF_POPUP) {
      CMenu sub;
      sub.CreatePopupMenu();
      // On failure the destructor of sub frees what was read of this level, and each caller up to
      // LoadMenu fails in turn.
      if (!ReadLevel(data, at, sub, depth + 1)) return false;
      // Detach hands the submenu's data to the new item; without it, sub would delete them at the
      // end of this block.
      menu.AppendMenu(MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub.Detach()), CString(text.c_str()));
    } else if (id == 0 && text.empty()) {
      menu.AppendMenu(MF_SEPARATOR);
    } else {
      menu.AppendMenu(MF_STRING | state, id, CString(text.c_str()));
    }
    if (flags & MF_END) return true;
  }
}

void WriteLevel(std::vector<BYTE>& out, const CMenu& menu) {
  auto word = [&](unsigned w) {
    out.push_back(static_cast<BYTE>(w));
    out.push_back(static_cast<BYTE>(w >> 8));
  };
  const auto& items = menu.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    const CMenu::Item& item = items[i];
    const bool separator = (item.nFlags & MF_SEPARATOR) != 0;
    // The end mark comes from the position, not from the stored flags. A lone checked command with
    // id 100 and text "A" is written as 88 00 64 00 41 00 00 00.
    word((item.nFlags & kStateMask) | (item.pPopup ? MF_POPUP : 0) | (i + 1 == items.size() ? MF_END : 0));
    if (!item.pPopup) word(separator ? 0 : item.nID);
    const CString text = separator ? CString() : item.strText;
    // The cast to unsigned char keeps a character above 0x7F from being sign-extended: 0xE9 is
    // written as 0x00E9, not 0xFFE9.
    for (int c = 0; c < text.GetLength(); ++c) word(static_cast<unsigned char>(text[c]));
    word(0);
    if (item.pPopup) WriteLevel(out, *item.pPopup);
  }
}

struct PopupState {
  std::deque<UINT> script;
  std::vector<POINT> shown;
};

PopupState& Popups() {
  static PopupState s;
  return s;
}

} // namespace

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreateMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = Handle(new MenuData);
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::LoadMenu(UINT nIDResource) {
  const std::span<const BYTE> data = AfxFindResource(RT_MENU, nIDResource);
  // CreateMenu refuses when this object already holds a menu, so a loaded menu stays as it is and
  // the call fails.
  if (data.size() < 4 || !CreateMenu()) return FALSE;
  size_t at = 4;  // version and header size, both 0
  if (!ReadLevel(data, at, *this, 0)) {
    DestroyMenu();
    return FALSE;
  }
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  delete Data(m_hMenu);
  m_hMenu = nullptr;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

const std::vector<CMenu::Item>& CMenu::Items() const {
  static const std::vector<Item> none;
  return m_hMenu ? Data(m_hMenu)->items : none;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  if (!m_hMenu) return FALSE;
  Item item;
  // MF_END is dropped here, since items may still be appended after this one; WriteLevel sets it
  // anew.
  item.nFlags = nFlags & (kStateMask | MF_POPUP | MF_SEPARATOR);
  item.strText = lpszNewItem;
  if (nFlags & MF_POPUP) {
    if (!nIDNewItem) return FALSE;
    item.pPopup = std::make_unique<CMenu>();
    // From here the item owns the handle. The caller must have detached it, or two CMenu objects
    // would delete the same data.
    item.pPopup->m_hMenu = reinterpret_cast<HMENU>(nIDNewItem);
  } else if (!(nFlags & MF_SEPARATOR)) {
    item.nID = static_cast<UINT>(nIDNewItem);
  }
  Data(m_hMenu)->items.push_back(std::move(item));
  return TRUE;
}

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(Items().size()); }

UINT CMenu::GetMenuItemID(int nPos) const {
  const auto& items = Items();
  if (nPos < 0 || static_cast<size_t>(nPos) >= items.size()) return 0xFFFFFFFFu;
  return items[static_cast<size_t>(nPos)].pPopup ? 0xFFFFFFFFu : items[static_cast<size_t>(nPos)].nID;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  const auto& items = Items();
  if (nPos < 0 || static_cast<size_t>(nPos) >= items.size()) return nullptr;
  return items[static_cast<size_t>(nPos)].pPopup.get();
}

CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) {
  if (!m_hMenu) return nullptr;
  auto& items = Data(m_hMenu)->items;
  // By position, nID is a zero-based index into this level alone; by command, the search below
  // goes depth first through the submenus and returns the first match.
  if (nFlags & MF_BYPOSITION) return nID < items.size() ? &items[nID] : nullptr;
  for (Item& item : items) {
    if (!item.pPopup && !(item.nFlags & MF_SEPARATOR) && item.nID == nID) return &item;
    if (item.pPopup)
      if (Item* found = item.pPopup->FindItem(nID, nFlags)) return found;
  }
  return nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  const Item* item = const_cast<CMenu*>(this)->FindItem(nIDItem, nFlags);
  rString = item ? item->strText : CString();
  return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  const Item* item = const_cast<CMenu*>(this)->FindItem(nID, nFlags);
  return item ? item->nFlags : 0xFFFFFFFFu;
}

UINT CMenu::SetItemState(UINT nID, UINT nFlags, UINT nMask) {
  Item* item = FindItem(nID, nFlags);
  if (!item) return 0xFFFFFFFFu;
  const UINT old = item->nFlags & nMask;
  // The mask keeps the lookup flag MF_BYPOSITION out of the item. Graying a checked item turns
  // 0x0008 into 0x0009 and returns 0, its former gray state.
  item->nFlags = (item->nFlags & ~nMask) | (nFlags & nMask);
  return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return SetItemState(nIDEnableItem, nEnable, MF_GRAYED | MF_DISABLED);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return SetItemState(nIDCheckItem, nCheck, MF_CHECKED); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!m_hMenu || !pWnd || !CWnd::IsWindow(pWnd->GetSafeHwnd())) return FALSE;
  PopupState& s = Popups();
  s.shown.push_back({x, y});
  UINT chosen = 0;
  // A scripted 0 is used up like any other entry and ends as no choice; the presenter is not asked
  // in its place.
  if (!s.script.empty()) {
    chosen = s.script.front();
    s.script.pop_front();
  } else if (CWindowPresenter* p = AfxGetWindowPresenter()) {
    chosen = p->TrackPopupMenu(*this, {x, y}, pWnd->GetSafeHwnd());
  }
  // Only an enabled command of this menu can be chosen.
  const Item* item = chosen ? FindItem(chosen, MF_BYCOMMAND) : nullptr;
  if (!item || (item->nFlags & (MF_GRAYED | MF_DISABLED))) return FALSE;
  if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

std::vector<BYTE> EncodeMenuTemplate(const CMenu& menu) {
  std::vector<BYTE> out(4, 0);  // version and header size
  WriteLevel(out, menu);
  return out;
}

void PopupMenuService::ScriptChoice(UINT nID) { Popups().script.push_back(nID); }
std::vector<POINT> PopupMenuService::Shown() { return Popups().shown; }
void PopupMenuService::Reset() {
  Popups().script.clear();
  Popups().shown.clear();
}

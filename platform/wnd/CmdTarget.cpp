/*
 * Finds the handler for a command or notification in a chain of message maps and calls it.
 * OnCmdMsg splits the code into message and notification code, and FindMessageEntry searches from
 * the most derived map to its bases.
 */
#include "platform/wnd/MessageMap.h"

#include "platform/wnd/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null pfnCall ends the table, and the null base map ends the chain.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The first match wins, so a derived class's entry hides its base's entry for the same id.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfnCall; ++e)
      if (e->nMessage == nMessage && e->nCode == nCode && e->nID <= nID && nID <= e->nLastID) return e;
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // A plain command, a command-state question or a control code travels as WM_COMMAND;
  // notifications name their message in the high word.
  const UINT code = static_cast<UINT>(nCode);
  // CN_UPDATE_COMMAND_UI is -1, whose high word is 0xFFFF, so it needs its own test to count as
  // plain.
  const bool plain = HIWORD(code) == 0 || nCode == CN_UPDATE_COMMAND_UI;
  const UINT message = plain ? WM_COMMAND : HIWORD(code);
  const UINT notifyCode = plain ? code : LOWORD(code);
  const bool reflected = message >= WM_REFLECT_BASE;
  // Reflected messages are looked up under id 0, but the handler still receives the real nID.
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, notifyCode, reflected ? 0 : nID);
  if (!e) return FALSE;
  e->pfnCall(this, nID, reinterpret_cast<LPARAM>(pExtra));
  return TRUE;
}

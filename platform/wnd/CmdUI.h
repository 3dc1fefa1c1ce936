// Command state: before a command is offered (a menu item shown, a button drawn), its user
// interface asks the command's handlers whether it is enabled or checked. The question travels
// the same way as the command (OnCmdMsg with CN_UPDATE_COMMAND_UI); an ON_UPDATE_COMMAND_UI
// entry answers through the CCmdUI it is given, and a command nobody answers keeps its state.
#pragma once

#include "platform/wnd/MessageMap.h"

constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdUI {
public:
  explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate

  // Asks pTarget's handler chain; TRUE when a handler answered.
  BOOL DoUpdate(CCmdTarget* pTarget);

  UINT m_nID;
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bEnableChanged = FALSE;  // a handler called Enable
};

// void Handler(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
  {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), \
   KRS_MSG_CALL((p->*(memberFxn))(reinterpret_cast<CCmdUI*>(l)); return TRUE;)},

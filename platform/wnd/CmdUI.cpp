/*
 * Records a handler's answers and sends the question through OnCmdMsg; a null target gives FALSE.
 */
#include "platform/wnd/CmdUI.h"

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn;
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) { m_nCheck = nCheck; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget) {
  return pTarget && pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
}

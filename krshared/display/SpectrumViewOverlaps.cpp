// The spectrum view's overlay setup: the view's four lists edited in the setup dialog and, after
// OK, shown in its window.
#include "krshared/display/DialogOverlaySetup.h"
#include "krshared/display/SpectrumView.h"
#include "platform/wnd/Cursor.h"

static_assert(CDialogOverlaySetup::kRows == CSpectrumView::kOverlaps, "one dialog row per overlap slot");

void CSpectrumView::SetupOverlapSpectra() {
  CDialogOverlaySetup dlg;
  dlg.m_bUse.Copy(m_bUseOverlap);
  dlg.m_strFiles.Copy(m_strOverlapFiles);
  dlg.m_strNames.Copy(m_strOverlapNames);
  dlg.m_crColors.Copy(m_crOverlapColors);
  if (dlg.DoModal() != IDOK) return;
  CWaitCursor wait;
  m_bUseOverlap.Copy(dlg.m_bUse);
  m_strOverlapFiles.Copy(dlg.m_strFiles);
  m_strOverlapNames.Copy(dlg.m_strNames);
  m_crOverlapColors.Copy(dlg.m_crColors);
  if (m_pSpectrumWnd) dlg.ApplyTo(*m_pSpectrumWnd);
}

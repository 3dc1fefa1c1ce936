// The print loop.
#include "platform/gdi/PrintInfo.h"

// Runs a print job page by page, calling the client's hooks around each step. A failed step or an
// exception during the pages aborts the job, and OnEndPrinting still follows.
void CPrintClient::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CPrintClient::OnEndPrinting(CDC*, CPrintInfo*) {}

void CPrintClient::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // When the last page is unknown, this default stops after page 1; an override must set the flag
  // to go on.
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != CPrintInfo::nUnknownMaxPage || pInfo->m_nCurPage == 1;
}

bool AfxPrintDocument(CPrintClient& client, CDC& dc, CPrintInfo& info, LPCSTR lpszDocName) {
  client.OnBeginPrinting(&dc, &info);
  bool bOk = dc.StartDoc(lpszDocName) > 0;
  try {
    for (info.m_nCurPage = info.GetFromPage(); bOk && info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
      client.OnPrepareDC(&dc, &info);
      // Stopping here leaves bOk true, so the pages already printed are finished with EndDoc.
      if (!info.m_bContinuePrinting) break;
      if (dc.StartPage() <= 0) {
        bOk = false;
        break;
      }
      info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
      dc.DPtoLP(info.m_rectDraw);
      client.OnPrint(&dc, &info);
      bOk = dc.EndPage() > 0;
    }
  } catch (...) {  // a page that throws ends the job; the caller sees the exception
    dc.AbortDoc();
    client.OnEndPrinting(&dc, &info);
    throw;
  }
  if (bOk) bOk = dc.EndDoc() > 0;
  else dc.AbortDoc();
  client.OnEndPrinting(&dc, &info);
  return bOk;
}

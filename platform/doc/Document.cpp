/*
 * Carries a document from new or opened, through modified and saved, to closed. Commands and
 * closing frames come in through SaveModified, DoFileSave and DoSave, which settle the path and
 * hand the writing to OnSaveDocument. The view list and a view's m_pDocument are two ends of one
 * link, so AddView and RemoveView change them together. Closing works by destroying frames: their
 * views take themselves off the list as they go, and m_bAutoDelete decides whether an emptied list
 * ends the document. After OnCloseDocument the object may be gone, so a caller must not touch it
 * again.
 */
#include "platform/doc/Document.h"

#include <cerrno>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystemCalls.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
  // Views still attached lose their document.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (CFrameWnd* frame = GetNextView(pos)->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName;
  // ReverseFind gives -1 when there is no slash, and Mid(0) then keeps the whole name. For
  // "/home/a/report.txt" the slash is at 7, so the title becomes "report.txt".
  const int slash = m_strPathName.ReverseFind('/');
  SetTitle(m_strPathName.Mid(slash + 1));
}

BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView) {
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  if (POSITION pos = m_viewList.Find(pView)) m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  // This must stay the last statement, because OnCloseDocument can delete the document.
  if (m_bAutoDelete && m_viewList.IsEmpty()) OnCloseDocument();
}

CView* CDocument::GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (CView* view = GetNextView(pos); view != pSender) view->OnUpdate(pSender, lHint, pHint);
}

// An override must cope with data that is already empty: a load that fails while reading calls
// this both before and after Serialize.
void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  // With no path, the next DoFileSave has to ask the user for one.
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  try {
    CFile file(lpszPathName, CFile::modeRead | CFile::shareDenyWrite);
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while half read
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
    // Drops whatever Serialize had read before it failed, so the document ends up empty and
    // unmodified instead of half filled.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  // Written beside the file, then renamed over it.
  const CString temp = CString(lpszPathName) + ".saving";
  try {
    {
      CFile file(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
      CArchive ar(&file, CArchive::store);
      Serialize(ar);
      // Closing flushes what is still buffered and can itself throw. Both closes come before the
      // rename, so a late write error still leaves the target file untouched.
      ar.Close();
      file.Close();
    }
    if (SystemCalls().m_pfnRename(temp, lpszPathName) != 0) CFileException::ThrowErrno(errno, lpszPathName);
  } catch (CException* e) {
    SystemCalls().m_pfnUnlink(temp);
    ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, UINT nIDPDefault) {
  if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;  // the user has been told
  CString text = e ? e->GetErrorMessage() : CString();
  // The exception's own text comes first; nIDPDefault only fills in when there is none.
  if (text.IsEmpty()) AfxLoadString(nIDPDefault, text);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
  // Destroying the frames removes the views; the document must stay until the end.
  const BOOL autoDelete = m_bAutoDelete;
  // With the flag left set, removing the last view would call OnCloseDocument again from inside
  // the loop and delete the document under it.
  m_bAutoDelete = FALSE;
  // Each pass starts again from the head, since destroying one frame can remove several views and
  // make a kept position stale.
  while (POSITION pos = GetFirstViewPosition()) {
    CView* view = GetNextView(pos);
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && frame->m_hWnd) {
      PreCloseFrame(frame);
      frame->DestroyWindow();
    } else {
      // No frame window will take this view off the list, so it is unlinked here; otherwise the
      // loop would never end.
      RemoveView(view);
    }
  }
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName.Mid(m_strPathName.ReverseFind('/') + 1);
  if (name.IsEmpty()) AfxLoadString(AFX_IDS_UNTITLED, name);
  CString prompt;
  AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
  case IDCANCEL: return FALSE;
  // A failed save or a cancelled file dialog gives FALSE, which stops the close just as Cancel
  // does.
  case IDYES: return DoFileSave();
  default: return TRUE;
  }
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString path = lpszPathName ? lpszPathName : "";
  if (path.IsEmpty()) {
    // The current path, or the title when there is none, goes in as the dialog's suggestion and
    // comes back as the chosen path.
    path = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CDocManager* manager = AfxGetDocManager();
    if (!manager || !manager->DoPromptFileName(path, AFX_IDS_SAVEFILE, 0, FALSE, m_pDocTemplate)) return FALSE;
  }
  if (!OnSaveDocument(path)) return FALSE;
  // Done only after a successful save, so a failed one keeps the old path and title.
  if (bReplace) SetPathName(path);
  return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  // Another frame showing this document can go without asking.
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (CFrameWnd* other = GetNextView(pos)->GetParentFrame(); other && other != pFrame) return TRUE;
  return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

void CDocument::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

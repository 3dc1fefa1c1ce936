/*
 * Connects documents, frames and views through templates, and file commands through a manager that
 * holds the templates. Opening a path goes from the manager, which asks each template how well it
 * matches, to the chosen template's OpenDocumentFile; that obtains a document, gives it a frame,
 * loads it and then updates the views. CSingleDocTemplate changes this path by overriding
 * DocumentFor to reuse its one document. A template's list and each document's m_pDocTemplate are
 * kept in step by AddDocument and RemoveDocument.
 */
#include "platform/doc/DocTemplate.h"

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/dlg/FileDialog.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/View.h"
#include "platform/doc/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CDocManager, CObject)

// ---- Templates ----------------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  AfxInitFrameworkStrings();
  AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate() { CloseAllDocuments(TRUE); }

// The resource string holds fields separated by newlines, and index counts them from 0. For
// "A\nB\nC" and index 1, start becomes 2 and end is 3, which gives "B". The last field runs to the
// end of the string. A missing field and an empty one both return FALSE with rString empty.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int i = 0; i < index; ++i) {
    start = m_strDocStrings.Find('\n', start);
    if (start < 0) return FALSE;
    ++start;
  }
  const int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return !rString.IsEmpty();
}

POSITION CDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const { return static_cast<CDocument*>(m_docList.GetNext(rPos)); }

void CDocTemplate::AddDocument(CDocument* pDoc) {
  m_docList.AddTail(pDoc);
  pDoc->m_pDocTemplate = this;
}

// Also accepts a document that is not in the list; its back pointer is cleared either way.
void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
  pDoc->m_pDocTemplate = nullptr;
}

// An open document wins over the extension. The path must be longer than the extension, so a file
// named just ".txt" is no native match for ".txt". Whatever else is asked for is still accepted as
// foreign, which lets a template try files of other types.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  for (POSITION pos = GetFirstDocPosition(); pos;)
    if (CDocument* doc = GetNextDoc(pos); doc->GetPathName() == lpszPathName) {
      rpDocMatch = doc;
      return yesAlreadyOpen;
    }
  CString ext;
  const CString path(lpszPathName);
  if (GetDocString(ext, filterExt) && path.GetLength() > ext.GetLength() &&
      path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
    return yesAttemptNative;
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* o = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  // The class comes from the caller at run time, so the kind is checked before the cast; deleting
  // a null object is harmless.
  if (!o || !o->IsKindOf(RUNTIME_CLASS(CDocument))) {
    delete o;
    return nullptr;
  }
  auto* doc = static_cast<CDocument*>(o);
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  context.m_pCurrentFrame = pOther;
  CObject* o = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  if (!o || !o->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
    delete o;
    return nullptr;
  }
  auto* frame = static_cast<CFrameWnd*>(o);
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
    // A frame that got its window is deleted through the destruction of that window, so only one
    // without a window is deleted here.
    if (!frame->m_hWnd) delete frame;
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The step derived templates replace: bCreated tells OpenDocumentFile whether the document still
// needs a frame and must be disposed of on failure.
CDocument* CDocTemplate::DocumentFor(bool& bCreated) {
  bCreated = true;
  return CreateNewDocument();
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  bool created = false;
  CDocument* doc = DocumentFor(created);
  if (!doc) return nullptr;
  CFrameWnd* frame = nullptr;
  if (created) {
    // The document lives by its views from here on; without a frame it goes at once.
    const BOOL autoDelete = doc->m_bAutoDelete;
    // A failed frame may take its views down with it, and losing the last view would delete an
    // auto-deleting document. With the flag off, doc is still valid for the delete below.
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      delete doc;
      return nullptr;
    }
  } else {
    // A reused document keeps its frame, found through its first view. Without a view, frame stays
    // null and the update at the end is skipped.
    POSITION pos = doc->GetFirstViewPosition();
    frame = pos ? doc->GetNextView(pos)->GetParentFrame() : nullptr;
  }
  const bool opened = lpszPathName ? doc->OnOpenDocument(lpszPathName) : doc->OnNewDocument();
  if (!opened) {
    if (created) frame->DestroyWindow();  // the document goes with its last view
    return nullptr;
  }
  if (lpszPathName) {
    doc->SetPathName(lpszPathName);
  } else {
    CString title;
    if (!GetDocString(title, docName)) AfxLoadString(AFX_IDS_UNTITLED, title);
    doc->SetTitle(title);
  }
  if (frame) InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

// The same document object is about to be loaded again, so its changes must be saved or given up
// first; a refusal leaves it as it was.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  POSITION pos = GetFirstDocPosition();
  if (CDocument* doc = pos ? GetNextDoc(pos) : nullptr; doc && !doc->SaveModified()) return nullptr;
  return CDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
}

CDocument* CSingleDocTemplate::DocumentFor(bool& bCreated) {
  POSITION pos = GetFirstDocPosition();
  if (CDocument* doc = pos ? GetNextDoc(pos) : nullptr) {
    bCreated = false;
    return doc;
  }
  return CDocTemplate::DocumentFor(bCreated);
}

BOOL CDocTemplate::SaveAllModified() {
  for (POSITION pos = GetFirstDocPosition(); pos;)
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  return TRUE;
}

// Takes the head afresh each time, because closing may delete the document. Removing it from the
// list first makes the loop end whatever OnCloseDocument does. It does not ask about unsaved
// changes; SaveAllModified does that.
void CDocTemplate::CloseAllDocuments(BOOL) {
  while (POSITION pos = GetFirstDocPosition()) {
    CDocument* doc = GetNextDoc(pos);
    RemoveDocument(doc);
    doc->OnCloseDocument();
  }
}

// ---- The manager --------------------------------------------------------------------------------

CDocManager::~CDocManager() {
  while (!m_templateList.IsEmpty()) delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

// The manager owns the template from here and deletes it in its destructor. Order matters: the
// first template serves File New and wins ties when a file is opened.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) { m_templateList.AddTail(pTemplate); }

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() const {
  int n = 0;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* t = GetNextDocTemplate(pos);
    for (POSITION d = t->GetFirstDocPosition(); d; t->GetNextDoc(d)) ++n;
  }
  return n;
}

namespace {

// A template's filter entry, "name|*.ext|".
void AppendFilter(CString& filter, CDocTemplate* t, CString* pDefExt) {
  CString name, ext;
  if (!t->GetDocString(name, CDocTemplate::filterName) || !t->GetDocString(ext, CDocTemplate::filterExt)) return;
  // The first template with both strings supplies the default extension, without its leading dot:
  // ".txt" gives "txt" here and "*.txt" in the filter.
  if (pDefExt && pDefExt->IsEmpty()) *pDefExt = ext.Mid(1);
  filter += name + "|*" + ext + "|";
}

} // namespace

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
  AfxInitFrameworkStrings();
  CString filter, defExt;
  if (pTemplate) {
    AppendFilter(filter, pTemplate, &defExt);
  } else {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) AppendFilter(filter, GetNextDocTemplate(pos), &defExt);
  }
  CString all;
  AfxLoadString(AFX_IDS_ALLFILTER, all);
  filter += all + "|*.*||";
  CFileDialog dlg(bOpenFileDialog, defExt.IsEmpty() ? nullptr : defExt.GetString(), fileName,
                  OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | lFlags, filter);
  CString title;
  AfxLoadString(nIDSTitle, title);
  if (!title.IsEmpty()) dlg.m_ofn.lpstrTitle = title;
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return TRUE;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(lpszFileName, ec);
  // Open documents are compared by path text, so relative paths and ".." parts are resolved first:
  // "a/../b.txt" and "b.txt" then find the same document. Links are not followed. If no absolute
  // path can be made, the name is used as given.
  const CString path = ec ? CString(lpszFileName) : CString(full.lexically_normal().c_str());
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* t = GetNextDocTemplate(pos);
    CDocument* open = nullptr;
    const CDocTemplate::Confidence match = t->MatchDocType(path, open);
    if (match == CDocTemplate::yesAlreadyOpen) {
      // The file is not loaded a second time; the frame of its first view is activated instead.
      POSITION v = open->GetFirstViewPosition();
      if (CFrameWnd* frame = v ? open->GetNextView(v)->GetParentFrame() : nullptr) frame->ActivateFrame();
      return open;
    }
    // The strict comparison keeps the earliest template among equals. With no templates, best
    // stays null and the user gets the failure message.
    if (match > bestMatch) {
      bestMatch = match;
      best = t;
    }
  }
  if (!best) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
    return nullptr;
  }
  return best->OpenDocumentFile(path);
}

void CDocManager::OnFileNew() {
  // The null path makes the template call OnNewDocument rather than load a file.
  if (POSITION pos = GetFirstDocTemplatePosition()) GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString name;
  if (DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST, TRUE, nullptr)) OpenDocumentFile(name);
}

BOOL CDocManager::SaveAllModified() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

namespace {
CDocManager*& Installed() {
  static CDocManager* installed = nullptr;
  return installed;
}
} // namespace

// A manager set by AfxSetDocManager comes first, then the application's, then an empty one made on
// first use, so the result is not null.
CDocManager* AfxGetDocManager() {
  if (Installed()) return Installed();
  if (CWinApp* app = AfxGetApp(); app && app->m_pDocManager) return app->m_pDocManager;
  static CDocManager fallback;
  return &fallback;
}

// Returns the manager installed before, so a caller can put it back; nullptr removes the override.
// Ownership stays with the caller.
CDocManager* AfxSetDocManager(CDocManager* pManager) { return std::exchange(Installed(), pManager); }

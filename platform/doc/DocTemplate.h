// Document templates and the document manager. A template ties a document class, a frame class
// and a view class to a resource id whose string reads
// "window title\ndocument name\nnew-file name\nfilter name\n.ext\nfile type id\nfile type name";
// it makes a document with its frame and view for File New and File Open. The document manager
// holds the templates, runs the file dialogs (with a filter entry per template and one for all
// files) and opens a file with the template that matches it best, or finds it already open.
#pragma once

#include "platform/List.h"
#include "platform/String.h"
#include "platform/wnd/MessageMap.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  ~CDocTemplate() override;
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  UINT GetResourceID() const { return m_nIDResource; }

  virtual POSITION GetFirstDocPosition() const;
  virtual CDocument* GetNextDoc(POSITION& rPos) const;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  // yesAlreadyOpen (with the document) when a document has the path open; yesAttemptNative when
  // the path ends with the filter extension (ignoring case); else yesAttemptForeign.
  virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Null path: a new document (OnNewDocument); else the file (OnOpenDocument). Null on failure.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  // The document that a new file or File Open uses: a new one, or (single-document) the one there is.
  virtual CDocument* DocumentFor(bool& bCreated);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  CPtrList m_docList;
};

// Every file in a document and frame of its own.
class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
};

// One document at a time: a new or opened file replaces the contents of the one there is, after
// it has been allowed to go (SaveModified).
class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
public:
  CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

protected:
  CDocument* DocumentFor(bool& bCreated) override;
};

class CDocManager : public CObject {
  DECLARE_DYNAMIC(CDocManager)
public:
  CDocManager() = default;
  ~CDocManager() override;  // deletes the templates and so their documents
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  virtual void AddDocTemplate(CDocTemplate* pTemplate);  // the manager owns it
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  int GetOpenDocumentCount() const;

  // The file dialog: open (bOpenFileDialog) or save, titled by the string nIDSTitle, filtered by
  // pTemplate or by every template; the chosen path in fileName. FALSE when cancelled.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  // Opens a file: the document that has it open already, or a new one from the template that
  // matches it best; null (after the failure message) when none does or the file cannot be read.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  virtual void OnFileNew();   // the first template's new document
  virtual void OnFileOpen();  // the open dialog, then OpenDocumentFile
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

protected:
  CPtrList m_templateList;
};

// The process's document manager: the one installed, else the application object's, else one made
// on first use.
CDocManager* AfxGetDocManager();
CDocManager* AfxSetDocManager(CDocManager* pManager);  // the previous one; the caller keeps ownership

// CDocument: the data of a file that views show, with its path and title, its modified flag and
// its views. Opening reads the file through an archive into Serialize; saving writes an archive
// beside the file and puts it in the file's place only when all of it was written, so a failed
// save leaves the file on disk as it was. Closing asks to save unsaved changes (Yes, No, Cancel).
#pragma once

#include "platform/Archive.h"
#include "platform/List.h"
#include "platform/String.h"
#include "platform/wnd/MessageMap.h"

class CView;
class CDocTemplate;
class CFrameWnd;

constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocument() = default;
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);  // also the titles of the frames
  const CString& GetPathName() const { return m_strPathName; }
  // The path and, from its file name, the title.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  // Views.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& rPosition) const;
  // OnUpdate of every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // The life of the data.
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();  // destroys the frames, then the document when it is auto-deleted
  // Asks "Save changes to <title>?" when modified: Yes saves (FALSE when that fails), No goes on,
  // Cancel answers FALSE.
  virtual BOOL SaveModified();
  // Saves to lpszPathName or, when it is null or empty, to a path the user chooses (Save As);
  // bReplace: the document takes the new path.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  BOOL DoFileSave();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);  // the last frame of the document asks SaveModified
  virtual void PreCloseFrame(CFrameWnd* pFrame);
  // Tells the user what failed in a load or save.
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

  BOOL m_bAutoDelete = TRUE;  // deleted when its last view goes, or when it is closed

protected:
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();
  DECLARE_MESSAGE_MAP()

private:
  friend class CDocTemplate;
  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
};

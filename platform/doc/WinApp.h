// CWinApp: the application object, one per process. Constructing it makes it the current one
// (AfxGetApp) until it is destroyed; it names the application, holds the main window and the
// document manager, and keeps the application's profile, an INI file read and written in the C
// locale whatever the user's locale.
#pragma once

#include "platform/CommandLineInfo.h"
#include "platform/Module.h"
#include "platform/String.h"
#include "platform/wnd/MessageMap.h"

class CWnd;
class CDocManager;
class CDocTemplate;
class CDocument;

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
public:
  // lpszAppName null: the program file's name without its folder and extension. The profile is
  // "<application name>.ini", a bare name (see platform/Profile.h).
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;  // deletes the document manager
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The application's profile. A missing profile or key gives the default; null names give the
  // default as well, and make writes fail.
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  // A null lpszValue deletes the key, a null lpszEntry the section.
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

  // Through the document manager; null without one.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  // Hands the template to the document manager, making a CDocManager first when there is none.
  void AddDocTemplate(CDocTemplate* pTemplate);

  virtual BOOL InitInstance();  // TRUE
  virtual int ExitInstance();   // 0

  const char* m_pszAppName;      // points at the object's own copy unless the program sets another
  const char* m_pszProfileName;  // likewise
  HINSTANCE m_hInstance;         // the program's module
  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = -1;                     // the pending show command; -1: the default
  CDocManager* m_pDocManager = nullptr;    // owned; may be set before the first template is added
  CCommandLineInfo* m_pCmdInfo = nullptr;  // the shell command being carried out, if any (not owned)

private:
  CString m_strAppName;
  CString m_strProfileName;
};

// The current application object, its main window and its name: null, null and "" without one.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Whether the user controls the application (TRUE unless a program started only to carry out a
// shell command says otherwise); such a program ends when the command is done.
BOOL AfxOleGetUserCtrl();
void AfxOleSetUserCtrl(BOOL bUserCtrl);

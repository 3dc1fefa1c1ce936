/*
 * Keeps the process-wide application state and forwards most work to others. The constructor
 * settles the names and publishes the object through g_pApp, which the free functions at the end
 * read and which may be null. Profile calls end in the private-profile functions with
 * m_pszProfileName as the file, and integers are written as text through WriteProfileString.
 * Document calls go to m_pDocManager, which stays null until a template is added or the program
 * sets one.
 */
#include "platform/doc/WinApp.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/Profile.h"
#include "platform/doc/DocTemplate.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
BOOL g_bUserCtrl = TRUE;
} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_hInstance(AfxGetInstanceHandle()) {
  m_strAppName = lpszAppName && *lpszAppName
                     ? CString(lpszAppName)
                     : CString(std::filesystem::path(AfxGetModuleFileName(nullptr).GetString()).stem().c_str());
  // The order matters: the profile name is built from the finished application name, and the
  // public pointers are taken from the strings once both have their final value.
  m_strProfileName = m_strAppName + ".ini";
  m_pszAppName = m_strAppName;
  m_pszProfileName = m_strProfileName;
  g_pApp = this;
}

CWinApp::~CWinApp() {
  delete m_pDocManager;
  // A later CWinApp may have taken over g_pApp, so only the object still registered there clears
  // it.
  if (g_pApp == this) g_pApp = nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  if (!lpszSection || !lpszEntry || !m_pszProfileName) return static_cast<UINT>(nDefault);
  return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  const char* fallback = lpszDefault ? lpszDefault : "";
  if (!lpszSection || !lpszEntry || !m_pszProfileName) return CString(fallback);
  // A value that fills the buffer may have been cut: read it again into a larger one.
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD n = GetPrivateProfileString(lpszSection, lpszEntry, fallback, buffer.data(),
                                            static_cast<DWORD>(buffer.size()), m_pszProfileName);
    // A cut value comes back with size - 1 characters, so n = 255 in 256 bytes leads to another
    // read with 1024. The size limit ends the loop.
    if (n + 1 < buffer.size() || buffer.size() > PROFILE_MAX_FILE_SIZE) return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 4);
  }
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text - 1, nValue).ptr;
  *end = '\0';
  return WriteProfileString(lpszSection, lpszEntry, text);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  if (!m_pszProfileName) return FALSE;
  return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (!m_pDocManager) m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_pApp; }
CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }
const char* AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

BOOL AfxOleGetUserCtrl() { return g_bUserCtrl; }
void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_bUserCtrl = bUserCtrl; }

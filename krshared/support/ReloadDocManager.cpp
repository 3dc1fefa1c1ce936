/*
 * Opens a file by making its name absolute, asking the templates how well they match it, and then
 * activating, reloading or newly opening a document. The file dialog starts in m_strOpenPath,
 * which the constructor reads from the profile and each accepted dialog writes back. A shell
 * command is parsed before anything is done and then goes through the application's
 * OpenDocumentFile.
 */
#include "krshared/support/ReloadDocManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "krshared/settings/DataPath.h"
#include "krshared/support/SupportResources.h"
#include "platform/CommandLineInfo.h"
#include "platform/MessageBox.h"
#include "platform/dlg/FrameworkStrings.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/View.h"
#include "platform/doc/WinApp.h"

IMPLEMENT_DYNAMIC(CReloadDocManager, CDocManager)

namespace {

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kOpenPathEntry = "Open Path";
constexpr DWORD kMinFileBuffer = 4096;  // the longest path the system takes

// The path without the shell's quotes, made absolute, with a symbolic link replaced by its target.
CString FullPath(LPCTSTR lpszFileName) {
  std::string path = lpszFileName ? lpszFileName : "";
  // A quoted "/docs/a.txt" loses its first quote here, and everything from its last quote on in
  // the next step.
  if (!path.empty() && path.front() == '"') path.erase(0, 1);
  if (const size_t quote = path.rfind('"'); quote != std::string::npos) path.erase(quote);
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  if (ec) return CString(path);
  // Works on the text alone: /docs/x/../a.txt becomes /docs/a.txt, so that both spellings lead to
  // the same open document.
  full = full.lexically_normal();
  // Only the last part of the path is tested, and a link whose target cannot be resolved keeps its
  // own path.
  if (std::filesystem::is_symlink(full, ec))
    if (std::filesystem::path target = std::filesystem::canonical(full, ec); !ec) full = target;
  return CString(full.c_str());
}

CFrameWnd* FirstFrameOf(CDocument* pDoc) {
  POSITION pos = pDoc->GetFirstViewPosition();
  return pos ? pDoc->GetNextView(pos)->GetParentFrame() : nullptr;
}

// Reads a double-quoted argument at p: the text up to the next double quote, and p after that
// quote. False when there is no closing quote.
bool QuotedArgument(const char*& p, CString& value) {
  const char* end = std::strchr(p, '"');
  if (!end) return false;
  value = CString(p, static_cast<int>(end - p));
  p = end + 1;
  return true;
}

bool Skip(const char*& p, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(p, prefix, n) != 0) return false;
  p += n;
  return true;
}

// The command's shell command and arguments; false when it is malformed.
bool ParseCommand(const char* p, CCommandLineInfo& cmd) {
  if (Skip(p, "[open(\"")) cmd.m_nShellCommand = CCommandLineInfo::FileOpen;
  else if (Skip(p, "[print(\"")) cmd.m_nShellCommand = CCommandLineInfo::FilePrint;
  else if (Skip(p, "[printto(\"")) cmd.m_nShellCommand = CCommandLineInfo::FilePrintTo;
  else return false;
  if (!QuotedArgument(p, cmd.m_strFileName) || cmd.m_strFileName.IsEmpty()) return false;
  if (cmd.m_nShellCommand != CCommandLineInfo::FilePrintTo) return true;
  for (CString* arg : {&cmd.m_strPrinterName, &cmd.m_strDriverName, &cmd.m_strPortName})
    if (!Skip(p, ",\"") || !QuotedArgument(p, *arg)) return false;
  return true;
}

} // namespace

CReloadDocManager::CReloadDocManager() {
  const CString fallback = GetKRDefaultDataPath();
  CWinApp* app = AfxGetApp();
  m_strOpenPath = app ? app->GetProfileString(kSettingsSection, kOpenPathEntry, fallback) : fallback;
}

CDocument* CReloadDocManager::OpenDocumentFile(LPCTSTR lpszFileName) { return OpenDocumentFile(lpszFileName, true); }

CDocument* CReloadDocManager::OpenDocumentFile(LPCTSTR lpszFileName, bool bAskReload) {
  const CString path = FullPath(lpszFileName);
  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  CDocument* open = nullptr;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* t = GetNextDocTemplate(pos);
    CDocument* match = nullptr;
    const CDocTemplate::Confidence confidence = t->MatchDocType(path, match);
    // The comparison is strict, so the earlier of two equally confident templates wins and one
    // that answers noAttempt is not chosen. yesAlreadyOpen is the highest value, so best is the
    // open document's own template after the break.
    if (confidence > bestMatch) {
      bestMatch = confidence;
      best = t;
    }
    if (confidence == CDocTemplate::yesAlreadyOpen) {
      open = match;
      break;
    }
  }
  if (open) {
    if (open->IsModified() && bAskReload &&
        AfxMessageBox(IDS_RELOAD_FROM_DISK, MB_YESNO | MB_ICONQUESTION) != IDNO) {
      // The old document goes only once the file has been read into the new one.
      CDocument* reloaded = best->OpenDocumentFile(path, TRUE);
      if (!reloaded) return nullptr;
      open->SetModifiedFlag(FALSE);
      open->DeleteContents();
      // A document is by default deleted with its last view, so open must not be used after this.
      if (CFrameWnd* frame = FirstFrameOf(open)) frame->DestroyWindow();
      return reloaded;
    }
    if (CFrameWnd* frame = FirstFrameOf(open)) {
      frame->ActivateFrame();
      if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); main && main != frame) main->ActivateFrame();
    }
    return open;
  }
  if (!best) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
    return nullptr;
  }
  return best->OpenDocumentFile(path, TRUE);
}

void __AppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt) {
  CString ext, name;
  if (!pTemplate || !pTemplate->GetDocString(ext, CDocTemplate::filterExt) ||
      !pTemplate->GetDocString(name, CDocTemplate::filterName))
    return;
  if (pstrDefaultExt) {
    *pstrDefaultExt = ext.Mid(1);
    // Points into the caller's string, which must live and stay unchanged until the dialog has
    // closed.
    ofn.lpstrDefExt = pstrDefaultExt->GetString();
    ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
  }
  filter += name;
  filter += '\0';
  filter += "*" + ext;
  filter += '\0';
  ++ofn.nMaxCustFilter;
}

BOOL CReloadDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                         CDocTemplate* pTemplate) {
  AfxInitFrameworkStrings();
  CFileDialog dlg(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | lFlags,
                  nullptr, AfxGetMainWnd());
  CString title;
  title.LoadString(nIDSTitle);
  dlg.m_ofn.lpstrTitle = title;

  CString filter, defaultExt;
  if (pTemplate) {
    __AppendFilterSuffix(filter, dlg.m_ofn, pTemplate, &defaultExt);
  } else {
    // Only the first template is given defaultExt, so later ones cannot change the preselected
    // filter or the default extension.
    bool first = true;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos; first = false)
      __AppendFilterSuffix(filter, dlg.m_ofn, GetNextDocTemplate(pos), first ? &defaultExt : nullptr);
  }
  CString all;
  all.LoadString(AFX_IDS_ALLFILTER);
  filter += all;
  filter += '\0';
  filter += "*.*";
  filter += '\0';
  ++dlg.m_ofn.nMaxCustFilter;
  // Set after the last append, because appending can move the string's buffer. The string's own
  // terminator follows the last NUL and gives the list the double NUL that ends it.
  dlg.m_ofn.lpstrFilter = filter.GetString();

  // The name buffer takes any path the system does, and the caller's name whole.
  std::vector<char> buffer(std::max<size_t>(kMinFileBuffer, static_cast<size_t>(fileName.GetLength()) + 1), '\0');
  // No terminator is copied: the buffer is zero-filled and longer than the name. A name of 10
  // characters gets 4096 bytes, one of 5000 gets 5001.
  std::memcpy(buffer.data(), fileName.GetString(), static_cast<size_t>(fileName.GetLength()));
  dlg.m_ofn.lpstrFile = buffer.data();
  dlg.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  if (!m_strOpenPath.IsEmpty()) dlg.m_ofn.lpstrInitialDir = m_strOpenPath;

  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  const int slash = fileName.ReverseFind('/');
  // /docs/a.txt gives /docs. For /a.txt the slash is at 0 and Left would give nothing, so the root
  // is named outright. Without a slash the path is empty, and the next dialog is given no folder.
  m_strOpenPath = slash > 0 ? fileName.Left(slash) : CString(slash == 0 ? "/" : "");
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSettingsSection, kOpenPathEntry, m_strOpenPath);
  return TRUE;
}

BOOL CReloadDocManager::OnDDECommand(LPTSTR lpszCommand) {
  CCommandLineInfo cmd;
  CWinApp* app = AfxGetApp();
  if (!app || !lpszCommand || !ParseCommand(lpszCommand, cmd)) return FALSE;
  // The command is the application's current shell command while it runs, and only then.
  struct CurrentCommand {
    CWinApp* app;
    // Runs on each return below, and before cmd, which is declared earlier, is destroyed, so the
    // application is not left with a pointer to a dead command.
    ~CurrentCommand() { app->m_pCmdInfo = nullptr; }
  } const current{app};
  app->m_pCmdInfo = &cmd;

  if (cmd.m_nShellCommand == CCommandLineInfo::FileOpen) {
    if (app->m_nCmdShow == -1 || app->m_nCmdShow == SW_SHOWNORMAL) app->m_nCmdShow = SW_SHOW;
    app->OpenDocumentFile(cmd.m_strFileName);
    if (!AfxOleGetUserCtrl()) AfxOleSetUserCtrl(TRUE);
    app->m_nCmdShow = -1;
    return TRUE;
  }

  // Taken before opening, so that only a document this command added is closed after printing; one
  // that was open already stays.
  const int before = GetOpenDocumentCount();
  CDocument* doc = app->OpenDocumentFile(cmd.m_strFileName);
  // Without a window for each document, the document's own frame stands for the main window's
  // active child.
  CWnd* target = doc && FirstFrameOf(doc) ? FirstFrameOf(doc) : AfxGetMainWnd();
  // Sent and not posted, so the frame has handled the print command before the document can be
  // closed below.
  if (doc && target) target->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  if (doc && GetOpenDocumentCount() > before) doc->OnCloseDocument();
  // When the user does not control the application, it closes after printing; the message is
  // posted, so this handler returns first.
  if (!AfxOleGetUserCtrl())
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
  return TRUE;
}

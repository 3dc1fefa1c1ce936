// CCommandLineInfo: what a program's command line asks for — a file to open or print, the printer
// of a print-to, register or unregister, embedding and automation — and whether the splash screen
// shows. AfxParseCommandLine hands each argument to ParseParam. On Linux only "-" starts a flag
// ("--" as well, for the long form; "--" alone makes every later argument a file name), so an
// absolute path such as /home/x.spc is a file name.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

class CCommandLineInfo {
public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

  CCommandLineInfo() = default;
  virtual ~CCommandLineInfo() = default;

  // One argument: bFlag when it was a flag (given without its dash), bLast for the last one.
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  BOOL m_bRegisterPerUser = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;     // the file to open or print
  CString m_strPrinterName;  // print-to: printer, driver and port
  CString m_strDriverName;
  CString m_strPortName;

protected:
  // The standard meanings. Shell flags are case-sensitive ("p" print, "pt" print to, "dde"),
  // the others not ("Register", "Regserver", "Unregister", "Unregserver", their "PerUser" forms,
  // "Embedding", "Automation"); an unknown flag is ignored.
  void ParseParamFlag(const char* pszParam);
  // The first plain argument is the file; after a print-to flag the next three are the printer,
  // driver and port.
  void ParseParamNotFlag(const char* pszParam);
  // After the last argument: a file without a command opens it; the splash shows unless embedded
  // or automated.
  void ParseLast(BOOL bLast);
};

// Parses argv[1] to argv[argc - 1] into rCmdInfo, as the application object parses its command line.
void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const char* const* argv);

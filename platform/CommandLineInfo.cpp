#include "platform/CommandLineInfo.h"

#include <cstring>

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
  if (bFlag)
    ParseParamFlag(pszParam);
  else
    ParseParamNotFlag(pszParam);
  ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
  const auto is = [pszParam](const char* name) { return EqualNoCase(pszParam, name); };
  if (std::strcmp(pszParam, "pt") == 0) {
    m_nShellCommand = FilePrintTo;
  } else if (std::strcmp(pszParam, "p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (std::strcmp(pszParam, "dde") == 0) {
    m_nShellCommand = FileDDE;
  } else if (is("Register") || is("Regserver")) {
    m_nShellCommand = AppRegister;
  } else if (is("RegisterPerUser") || is("RegserverPerUser")) {
    m_nShellCommand = AppRegister;
    m_bRegisterPerUser = TRUE;
  } else if (is("Unregister") || is("Unregserver")) {
    m_nShellCommand = AppUnregister;
  } else if (is("UnregisterPerUser") || is("UnregserverPerUser")) {
    m_nShellCommand = AppUnregister;
    m_bRegisterPerUser = TRUE;
  } else if (is("Embedding")) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (is("Automation")) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
  if (m_strFileName.IsEmpty())
    m_strFileName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = pszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  if (!bLast) return;
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const char* const* argv) {
  bool bOptions = true;
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    const BOOL bLast = i == argc - 1;
    if (bOptions && std::strcmp(param, "--") == 0) {
      bOptions = false;
      if (bLast) rCmdInfo.ParseParam("", FALSE, TRUE);
      continue;
    }
    const bool bFlag = bOptions && param[0] == '-' && param[1] != '\0';
    if (bFlag) param += param[1] == '-' ? 2 : 1;
    rCmdInfo.ParseParam(param, bFlag, bLast);
  }
}

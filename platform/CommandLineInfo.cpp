/*
 * Turns argv into the fields of a CCommandLineInfo in two passes. AfxParseCommandLine first strips
 * the dashes and drops the "--" that ends the flags, then feeds the resulting list to the virtual
 * ParseParam, which sends each entry to the flag parser or the plain-argument parser. Order
 * matters: a plain argument is judged by the command set so far, and the closing step acts only
 * with the last entry. Without arguments nothing is called and the defaults stay.
 */
#include "platform/CommandLineInfo.h"

#include <cstring>
#include <utility>
#include <vector>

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

// A slot counts as free while its string is empty, so the fields themselves record how far parsing
// has come. After -pt, the names a.spc laser drv usb fill file, printer, driver and port in turn;
// a fifth name, or a second one without -pt, is dropped.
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
  // Only an untouched FileNew becomes FileOpen, so "-p a.spc" stays FilePrint.
  if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
  m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void AfxParseCommandLine(CCommandLineInfo& rCmdInfo, int argc, const char* const* argv) {
  // The arguments as the parser sees them: flags without their dashes, and no "--" of its own.
  std::vector<std::pair<const char*, BOOL>> params;
  bool bOptions = true;
  for (int i = 1; i < argc; ++i) {
    const char* param = argv[i];
    if (bOptions && std::strcmp(param, "--") == 0) {
      bOptions = false;
      continue;
    }
    // A lone "-" stays a plain argument, while "-pt" and "--pt" both arrive as "pt".
    const bool bFlag = bOptions && param[0] == '-' && param[1] != '\0';
    if (bFlag) param += param[1] == '-' ? 2 : 1;
    params.emplace_back(param, bFlag);
  }
  // The last entry is known only once the list is complete: for "a.spc --" it is a.spc, which a
  // single pass over argv would miss.
  for (size_t i = 0; i < params.size(); ++i)
    rCmdInfo.ParseParam(params[i].first, params[i].second, i + 1 == params.size());
}

// CKRCommandLineInfo: the suite's command-line parser, which also understands the flag
// "NoSplash" (in any letter case, anywhere on the line) and then keeps the splash screen hidden.
#pragma once

#include "platform/CommandLineInfo.h"

class CKRCommandLineInfo : public CCommandLineInfo {
public:
  CKRCommandLineInfo() = default;

  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

protected:
  virtual void KRParseParamFlag(const char* pszParam);     // "NoSplash", else the standard flags
  virtual void KRParseParamNotFlag(const char* pszParam);  // the standard meaning
  // The standard end of the line, after which the splash shows only if it did before.
  virtual void KRParseLast(BOOL bLast);
};

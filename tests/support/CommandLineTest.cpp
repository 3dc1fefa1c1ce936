// The command line: flags start with "-" (or "--"), everything else is a file name or a printer's
// part; "NoSplash" in any case anywhere keeps the splash screen hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krshared/support/KRCommandLineInfo.h"

namespace {

struct Expected {
  BOOL bShowSplash;
  int nShellCommand;
  std::string file;
  std::string printTo = "";  // printer, driver and port joined by '|'
  BOOL bEmbedded = FALSE;
};

template <class Info>
Info Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "krspec");
  Info info;
  AfxParseCommandLine(info, static_cast<int>(args.size()), args.data());
  return info;
}

TEST(CommandLine, Cases) {
  using C = CCommandLineInfo;
  const std::pair<std::vector<const char*>, Expected> cases[] = {
      {{}, {TRUE, C::FileNew, ""}},
      {{"/home/x.spc"}, {TRUE, C::FileOpen, "/home/x.spc"}},
      {{"-nosplash", "/home/x.spc"}, {FALSE, C::FileOpen, "/home/x.spc"}},
      {{"/home/x.spc", "--NoSplash"}, {FALSE, C::FileOpen, "/home/x.spc"}},
      {{"-NOSPLASH"}, {FALSE, C::FileNew, ""}},
      {{"-NoSplashes"}, {TRUE, C::FileNew, ""}},
      {{"-Embedding"}, {FALSE, C::FileNew, "", "", TRUE}},
      {{"-regserver"}, {TRUE, C::AppRegister, ""}},
      {{"-Unregister", "-NoSplash"}, {FALSE, C::AppUnregister, ""}},
      {{"-p", "a.spc"}, {TRUE, C::FilePrint, "a.spc"}},
      {{"-P", "a.spc"}, {TRUE, C::FileOpen, "a.spc"}},  // shell flags are case-sensitive
      {{"-pt", "a.spc", "Printer", "Driver", "Port", "extra"}, {TRUE, C::FilePrintTo, "a.spc", "Printer|Driver|Port"}},
      {{"a.spc", "b.spc"}, {TRUE, C::FileOpen, "a.spc"}},
      {{"--", "-x.spc"}, {TRUE, C::FileOpen, "-x.spc"}},
      {{"-NoSplash", "--"}, {FALSE, C::FileNew, ""}},
      {{"-"}, {TRUE, C::FileOpen, "-"}},
  };
  for (const auto& [args, expected] : cases) {
    std::string line;
    for (const char* a : args) line += std::string(a) + " ";
    const CKRCommandLineInfo info = Parse<CKRCommandLineInfo>(args);
    EXPECT_EQ(info.m_bShowSplash, expected.bShowSplash) << line;
    EXPECT_EQ(info.m_nShellCommand, expected.nShellCommand) << line;
    EXPECT_EQ(info.m_strFileName.str(), expected.file) << line;
    const std::string printTo = info.m_strPrinterName.IsEmpty()
                                    ? ""
                                    : (info.m_strPrinterName + "|" + info.m_strDriverName + "|" + info.m_strPortName).str();
    EXPECT_EQ(printTo, expected.printTo) << line;
    EXPECT_EQ(info.m_bRunEmbedded, expected.bEmbedded) << line;
  }
}

TEST(CommandLine, OnlyTheSuiteParserKnowsNoSplash) {
  EXPECT_TRUE(Parse<CCommandLineInfo>({"-NoSplash", "x.spc"}).m_bShowSplash);
  EXPECT_FALSE(Parse<CKRCommandLineInfo>({"-NoSplash", "x.spc"}).m_bShowSplash);
  // The standard end of the line would set the flag again; a "NoSplash" before it still counts.
  EXPECT_FALSE(Parse<CKRCommandLineInfo>({"x.spc", "-NoSplash", "-Automation"}).m_bShowSplash);
}

} // namespace

// krspec: reads, summarises, converts, processes and simulates spectrum files of the library.
// Exit status 0 on success, 1 when a command fails, 2 for a usage error.
#include <cstdio>

#include "Commands.h"
#include "KRShared.h"
#include "FileIO.h"

// Builds the command line, with one status variable handed by reference to the calls that add
// commands, and lets CLI11 parse it. What status holds after a normal parse is the exit code;
// help, version and usage errors leave through the handlers.
int main(int argc, char** argv) {
  CLI::App app{"Spectrum files of the EDXRF suite: read, summarise, convert, process and simulate them.\n"
               "Without FILE a command works on the library's embedded 2048-channel sample.",
               "krspec"};
  app.set_version_flag("--version", std::string("krspec, KRShared ") + KRShared::VersionString());
  app.require_subcommand(1);
  int status = krspec::kSuccess;
  krspec::AddInfoCommand(app, status);
  krspec::AddCsvCommand(app, status);
  krspec::AddConvertCommand(app, status);
  krspec::AddTophatCommand(app, status);
  krspec::AddEscapeCommand(app, status);
  krspec::AddSimulateCommand(app, status);
  krspec::AddRenderCommand(app, status);
  krspec::AddPeaksCommand(app, status);
  krspec::AddShowCommand(app, status);
  // The help and version exceptions derive from ParseError, so they must be caught before it.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit prints the message; its own code is dropped for kUsageError.
    app.exit(e);
    return krspec::kUsageError;
  }
  return status;
}

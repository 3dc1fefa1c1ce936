#include "platform/ShellFolders.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// $HOME, else the home folder of the user's account; empty when neither is known.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir == '/')
    return found->pw_dir;
  return {};
}

// Makes a folder and its missing parents, each with mode 0700; failures are left to the caller's
// first use of the folder.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

CString BaseFolder(const char* variable, const char* fallbackBelowHome, bool bCreate) {
  std::string path;
  if (const char* value = std::getenv(variable); value && *value == '/') {
    path = value;
  } else if (const std::string home = HomeFolder(); !home.empty()) {
    path = home + fallbackBelowHome;
  } else {
    return CString();
  }
  if (bCreate) MakeFolders(path);
  return CString(path);
}

} // namespace

CString GetAppDataFolder(bool bCreate) { return BaseFolder("XDG_CONFIG_HOME", "/.config", bCreate); }

CString GetUserDataFolder(bool bCreate) { return BaseFolder("XDG_DATA_HOME", "/.local/share", bCreate); }

#include "krshared/settings/RegReplacement.h"

#include <sys/stat.h>

#include "krshared/settings/DataPath.h"
#include "platform/ShellFolders.h"

namespace {

// Creates one folder level; an existing folder or a failure is left to the first write.
void CreateFolder(const CString& path) { mkdir(path, 0777); }

constexpr const char* kMachineFileName = "/Configuration.ini";  // in the data folder

} // namespace

CString CRegReplacement::MachineFilePath() { return GetKRDefaultDataPath() + kMachineFileName; }

CRegReplacement::CRegReplacement() {
  const CString dataFolder = GetKRDefaultDataPath();
  CreateFolder(dataFolder);
  m_machineFile.m_strPath = dataFolder + kMachineFileName;

  CString userFolder = GetAppDataFolder(true);
  if (userFolder.IsEmpty()) return;  // no home folder: the user file stays without a path
  userFolder += "/Velmora";
  CreateFolder(userFolder);
  userFolder += "/Kestrava";
  CreateFolder(userFolder);
  m_userFile.m_strPath = userFolder + "/Settings.ini";
}

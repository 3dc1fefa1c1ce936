/*
 * Builds the data folder's path from the first drive source that yields text, without creating
 * that folder itself.
 */
#include "krshared/settings/DataPath.h"

#include <cstdlib>

#include "platform/Debug.h"
#include "platform/LastError.h"
#include "platform/ShellFolders.h"

CString GetKRDefaultDataPath() {
  CString drive;
  // An empty variable counts as unset; "D:" gives "D:/TAVRIN".
  if (const char* value = std::getenv("SystemDrive"); value && *value) {
    drive = value;
  } else {
    drive = GetUserDataFolder(true);
    if (drive.IsEmpty()) {
      OutputDebugString("GetEnvironmentVariable(\"SystemDrive\") failed: " +
                        GetSystemErrorMessage(ERROR_ENVVAR_NOT_FOUND) + "\n");
      drive = "C:";
    }
  }
  return drive + "/TAVRIN";
}

/*
 * Captures the machine settings file's identity, size and times, so that stamps taken around a
 * load show whether the file changed.
 */
#include "krshared/settings/MachineSettingsCache.h"

#include "krshared/settings/RegReplacement.h"
#include "platform/FileSystemCalls.h"

namespace {

// Nanoseconds count too, so writes within one second can differ.
bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

} // namespace

bool MACHINE_FILE_STAMP::operator==(const MACHINE_FILE_STAMP& other) const {
  return path == other.path && exists == other.exists && device == other.device && inode == other.inode &&
         size == other.size && SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

MACHINE_FILE_STAMP MachineFileStamp() {
  MACHINE_FILE_STAMP stamp;
  stamp.path = CRegReplacement::MachineFilePath().str();
  struct stat st {};
  // On failure the other fields keep their defaults, so two stamps of a missing file compare
  // equal.
  if (SystemCalls().m_pfnPathStat(stamp.path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  stamp.changed = st.st_ctim;
  return stamp;
}

// CMachineSettingsCache: a configuration object loaded from the machine settings file and kept
// while the file stays as it was, for code that consults a configuration on every call (the
// EMSA/MAS reader and writer). The file counts as unchanged while its path, device, inode, size
// and modification and change times are the same: every write of the settings store replaces the
// file, which gives it a new inode and new times, and an edit in place changes its times.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// What tells one state of the machine settings file from another.
struct MACHINE_FILE_STAMP {
  std::string path;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const MACHINE_FILE_STAMP& other) const;
};
MACHINE_FILE_STAMP MachineFileStamp();

template <class T>
class CMachineSettingsCache {
public:
  using Loader = std::function<std::shared_ptr<const T>()>;
  explicit CMachineSettingsCache(Loader load) : m_load(std::move(load)) {}

  // The object as loaded from the file in its present state. A load that changed the file (a
  // first load completes it) is kept only once a load leaves the file as it found it.
  std::shared_ptr<const T> Get() {
    std::lock_guard lock(m_mutex);
    const MACHINE_FILE_STAMP before = MachineFileStamp();
    if (m_value && before == m_stamp) return m_value;
    std::shared_ptr<const T> value = m_load();
    const MACHINE_FILE_STAMP after = MachineFileStamp();
    m_value = after == before ? value : nullptr;
    m_stamp = after;
    return value;
  }

private:
  Loader m_load;
  std::mutex m_mutex;
  std::shared_ptr<const T> m_value;
  MACHINE_FILE_STAMP m_stamp;
};

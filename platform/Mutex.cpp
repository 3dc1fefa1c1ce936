#include "platform/Mutex.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Debug.h"

namespace {

// The folder of the lock files: private to the user (mode 0700, owned by the user, not a link),
// in $XDG_RUNTIME_DIR when it is set, else in the temporary folder. Empty when it cannot be made.
std::string LockFolder() {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
    folder = std::string(runtime) + "/krshared-locks";
  else
    folder = "/tmp/krshared-locks-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 0077) != 0)
    return {};
  return folder;
}

// The mutex name as a file name: letters, digits and ". _-" as they are, every other byte as %XX.
std::string FileNameOf(const char* name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = name; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '-' || c == ' ') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + ".lock";
}

} // namespace

CString CMutex::LockFilePath(LPCTSTR lpszName) {
  if (!lpszName || !*lpszName) return CString();
  const std::string folder = LockFolder();
  if (folder.empty()) return CString();
  return CString(folder + "/" + FileNameOf(lpszName));
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR lpszName) : m_strName(lpszName) {
  if (!m_strName.IsEmpty()) {
    const CString path = LockFilePath(m_strName);
    if (!path.IsEmpty()) m_fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
      AfxTrace("CMutex: no lock file for \"%s\" (errno %d); the mutex serves this process only\n",
               m_strName.GetString(), errno);
  }
  if (bInitiallyOwn) Lock();
}

CMutex::~CMutex() {
  if (m_fd >= 0) ::close(m_fd);  // also releases a lock still held
}

BOOL CMutex::Lock(DWORD dwTimeout) {
  const std::thread::id self = std::this_thread::get_id();
  if (m_owner.load() == self) {
    ++m_nRecursion;
    return TRUE;
  }
  if (dwTimeout == INFINITE)
    m_local.lock();
  else if (!m_local.try_lock_for(std::chrono::milliseconds(dwTimeout)))
    return FALSE;
  if (!LockFile(dwTimeout)) {
    m_local.unlock();
    return FALSE;
  }
  m_owner.store(self);
  m_nRecursion = 1;
  return TRUE;
}

// Takes the file lock of a named mutex while the in-process mutex is held. A finite wait polls,
// since flock itself waits either forever or not at all.
bool CMutex::LockFile(DWORD dwTimeout) {
  if (m_fd < 0) return true;
  if (dwTimeout == INFINITE) {
    while (::flock(m_fd, LOCK_EX) != 0)
      if (errno != EINTR) return false;
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeout);
  while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

BOOL CMutex::Unlock() {
  if (m_owner.load() != std::this_thread::get_id()) return FALSE;
  if (--m_nRecursion > 0) return TRUE;
  m_owner.store(std::thread::id());
  if (m_fd >= 0) ::flock(m_fd, LOCK_UN);
  m_local.unlock();
  return TRUE;
}

/*
 * Holds the table of system calls in use, which starts as a copy of the POSIX defaults and can be
 * swapped whole; the old table is returned so that a caller can put it back.
 */
#include "platform/FileSystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <unistd.h>

namespace {

int ListFolder(const char* path, std::vector<std::string>& names) {
  DIR* dir = ::opendir(path);
  if (!dir) return -1;
  names.clear();
  // readdir returns null both at the end and on failure; only errno tells the two apart, so it
  // must start at zero.
  errno = 0;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  // Saved because closedir may overwrite errno.
  const int err = errno;
  ::closedir(dir);
  errno = err;
  return err ? -1 : 0;
}

const FileSystemCalls kDefault{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    ::read,
    ::write,
    ::lseek,
    ::fsync,
    ::ftruncate,
    ::close,
    ::fstat,
    ::stat,
    ::rename,
    ::unlink,
    [](int fd, int cmd, struct flock* lock) { return ::fcntl(fd, cmd, lock); },
    ListFolder,
};

FileSystemCalls g_calls = kDefault;

} // namespace

const FileSystemCalls& SystemCalls() { return g_calls; }
const FileSystemCalls& DefaultSystemCalls() { return kDefault; }

FileSystemCalls SetSystemCalls(const FileSystemCalls& calls) {
  const FileSystemCalls old = g_calls;
  g_calls = calls;
  return old;
}

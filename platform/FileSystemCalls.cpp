#include "platform/FileSystemCalls.h"

#include <cstdio>
#include <unistd.h>

namespace {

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

// The seam between CFile and the operating system: every system call of the file classes goes
// through this one table, so that a test can make a call fail (a write with ENOSPC or EIO) and
// check what the caller sees. Functions follow their POSIX namesakes: -1 and errno on failure.
#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

struct FileSystemCalls {
  int (*m_pfnOpen)(const char* path, int flags, mode_t mode);
  ssize_t (*m_pfnRead)(int fd, void* buf, size_t count);
  ssize_t (*m_pfnWrite)(int fd, const void* buf, size_t count);
  off_t (*m_pfnSeek)(int fd, off_t offset, int whence);
  int (*m_pfnSync)(int fd);
  int (*m_pfnTruncate)(int fd, off_t length);
  int (*m_pfnClose)(int fd);
  int (*m_pfnFileStat)(int fd, struct stat* st);
  int (*m_pfnPathStat)(const char* path, struct stat* st);
  int (*m_pfnRename)(const char* from, const char* to);
  int (*m_pfnUnlink)(const char* path);
  int (*m_pfnLock)(int fd, int cmd, struct flock* lock);  // fcntl with a lock record
  int (*m_pfnListFolder)(const char* path, std::vector<std::string>& names);  // names without "." and ".."
};

// The table in use. Replace it only while no other thread uses a file.
const FileSystemCalls& SystemCalls();
const FileSystemCalls& DefaultSystemCalls();
// Installs a table and returns the one it replaces.
FileSystemCalls SetSystemCalls(const FileSystemCalls& calls);

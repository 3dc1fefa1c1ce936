#include "platform/LastError.h"

#include <cerrno>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

DWORD Win32ErrorFromErrno(int nErrno) {
  switch (nErrno) {
  case 0: return ERROR_SUCCESS;
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  case EMFILE:
  case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
  case EACCES:
  case EPERM:
  case EISDIR: return ERROR_ACCESS_DENIED;
  case EROFS: return ERROR_WRITE_PROTECT;
  case EBADF: return ERROR_INVALID_HANDLE;
  case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
  case EINVAL: return ERROR_INVALID_PARAMETER;
  case EEXIST: return ERROR_ALREADY_EXISTS;
  case ENOSPC:
  case EDQUOT: return ERROR_DISK_FULL;
  case EIO: return ERROR_GEN_FAILURE;
  case ESPIPE: return ERROR_SEEK;
  case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
  case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
  case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
  case EDEADLK: return ERROR_LOCK_VIOLATION;
  case EPIPE: return ERROR_BROKEN_PIPE;
  case ENOTSUP: return ERROR_NOT_SUPPORTED;
  default: return ERROR_GEN_FAILURE;
  }
}

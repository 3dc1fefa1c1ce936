/*
 * Keeps a last-error code for each thread and translates between error vocabularies: errno values
 * become Win32 codes, and Win32 codes become message texts. The parts do not call one another, so
 * mapping an errno value leaves the thread's code alone until a caller hands the result to
 * SetLastError. Neither lookup fails on unknown input: an unlisted errno value gives a general
 * failure, an unlisted code an empty text.
 */
#include "platform/LastError.h"

#include <cerrno>

namespace {
// One copy per thread, so a failure in one thread cannot overwrite the code another is about to
// read.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

// Reading does not clear the code; it stays until the same thread sets another.
DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

// Several errno values share one result, so the mapping cannot be reversed; a caller that needs
// the exact cause must keep the errno value as well.
DWORD Win32ErrorFromErrno(int nErrno) {
  switch (nErrno) {
  case 0: return ERROR_SUCCESS;
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  case EMFILE:
  // The limit of the process and that of the whole system are reported alike.
  case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
  case EACCES:
  case EPERM:
  // Using a directory where a file is needed is reported like a missing permission.
  case EISDIR: return ERROR_ACCESS_DENIED;
  case EROFS: return ERROR_WRITE_PROTECT;
  case EBADF: return ERROR_INVALID_HANDLE;
  case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
  case EINVAL: return ERROR_INVALID_PARAMETER;
  case EEXIST: return ERROR_ALREADY_EXISTS;
  case EFBIG: return ERROR_FILE_TOO_LARGE;
  case ENOSPC:
  // An exhausted quota looks like a full disk, even when the disk itself has room.
  case EDQUOT: return ERROR_DISK_FULL;
  case EIO: return ERROR_GEN_FAILURE;
  case ESPIPE: return ERROR_SEEK;
  case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
  case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
  // On Linux EAGAIN has the same value, so this case covers it, and a separate label for it would
  // not compile.
  case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
  case EDEADLK: return ERROR_LOCK_VIOLATION;
  case EPIPE: return ERROR_BROKEN_PIPE;
  case ENOTSUP: return ERROR_NOT_SUPPORTED;
  // The same code as for EIO, so a general failure does not prove a device error.
  default: return ERROR_GEN_FAILURE;
  }
}

CString GetSystemErrorMessage(DWORD dwErrCode) {
  struct Entry {
    DWORD code;
    const char* text;
  };
  // Not every code in the header has an entry; ERROR_OPEN_FAILED, for one, yields the empty text.
  // A new code needs a line here to get a message.
  static constexpr Entry kMessages[] = {
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_INVALID_FUNCTION, "Incorrect function."},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
      {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_HANDLE, "The handle is invalid."},
      {ERROR_NOT_ENOUGH_MEMORY, "Not enough storage is available to process this command."},
      {ERROR_INVALID_DATA, "The data is invalid."},
      {ERROR_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
      {ERROR_WRITE_PROTECT, "The media is write protected."},
      {ERROR_SEEK, "The drive cannot locate a specific area or track on the disk."},
      {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
      {ERROR_READ_FAULT, "The system cannot read from the specified device."},
      {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
      {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
      {ERROR_LOCK_VIOLATION, "The process cannot access the file because another process has locked a portion of the file."},
      {ERROR_HANDLE_EOF, "Reached the end of the file."},
      {ERROR_HANDLE_DISK_FULL, "The disk is full."},
      {ERROR_NOT_SUPPORTED, "The request is not supported."},
      {ERROR_FILE_EXISTS, "The file exists."},
      {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
      {ERROR_BROKEN_PIPE, "The pipe has been ended."},
      {ERROR_DISK_FULL, "There is not enough space on the disk."},
      {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
      {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
      {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
      {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
      {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
      {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered."},
      {ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
      {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved."},
      {ERROR_MORE_DATA, "More data is available."},
      {ERROR_NO_MORE_ITEMS, "No more data is available."},
      {ERROR_NOT_FOUND, "Element not found."},
      {ERROR_INVALID_DATATYPE, "The specified data type is invalid."},
      {ERROR_RESOURCE_TYPE_NOT_FOUND, "The specified resource type cannot be found in the image file."},
  };
  // A linear search in which the first match wins, so the order of entries matters only if a code
  // is listed twice. Code 2 stops at the third entry.
  for (const Entry& e : kMessages)
    if (e.code == dwErrCode) return e.text;
  return CString();
}

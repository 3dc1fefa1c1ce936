/*
 * Implements CFile on POSIX descriptors, with Windows sharing rules and Win32 error codes on top.
 * Open turns the flags into a descriptor, takes the share locks, empties the file if asked and
 * only then stores the handle; the other operations test that handle first. System calls go
 * through the table from SystemCalls(), and failures travel as errno until ThrowErrno or Open
 * converts them. The access mode is enforced from the stored flags, because the descriptor may
 * permit more than the caller asked for.
 */
#include "platform/File.h"

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/Debug.h"
#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// Sharing is emulated with open-file-description locks on four bytes far beyond any data: each
// open holds a shared lock on the bytes of the access it has and of the access it denies others.
// An open is refused when another open holds a byte that conflicts with it. The locks are set
// first and checked after, so two racing opens may both be refused but never both admitted.
constexpr off_t kShareBase = LLONG_MAX - 16;
// Each value is both an offset from kShareBase and an index into the held array of TakeShareLocks,
// so the order is fixed. Programs that share files must agree on it too.
enum ShareByte { kHasRead, kHasWrite, kDeniesRead, kDeniesWrite };

struct ShareRequest {
  bool bRead, bWrite, bDenyRead, bDenyWrite;
};

// Any access other than modeWrite reads, and any other than modeRead writes. shareCompat denies
// both, just like shareExclusive; a share value not named here denies nothing.
ShareRequest ShareRequestOf(UINT nOpenFlags) {
  const UINT access = nOpenFlags & 3;
  const UINT share = nOpenFlags & 0x70;
  ShareRequest r{};
  r.bRead = access != CFile::modeWrite;
  r.bWrite = access != CFile::modeRead;
  r.bDenyRead = share == CFile::shareCompat || share == CFile::shareExclusive || share == CFile::shareDenyRead;
  r.bDenyWrite = share == CFile::shareCompat || share == CFile::shareExclusive || share == CFile::shareDenyWrite;
  return r;
}

struct flock ByteLock(ShareByte b, short type) {
  // The empty braces matter: open-file-description locks require l_pid to be 0.
  struct flock lk {};
  lk.l_type = type;
  lk.l_whence = SEEK_SET;
  lk.l_start = kShareBase + b;
  lk.l_len = 1;
  return lk;
}

// Errno of the failure, EWOULDBLOCK (a sharing violation) when another open denies this one.
// A write-only descriptor (no read permission) cannot hold shared locks: it checks, unseen.
int TakeShareLocks(int fd, const ShareRequest& r) {
  const auto& sys = SystemCalls();
  const bool held[] = {r.bRead, r.bWrite, r.bDenyRead, r.bDenyWrite};
  for (int b = kHasRead; b <= kDeniesWrite; ++b) {
    if (!held[b]) continue;
    // Shared locks let many opens hold the same byte, so two readers do not shut each other out at
    // this step.
    struct flock lk = ByteLock(static_cast<ShareByte>(b), F_RDLCK);
    if (sys.m_pfnLock(fd, F_OFD_SETLK, &lk) == 0) continue;
    if (errno == EBADF) break;
    return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
  }
  // What another open must not hold: the denial of what we do, and the access we deny.
  const ShareByte conflicts[] = {kDeniesRead, kDeniesWrite, kHasRead, kHasWrite};
  // Entry i is the byte that clashes with held[i]. If one open reads and denies writing, it holds
  // kHasRead and kDeniesWrite; a second open for writing has held[1] set, tests kDeniesWrite and
  // is refused.
  for (int i = 0; i < 4; ++i) {
    if (!held[i]) continue;
    // Asking about a write lock reveals shared locks as well. The locks just taken do not count,
    // since they belong to the same open file description.
    struct flock lk = ByteLock(conflicts[i], F_WRLCK);
    if (sys.m_pfnLock(fd, F_OFD_GETLK, &lk) != 0) return errno;
    if (lk.l_type != F_UNLCK) return EWOULDBLOCK;
  }
  return 0;
}

// Works on the text alone: "/a/b/../c" becomes "/a/c" and symbolic links are not resolved. If the
// absolute path cannot be formed, the name is kept as given.
CString FullPath(LPCTSTR lpszFileName) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(lpszFileName, ec);
  if (ec) return CString(lpszFileName);
  return CString(p.lexically_normal().string());
}

// Leaves m_strFullName to the caller. readOnly reflects the owner's write permission bit, not
// whether this process could write.
void FillStatus(const struct stat& st, CFileStatus& rStatus) {
  rStatus.m_ctime = CTime(static_cast<LONGLONG>(st.st_ctime));
  rStatus.m_mtime = CTime(static_cast<LONGLONG>(st.st_mtime));
  rStatus.m_atime = CTime(static_cast<LONGLONG>(st.st_atime));
  rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
  rStatus.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::normal;
  if (!(st.st_mode & S_IWUSR)) rStatus.m_attribute |= CFile::readOnly;
}

// For error paths: close may overwrite errno, so the first failure is saved, restored and
// returned.
int CloseRetaining(int fd) {
  const int saved = errno;
  SystemCalls().m_pfnClose(fd);
  errno = saved;
  return saved;
}

} // namespace

// Open reports into a local object, and a heap copy of its details is thrown. The destructor does
// not run after that, so Open must leave no descriptor behind when it fails.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
  if (m_hFile == hFileNull) return;
  // A failed close is only traced, because throwing from a destructor ends the program.
  if (SystemCalls().m_pfnClose(m_hFile) != 0)
    AfxTrace("CFile: closing %s failed (errno %d)\n", m_strFileName.GetString(), errno);
}

bool CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  const auto fail = [&](int nErrno) {
    if (pError) {
      pError->m_lOsError = static_cast<LONG>(Win32ErrorFromErrno(nErrno));
      pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
      pError->m_strFileName = lpszFileName;
    }
    return false;
  };
  // An object that is already open keeps its current file; it must be closed before it can be
  // opened again.
  if (m_hFile != hFileNull) return fail(EBADF);
  if (!lpszFileName || !*lpszFileName) return fail(ENOENT);
  if ((nOpenFlags & 3) == 3) return fail(EINVAL);

  const auto& sys = SystemCalls();
  const ShareRequest share = ShareRequestOf(nOpenFlags);
  // Without modeNoInherit the descriptor stays open in programs started by exec.
  int flags = (nOpenFlags & modeNoInherit) ? O_CLOEXEC : 0;
  if (nOpenFlags & modeCreate) flags |= O_CREAT;
  // A write-only open is made read-write where permitted, since a shared lock needs read access;
  // Read still refuses it.
  int fd = -1;
  if (!share.bRead) {
    fd = sys.m_pfnOpen(lpszFileName, flags | O_RDWR, 0666);
    if (fd < 0 && errno == EACCES) fd = sys.m_pfnOpen(lpszFileName, flags | O_WRONLY, 0666);
  } else {
    // Creating over an existing file empties it, which takes write access to the file even when
    // only reading was asked for.
    const bool bTruncates = (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate);
    fd = sys.m_pfnOpen(lpszFileName, flags | (share.bWrite || bTruncates ? O_RDWR : O_RDONLY), 0666);
  }
  if (fd < 0) return fail(errno);

  struct stat st {};
  if (sys.m_pfnFileStat(fd, &st) != 0) return fail(CloseRetaining(fd));
  // Linux opens a directory for reading without complaint, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) {
    sys.m_pfnClose(fd);
    return fail(EISDIR);
  }
  if (const int err = TakeShareLocks(fd, share); err != 0) {
    sys.m_pfnClose(fd);
    return fail(err);
  }
  // Emptying waits until the share check has passed, so a refused open leaves the other holder's
  // data intact. That is why O_TRUNC is not among the open flags.
  if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && sys.m_pfnTruncate(fd, 0) != 0)
    return fail(CloseRetaining(fd));

  // The members are set only after every step has succeeded, so a failed Open leaves the object
  // closed.
  m_hFile = fd;
  m_nOpenFlags = nOpenFlags;
  m_strFileName = FullPath(lpszFileName);
  return true;
}

// An errno of 0 becomes EIO, so this one always throws, unlike CFileException::ThrowErrno.
void CFile::ThrowErrno(int nErrno) const {
  const int err = nErrno ? nErrno : EIO;
  AfxThrowFileException(CFileException::ErrnoToException(err), static_cast<LONG>(Win32ErrorFromErrno(err)), m_strFileName);
}

// Repeats until the count is met, so a short result means end of file, not an error: asked for
// 100, with system reads of 60 and then 0, it returns 60. An error part of the way throws, and the
// number of bytes already read is lost.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  if ((m_nOpenFlags & 3) == modeWrite) ThrowErrno(EACCES);
  auto* p = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = SystemCalls().m_pfnRead(m_hFile, p + done, nCount - done);
    if (n < 0) {
      // A signal arrived before any byte moved, so the same read is repeated.
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  // The flags decide, not the descriptor: a modeRead open that empties its file holds a read-write
  // descriptor.
  if ((m_nOpenFlags & 3) == modeRead) ThrowErrno(EACCES);
  const auto* p = static_cast<const BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = SystemCalls().m_pfnWrite(m_hFile, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) ThrowErrno(ENOSPC);  // no progress: the device takes nothing more
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  if (nFrom > end) AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_SEEK), m_strFileName);
  // nFrom is passed on unchanged, so begin, current and end must equal SEEK_SET, SEEK_CUR and
  // SEEK_END.
  const off_t pos = SystemCalls().m_pfnSeek(m_hFile, static_cast<off_t>(lOff), static_cast<int>(nFrom));
  if (pos < 0) {
    // EINVAL means the target lies before the start of the file, so it is reported as a bad seek.
    if (errno == EINVAL) AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK), m_strFileName);
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  const off_t pos = SystemCalls().m_pfnSeek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  struct stat st {};
  if (SystemCalls().m_pfnFileStat(m_hFile, &st) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  // Tested before the cast, which would turn a larger length into a negative one.
  if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX)) ThrowErrno(EINVAL);
  if (SystemCalls().m_pfnTruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // fsync gives EINVAL for descriptors that cannot be synchronised, such as pipes; that is no
  // failure here.
  if (SystemCalls().m_pfnSync(m_hFile) != 0 && errno != EINVAL) ThrowErrno(errno);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const int fd = m_hFile;
  // Cleared before closing, so that if the close throws, the destructor does not close the same
  // number again, which may by then belong to another file. Linux has released the descriptor even
  // on EINTR, hence no retry.
  m_hFile = hFileNull;
  if (SystemCalls().m_pfnClose(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

// Closes without reporting errors, so it can be called while another failure is being handled.
void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  SystemCalls().m_pfnClose(m_hFile);
  m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
  const int slash = m_strFileName.ReverseFind('/');
  return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // Testing for more than 0 keeps a name such as ".profile" whole; "a.tar.gz" gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

// Changes only the stored name, which messages and GetFileName use; the file on disk is not
// touched.
void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = FullPath(lpszNewName); }

// Asks about the descriptor, so the figures stay those of the open file even if its path has since
// been renamed; the full name is the stored one.
bool CFile::GetStatus(CFileStatus& rStatus) const {
  if (m_hFile == hFileNull) return false;
  struct stat st {};
  if (SystemCalls().m_pfnFileStat(m_hFile, &st) != 0) return false;
  FillStatus(st, rStatus);
  rStatus.m_strFullName = m_strFileName;
  return true;
}

bool CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  struct stat st {};
  if (!lpszFileName || SystemCalls().m_pfnPathStat(lpszFileName, &st) != 0) return false;
  FillStatus(st, rStatus);
  rStatus.m_strFullName = FullPath(lpszFileName);
  return true;
}

// As on Windows, a rename never replaces an existing file.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  struct stat st {};
  // Both failures name the old file, including the one caused by the new name being taken.
  if (SystemCalls().m_pfnPathStat(lpszNewName, &st) == 0) CFileException::ThrowErrno(EEXIST, lpszOldName);
  if (SystemCalls().m_pfnRename(lpszOldName, lpszNewName) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (SystemCalls().m_pfnUnlink(lpszFileName) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}

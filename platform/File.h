// CFile: a binary file on disk with the framework's open modes and sharing rules, and
// CFileStatus. Every system call goes through FileSystemCalls; failures throw CFileException
// with the cause and the Win32 error code.
#pragma once

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/Types.h"

struct CFileStatus {
  CTime m_ctime;          // status change (Windows: creation)
  CTime m_mtime;          // last modification
  CTime m_atime;          // last access
  ULONGLONG m_size = 0;   // bytes
  BYTE m_attribute = 0;   // CFile::Attribute bits
  CString m_strFullName;  // absolute path; empty for a memory file
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,     // as shareExclusive
    shareExclusive = 0x0010,  // others may neither read nor write
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,   // not passed to child processes
    modeCreate = 0x1000,      // create, or truncate an existing file unless modeNoTruncate
    modeNoTruncate = 0x2000,
    typeText = 0x4000,        // no effect on Linux: text is written as given
    typeBinary = 0x8000,
  };
  enum Attribute : BYTE { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, directory = 0x10, archive = 0x20 };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile() = default;
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException when Open fails
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile() override;  // closes an open file, reporting a failure to the debugger output only

  // False when the file cannot be opened, with the reason in *pError when given. A share mode is
  // enforced against other CFile opens of the same file, in this process and in others; an open
  // that an earlier one denies fails with sharingViolation. modeCreate truncates only once the
  // sharing check has passed.
  virtual bool Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  virtual UINT Read(void* lpBuf, UINT nCount);  // bytes read; fewer at the end of the file
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);  // new position; badSeek before the start
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();  // to the disk
  virtual void Close();
  virtual void Abort();  // closes, ignoring errors

  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;   // the last part of the path
  CString GetFileTitle() const;  // the file name without its extension
  virtual void SetFilePath(LPCTSTR lpszNewName);

  virtual bool GetStatus(CFileStatus& rStatus) const;  // false when closed or unreadable
  static bool GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);  // false when absent
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

  int m_hFile = hFileNull;  // the file descriptor

protected:
  [[noreturn]] void ThrowErrno(int nErrno) const;

  CString m_strFileName;  // full path
  UINT m_nOpenFlags = 0;
};

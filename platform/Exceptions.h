// The CException family. Exceptions are thrown as the framework throws them: a pointer to a heap
// object, caught by pointer and released with Delete(), so that code written for it ports unchanged.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

// Root of the family: a handler for CException* catches every class below. The DECLARE_DYNAMIC
// line in each class pairs with an IMPLEMENT_DYNAMIC line in the source file, so a new class needs
// both.
class CException : public CObject {
  DECLARE_DYNAMIC(CException)
public:
  // Pass false for an object that is not on the heap or has another owner; Delete() then leaves it
  // alone.
  explicit CException(bool bAutoDelete = true) : m_bAutoDelete(bAutoDelete) {}
  void Delete();  // destroys the exception when it was made on the heap for throwing
  // Fills a buffer with the text of the error; false when there is none.
  virtual bool GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  // Empty when the exception has no text.
  CString GetErrorMessage() const;
  // Returns what the message box returns; nMessageID names a string resource used only when the
  // exception has no text.
  virtual int ReportError(UINT nType = 0x30 /* MB_ICONEXCLAMATION */, UINT nMessageID = 0) const;

  bool m_bAutoDelete;
};

// An exception whose whole content is one fixed sentence, handed up by the derived constructor.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
public:
  explicit CSimpleException(LPCTSTR lpszMessage = nullptr) : m_strMessage(lpszMessage) {}
  // An override hides all base functions of the same name, so the using-declaration that follows
  // keeps the CString form callable on this class. The other overriding classes do the same.
  bool GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
  using CException::GetErrorMessage;

protected:
  CString m_strMessage;
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
public:
  CMemoryException() : CSimpleException("Out of memory.") {}
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
public:
  CNotSupportedException() : CSimpleException("An unsupported operation was attempted.") {}
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
public:
  CInvalidArgException() : CSimpleException("Encountered an improper argument.") {}
};

class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)
public:
  CResourceException() : CSimpleException("A required resource was unavailable.") {}
};

// Carries no message, so GetErrorMessage returns false unless a derived class sets m_strMessage.
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
public:
  // The values index the text table in CArchiveException::GetErrorMessage; keep both in the same
  // order and without gaps.
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  // explicit keeps a bare int from turning into an exception; the name may be left out, and the
  // message then ends after the cause.
  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}
  bool GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
  using CException::GetErrorMessage;

  // One of the enum values above; others are reported with the generic text.
  int m_cause;
  CString m_strFileName;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
public:
  // The values index the text table in CFileException::GetErrorMessage, and OsErrorToException
  // returns them.
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    // OsErrorToException never yields this cause, so it appears only where code sets it directly.
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  // The defaults describe no error, which suits an object on the stack that CFile::Open fills in
  // on failure.
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}
  bool GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
  using CException::GetErrorMessage;

  static int OsErrorToException(LONG lOsError);  // a Win32 error code to a cause
  static int ErrnoToException(int nErrno);        // a C errno to a cause
  // Despite its name this returns normally when the code is 0, as ThrowErrno does, so neither is
  // marked noreturn.
  static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
  static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

  // Chosen separately from m_lOsError: whoever fills one in must set the other to match.
  int m_cause;
  LONG m_lOsError;  // Win32 error code, -1 when none
  CString m_strFileName;
};

// Holds only the HRESULT; its message is that value in hexadecimal.
class COleException : public CException {
  DECLARE_DYNAMIC(COleException)
public:
  explicit COleException(HRESULT sc = 0) : m_sc(sc) {}
  bool GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
  using CException::GetErrorMessage;

  HRESULT m_sc;
};

// These calls never return, so a function may end in one without a return statement. The handler
// that catches the pointer owns the object and must release it.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowOleException(HRESULT sc);

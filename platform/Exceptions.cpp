/*
 * Gives the exception classes their message texts, maps system error codes to causes and throws
 * the exceptions. Each buffer form of GetErrorMessage builds its text and leaves the copying to
 * CopyMessage; the CString form and ReportError sit on top of that virtual call, so a new class
 * needs to override only the buffer form. File errors travel from errno to a Win32 code to a
 * cause, and the exception keeps both the code and the cause.
 */
#include "platform/Exceptions.h"

#include <cstring>

#include "platform/LastError.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// Clears the help context even when there is no buffer to fill. Text that does not fit is cut and
// still terminated: with nMaxError 5, "Out of memory." becomes "Out " and the final zero.
bool CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return false;
  const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), nMaxError - 1);
  std::memcpy(lpszError, text.GetString(), n);
  lpszError[n] = '\0';
  return true;
}

// The table texts carry no full stop and may end in a preposition, because the name follows here:
// "File not found" gives "File not found: a.spc." or, without a name, "File not found."
CString WithFile(const char* what, const CString& file) {
  CString s;
  if (file.IsEmpty()) s.Format("%s.", what);
  else s.Format("%s: %s.", what, file.GetString());
  return s;
}

} // namespace

// After this call the pointer must be treated as dead. An exception made with bAutoDelete false is
// left alone, since its owner destroys it.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base class has no text: it empties the buffer, so a caller that ignores the result still
// reads a valid string.
bool CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = '\0';
  return false;
}

// The call inside is virtual, so the text comes from the derived class; anything beyond 1023 bytes
// is cut.
CString CException::GetErrorMessage() const {
  char buf[1024];
  return GetErrorMessage(buf, sizeof buf) ? CString(buf) : CString();
}

// Tries three texts in order: the exception's own, then the string resource nMessageID if it is
// not 0, then the fixed sentence. The resource is loaded only when the exception has no text.
int CException::ReportError(UINT nType, UINT nMessageID) const {
  CString text = GetErrorMessage();
  if (text.IsEmpty() && !(nMessageID && text.LoadString(nMessageID)))
    text = "No error message is available.";
  return AfxMessageBox(text, nType);
}

bool CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // An exception without a message, such as CUserException, reports false here, which lets
  // ReportError use the caller's nMessageID.
  if (m_strMessage.IsEmpty()) return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
  return CopyMessage(m_strMessage, lpszError, nMaxError, pnHelpContext);
}

bool CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Indexed by m_cause, so the order must follow the enum in the header: badClass is 6 and picks
  // "Unexpected object type in". A new cause needs a text here and a new upper bound in the check
  // below.
  static const char* const kText[] = {
      "No archive error occurred",          "An unknown error occurred while accessing",
      "Tried to write to an archive opened for loading", "Attempted to read past the end of",
      "Tried to read from an archive opened for storing", "Invalid file format",
      "Unexpected object type in",          "Unexpected object version in"};
  // m_cause is a plain public int, so a value outside the table, say 99, is given the generic text
  // instead of reading past the end.
  const char* what = (m_cause >= 0 && m_cause <= badSchema) ? kText[m_cause] : kText[genericException];
  return CopyMessage(WithFile(what, m_strFileName), lpszError, nMaxError, pnHelpContext);
}

bool CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // The same arrangement as for archives: fifteen texts for the causes 0 to 14, in enum order.
  static const char* const kText[] = {
      "No error occurred",           "An unknown error occurred while accessing",
      "File not found",              "Invalid path",
      "Too many files are open",     "Access denied",
      "Invalid file handle",         "Cannot remove the current folder",
      "The folder is full",          "Seek failed on",
      "A hardware I/O error was reported while accessing", "Sharing violation while accessing",
      "Locking violation while accessing", "The disk is full while accessing",
      "Attempted to access past the end of"};
  const char* what = (m_cause >= 0 && m_cause <= endOfFile) ? kText[m_cause] : kText[genericException];
  return CopyMessage(WithFile(what, m_strFileName), lpszError, nMaxError, pnHelpContext);
}

// Several codes share one cause, so the mapping cannot be reversed; m_lOsError keeps the detail.
// Codes not listed become genericException, and so does -1, the value for no system code.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (static_cast<DWORD>(lOsError)) {
  case ERROR_SUCCESS: return none;
  case ERROR_FILE_NOT_FOUND: return fileNotFound;
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_PATHNAME:
  case ERROR_FILENAME_EXCED_RANGE: return badPath;
  case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
  case ERROR_ACCESS_DENIED:
  case ERROR_WRITE_PROTECT: return accessDenied;
  case ERROR_INVALID_HANDLE: return invalidFile;
  case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
  case ERROR_SEEK:
  case ERROR_NEGATIVE_SEEK: return badSeek;
  case ERROR_READ_FAULT:
  case ERROR_WRITE_FAULT:
  case ERROR_GEN_FAILURE: return hardIO;
  case ERROR_SHARING_VIOLATION: return sharingViolation;
  case ERROR_LOCK_VIOLATION: return lockViolation;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return diskFull;
  case ERROR_HANDLE_EOF: return endOfFile;
  default: return genericException;
  }
}

int CFileException::ErrnoToException(int nErrno) {
  return OsErrorToException(static_cast<LONG>(Win32ErrorFromErrno(nErrno)));
}

// Code 0 means success and returns without throwing, so a result can be passed in unchecked. Code
// after the call still runs in that case.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  if (nErrno != 0)
    AfxThrowFileException(ErrnoToException(nErrno), static_cast<LONG>(Win32ErrorFromErrno(nErrno)), lpszFileName);
}

bool COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  CString text;
  // The cast gives %X the unsigned value it expects; a negative HRESULT prints as its bit pattern,
  // for example 0x80004005.
  text.Format("OLE error 0x%08X.", static_cast<unsigned>(m_sc));
  return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) { throw new CArchiveException(cause, lpszArchiveName); }
// Cause and system code are stored as given, without checking that they agree.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
void AfxThrowOleException(HRESULT sc) { throw new COleException(sc); }

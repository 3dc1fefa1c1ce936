// CStdioFile: a CFile read and written as text lines. Text mode changes nothing on Linux: what
// is written is written as given; ReadString takes lines ended by "\n" or "\r\n".
#pragma once

#include <string>

#include "platform/File.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile(lpszFileName, nOpenFlags) {}

  // The next line without its end; false at the end of the file when nothing was left to read.
  bool ReadString(CString& rString);
  void WriteString(LPCTSTR lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

private:
  void DropReadAhead();  // moves the file back to the first byte not yet handed out

  std::string m_readAhead;  // bytes read from the file and not yet handed out
  size_t m_nReadPos = 0;
};

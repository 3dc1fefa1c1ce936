// CMemFile: a file in memory, either a buffer of its own that grows as it is written, or the
// caller's bytes attached read-only (a resource read as a file).
#pragma once

#include <vector>

#include "platform/File.h"

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Reads the caller's bytes, which must outlive the file; writing raises accessDenied.
  CMemFile(const BYTE* lpBuffer, UINT nBufferSize);

  void Attach(const BYTE* lpBuffer, UINT nBufferSize);  // drops the current content
  // Hands over the content and leaves the file empty (a growing buffer again).
  std::vector<BYTE> Detach();

  bool Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;  // not supported
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;  // may go past the end; a write there fills zeros
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override {}
  void Close() override;  // frees the content
  void Abort() override { Close(); }
  bool GetStatus(CFileStatus& rStatus) const override;  // size only; times 0

private:
  const BYTE* Data() const { return m_pAttached ? m_pAttached : m_data.data(); }

  std::vector<BYTE> m_data;            // own content
  const BYTE* m_pAttached = nullptr;   // attached content, read-only
  ULONGLONG m_nAttachedSize = 0;
  ULONGLONG m_nPosition = 0;
  UINT m_nGrowBytes;
};

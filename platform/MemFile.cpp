/*
 * Implements the CFile interface over bytes in memory, in one of two modes set by whether
 * m_pAttached is null. Without an attached buffer the content lives in m_data, which Write and
 * SetLength resize; with one, both throw accessDenied. Reading, writing and seeking share
 * m_nPosition, which may lie past the end. Close returns the object to its empty, writable mode,
 * and Attach and Detach rely on that.
 */
#include "platform/MemFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/LastError.h"

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
// Content of a memory file is addressed by UINT from the outside; keep it within that.
constexpr ULONGLONG kMaxMemFile = 0xFFFFFFFFull;
} // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize) : m_nGrowBytes(1024) { Attach(lpBuffer, nBufferSize); }

void CMemFile::Attach(const BYTE* lpBuffer, UINT nBufferSize) {
  // Clears own content and position first; bytes left in m_data would come back into view if
  // lpBuffer is null.
  Close();
  m_pAttached = lpBuffer;
  m_nAttachedSize = lpBuffer ? nBufferSize : 0;
}

std::vector<BYTE> CMemFile::Detach() {
  std::vector<BYTE> content = m_pAttached ? std::vector<BYTE>(m_pAttached, m_pAttached + m_nAttachedSize)
                                          : std::move(m_data);
  Close();
  return content;
}

bool CMemFile::Open(LPCTSTR, UINT, CFileException*) { AfxThrowNotSupportedException(); }

ULONGLONG CMemFile::GetLength() const { return m_pAttached ? m_nAttachedSize : m_data.size(); }

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  const ULONGLONG length = GetLength();
  // The position may be past the end, where the unsigned subtraction below would wrap. With length
  // 10 and position 7, a request for 8 bytes yields 3.
  if (m_nPosition >= length || nCount == 0) return 0;
  const auto n = static_cast<UINT>(std::min<ULONGLONG>(nCount, length - m_nPosition));
  std::memcpy(lpBuf, Data() + m_nPosition, n);
  m_nPosition += n;
  return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (m_pAttached) AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED));
  if (nCount == 0) return;
  const ULONGLONG newEnd = m_nPosition + nCount;
  if (newEnd > kMaxMemFile) AfxThrowFileException(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL));
  if (newEnd > m_data.size()) {
    try {
      // Grows by at least one step: from capacity 1024 with a step of 1024, a new end of 1025
      // reserves 2048 and one of 5000 reserves 5000.
      if (newEnd > m_data.capacity())
        m_data.reserve(std::max<size_t>(static_cast<size_t>(newEnd), m_data.capacity() + m_nGrowBytes));
      // Also zeros the gap after a seek past the end. It comes before the copy, so a failed
      // allocation leaves content and position unchanged.
      m_data.resize(static_cast<size_t>(newEnd));
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
  }
  std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
  m_nPosition = newEnd;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = 0;
  if (nFrom == current) base = static_cast<LONGLONG>(m_nPosition);
  else if (nFrom == end) base = static_cast<LONGLONG>(GetLength());
  else if (nFrom != begin) AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_SEEK));
  const LONGLONG pos = base + lOff;
  if (pos < 0 || static_cast<ULONGLONG>(pos) > kMaxMemFile)
    AfxThrowFileException(CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK));
  m_nPosition = static_cast<ULONGLONG>(pos);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (m_pAttached) AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(ERROR_ACCESS_DENIED));
  if (dwNewLen > kMaxMemFile) AfxThrowFileException(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL));
  try {
    m_data.resize(static_cast<size_t>(dwNewLen));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  // Cutting to 50 bytes with the position at 80 moves it to 50; growing leaves it alone.
  m_nPosition = std::min(m_nPosition, dwNewLen);
}

void CMemFile::Close() {
  m_data = {};
  m_pAttached = nullptr;
  m_nAttachedSize = 0;
  m_nPosition = 0;
}

bool CMemFile::GetStatus(CFileStatus& rStatus) const {
  rStatus = CFileStatus{};
  rStatus.m_size = GetLength();
  return true;
}

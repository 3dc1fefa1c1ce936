/*
 * Adds line reading to a file by fetching blocks ahead and handing out lines from them. The
 * underlying file position then lies past what the caller has consumed, so writing, seeking,
 * resizing and flushing first drop the unread bytes and step back to the caller's position.
 */
#include "platform/StdioFile.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr UINT kReadAhead = 4096;
} // namespace

void CStdioFile::DropReadAhead() {
  const size_t unread = m_readAhead.size() - m_nReadPos;
  m_readAhead.clear();
  m_nReadPos = 0;
  // With 4096 bytes fetched and 10 handed out, this steps back 4086.
  if (unread) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

bool CStdioFile::ReadString(CString& rString) {
  std::string line;
  bool bAny = false;
  for (;;) {
    if (m_nReadPos == m_readAhead.size()) {
      m_readAhead.resize(kReadAhead);
      m_nReadPos = 0;
      m_readAhead.resize(CFile::Read(m_readAhead.data(), kReadAhead));
      if (m_readAhead.empty()) break;
    }
    bAny = true;
    const size_t nl = m_readAhead.find('\n', m_nReadPos);
    const size_t stop = nl == std::string::npos ? m_readAhead.size() : nl;
    line.append(m_readAhead, m_nReadPos, stop - m_nReadPos);
    m_nReadPos = nl == std::string::npos ? stop : nl + 1;
    if (nl != std::string::npos) break;
  }
  // Done on the assembled line, because "\r" and "\n" may arrive in different blocks.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(std::move(line));
  return bAny;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  const auto n = static_cast<UINT>(std::min<size_t>(nCount, m_readAhead.size() - m_nReadPos));
  std::memcpy(lpBuf, m_readAhead.data() + m_nReadPos, n);
  m_nReadPos += n;
  // The file is read directly only once the read-ahead is used up, so the bytes stay in order.
  return n + (n < nCount ? CFile::Read(static_cast<BYTE*>(lpBuf) + n, nCount - n) : 0);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  DropReadAhead();
  CFile::Write(lpBuf, nCount);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  DropReadAhead();
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_readAhead.size() - m_nReadPos); }

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  DropReadAhead();
  CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
  DropReadAhead();
  CFile::Flush();
}

void CStdioFile::Close() {
  // No step back is needed here, since the position ends with the open file.
  m_readAhead.clear();
  m_nReadPos = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_readAhead.clear();
  m_nReadPos = 0;
  CFile::Abort();
}

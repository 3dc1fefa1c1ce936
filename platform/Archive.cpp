/*
 * Moves values, strings and object graphs between memory and a file through one buffer, in
 * little-endian order; an archive either stores or loads. When storing, each new class and object
 * gets the next number in m_storeMap, and later mentions are written as that number. When loading,
 * m_loadArray gives out the same numbers in the same order, so both sides must register their
 * entries in step. Close hands over the buffered bytes and lets go of the file, while Abort drops
 * them.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/Debug.h"
#include "platform/Exceptions.h"

namespace {

// Tags of Technical Note 2.
constexpr WORD wNullTag = 0;
// A 16-bit tag below 0x7FFF is an object number; with the top bit set it names a class, so 0x8005
// is class number 5. 0x7FFF announces a 32-bit tag, whose own top bit marks a class.
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000u;
constexpr WORD wBigObjectTag = 0x7FFF;
// Well below 0x80000000, so that a number cannot collide with the class bit of a 32-bit tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFEu;

// Longest class name the framework reads.
constexpr WORD kMaxClassName = 64;

// Code units of UTF-16 to wide characters, pairing surrogates; a lone surrogate becomes U+FFFD.
std::wstring WideFromUtf16(const BYTE* p, size_t nUnits) {
  std::wstring out;
  out.reserve(nUnits);
  for (size_t i = 0; i < nUnits; ++i) {
    const char32_t u = p[2 * i] | (p[2 * i + 1] << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < nUnits) {
      const char32_t lo = p[2 * i + 2] | (p[2 * i + 3] << 8);
      if (lo >= 0xDC00 && lo < 0xE000) {
        // The pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The result needs
        // a wchar_t that can hold a whole code point.
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        ++i;
        continue;
      }
    }
    out += static_cast<wchar_t>(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

} // namespace

// The buffer has at least 128 bytes, which FillBuffer relies on to hold any single value it is
// asked for.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_nMode(nMode), m_pFile(pFile), m_buffer(static_cast<size_t>(std::max(nBufSize, 128))) {
  if (!pFile) AfxThrowInvalidArgException();
  m_strFileName = pFile->GetFilePath();
}

CArchive::~CArchive() {
  if (!m_pFile || (m_nMode & bNoFlushOnDelete)) return;
  // A destructor must not let an exception out, so a failed flush is only traced. A caller that
  // needs to know about it has to call Close itself.
  try {
    Close();
  } catch (CException* e) {
    AfxTrace("CArchive: flushing %s on destruction failed: %s\n", m_strFileName.GetString(),
             e->GetErrorMessage().GetString());
    e->Delete();
  }
}

void CArchive::Throw(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsLoading()) {
    // The file stands behind the unread bytes; stepping back by their number puts it where the
    // archive's reader has got to.
    if (m_nBufMax != m_nBufCur) m_pFile->Seek(-static_cast<LONGLONG>(m_nBufMax - m_nBufCur), CFile::current);
    m_nBufCur = m_nBufMax = 0;
  } else {
    const size_t n = m_nBufCur;
    // Cleared before the write, so that after a write that throws, a later Flush or the destructor
    // does not send the same bytes again.
    m_nBufCur = 0;
    if (n) m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_nBufCur = m_nBufMax = 0;
  m_pFile = nullptr;
}

ULONGLONG CArchive::BytesLeft() {
  const ULONGLONG buffered = m_nBufMax - m_nBufCur;
  const ULONGLONG length = m_pFile->GetLength();
  const ULONGLONG pos = m_pFile->GetPosition();
  return buffered + (length > pos ? length - pos : 0);
}

void CArchive::EnsureAvailable(ULONGLONG nBytes) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  // The buffer is asked first, which avoids file calls for amounts that are already in memory.
  if (nBytes > m_nBufMax - m_nBufCur && nBytes > BytesLeft()) Throw(CArchiveException::endOfFile);
}

void CArchive::FillBuffer(size_t nBytes) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (m_nBufMax - m_nBufCur >= nBytes) return;
  // Keep the unread bytes at the front and read behind them.
  const size_t unread = m_nBufMax - m_nBufCur;
  std::memmove(m_buffer.data(), m_buffer.data() + m_nBufCur, unread);
  m_nBufCur = 0;
  m_nBufMax = unread;
  // Read may deliver less than asked, so it repeats until nBytes are there. Each call asks for as
  // much as still fits, and nBytes must not exceed the buffer size.
  while (m_nBufMax < nBytes) {
    const UINT n = m_pFile->Read(m_buffer.data() + m_nBufMax, static_cast<UINT>(m_buffer.size() - m_nBufMax));
    if (n == 0) Throw(CArchiveException::endOfFile);
    m_nBufMax += n;
  }
}

template <class T>
T CArchive::ReadLE() {
  FillBuffer(sizeof(T));
  T v = 0;
  // Built byte by byte, so the host's byte order does not matter: 0x34 0x12 gives 0x1234.
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(m_buffer[m_nBufCur + i]) << (8 * i));
  m_nBufCur += sizeof(T);
  return v;
}

template <class T>
void CArchive::WriteLE(T value) {
  BYTE bytes[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  Write(bytes, sizeof bytes);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (nMax == 0) return 0;  // lpBuf may be null then (an empty array's data)
  auto* p = static_cast<BYTE*>(lpBuf);
  const auto fromBuffer = static_cast<UINT>(std::min<size_t>(nMax, m_nBufMax - m_nBufCur));
  std::memcpy(p, m_buffer.data() + m_nBufCur, fromBuffer);
  m_nBufCur += fromBuffer;
  UINT done = fromBuffer;
  // With a 4096-byte buffer and 100 bytes unread, a request for 5000 copies those 100 and reads
  // the other 4900 straight from the file; a request for 1000 goes on through the buffer.
  if (done < nMax && nMax - done >= m_buffer.size()) return done + m_pFile->Read(p + done, nMax - done);
  while (done < nMax) {
    m_nBufCur = 0;
    m_nBufMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    if (m_nBufMax == 0) break;
    const auto n = static_cast<UINT>(std::min<size_t>(nMax - done, m_nBufMax));
    std::memcpy(p + done, m_buffer.data(), n);
    m_nBufCur = n;
    done += n;
  }
  return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (IsLoading()) Throw(CArchiveException::readOnly);
  if (!m_pFile) Throw(CArchiveException::genericException);
  if (nMax == 0) return;  // lpBuf may be null then
  const auto* p = static_cast<const BYTE*>(lpBuf);
  // With 4000 of 4096 bytes used, a block of 200 first causes a flush and then starts the buffer
  // anew. A block of 5000 is written directly, but after the flush, which keeps the bytes in
  // order.
  if (m_nBufCur + nMax > m_buffer.size()) {
    Flush();
    if (nMax >= m_buffer.size()) {
      m_pFile->Write(p, nMax);
      return;
    }
  }
  std::memcpy(m_buffer.data() + m_nBufCur, p, nMax);
  m_nBufCur += nMax;
}

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

bool CArchive::ReadString(CString& rString) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  std::string line;
  bool bAny = false;
  for (;;) {
    if (m_nBufCur == m_nBufMax) {
      m_nBufCur = 0;
      m_nBufMax = m_pFile ? m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size())) : 0;
      if (m_nBufMax == 0) break;
    }
    // An empty line still counts as read; only the end of the file before any byte gives false.
    bAny = true;
    const auto* begin = m_buffer.data() + m_nBufCur;
    const auto* end = m_buffer.data() + m_nBufMax;
    const auto* nl = std::find(begin, end, static_cast<BYTE>('\n'));
    line.append(reinterpret_cast<const char*>(begin), static_cast<size_t>(nl - begin));
    m_nBufCur = static_cast<size_t>(nl - m_buffer.data()) + (nl != end ? 1 : 0);
    if (nl != end) break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(std::move(line));
  return bAny;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // 0xFFFF is the escape to the next wider form, so a count of 65535 already needs it. 70000 is
  // stored as 0xFFFF, then 0x00011170 in 32 bits.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (dwCount < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(dwCount);
  } else {
    *this << static_cast<DWORD>(0xFFFFFFFFu) << static_cast<ULONGLONG>(dwCount);
  }
}

DWORD_PTR CArchive::ReadCount() {
  ULONGLONG n = ReadLE<WORD>();
  if (n == 0xFFFF) {
    n = ReadLE<DWORD>();
    if (n == 0xFFFFFFFFu) n = ReadLE<ULONGLONG>();
  }
  // A count of elements is held against bytes here: one above the bytes left cannot be right as
  // long as an element takes at least one byte.
  EnsureAvailable(n);
  return static_cast<DWORD_PTR>(n);
}

CArchive& CArchive::operator<<(BYTE by) { Write(&by, 1); return *this; }
CArchive& CArchive::operator<<(WORD w) { WriteLE(w); return *this; }
CArchive& CArchive::operator<<(DWORD dw) { WriteLE(dw); return *this; }
CArchive& CArchive::operator<<(ULONGLONG qw) { WriteLE(qw); return *this; }
CArchive& CArchive::operator<<(float f) { WriteLE(std::bit_cast<DWORD>(f)); return *this; }
CArchive& CArchive::operator<<(double d) { WriteLE(std::bit_cast<ULONGLONG>(d)); return *this; }

CArchive& CArchive::operator>>(BYTE& by) { by = ReadLE<BYTE>(); return *this; }
CArchive& CArchive::operator>>(char& ch) { ch = static_cast<char>(ReadLE<BYTE>()); return *this; }
CArchive& CArchive::operator>>(bool& b) { b = ReadLE<BYTE>() != 0; return *this; }
CArchive& CArchive::operator>>(WORD& w) { w = ReadLE<WORD>(); return *this; }
CArchive& CArchive::operator>>(short& w) { w = static_cast<short>(ReadLE<WORD>()); return *this; }
CArchive& CArchive::operator>>(DWORD& dw) { dw = ReadLE<DWORD>(); return *this; }
CArchive& CArchive::operator>>(int& i) { i = static_cast<int>(ReadLE<DWORD>()); return *this; }
CArchive& CArchive::operator>>(ULONGLONG& qw) { qw = ReadLE<ULONGLONG>(); return *this; }
CArchive& CArchive::operator>>(LONGLONG& q) { q = static_cast<LONGLONG>(ReadLE<ULONGLONG>()); return *this; }
CArchive& CArchive::operator>>(float& f) { f = std::bit_cast<float>(ReadLE<DWORD>()); return *this; }
CArchive& CArchive::operator>>(double& d) { d = std::bit_cast<double>(ReadLE<ULONGLONG>()); return *this; }

CArchive& CArchive::operator<<(const CString& str) {
  const auto n = static_cast<ULONGLONG>(str.GetLength());
  // 300 characters give 0xFF, then 0x012C. The 16-bit form stops at 0xFFFD, because 0xFFFE there
  // marks UTF-16 text and 0xFFFF the 32-bit form.
  if (n < 0xFF) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
  Write(str.GetString(), static_cast<UINT>(n));
  return *this;
}

CArchive& CArchive::operator>>(CString& str) {
  // The length prefix; 0xFF 0xFFFE marks UTF-16 text, followed by a prefix of its own.
  bool bUnicode = false;
  ULONGLONG n = ReadLE<BYTE>();
  if (n == 0xFF) {
    n = ReadLE<WORD>();
    if (n == 0xFFFE) {
      bUnicode = true;
      // The mark is followed by a fresh prefix that counts UTF-16 units, not bytes; its 0xFFFF
      // escape is handled by the test below, shared with plain text.
      n = ReadLE<BYTE>();
      if (n == 0xFF) n = ReadLE<WORD>();
    }
    if (n == 0xFFFF) {
      n = ReadLE<DWORD>();
      if (n == 0xFFFFFFFFu) n = ReadLE<ULONGLONG>();
    }
  }
  // A UTF-16 length whose byte count passes 64 bits is past the end of any file, not a short string.
  if (bUnicode && n > ~0ULL / 2) Throw(CArchiveException::endOfFile);
  const ULONGLONG nBytes = bUnicode ? 2 * n : n;
  // Checked before the string is allocated, so that a length beyond the end of the file gives
  // endOfFile instead of a huge allocation.
  EnsureAvailable(nBytes);
  if (nBytes > 0xFFFFFFFFu) Throw(CArchiveException::badIndex);
  std::string bytes(static_cast<size_t>(nBytes), '\0');
  if (Read(bytes.data(), static_cast<UINT>(nBytes)) != nBytes) Throw(CArchiveException::endOfFile);
  if (bUnicode) {
    str = CString(WideToAnsi(WideFromUtf16(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<size_t>(n))));
  } else {
    str = CString(std::move(bytes));
  }
  return *this;
}

void CArchive::CheckCount() const {
  if (m_nMapCount >= nMaxMapCount) Throw(CArchiveException::badIndex);
}

void CArchive::MapObject(const CObject* pOb) {
  // Takes a number without writing or reading anything, so storing and loading code must both call
  // it at the same point, or later numbers disagree. Null takes no number.
  if (!pOb) return;
  CheckCount();
  if (IsStoring()) {
    m_storeMap[pOb] = m_nMapCount++;
  } else {
    m_loadArray.push_back(LoadEntry{const_cast<CObject*>(pOb), false});
    ++m_nMapCount;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (!pClassRef) AfxThrowInvalidArgException();
  if (!pClassRef->IsSerializable()) AfxThrowNotSupportedException();
  if (IsLoading()) Throw(CArchiveException::readOnly);
  if (const auto it = m_storeMap.find(pClassRef); it != m_storeMap.end()) {
    const DWORD nClassIndex = it->second;
    if (nClassIndex < wBigObjectTag) {
      *this << static_cast<WORD>(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag << static_cast<DWORD>(dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  CheckCount();
  m_storeMap.emplace(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb) {
  if (IsLoading()) Throw(CArchiveException::readOnly);
  if (!pOb) {
    *this << wNullTag;
    return;
  }
  if (const auto it = m_storeMap.find(pOb); it != m_storeMap.end()) {
    const DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag) {
      *this << static_cast<WORD>(nObIndex);
    } else {
      *this << wBigObjectTag << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckCount();
  // Entered before its contents are written, so that an object that leads back to itself is stored
  // as a number and the recursion ends. A new class got its number just before, and loading keeps
  // that order.
  m_storeMap.emplace(pOb, m_nMapCount++);
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!IsLoading()) Throw(CArchiveException::writeOnly);
  if (pSchema) *pSchema = kNoSchema;

  const WORD wTag = ReadLE<WORD>();
  // The short form is widened to the long one: 0x8005 becomes 0x80000005, and 0x0005 stays 5.
  // 0xFFFF also gets the class bit and is told apart below by wTag.
  const DWORD obTag = wTag == wBigObjectTag ? ReadLE<DWORD>()
                                            : ((static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag));
  if (!(obTag & dwBigClassTag)) {  // an object tag
    if (!pObTag) Throw(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (!pClassRef) Throw(CArchiveException::badClass);
    if (pClassRef->GetSchema() != nSchema) {
      // A differing schema is accepted only for a versionable class. It is remembered, because
      // later mentions of the class carry its number but no schema.
      if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) Throw(CArchiveException::badSchema);
      m_schemaMap[pClassRef] = nSchema;
    }
    CheckCount();
    m_loadArray.push_back(LoadEntry{pClassRef, true});
    ++m_nMapCount;
  } else {
    const DWORD nClassIndex = obTag & ~dwBigClassTag;
    // The number comes from the file; it must name an entry already read, and one that is a class,
    // before the pointer is cast.
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bClass)
      Throw(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
    const auto it = m_schemaMap.find(pClassRef);
    nSchema = it != m_schemaMap.end() ? it->second : pClassRef->GetSchema();
  }

  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) Throw(CArchiveException::badClass);
  if (pSchema) *pSchema = nSchema;
  else m_nObjectSchema = nSchema;
  if (pObTag) *pObTag = obTag;
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = kNoSchema;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

  if (!pClassRef) {  // null, or an object read before
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass) Throw(CArchiveException::badIndex);
    auto* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) Throw(CArchiveException::badClass);
    return pOb;
  }
  return CreateAndLoad(pClassRef, nSchema);
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = kNoSchema;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (!pClassRef) Throw(CArchiveException::badIndex);
  return CreateAndLoad(pClassRef, nSchema);
}

CObject* CArchive::CreateAndLoad(const CRuntimeClass* pClassRef, UINT nSchema) {
  CObject* pOb = pClassRef->CreateObject();
  if (!pOb) Throw(CArchiveException::badClass);  // a class that cannot be created by name
  CheckCount();
  // Entered before it is read, so that objects inside it can refer back to it.
  const size_t index = m_loadArray.size();
  m_loadArray.push_back(LoadEntry{pOb, false});
  ++m_nMapCount;
  // An object inside this one sets its own schema, so the outer value is saved and put back on
  // both ways out.
  const UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The entry stays, to keep the numbers in step, but no longer points to the object deleted
    // below.
    m_loadArray[index].p = nullptr;
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring()) WriteClass(pClassRef);
  else ReadClass(pClassRef);
}

UINT CArchive::GetObjectSchema() {
  const UINT n = m_nObjectSchema;
  // The schema is handed out once; a second call for the same object gives kNoSchema.
  m_nObjectSchema = kNoSchema;
  return n;
}

// ---- class tags and AfxReadObject (declared with CObject) ------------------------------------

void CRuntimeClass::Store(CArchive& ar) const {
  const auto nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
  ar << static_cast<WORD>(m_wSchema) << nLen;
  ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema = 0, nLen = 0;
  ar >> wSchema >> nLen;
  *pwSchemaNum = wSchema;
  // At most 63 characters, which leaves room for the closing zero below.
  if (nLen >= kMaxClassName) return nullptr;
  char szClassName[kMaxClassName];
  if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  // A zero inside the name would cut it short and could let it match another class.
  if (std::memchr(szClassName, '\0', nLen)) return nullptr;
  szClassName[nLen] = '\0';
  CRuntimeClass* pClass = FromName(szClassName);
  if (!pClass) AfxTrace("CArchive: no class is registered as \"%s\"\n", szClassName);
  return pClass && pClass->IsSerializable() ? pClass : nullptr;
}

CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClassRefRequested) {
  return ar.ReadObject(pClassRefRequested);
}

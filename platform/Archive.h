// CArchive: the framework's binary serialization stream over a CFile, in the encoding of its
// Technical Note 2. Little-endian numbers; counts as WORD, or 0xFFFF and a DWORD; strings with
// 1/3/7-byte length prefixes in the system code page; objects and classes tagged with indexes
// into one map (0 null, 0x8000|index a known class, 0xFFFF a new class, 0x7FFF a big tag).
//
// Errors: CArchiveException with the archive's file name. Reading past the end is endOfFile, and
// so is a count or length larger than what is left of the file, raised before anything of that
// size is allocated. Object and class indexes that the archive never gave are badIndex. A class name that no registered class has is badClass, a stored schema
// that a non-versionable class does not have badSchema. The file's own failures pass as
// CFileException.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/File.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Types.h"

class CArchive {
public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };
  static constexpr UINT kNoSchema = static_cast<UINT>(-1);  // GetObjectSchema when none is pending

  // The file must stay open while the archive lives. nBufSize: bytes buffered between the
  // archive and the file.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  // A storing archive that was not closed is flushed (unless bNoFlushOnDelete); a failure then
  // goes to the debugger output only, so call Close to see it.
  ~CArchive();

  bool IsLoading() const { return (m_nMode & load) != 0; }
  bool IsStoring() const { return !IsLoading(); }
  CFile* GetFile() const { return m_pFile; }
  // Storing: writes the buffer to the file. Loading: moves the file back to the first byte that
  // the archive has not handed out.
  void Flush();
  void Close();  // flushes and lets go of the file, which stays open
  void Abort();  // lets go of the file without flushing

  // Raw bytes: Read returns fewer at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Text lines: WriteString writes the text as it is (no line end is added); ReadString takes the
  // next line without "\n" or "\r\n" and returns false at the end when nothing was left.
  void WriteString(LPCTSTR lpsz);
  bool ReadString(CString& rString);

  // Counts of collections: WORD n below 0xFFFF, else 0xFFFF and DWORD n. ReadCount refuses a count
  // larger than the bytes left (endOfFile), as each element takes at least one byte.
  void WriteCount(DWORD_PTR dwCount);
  DWORD_PTR ReadCount();
  // Raises endOfFile when fewer than nBytes are left to read; for callers that size a buffer
  // from the file.
  void EnsureAvailable(ULONGLONG nBytes);

  // Numbers, little-endian. BOOL is int (4 bytes); bool is one byte, 0 or 1.
  CArchive& operator<<(BYTE by);
  CArchive& operator<<(char ch) { return *this << static_cast<BYTE>(ch); }
  CArchive& operator<<(bool b) { return *this << static_cast<BYTE>(b ? 1 : 0); }
  CArchive& operator<<(WORD w);
  CArchive& operator<<(short w) { return *this << static_cast<WORD>(w); }
  CArchive& operator<<(DWORD dw);
  CArchive& operator<<(int i) { return *this << static_cast<DWORD>(i); }  // also LONG and BOOL
  CArchive& operator<<(ULONGLONG qw);
  CArchive& operator<<(LONGLONG q) { return *this << static_cast<ULONGLONG>(q); }
  CArchive& operator<<(float f);
  CArchive& operator<<(double d);
  CArchive& operator<<(const CString& str);
  CArchive& operator<<(LPCTSTR lpsz) { return *this << CString(lpsz); }
  CArchive& operator<<(const CObject* pOb) { WriteObject(pOb); return *this; }

  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(char& ch);
  CArchive& operator>>(bool& b);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(short& w);
  CArchive& operator>>(DWORD& dw);
  CArchive& operator>>(int& i);
  CArchive& operator>>(ULONGLONG& qw);
  CArchive& operator>>(LONGLONG& q);
  CArchive& operator>>(float& f);
  CArchive& operator>>(double& d);
  // A string marked as UTF-16 (prefix 0xFF 0xFFFE) is converted to the code page.
  CArchive& operator>>(CString& str);
  CArchive& operator>>(CObject*& pOb) { pOb = ReadObject(nullptr); return *this; }

  // Objects: WORD 0 for null; the class tag and the object's Serialize output the first time;
  // the object's index after that. ReadObject creates the object and owns nothing afterwards: the
  // caller does. With pClassRefRequested the object must be of that class or one derived from it.
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  // As ReadObject, for a collection that owns what it reads: the object must be new to the
  // archive. Null, or a reference to an object read before (which has its owner), is badIndex.
  CObject* ReadNewObject(const CRuntimeClass* pClassRefRequested);

  // Class tags. ReadClass returns the class and its stored schema (*pSchema, or the object schema
  // when pSchema is null). With pObTag given, an object tag instead of a class tag returns null
  // and the tag; otherwise it is badIndex.
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void SerializeClass(const CRuntimeClass* pClassRef);  // WriteClass or ReadClass by mode

  // The schema of the object being read, taken once: after that it is kNoSchema.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Enters an object written or read outside this archive into the map, so that later writes
  // refer to it by index (and later reads find it at that index).
  void MapObject(const CObject* pOb);

  CString m_strFileName;  // of the file, for error messages

private:
  struct LoadEntry {
    void* p;
    bool bClass;
  };

  [[noreturn]] void Throw(int cause) const;
  CObject* CreateAndLoad(const CRuntimeClass* pClassRef, UINT nSchema);  // a new object's body
  void CheckCount() const;
  ULONGLONG BytesLeft();
  void FillBuffer(size_t nBytes);  // at least nBytes unread in the buffer, or endOfFile
  template <class T> T ReadLE();
  template <class T> void WriteLE(T value);

  UINT m_nMode;
  CFile* m_pFile;
  std::vector<BYTE> m_buffer;
  size_t m_nBufCur = 0;  // next byte to hand out (loading) or to fill (storing)
  size_t m_nBufMax = 0;  // end of the bytes read into the buffer (loading)
  UINT m_nObjectSchema = kNoSchema;

  DWORD m_nMapCount = 1;  // index 0 is null
  std::unordered_map<const void*, DWORD> m_storeMap;
  std::vector<LoadEntry> m_loadArray{LoadEntry{nullptr, false}};
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;  // stored schemas of versionable classes
};

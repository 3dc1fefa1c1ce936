// Hand-made archive bytes and archives in memory, for the tests of classes that archive
// themselves: a little-endian builder with the archive forms of numbers, counts, strings and tags,
// what a storing archive writes, and a loading archive over given bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/MemFile.h"

namespace testkit {

class ArchiveBytes {
public:
  ArchiveBytes& B(BYTE b) { return Raw(&b, sizeof b); }
  ArchiveBytes& W(WORD w) { return Raw(&w, sizeof w); }
  ArchiveBytes& D(DWORD d) { return Raw(&d, sizeof d); }
  ArchiveBytes& I(int i) { return Raw(&i, sizeof i); }
  ArchiveBytes& F(double f) { return Raw(&f, sizeof f); }
  ArchiveBytes& Count(DWORD n) { return n < 0xFFFF ? W(static_cast<WORD>(n)) : W(0xFFFF).D(n); }
  ArchiveBytes& S(const std::string& s) {  // below 0xFFFE characters
    if (s.size() < 255) B(static_cast<BYTE>(s.size()));
    else B(0xFF).W(static_cast<WORD>(s.size()));
    return Raw(s.data(), s.size());
  }
  // A class new to the archive (0xFFFF, schema, name length, name) or one seen before.
  ArchiveBytes& NewClass(const std::string& name, WORD schema) {
    W(0xFFFF).W(schema).W(static_cast<WORD>(name.size()));
    return Raw(name.data(), name.size());
  }
  ArchiveBytes& ClassRef(WORD index) { return W(static_cast<WORD>(0x8000 | index)); }
  ArchiveBytes& ObjectRef(WORD index) { return W(index); }
  ArchiveBytes& Null() { return W(0); }
  ArchiveBytes& Append(const ArchiveBytes& other) { return Raw(other.m_bytes.data(), other.m_bytes.size()); }

  const std::vector<BYTE>& get() const { return m_bytes; }
  size_t size() const { return m_bytes.size(); }

private:
  ArchiveBytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
    return *this;
  }
  std::vector<BYTE> m_bytes;
};

// What `store` writes to a storing archive.
template <class F>
std::vector<BYTE> StoreArchive(F&& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  return file.Detach();
}

// Runs `load` on a loading archive over the bytes.
template <class F>
void LoadArchive(const std::vector<BYTE>& bytes, F&& load) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  load(ar);
}

// An object written through the archive's object operator (class tag first).
inline std::vector<BYTE> StoreObject(const CObject& object) {
  return StoreArchive([&](CArchive& ar) { ar << &object; });
}

} // namespace testkit

// The archive forms of every collection (MFC's): a count, then the elements. Arrays and lists
// write their elements in order, maps each key and value in iteration order; strings go as
// archive strings, objects as archive objects (a second sight of one becomes a reference) and
// plain values as their little-endian bytes.
#include <algorithm>

#include "platform/Archive.h"
#include "platform/CollectionArchive.h"

void SerializeRawElements(CArchive& ar, void* pElements, size_t nElementSize, INT_PTR nCount) {
  auto* p = static_cast<BYTE*>(pElements);
  // In pieces that a UINT length can carry.
  for (size_t nLeft = nElementSize * static_cast<size_t>(nCount); nLeft > 0;) {
    UINT nChunk = static_cast<UINT>(std::min<size_t>(nLeft, 0x10000000u));
    if (ar.IsStoring())
      ar.Write(p, nChunk);
    else if (ar.Read(p, nChunk) != nChunk)
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    p += nChunk;
    nLeft -= nChunk;
  }
}

namespace {

// Elements that the archive writes and reads with its own operators.
template <class TYPE>
void SerializeWithOperators(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  for (INT_PTR i = 0; i < nCount; ++i) {
    if (ar.IsStoring())
      ar << pElements[i];
    else
      ar >> pElements[i];
  }
}

} // namespace

template <>
void SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount) {
  SerializeWithOperators(ar, pElements, nCount);
}

template <>
void SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount) {
  SerializeWithOperators(ar, pElements, nCount);
}

INT_PTR SerializeCollection(CArchive& ar, INT_PTR nCount, void* pCollection,
                            void (*pfnStoreAll)(CArchive& ar, void* pCollection),
                            void (*pfnLoadAt)(CArchive& ar, void* pCollection, INT_PTR nIndex)) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(nCount));
    pfnStoreAll(ar, pCollection);
    return nCount;
  }
  // Element by element: what a short archive claims costs no more memory than what it holds.
  auto nLoaded = static_cast<INT_PTR>(ar.ReadCount());
  for (INT_PTR i = 0; i < nLoaded; ++i) pfnLoadAt(ar, pCollection, i);
  return nLoaded;
}

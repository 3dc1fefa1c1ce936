// How the collection templates meet CArchive without seeing it: SerializeElements writes or reads
// elements of one type, SerializeCollection the count-then-elements form that every collection
// shares. The bodies live in CollectionSerialize.cpp, the only collection source that knows CArchive.
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/Exceptions.h"
#include "platform/String.h"
#include "platform/Types.h"

class CArchive;
class CObject;

// Writes or reads nCount elements of nElementSize bytes each, as the machine holds them (little-endian).
// A short archive ends with the end-of-file archive exception.
void SerializeRawElements(CArchive& ar, void* pElements, size_t nElementSize, INT_PTR nCount);

// The archive form of nCount elements: raw bytes for plain values; specialised below for strings
// and objects, and open to specialisation for other element types. A type that is neither plain nor
// specialised cannot be archived (not-supported exception) rather than be read over as bytes.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>)
    SerializeRawElements(ar, pElements, sizeof(TYPE), nCount);
  else
    AfxThrowNotSupportedException();
}
template <> void SerializeElements<CString>(CArchive& ar, CString* pElements, INT_PTR nCount);
template <> void SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount);

// The archive form of a collection: its count, then its elements. Storing writes nCount and calls
// pfnStoreAll once; loading reads the count and calls pfnLoadAt for nIndex 0, 1, ..., each call
// reading one element and adding it, so a count larger than the archive runs into the archive's end
// rather than into an allocation of that size. Returns the count stored or loaded.
INT_PTR SerializeCollection(CArchive& ar, INT_PTR nCount, void* pCollection,
                            void (*pfnStoreAll)(CArchive& ar, void* pCollection),
                            void (*pfnLoadAt)(CArchive& ar, void* pCollection, INT_PTR nIndex));

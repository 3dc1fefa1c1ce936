// Arrays with the MFC interface: the CArray template, the fixed arrays built on it (objects,
// pointers, strings, DWORD, WORD, BYTE, UINT) and CTypedPtrArray over the pointer arrays.
// Indexes out of range raise the invalid-argument exception. Arrays of pointers never delete them.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/CollectionArchive.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
  using BASE_TYPE = TYPE;
  using BASE_ARG_TYPE = ARG_TYPE;

  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;
  ~CArray() override { Release(); }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  bool IsEmpty() const { return m_nSize == 0; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }

  // Grows or shrinks to nNewSize elements (new ones value-initialised); nGrowBy >= 0 sets how many
  // elements a reallocation adds beyond need (-1: keep the current policy).
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
      Release();
      return;
    }
    if (nNewSize > m_nMaxSize) Reallocate(GrownCapacity(nNewSize));
    if (nNewSize > m_nSize)
      std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
    else
      std::destroy(m_pData + nNewSize, m_pData + m_nSize);
    m_nSize = nNewSize;
  }
  void FreeExtra() {
    if (m_nSize == 0)
      Release();
    else if (m_nSize < m_nMaxSize)
      Reallocate(m_nSize);
  }
  void RemoveAll() { SetSize(0); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  // Sets an element, growing the array when nIndex lies beyond its end.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    TYPE value(newElement);  // newElement may live in this array, which may move
    if (nIndex >= m_nSize) SetSize(nIndex + 1);
    m_pData[nIndex] = std::move(value);
  }
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  // Appends the elements of another array; returns the index of the first one.
  INT_PTR Append(const CArray& src) {
    if (this == &src) AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize);
    std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData + nOldSize);
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (this == &src) return;
    SetSize(src.m_nSize);
    std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
  }

  // Inserts nCount copies of newElement at nIndex; an index at or beyond the end grows the array.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    TYPE value(newElement);
    OpenGap(nIndex, nCount);
    std::fill(m_pData + nIndex, m_pData + nIndex + nCount, value);
  }
  // Inserts the elements of another array (which may be this one) at nStartIndex.
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
    std::vector<TYPE> values(pNewArray->m_pData, pNewArray->m_pData + pNewArray->m_nSize);
    OpenGap(nStartIndex, static_cast<INT_PTR>(values.size()));
    std::copy(values.begin(), values.end(), m_pData + nStartIndex);
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nIndex >= m_nSize || nCount < 0 || nCount > m_nSize - nIndex)
      AfxThrowInvalidArgException();
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    SetSize(m_nSize - nCount);
  }

  // Count, then the elements through SerializeElements; loading replaces the contents, growing
  // the array one element at a time as the elements arrive.
  void Serialize(CArchive& ar) override {
    SetSize(SerializeCollection(
        ar, m_nSize, this,
        [](CArchive& a, void* p) {
          auto* self = static_cast<CArray*>(p);
          SerializeElements<TYPE>(a, self->m_pData, self->m_nSize);
        },
        [](CArchive& a, void* p, INT_PTR nIndex) {
          auto* self = static_cast<CArray*>(p);
          self->SetSize(nIndex + 1);
          self->m_pData[nIndex] = TYPE();
          SerializeElements<TYPE>(a, self->m_pData + nIndex, 1);
        }));
  }

private:
  INT_PTR Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }
  // Makes room for nCount elements at nIndex, moving the elements from there up.
  void OpenGap(INT_PTR nIndex, INT_PTR nCount) {
    if (nIndex >= m_nSize) {
      SetSize(nIndex + nCount);
      return;
    }
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount);
    std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + m_nSize);
  }
  // Capacity for nNeeded elements: the grow-by step, or by default an eighth of the size (4 to 1024).
  INT_PTR GrownCapacity(INT_PTR nNeeded) const {
    INT_PTR nGrowBy = m_nGrowBy >= 0 ? m_nGrowBy : std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    return std::max(nNeeded, m_nMaxSize + nGrowBy);
  }
  void Reallocate(INT_PTR nNewMax) {
    TYPE* pNew;
    try {
      pNew = std::allocator<TYPE>().allocate(static_cast<size_t>(nNewMax));
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
    std::uninitialized_move(m_pData, m_pData + m_nSize, pNew);
    std::destroy(m_pData, m_pData + m_nSize);
    if (m_pData) std::allocator<TYPE>().deallocate(m_pData, static_cast<size_t>(m_nMaxSize));
    m_pData = pNew;
    m_nMaxSize = nNewMax;
  }
  void Release() {
    std::destroy(m_pData, m_pData + m_nSize);
    if (m_pData) std::allocator<TYPE>().deallocate(m_pData, static_cast<size_t>(m_nMaxSize));
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
  }

  TYPE* m_pData = nullptr;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = -1;
};

// Arrays of fixed element types, with MFC's run-time class information and archive forms.
class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
};
class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};
class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
};
class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};
class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};
class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

// A pointer array (CObArray or CPtrArray) seen as an array of TYPE pointers.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
  TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  // The stored pointer itself; TYPE must lie at the start of its objects (single inheritance).
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAtGrow(nIndex, ptr); }
  INT_PTR Add(TYPE ptr) { return BASE_CLASS::Add(ptr); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE ptr, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); }
  void InsertAt(INT_PTR nStartIndex, const CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

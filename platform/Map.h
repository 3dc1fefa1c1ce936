// Hash maps with the MFC interface: the CMap template, the maps of strings, WORDs and pointers
// built on it, and CTypedPtrMap. Iteration order is MFC's, which settings files and archives keep:
// buckets 0..size-1 (bucket = HashKey % table size, 17 buckets by default, allocated at the first
// insertion), and within a bucket the newest entry first. Maps of pointers never delete them.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/CollectionArchive.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"

// MFC's string hash: hash = hash * 33 + character, the characters taken as signed char.
UINT HashString(LPCSTR key);

// The hash of a key: MFC's string hash for string keys, else the value shifted right by 4.
// Specialise it for other key types.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key) {
  if constexpr (std::is_convertible_v<ARG_KEY, LPCSTR>)
    return HashString(static_cast<LPCSTR>(key));
  else if constexpr (std::is_pointer_v<ARG_KEY>)
    return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
  else
    return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;
    KEY key;
    VALUE value;
  };

public:
  using BASE_KEY = KEY;
  using BASE_ARG_KEY = ARG_KEY;
  using BASE_VALUE = VALUE;
  using BASE_ARG_VALUE = ARG_VALUE;

  // The block size is MFC's allocation step for entries; entries are allocated one by one here.
  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }
  UINT GetHashTableSize() const { return m_nHashTableSize; }

  // Sets the number of buckets (the next allocation uses it); entries already present are
  // rehashed into the new table.
  void InitHashTable(UINT hashSize, bool bAllocNow = true) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    std::unique_ptr<CAssoc*[]> pOld = std::move(m_pHashTable);
    UINT nOldSize = m_nHashTableSize;
    m_nHashTableSize = hashSize;
    if (bAllocNow || m_nCount > 0) m_pHashTable = std::make_unique<CAssoc*[]>(hashSize);
    if (!pOld) return;
    for (UINT b = 0; b < nOldSize; ++b)
      for (CAssoc* p = pOld[b]; p;) {
        CAssoc* pNext = p->pNext;
        LinkAtHead(p);
        p = pNext;
      }
  }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* p = Find(key, HashKey<ARG_KEY>(key));
    if (!p) return FALSE;
    rValue = p->value;
    return TRUE;
  }
  // The value of key, added value-initialised when missing.
  VALUE& operator[](ARG_KEY key) {
    UINT nHash = HashKey<ARG_KEY>(key);
    if (CAssoc* p = Find(key, nHash)) return p->value;
    if (!m_pHashTable) m_pHashTable = std::make_unique<CAssoc*[]>(m_nHashTableSize);
    CAssoc* p = new CAssoc{nullptr, nHash, KEY(key), VALUE()};
    LinkAtHead(p);
    ++m_nCount;
    return p->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (!m_pHashTable) return FALSE;
    UINT nHash = HashKey<ARG_KEY>(key);
    for (CAssoc** pp = &m_pHashTable[nHash % m_nHashTableSize]; *pp; pp = &(*pp)->pNext) {
      CAssoc* p = *pp;
      if (p->nHashValue == nHash && p->key == key) {
        *pp = p->pNext;
        delete p;
        if (--m_nCount == 0) RemoveAll();
        return TRUE;
      }
    }
    return FALSE;
  }
  // Removes every entry and frees the table; the table size stays.
  void RemoveAll() {
    if (m_pHashTable)
      for (UINT b = 0; b < m_nHashTableSize; ++b)
        for (CAssoc* p = m_pHashTable[b]; p;) {
          CAssoc* pNext = p->pNext;
          delete p;
          p = pNext;
        }
    m_pHashTable.reset();
    m_nCount = 0;
  }

  // BEFORE_START_POSITION when the map has entries, else null.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  // The entry at rNextPosition; rNextPosition moves to the next one, null after the last.
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    const CAssoc* p = static_cast<const CAssoc*>(static_cast<const void*>(rNextPosition));
    if (p == static_cast<const void*>(BEFORE_START_POSITION)) p = FirstFrom(0);
    if (!p) AfxThrowInvalidArgException();
    rKey = p->key;
    rValue = p->value;
    const CAssoc* pNext = p->pNext ? p->pNext : FirstFrom(p->nHashValue % m_nHashTableSize + 1);
    rNextPosition = static_cast<POSITION>(static_cast<void*>(const_cast<CAssoc*>(pNext)));
  }

  // Count, then each key and value in iteration order through SerializeElements; loading adds.
  void Serialize(CArchive& ar) override {
    SerializeCollection(
        ar, m_nCount, this,
        [](CArchive& a, void* p) {
          const CMap* self = static_cast<CMap*>(p);
          for (POSITION pos = self->GetStartPosition(); pos;) {
            KEY key{};
            VALUE value{};
            self->GetNextAssoc(pos, key, value);
            SerializeElements<KEY>(a, &key, 1);
            SerializeElements<VALUE>(a, &value, 1);
          }
        },
        [](CArchive& a, void* p, INT_PTR) {
          KEY key{};
          VALUE value{};
          SerializeElements<KEY>(a, &key, 1);
          SerializeElements<VALUE>(a, &value, 1);
          static_cast<CMap*>(p)->SetAt(key, value);
        });
  }

private:
  CAssoc* Find(ARG_KEY key, UINT nHash) const {
    if (!m_pHashTable) return nullptr;
    for (CAssoc* p = m_pHashTable[nHash % m_nHashTableSize]; p; p = p->pNext)
      if (p->nHashValue == nHash && p->key == key) return p;
    return nullptr;
  }
  void LinkAtHead(CAssoc* p) {
    CAssoc*& rHead = m_pHashTable[p->nHashValue % m_nHashTableSize];
    p->pNext = rHead;
    rHead = p;
  }
  // The head of the first non-empty bucket from nBucket on; null when there is none.
  const CAssoc* FirstFrom(UINT nBucket) const {
    if (m_pHashTable)
      for (UINT b = nBucket; b < m_nHashTableSize; ++b)
        if (m_pHashTable[b]) return m_pHashTable[b];
    return nullptr;
  }

  std::unique_ptr<CAssoc*[]> m_pHashTable;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
};

// Maps of fixed key and value types, with MFC's run-time class information and archive forms.
#define KRS_DECLARE_MAP_CLASS(class_name, declare, KEY, ARG_KEY, VALUE, ARG_VALUE)                 \
  class class_name : public CMap<KEY, ARG_KEY, VALUE, ARG_VALUE> {                                 \
    declare(class_name)                                                                            \
  public:                                                                                          \
    explicit class_name(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}                             \
  };
KRS_DECLARE_MAP_CLASS(CMapStringToOb, DECLARE_SERIAL, CString, LPCTSTR, CObject*, CObject*)
KRS_DECLARE_MAP_CLASS(CMapStringToPtr, DECLARE_DYNAMIC, CString, LPCTSTR, void*, void*)
KRS_DECLARE_MAP_CLASS(CMapStringToString, DECLARE_SERIAL, CString, LPCTSTR, CString, LPCTSTR)
KRS_DECLARE_MAP_CLASS(CMapWordToOb, DECLARE_SERIAL, WORD, WORD, CObject*, CObject*)
KRS_DECLARE_MAP_CLASS(CMapWordToPtr, DECLARE_DYNAMIC, WORD, WORD, void*, void*)
KRS_DECLARE_MAP_CLASS(CMapPtrToPtr, DECLARE_DYNAMIC, void*, void*, void*, void*)
KRS_DECLARE_MAP_CLASS(CMapPtrToWord, DECLARE_DYNAMIC, void*, void*, WORD, WORD)
#undef KRS_DECLARE_MAP_CLASS

// A pointer map (CMapStringToOb, CMapWordToOb, CMapPtrToPtr...) seen with KEY keys and VALUE pointers.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const {
    typename BASE_CLASS::BASE_VALUE value{};
    BOOL bFound = BASE_CLASS::Lookup(key, value);
    if (bFound) rValue = static_cast<VALUE>(value);
    return bFound;
  }
  // The stored pointer itself; VALUE must lie at the start of its objects (single inheritance).
  VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    typename BASE_CLASS::BASE_KEY key{};
    typename BASE_CLASS::BASE_VALUE value{};
    BASE_CLASS::GetNextAssoc(rPosition, key, value);
    rKey = static_cast<KEY>(key);
    rValue = static_cast<VALUE>(value);
  }
};

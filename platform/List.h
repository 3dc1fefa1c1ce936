// Doubly linked lists with the MFC interface: the CList template, the lists of objects, pointers
// and strings built on it, and CTypedPtrList. A POSITION is a node; null marks the end. A null
// POSITION where an element is needed, or the head or tail of an empty list, raises the
// invalid-argument exception. Lists of pointers never delete them.
#pragma once

#include <utility>

#include "platform/CollectionArchive.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

public:
  using BASE_TYPE = TYPE;
  using BASE_ARG_TYPE = ARG_TYPE;

  // The block size is MFC's node allocation step; nodes are allocated one by one here.
  explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* pOld = NonEmpty(m_pNodeHead);
    TYPE value(std::move(pOld->data));
    Unlink(pOld);
    return value;
  }
  TYPE RemoveTail() {
    CNode* pOld = NonEmpty(m_pNodeTail);
    TYPE value(std::move(pOld->data));
    Unlink(pOld);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(PosOf(m_pNodeHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(PosOf(m_pNodeTail), newElement); }
  // Adds the elements of another list (which may be this one), keeping their order.
  void AddHead(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    CNode* p = pNewList->m_pNodeTail;
    for (INT_PTR n = pNewList->m_nCount; n > 0; --n, p = p->pPrev) AddHead(p->data);
  }
  void AddTail(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    CNode* p = pNewList->m_pNodeHead;
    for (INT_PTR n = pNewList->m_nCount; n > 0; --n, p = p->pNext) AddTail(p->data);
  }

  void RemoveAll() {
    for (CNode* p = m_pNodeHead; p;) {
      CNode* pNext = p->pNext;
      delete p;
      p = pNext;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return PosOf(m_pNodeHead); }
  POSITION GetTailPosition() const { return PosOf(m_pNodeTail); }
  // The element at rPosition; rPosition moves to the next (or previous) one, null after the last.
  TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext); }
  const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext); }
  TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev); }
  const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev); }

  TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
  const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { NodeAt(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(NodeAt(position)); }

  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    CNode* pNext = position ? NodeAt(position) : m_pNodeHead;
    return Insert(pNext ? pNext->pPrev : nullptr, pNext, newElement);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* pPrev = position ? NodeAt(position) : m_pNodeTail;
    return Insert(pPrev, pPrev ? pPrev->pNext : nullptr, newElement);
  }

  // The first element equal to searchValue after startAfter (from the head when null); null if none.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* p = startAfter ? NodeAt(startAfter)->pNext : m_pNodeHead;
    for (; p; p = p->pNext)
      if (p->data == searchValue) return PosOf(p);
    return nullptr;
  }
  // The position of the nIndex-th element from the head; null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* p = m_pNodeHead;
    while (nIndex-- > 0) p = p->pNext;
    return PosOf(p);
  }

  // Count, then the elements from the head through SerializeElements; loading appends.
  void Serialize(CArchive& ar) override {
    SerializeCollection(
        ar, m_nCount, this,
        [](CArchive& a, void* p) {
          for (CNode* n = static_cast<CList*>(p)->m_pNodeHead; n; n = n->pNext) SerializeElements<TYPE>(a, &n->data, 1);
        },
        [](CArchive& a, void* p, INT_PTR) {
          TYPE value{};
          SerializeElements<TYPE>(a, &value, 1);
          static_cast<CList*>(p)->AddTail(value);
        });
  }

private:
  static POSITION PosOf(CNode* p) { return static_cast<POSITION>(static_cast<void*>(p)); }
  static CNode* NodeAt(POSITION position) {
    if (!position || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return static_cast<CNode*>(static_cast<void*>(position));
  }
  static CNode* NonEmpty(CNode* p) {
    if (!p) AfxThrowInvalidArgException();
    return p;
  }
  static TYPE& Step(POSITION& rPosition, CNode* CNode::*pLink) {
    CNode* p = NodeAt(rPosition);
    rPosition = PosOf(p->*pLink);
    return p->data;
  }
  // A new node between pPrev and pNext (either null at an end).
  POSITION Insert(CNode* pPrev, CNode* pNext, ARG_TYPE newElement) {
    CNode* pNew = new CNode{pNext, pPrev, TYPE(newElement)};
    (pPrev ? pPrev->pNext : m_pNodeHead) = pNew;
    (pNext ? pNext->pPrev : m_pNodeTail) = pNew;
    ++m_nCount;
    return PosOf(pNew);
  }
  void Unlink(CNode* p) {
    (p->pPrev ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
    (p->pNext ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
    delete p;
    --m_nCount;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};

// Lists of fixed element types, with MFC's run-time class information and archive forms.
class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// A pointer list (CObList or CPtrList) seen as a list of TYPE pointers.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
  TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
  POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const { return BASE_CLASS::Find(searchValue, startAfter); }
};

/*
 * Deletes or loads objects held by pointer, each loaded one joining the array before the next is
 * read.
 */
#include "platform/OwnedArray.h"

#include "platform/Archive.h"

void GXDeleteAllObjects(CObArray& array) {
  for (INT_PTR i = 0; i < array.GetSize(); ++i) delete array[i];
  array.RemoveAll();
}

void RemoveAndDeleteObjects(CObArray& array, INT_PTR nFirst, INT_PTR nCount) {
  if (nCount <= 0) return;
  // Subtracting avoids overflow in nFirst + nCount; size 5 and nFirst 3 allow nCount 2.
  if (nFirst < 0 || nFirst >= array.GetSize() || nCount > array.GetSize() - nFirst) AfxThrowInvalidArgException();
  for (INT_PTR i = nFirst + nCount - 1; i >= nFirst; --i) {
    CObject* pOb = array[i];
    array.RemoveAt(i);
    delete pOb;
  }
}

void LoadOwnedObjects(CArchive& ar, CObArray& array, const CRuntimeClass* pClass) {
  const DWORD_PTR nCount = ar.ReadCount();
  for (DWORD_PTR i = 0; i < nCount; ++i) {
    CObject* pOb = ar.ReadNewObject(pClass);
    try {
      array.Add(pOb);
    } catch (...) {
      // A failed Add leaves pOb without an owner.
      delete pOb;
      throw;
    }
  }
}

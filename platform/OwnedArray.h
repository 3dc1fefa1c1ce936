// Object arrays that own their elements (a standard's components, a unit configuration's units):
// deleting all of them, removing and deleting a range, and loading them from an archive so that
// every element read has this array as its only owner.
#pragma once

#include "platform/Array.h"

class CArchive;

// Deletes every object of the array and empties it (the grid toolkit's helper of that name).
void GXDeleteAllObjects(CObArray& array);

// Removes and deletes nCount elements from nFirst on, the last first. The whole range is checked
// before anything changes: a range outside the array raises the invalid-argument exception. A
// count of 0 or less does nothing.
void RemoveAndDeleteObjects(CObArray& array, INT_PTR nFirst, INT_PTR nCount);

// Loads an object array's archive form (count, then each element as an object) and appends the
// elements as they come, so that the array owns what was read when an exception ends the read.
// Every element must be of class pClass or one derived from it (else badClass) and new to the
// archive (a null or a reference to an object read before is badIndex).
void LoadOwnedObjects(CArchive& ar, CObArray& array, const CRuntimeClass* pClass);

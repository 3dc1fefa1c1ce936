// Helpers for the object collections that hold conditions and other configuration objects:
// destroying the values of (nested) object maps, registering a map's values with an archive, and
// exchanging two array elements.
#pragma once

#include "platform/Array.h"
#include "platform/Map.h"

class CArchive;

// Destroys every value (first emptying values that are themselves string- or word-keyed object
// maps the same way), each distinct object once, then removes all entries.
void DeallocateAndRemoveAll(CMapStringToOb& map);
void DeallocateAndRemoveAll(CMapWordToOb& map);
// Registers every value with the archive, so that later pointers to them are stored as references.
void MapObjects(CMapStringToOb& map, CArchive& ar);
// Exchanges elements i and j; an index outside the array raises the invalid-argument exception.
void Swap(CObArray& array, int i, int j);

#include "krshared/conditions/CollectionHelpers.h"

#include "platform/Archive.h"

namespace {

// Destroys one value of a map, emptying it first when it is a map of objects itself.
void Deallocate(CObject* value) {
  if (value && value->IsKindOf(RUNTIME_CLASS(CMapStringToOb)))
    DeallocateAndRemoveAll(*static_cast<CMapStringToOb*>(value));
  else if (value && value->IsKindOf(RUNTIME_CLASS(CMapWordToOb)))
    DeallocateAndRemoveAll(*static_cast<CMapWordToOb*>(value));
  delete value;
}

template <class MAP>
void DeallocateValues(MAP& map) {
  for (POSITION pos = map.GetStartPosition(); pos;) {
    typename MAP::BASE_KEY key{};
    CObject* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    Deallocate(value);
  }
  map.RemoveAll();
}

} // namespace

void DeallocateAndRemoveAll(CMapStringToOb& map) { DeallocateValues(map); }

void DeallocateAndRemoveAll(CMapWordToOb& map) { DeallocateValues(map); }

void MapObjects(CMapStringToOb& map, CArchive& ar) {
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    CObject* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    ar.MapObject(value);
  }
}

void Swap(CObArray& array, int i, int j) {
  if (i < 0 || j < 0 || i >= array.GetSize() || j >= array.GetSize()) AfxThrowInvalidArgException();
  CObject* held = array[i];
  array[i] = array[j];
  array[j] = held;
}

#include "krshared/conditions/CollectionHelpers.h"

#include <unordered_set>

#include "platform/Archive.h"

namespace {

using Destroyed = std::unordered_set<const CObject*>;

template <class MAP>
void DeallocateValues(MAP& map, Destroyed& destroyed);

// Destroys one value of a map, emptying it first when it is a map of objects itself; a value
// met before (one object under two keys, or in two maps) was destroyed then.
void Deallocate(CObject* value, Destroyed& destroyed) {
  if (!value || !destroyed.insert(value).second) return;
  if (value->IsKindOf(RUNTIME_CLASS(CMapStringToOb)))
    DeallocateValues(*static_cast<CMapStringToOb*>(value), destroyed);
  else if (value->IsKindOf(RUNTIME_CLASS(CMapWordToOb)))
    DeallocateValues(*static_cast<CMapWordToOb*>(value), destroyed);
  delete value;
}

template <class MAP>
void DeallocateValues(MAP& map, Destroyed& destroyed) {
  for (POSITION pos = map.GetStartPosition(); pos;) {
    typename MAP::BASE_KEY key{};
    CObject* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    Deallocate(value, destroyed);
  }
  map.RemoveAll();
}

} // namespace

void DeallocateAndRemoveAll(CMapStringToOb& map) {
  Destroyed destroyed;
  DeallocateValues(map, destroyed);
}

void DeallocateAndRemoveAll(CMapWordToOb& map) {
  Destroyed destroyed;
  DeallocateValues(map, destroyed);
}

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

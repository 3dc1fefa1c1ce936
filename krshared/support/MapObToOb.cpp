/*
 * Hands SerializeCollection the count and two callbacks: one writes the pairs while walking the
 * map, the other reads one pair, key first as written, and sets it, so a key already present gets
 * the loaded value.
 */
#include "krshared/support/MapObToOb.h"

#include "platform/Archive.h"
#include "platform/CollectionArchive.h"

IMPLEMENT_SERIAL(CMapObToOb, CMapPtrToPtr, 0)

void CMapObToOb::Serialize(CArchive& ar) {
  SerializeCollection(
      ar, GetCount(), this,
      [](CArchive& a, void* p) {
        const auto* self = static_cast<CMapObToOb*>(p);
        for (POSITION pos = self->GetStartPosition(); pos;) {
          CObject* key = nullptr;
          CObject* value = nullptr;
          self->GetNextAssoc(pos, key, value);
          a << key << value;
        }
      },
      [](CArchive& a, void* p, INT_PTR) {
        CObject* key = nullptr;
        CObject* value = nullptr;
        a >> key >> value;
        static_cast<CMapObToOb*>(p)->SetAt(key, value);
      });
}

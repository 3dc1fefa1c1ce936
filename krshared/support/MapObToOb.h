// A map of object pointers to object pointers that archives its pairs as objects (class and
// contents, or a reference to an object already in the archive). It owns neither keys nor values:
// objects it loads belong to the caller.
#pragma once

#include "platform/Map.h"

class CMapObToOb : public CTypedPtrMap<CMapPtrToPtr, CObject*, CObject*> {
  DECLARE_SERIAL(CMapObToOb)
public:
  CMapObToOb() : CTypedPtrMap(10) {}

  // The count, then each key and value object in iteration order; loading adds to what is there.
  void Serialize(CArchive& ar) override;
};

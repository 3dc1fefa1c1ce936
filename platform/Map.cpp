#include "platform/Map.h"

UINT HashString(LPCSTR key) {
  if (!key) AfxThrowInvalidArgException();
  UINT nHash = 0;
  // The characters enter as signed values whatever the signedness of char here, as on Windows.
  for (; *key; ++key) nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<signed char>(*key));
  return nHash;
}

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)

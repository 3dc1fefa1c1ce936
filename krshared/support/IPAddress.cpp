#include "krshared/support/IPAddress.h"

BOOL ParseIPAddress(LPCTSTR lpszText, DWORD& dwAddress) {
  if (!lpszText) return FALSE;
  const char* p = lpszText;
  DWORD address = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && *p++ != '.') return FALSE;
    if (*p < '0' || *p > '9') return FALSE;
    unsigned v = 0;
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p, ++digits) {
      v = v * 10 + static_cast<unsigned>(*p - '0');
      // The digit count refuses a fourth digit that the range test would let through, as in
      // "0001".
      if (v > 255 || digits == 3) return FALSE;
    }
    address = (address << 8) | v;
  }
  if (*p || address == 0xFFFFFFFF) return FALSE;
  dwAddress = address;
  return TRUE;
}

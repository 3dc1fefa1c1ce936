// VARIANT: a value tagged with its type, as automation passes it. Only the types that the
// library writes are declared; a BSTR is held as a wide string.
#pragma once

#include <string>

#include "platform/Types.h"

using VARTYPE = WORD;
using VARIANT_BOOL = SHORT;
using DATE = double;  // days since 30 December 1899, the time of day as the fraction

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_BOOL = 11,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_INT = 22,
};

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    double dblVal = 0;   // VT_R8; the zero clears every member
    SHORT iVal;          // VT_I2
    LONG lVal;           // VT_I4
    float fltVal;        // VT_R4
    DATE date;           // VT_DATE
    VARIANT_BOOL boolVal;  // VT_BOOL
    USHORT uiVal;        // VT_UI2
    ULONG ulVal;         // VT_UI4
    INT intVal;          // VT_INT
  };
  std::wstring bstrVal;  // VT_BSTR
};

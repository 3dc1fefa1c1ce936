// Exchange and validation functions for the suite's dialogs, beside the framework's: numbers shown
// with a format (and a unit as second argument), numbers rounded to a step, element symbols,
// 16-bit radio groups and check boxes, char buffers, list-box selections, date-times and the
// range and address validations. Unless said otherwise the text conversions accept any text.
#pragma once

#include <cstddef>

#include "platform/Array.h"
#include "platform/Time.h"
#include "platform/dlg/DataExchange.h"

// Load: the value formatted with lpszFormat (lpszSecond, when given, is the second argument
// after the value). Save: the number at the start of the text, or 0. `LONG` is `int` and shares
// its forms (atoi and atol agree on 32 bits).
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond = nullptr);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond = nullptr);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond = nullptr);
void DDX_Text(CDataExchange* pDX, int nIDC, WORD& value, LPCTSTR lpszFormat = "%hu", LPCTSTR lpszSecond = nullptr);
// Floating values: shown in double precision; read by the number scan (ScanNumber).
void DDX_Text(CDataExchange* pDX, int nIDC, float& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond = nullptr);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value, LPCTSTR lpszFormat, LPCTSTR lpszSecond = nullptr);
// Shown with COleDateTime::Format(lpszFormat); a text that does not parse fails the exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value, LPCTSTR lpszFormat);

// The number scan of floating values: leading characters other than a digit, "+", "-" and "."
// are dropped, then the number at the start is read (C locale); 0 when there is none.
double ScanNumber(LPCTSTR lpszText);

// A char buffer of nSize bytes: saving cuts a longer text to fit (nSize - 1 characters).
template <std::size_t N>
void DDX_Text(CDataExchange* pDX, int nIDC, char (&buffer)[N]) {
  DDX_Text(pDX, nIDC, buffer, static_cast<int>(N));
}

// Load: the value brought to the nearest multiple of nStep (a remainder of half a step rounds
// down), stored back and shown. Save: a plain unsigned decimal (blanks around it allowed) brought
// to that multiple, shown again when it changed; other text fails the exchange. A step of 0
// leaves the value as it is.
void DDX_TextRoundToNearest(CDataExchange* pDX, int nIDC, ULONG& value, ULONG nStep);
ULONG RoundToNearest(ULONG value, ULONG nStep);

// Check boxes as true/false or 1/0; combo-box indices as 16 bits.
void DDX_Check(CDataExchange* pDX, int nIDC, bool& value);
void DDX_Check(CDataExchange* pDX, int nIDC, short& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, short& value);

// Combo-box texts in a char buffer of nSize bytes (an array passes its size); saving cuts a
// longer text to fit. Loading selects the first entry that begins with the text (Exact: that
// equals it) or, when there is none, puts the text into the edit field.
void DDX_CBString(CDataExchange* pDX, int nIDC, LPTSTR value, int nSize);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, LPTSTR value, int nSize);
template <std::size_t N>
void DDX_CBString(CDataExchange* pDX, int nIDC, char (&buffer)[N]) {
  DDX_CBString(pDX, nIDC, buffer, static_cast<int>(N));
}
template <std::size_t N>
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, char (&buffer)[N]) {
  DDX_CBStringExact(pDX, nIDC, buffer, static_cast<int>(N));
}

// Load: every string appended to the list box. Save: the texts of the selected items of a
// multiple-selection list box, in index order.
void DDX_LBStrings(CDataExchange* pDX, int nIDC, CStringArray& value);

// The index of the button that is on in the radio group starting at nIDC; 65535 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, WORD& value);

// An atomic number as the element's symbol (1-103; other values show an empty field). Saving
// takes a number 1-103 or a symbol; anything else gives 0, without a message.
void DDX_Element(CDataExchange* pDX, int nIDC, ULONG& value);

// Validations, acting when saving.
void DDV_MinMaxUShort(CDataExchange* pDX, WORD value, WORD minVal, WORD maxVal);
// A dotted address of four decimal parts; 255.255.255.255 is refused too.
void DDV_IPAddress(CDataExchange* pDX, LPCTSTR lpszAddress);

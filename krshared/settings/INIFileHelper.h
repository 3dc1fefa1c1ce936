// CINIFileHelper: one settings file (machine or user) and the text form of every value type
// stored in it. Values are "key=value" lines of sections, read and written through the profile
// functions; failures return false and leave the reason in the thread's last-error code.
#pragma once

#include <string>

#include "platform/Array.h"
#include "platform/String.h"
#include "platform/Types.h"
#include "platform/Variant.h"

class CINIFileHelper {
public:
  CINIFileHelper() = default;
  virtual ~CINIFileHelper() = default;
  CINIFileHelper(const CINIFileHelper&) = default;
  CINIFileHelper& operator=(const CINIFileHelper&) = default;

  // Typed reads. int and long are one type (LONG). A failed read leaves the variable unchanged,
  // except where a number was partly converted (see the .cpp).
  bool GetValue(LPCSTR section, LPCSTR key, bool& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, CString& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, double& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, float& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, DWORD& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, LONG& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, SHORT& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, WORD& value) const;
  // C's long and unsigned long (64 bits here) stand for LONG and DWORD: a number that does not
  // fit 32 bits fails with ERROR_INVALID_DATA, and the variable is unchanged.
  bool GetValue(LPCSTR section, LPCSTR key, long& value) const;
  bool GetValue(LPCSTR section, LPCSTR key, unsigned long& value) const;

  // Typed writes. A null string removes the key; a wide string is stored in the code page.
  bool SetValue(LPCSTR section, LPCSTR key, bool value) const;
  bool SetValue(LPCSTR section, LPCSTR key, LPCSTR value) const;
  bool SetValue(LPCSTR section, LPCSTR key, LPCWSTR value) const;
  bool SetValue(LPCSTR section, LPCSTR key, double value) const;
  bool SetValue(LPCSTR section, LPCSTR key, float value) const;
  bool SetValue(LPCSTR section, LPCSTR key, DWORD value) const;
  bool SetValue(LPCSTR section, LPCSTR key, LONG value) const;
  bool SetValue(LPCSTR section, LPCSTR key, SHORT value) const;
  bool SetValue(LPCSTR section, LPCSTR key, WORD value) const;
  // As LONG and DWORD; a value that does not fit 32 bits fails with ERROR_INVALID_PARAMETER.
  bool SetValue(LPCSTR section, LPCSTR key, long value) const;
  bool SetValue(LPCSTR section, LPCSTR key, unsigned long value) const;
  // Stored as the typed write of its type; other types fail with ERROR_INVALID_DATATYPE.
  bool SetValue(LPCSTR section, LPCSTR key, const VARIANT& value) const;

  bool GetSections(CStringArray& sections) const;                // in file order
  bool GetKeys(LPCSTR section, CStringArray& keys) const;        // in file order
  bool RemoveSection(LPCSTR section) const;                      // never touches "section\..."
  bool RemoveKey(LPCSTR section, LPCSTR key) const;
  bool SectionExists(LPCSTR section) const;
  bool KeyExists(LPCSTR section, LPCSTR key) const;

  CString m_strPath;        // full path of the file; empty: no file, every operation fails
  char m_chComment = ';';   // first character of a comment line

private:
  // The first steps of every read: the section among the file's sections and the key among its
  // keys, compared without regard to case; the value as the profile functions read it.
  bool Lookup(LPCSTR section, LPCSTR key, std::string& value) const;
  // The trimmed value text of an existing key (at most 255 characters).
  bool ReadText(LPCSTR section, LPCSTR key, CString& text) const;
  // Reads a double, float, DWORD or LONG from the value text.
  template <class T>
  bool ReadNumber(LPCSTR section, LPCSTR key, T& value) const;
  // Reads a C long or unsigned long as the 32-bit T32 it stands for.
  template <class T32, class T>
  bool ReadCInteger(LPCSTR section, LPCSTR key, T& value) const;
  template <class T32, class T>
  bool WriteCInteger(LPCSTR section, LPCSTR key, T value) const;
  // Writes the value text of a key; null removes the key.
  bool WriteText(LPCSTR section, LPCSTR key, LPCSTR text) const;
};

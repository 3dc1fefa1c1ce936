// Private profile files: the INI files that stand in for the registry, read and written as the
// Win32 profile functions do. "[name]" lines open sections, "key=value" lines hold values, lines
// whose first non-blank character is ';' are comments; names match without regard to case.
#pragma once

#include <string>

#include "platform/Types.h"

// The largest profile file that is read or rewritten. A larger file reads as empty and every
// write to it fails with ERROR_FILE_TOO_LARGE, leaving it as it is.
constexpr DWORD PROFILE_MAX_FILE_SIZE = 16u << 20;

// A file name without a folder names a file of the per-user application data folder
// (GetAppDataFolder), which stands for the Windows folder; any other name is used as it is.

// Copies the value of a key of a section (blanks at both ends removed, and a pair of double
// quotes around it), or lpDefault without its trailing blanks when the file, the section or the
// key is missing, into the buffer: at most nSize - 1 characters and a NUL. Returns the number of
// characters copied. A null lpAppName copies the section names, and a null lpKeyName the keys of
// the section (lines without "=" left out), as a list like that of GetPrivateProfileSectionNames,
// with the same result.
DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault, LPTSTR lpReturnedString,
                              DWORD nSize, LPCTSTR lpFileName);

// The value of a key as a number: blanks, a sign, then decimal digits, or "0x", "0o" or "0b" and
// digits of that base, up to the first other character (none: 0), modulo 2^32; nDefault when the
// key is missing or its value empty.
UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName);

// Fills the buffer with the section names in file order, each ended by a NUL and the list by a
// second NUL. Returns the characters copied without the last NUL; nSize - 2 when the list does
// not fit or fills the buffer exactly, and then the buffer holds as much as fits, ended by two
// NULs.
DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName);

// Fills the buffer with the lines of a section in file order (values as "key=value", blanks
// around the key and the value removed; comments and other lines trimmed; blank lines left out),
// as a list like that of GetPrivateProfileSectionNames, with the same result. The last error is
// ERROR_INVALID_PARAMETER for a null section or buffer (the result 0), else ERROR_SUCCESS, or
// the reason when the file cannot be read.
DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName);

// The first steps of a typed read of the settings store, in one look at the file: kNoSection when
// GetPrivateProfileSectionNames does not list the section (never an empty name), kNoKey when its
// first section has no "key=" entry of the key, else kFound with the whole value that
// GetPrivateProfileString gives.
enum class ProfileLookup { kNoSection, kNoKey, kFound };
ProfileLookup LookupPrivateProfileValue(LPCTSTR lpAppName, LPCTSTR lpKeyName, std::string& value, LPCTSTR lpFileName);

// Writes a key: replaces its value in place, or appends it at the end of its section, or appends
// the section at the end of the file; a missing file is created. A null lpString deletes the key;
// a null lpKeyName deletes the section. The file is replaced whole and atomically, and writers in
// all processes are serialised by an advisory lock on it. Names and values that cannot be stored
// on one line (line breaks, '=' in a key, ']' in a section) fail with ERROR_INVALID_PARAMETER; a
// null section fails with ERROR_FILE_NOT_FOUND, an empty file name with ERROR_ACCESS_DENIED.
BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName);

// Replaces every line of a section with the lines of lpString (each ended by a NUL, the list by a
// second NUL), or appends the section with them; a null lpString deletes the section. Lines with
// a line break or that begin with '[' fail with ERROR_INVALID_PARAMETER; otherwise as
// WritePrivateProfileString.
BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName);

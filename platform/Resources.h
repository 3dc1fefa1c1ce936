// Resources: string tables and typed binary resources (custom types such as "SPECTRUM", dialog
// templates, menus, cursors, bitmaps) held by modules in a process-wide search chain, as the
// framework's extension modules put their resources into the application's chain.
#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/String.h"

// A resource type: a name ("SPECTRUM") or one of the standard numbered types.
using ResourceType = std::string;
inline const ResourceType RT_DIALOG = "#5";
inline const ResourceType RT_MENU = "#4";
inline const ResourceType RT_CURSOR = "#1";
inline const ResourceType RT_BITMAP = "#2";
inline const ResourceType RT_GROUP_ICON = "#14";  // an icon file (".ico") whole, as RT_CURSOR holds a cursor file
inline const ResourceType RT_TOOLBAR = "#241";

// One module's resources. A module is registered into the chain with AfxAddResourceModule and
// searched newest first.
class CResourceModule {
public:
  explicit CResourceModule(CString name) : m_strName(std::move(name)) {}

  const CString& GetName() const { return m_strName; }
  void AddString(UINT nID, CString text) { m_strings[nID] = std::move(text); }
  void AddStrings(std::span<const std::pair<UINT, const char*>> table);
  void AddResource(const ResourceType& type, UINT nID, std::vector<BYTE> data);

  const CString* FindString(UINT nID) const;
  const std::vector<BYTE>* FindResource(const ResourceType& type, UINT nID) const;
  const std::map<UINT, CString>& Strings() const { return m_strings; }

private:
  CString m_strName;
  std::map<UINT, CString> m_strings;
  std::map<std::pair<ResourceType, UINT>, std::vector<BYTE>> m_resources;
};

// The chain. A module must outlive its registration.
bool AfxAddResourceModule(CResourceModule* pModule);    // false if already in the chain
void AfxRemoveResourceModule(CResourceModule* pModule);
std::vector<CResourceModule*> AfxResourceChain();        // newest first

bool AfxLoadString(UINT nID, CString& rString);          // false when no module has the string
CString AfxLoadString(UINT nID);                         // the string, empty when no module has it
// The bytes of a resource, from the first module in the chain that has it; empty span if none.
std::span<const BYTE> AfxFindResource(const ResourceType& type, UINT nID);
std::span<const BYTE> AfxFindResource(const CResourceModule& module, const ResourceType& type, UINT nID);

// Replaces "%1" (and "%2") in a string-table text, or in the text itself.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, const LPCTSTR* rglpsz, int nString);

// The library's own resources: its string table (numbers from 24840), dialog templates (from
// 24576) and custom resources. Each subsystem contributes its strings through a registrar in a
// file of this folder; the library frame joins the whole module to the process's resource chain
// when the library is loaded and removes it when the library is unloaded.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/Module.h"
#include "platform/Resources.h"
#include "platform/dlg/DialogTemplate.h"

namespace KRShared {

CResourceModule& LibraryResources();
// The library's module, whose file holds the library's version resource.
HINSTANCE LibraryInstance();

// Adds a table of strings to the library's module, made as a static object beside the table.
struct StringTableRegistrar {
  explicit StringTableRegistrar(std::span<const std::pair<UINT, const char*>> table) {
    LibraryResources().AddStrings(table);
  }
};

// Adds a typed binary resource to the library's module, made as a static object beside its bytes.
struct ResourceRegistrar {
  ResourceRegistrar(const char* type, UINT nID, std::span<const BYTE> bytes) {
    LibraryResources().AddResource(type, nID, std::vector<BYTE>(bytes.begin(), bytes.end()));
  }
};

// Adds a dialog template to the library's module under RT_DIALOG, made as a static object.
struct DialogTemplateRegistrar {
  DialogTemplateRegistrar(UINT nID, const DLGTEMPLATE& dlgTemplate) {
    LibraryResources().AddResource(RT_DIALOG, nID, dlgTemplate.Encode());
  }
};

constexpr UINT kFirstStringID = 24840;
constexpr UINT kFirstDialogID = 24576;

} // namespace KRShared

// Extension modules: a shared library's resources joined to the process's resource chain while
// the library is loaded (AfxInitExtensionModule, then a CDynLinkLibrary; AfxTermExtensionModule).
#pragma once

#include "platform/Resources.h"

struct AFX_EXTENSION_MODULE {
  bool bInitialized = false;
  CResourceModule* pResources = nullptr;
};

// Binds the module state to its resources; false when it was already initialised or has none.
bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, CResourceModule& resources);
// Removes the module's resources from the chain and clears the state.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Puts an initialised module into the resource chain for its lifetime.
class CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
  bool IsRegistered() const { return m_bRegistered; }

private:
  AFX_EXTENSION_MODULE& m_state;
  bool m_bRegistered;
};

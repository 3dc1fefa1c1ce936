/*
 * Ties a module state to its resources and takes them out of the resource chain again; a
 * CDynLinkLibrary does the adding, and only for an initialised state.
 */
#include "platform/ExtensionModule.h"

bool AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, CResourceModule& resources) {
  if (state.bInitialized) return false;
  state.pResources = &resources;
  state.bInitialized = true;
  return true;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) {
  if (state.pResources) AfxRemoveResourceModule(state.pResources);
  state = AFX_EXTENSION_MODULE{};
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_state(state), m_bRegistered(state.bInitialized && AfxAddResourceModule(state.pResources)) {}

CDynLinkLibrary::~CDynLinkLibrary() {
  // AfxTermExtensionModule may have run first; it clears pResources, so the module is not removed
  // a second time.
  if (m_bRegistered && m_state.pResources) AfxRemoveResourceModule(m_state.pResources);
}

// The library frame: on load the library becomes an extension module and its resources join the
// process's resource chain; on unload they leave it. A failed registration fails the load.
#include <cstdlib>

#include "krshared/resources/LibraryResources.h"
#include "platform/Debug.h"
#include "platform/ExtensionModule.h"

namespace KRShared {

CResourceModule& LibraryResources() {
  static CResourceModule module("KRShared");
  return module;
}

HINSTANCE LibraryInstance() { return AfxGetModuleOf(&LibraryResources()); }

namespace {

AFX_EXTENSION_MODULE g_extensionModule;

struct LibraryFrame {
  LibraryFrame() {
    if (!AfxInitExtensionModule(g_extensionModule, LibraryResources())) Fail();
    library = new CDynLinkLibrary(g_extensionModule);
    if (!library->IsRegistered()) Fail();
  }
  ~LibraryFrame() {
    delete library;
    AfxTermExtensionModule(g_extensionModule);
  }
  [[noreturn]] static void Fail() {
    OutputDebugString("KRShared: the library's resources could not be registered; the load fails\n");
    std::abort();
  }
  CDynLinkLibrary* library = nullptr;
};

const LibraryFrame g_frame;

} // namespace
} // namespace KRShared

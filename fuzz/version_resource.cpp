// Reads arbitrary bytes as a module's file for its version resource: the ELF section table, the
// resource's layout and every value a reader asks for. No input may crash, hang or allocate
// without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/MemFile.h"
#include "platform/VersionResource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  std::vector<BYTE> resource;
  try {
    resource = AfxReadVersionResource(file);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  if (resource.empty()) return 0;
  void* value = nullptr;
  UINT length = 0;
  for (const char* key : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4\\CompanyName",
                          "\\StringFileInfo\\040904E4\\FileVersion", "\\StringFileInfo\\"})
    VerQueryValue(resource.data(), key, &value, &length);
  return 0;
}

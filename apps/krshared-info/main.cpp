// Prints the library's version and the classes it registers by name.
#include <cstdio>

#include "KRShared.h"

int main() {
  std::printf("KRShared %s\n", KRShared::VersionString());
  std::printf("Registered classes:\n");
  for (const CRuntimeClass* c : CRuntimeClass::Registered())
    std::printf("  %-28s schema %s%s\n", c->m_lpszClassName,
                c->IsSerializable() ? CString(std::to_string(c->GetSchema())).GetString() : "-",
                c->m_pfnCreateObject ? ", creatable by name" : "");
  return 0;
}

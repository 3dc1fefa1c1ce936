// Uses the installed library through its umbrella header.
#include <KRShared.h>

#include <cstdio>

int main() {
  CString s;
  s.Format("KRShared %s, %d classes", KRShared::VersionString(), static_cast<int>(CRuntimeClass::Registered().size()));
  std::puts(s);
  return CRuntimeClass::FromName("CObArray") ? 0 : 1;
}

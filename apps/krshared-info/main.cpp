// Prints the library's version and the classes it registers by name; given native spectrum
// files, reads each and prints what it holds.
#include <cstdio>

#include "KRShared.h"

namespace {

void PrintClasses() {
  std::printf("Registered classes:\n");
  for (const CRuntimeClass* c : CRuntimeClass::Registered())
    std::printf("  %-28s schema %s%s\n", c->m_lpszClassName,
                c->IsSerializable() ? CString(std::to_string(c->GetSchema())).GetString() : "-",
                c->m_pfnCreateObject ? ", creatable by name" : "");
}

// False when the file cannot be read; the reason goes to stderr.
bool PrintSpectrum(const char* path) {
  Kestrava::CSpectrum spectrum;
  try {
    spectrum.Read(path);
  } catch (CException* e) {
    std::fprintf(stderr, "%s: %s\n", path, e->GetErrorMessage().GetString());
    e->Delete();
    return false;
  }
  const CCondition& condition = spectrum.GetCondition();
  std::printf("%s\n", path);
  std::printf("  title          %s\n", spectrum.m_strTitle.GetString());
  std::printf("  condition      %s, %u kV, %g mA\n", condition.m_strName.GetString(), condition.m_dwVoltage,
              condition.m_dCurrent);
  std::printf("  channels       %d (20 eV each)\n", spectrum.GetNumChannels());
  std::printf("  live time      %g s, dead time %g %%\n", spectrum.GetFinalLiveTime(), spectrum.GetFinalPctDeadTime());
  std::printf("  integral       %u counts, largest channel %d\n", spectrum.GetFinalIntegral(),
              spectrum.GetNumChannels() ? spectrum.MaxPeak() : 0);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  std::printf("KRShared %s\n", KRShared::VersionString());
  if (argc < 2) {
    PrintClasses();
    return 0;
  }
  bool ok = true;
  for (int i = 1; i < argc; ++i) ok = PrintSpectrum(argv[i]) && ok;
  return ok ? 0 : 1;
}

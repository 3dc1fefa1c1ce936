// Reads arbitrary bytes as the archives of the spectrometer configuration: the first byte chooses
// the X-ray system (0 with its class tag, 1 without), the filter configuration (2) or the geometry
// (3); the rest is the archive. Every input must end in an exception or a clean read, never a
// crash, hang, leak or huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "krshared/conditions/FilterConfig.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/XRaySystem.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

namespace {

// Reads the class tag, then the object's own form into an object built without the settings file.
template <class T>
void ReadTagged(CArchive& ar, T& object) {
  ar.ReadClass(RUNTIME_CLASS(T));
  object.Serialize(ar);
}

} // namespace

// The readers never touch the settings file; should one do so, it is a file of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::string drive = "/tmp/krs-fuzz-system-" + std::to_string(getpid());
  setenv("SystemDrive", drive.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CMemFile file(data + 1, static_cast<UINT>(size - 1));
  CArchive ar(&file, CArchive::load);
  try {
    switch (data[0] % 4) {
      case 0: {
        CXRaySystem system(FALSE);
        ReadTagged(ar, system);
        system.Fwhm();
        system.GetMaxTrayPositions();
        break;
      }
      case 1: {
        CXRaySystem system(FALSE);
        system.Serialize(ar);
        break;
      }
      case 2: {
        CFilterConfig config(FALSE);
        ReadTagged(ar, config);
        if (config.HasFixedFilter()) config.GetFixedFilter();
        const CFilterConfig copy(config);
        break;
      }
      case 3: {
        CSystemGeometry geometry(false);
        ReadTagged(ar, geometry);
        break;
      }
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

// The EMSA/MAS reader on arbitrary text. Bad input must end in the reader's refusal (an archive
// exception after its message box) or in the invalid-argument exception of a file without data
// points or with a date that gives no time stamp; any other exception, a crash, a hang or a leak
// is a finding. The settings files live in a temporary folder of the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string folder = "/tmp/krs-fuzz-emsa-XXXXXX";
  if (mkdtemp(folder.data())) {
    setenv("SystemDrive", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  Kestrava::CSpectrum spectrum;
  try {
    spectrum.SerializeEMSA(ar);
  } catch (CArchiveException* e) {
    e->Delete();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  MessageBoxService::Reset();  // the boxes of refused files are recorded, not shown
  return 0;
}

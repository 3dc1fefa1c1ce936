// The native spectrum reader on arbitrary bytes: tagged of any schema, or the untagged layout.
// Bad input must end in an archive exception; any other exception, a crash or a leak is a finding.
#include <cstddef>
#include <cstdint>

#include "krshared/spectrum/Spectrum.h"
#include "platform/MemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CMemFile file;
  file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  Kestrava::CSpectrum spectrum;
  try {
    spectrum.ReadNative(file);
  } catch (CArchiveException* e) {
    e->Delete();
  }
  return 0;
}

// Reads arbitrary bytes as a standards library file: the first byte chooses whether the added-ratio
// conversion is on (its lowest bit), the rest is the file. Every input must end in an archive
// exception or a clean read, never a crash, hang, leak or huge allocation; what was read is checked
// against the unit configuration and written again.
#include <cstddef>
#include <cstdint>

#include "krshared/standards/StanLibDoc.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static CStanLibDoc doc;  // one document, as the settings are read once
  doc.SetAddedRatioConversion(data[0] & 1);
  CMemFile file(data + 1, static_cast<UINT>(size - 1));
  CArchive ar(&file, CArchive::load);
  try {
    doc.Serialize(ar);
    doc.CheckUnitConformity();
    CMemFile out;
    CArchive store(&out, CArchive::store);
    doc.Serialize(store);
    store.Close();
  } catch (CException* e) {
    e->Delete();
  }
  MessageBoxService::Reset();
  return 0;
}

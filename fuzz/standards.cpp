// Reads arbitrary bytes as an archived reference standard with its components or layers: every
// input must end in an archive exception or a clean read, never a crash, hang, leak or huge
// allocation. What was read is then computed on, copied and written again.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "krshared/standards/Standard.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

namespace {

void Exercise(const CStandard& standard) {
  CStoichioMap composition;
  standard.GetStoichiometry(composition);
  standard.GetBalance();
  standard.IsFPCompatible();
  standard.ContainsSubstrate();
  standard.GetDateModified();
  for (int i = 0; i < standard.GetComponentCount(); ++i) {
    if (const CThinFilmLayer* layer = standard.GetLayerPtr(i)) {
      layer->IsInfinite();
      layer->GetDensityForDLL();
      layer->GetBalance();
      layer->GetStoichiometry(composition);
    }
  }
  const CStandard copy(standard);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << &copy;
  ar.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  try {
    std::unique_ptr<CStandard> standard(static_cast<CStandard*>(ar.ReadObject(RUNTIME_CLASS(CStandard))));
    if (standard) Exercise(*standard);
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

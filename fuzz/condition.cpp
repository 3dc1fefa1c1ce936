// Reads arbitrary bytes as an archived acquisition condition with its filters: every input must
// end in an archive exception or a clean read, never a crash, hang, leak or huge allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "krshared/conditions/Condition.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  try {
    CCondition* condition = nullptr;
    ar >> condition;
    std::unique_ptr<CCondition> owned(condition);
    if (condition) {
      CString text;
      condition->GetMessageText(text);
      condition->GetMaxEnergy();
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

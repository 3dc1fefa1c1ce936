// Reads arbitrary bytes as an archive of nested objects, strings, counts and time values: every
// input must end in an archive exception or a clean read, never a crash, hang or huge allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Time.h"

namespace {

// A node owns the children that were created after it and that no other node owns yet; any other
// reference (to itself, an ancestor or a sibling's child) it only points at.
class CFuzzNode : public CObject {
  DECLARE_SERIAL(CFuzzNode)
public:
  CFuzzNode() : m_nSequence(++s_nCreated) {}
  ~CFuzzNode() override {
    for (CObject* p : m_children) delete p;
  }
  void Serialize(CArchive& ar) override {
    CString name;
    CTime time;
    COleDateTime date;
    ar >> name >> time >> date;
    const DWORD_PTR n = ar.ReadCount();
    for (DWORD_PTR i = 0; i < n; ++i) {
      // Only nodes: the library's own classes have fuzz targets of their own, and an object of
      // theirs here would have no owner.
      CFuzzNode* child = nullptr;
      ar >> child;
      if (child && child->m_nSequence > m_nSequence && !child->m_bOwned) {
        child->m_bOwned = true;
        m_children.push_back(child);
      }
    }
  }

private:
  static inline unsigned s_nCreated = 0;
  unsigned m_nSequence;
  bool m_bOwned = false;
  std::vector<CObject*> m_children;
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, VERSIONABLE_SCHEMA | 1)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  try {
    delete ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
    CString line;
    while (ar.ReadString(line)) {
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

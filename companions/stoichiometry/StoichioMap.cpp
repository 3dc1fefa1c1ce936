#include "companions/stoichiometry/StoichioMap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <xraylib/xraylib.h>

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "platform/Exceptions.h"

namespace {

struct CompoundDeleter {
  void operator()(compoundData* data) const { FreeCompoundData(data); }
};

// xraylib's formula parser. A formula it rejects is an invalid formula (null); running out of
// memory is the memory exception.
std::unique_ptr<compoundData, CompoundDeleter> ParseFormula(const char* formula) {
  xrl_error* error = nullptr;
  std::unique_ptr<compoundData, CompoundDeleter> data(CompoundParser(formula, &error));
  if (error) {
    const bool memory = xrl_error_matches(error, XRL_ERROR_MEMORY);
    xrl_error_free(error);
    if (memory) AfxThrowMemoryException();
    data.reset();
  }
  return data;
}

} // namespace

BOOL CStoichioMap::SetFormula(const char* formula) {
  RemoveAll();
  if (!formula) return FALSE;
  const auto data = ParseFormula(formula);
  if (!data) return FALSE;
  for (int i = 0; i < data->nElements; ++i) {
    const int z = data->Elements[i];
    if (z < 1 || static_cast<DWORD>(z) > kElementCount) {  // beyond the symbol table
      RemoveAll();
      return FALSE;
    }
    SetAt(g_szSymbols[z - 1], data->massFractions[i]);
  }
  return TRUE;
}

bool CStoichioMap::XRFCompare(const CStoichioMap& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    double mine = 0.0, theirs = 0.0;
    GetNextAssoc(pos, key, mine);
    if (!other.Lookup(key, theirs)) return false;
    if (std::fabs(mine - theirs) > kTolerance * std::max(std::fabs(mine), std::fabs(theirs))) return false;
  }
  return true;
}

double CStoichioMap::CompoundDensity() const {
  static const CElementLookup lookup;
  double weighted = 0.0, total = 0.0;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    double fraction = 0.0;
    GetNextAssoc(pos, key, fraction);
    const DWORD z = lookup.GetAtomicNumber(key);
    if (z == 0 || g_dDensities[z - 1] <= 0.0) return 0.0;
    weighted += fraction * g_dDensities[z - 1];
    total += fraction;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

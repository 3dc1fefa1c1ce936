#include "krshared/elements/ElementStateInterface.h"

namespace {

// Box indexes (atomic number - 1) of the first and last element the instrument measures.
constexpr UINT kFluorine = 8;
constexpr UINT kUranium = 91;

} // namespace

BOOL CElementStateInterface::SetStates(CElementBox* const boxes) const {
  SetUnmeasuredStates(boxes);
  for (UINT i = kFluorine; i <= kUranium; ++i) boxes[i].SetState(FS_PARTIAL);
  return TRUE;
}

void CElementStateInterface::SetUnmeasuredStates(CElementBox* const boxes) const {
  for (UINT i = 0; i < kFirstMarkerBox; ++i)
    if (i < kFluorine || i > kUranium) boxes[i].SetState(FS_UNMEASURED);
  for (UINT i = kFirstMarkerBox; i < kElementBoxCount; ++i) boxes[i].SetState(FS_LABEL);
}

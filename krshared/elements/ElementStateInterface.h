// CElementStateInterface: how the owner of a periodic table sets the states of its boxes. The
// owner, usually a dialog, derives from it; the default marks what the instrument can measure.
#pragma once

#include "krshared/elements/ElementBox.h"

class CElementStateInterface {
public:
  CElementStateInterface() = default;
  CElementStateInterface(const CElementStateInterface&) = default;
  CElementStateInterface& operator=(const CElementStateInterface&) = default;
  virtual ~CElementStateInterface() = default;

  // Sets the state of every box of the table's kElementBoxCount boxes (through SetState, and the
  // panel's marks if it likes); FALSE refuses the update. The default: SetUnmeasuredStates, then
  // fluorine to uranium FS_PARTIAL.
  virtual BOOL SetStates(CElementBox* const boxes) const;

protected:
  // Hydrogen to oxygen and neptunium to lawrencium FS_UNMEASURED, the marker boxes FS_LABEL.
  void SetUnmeasuredStates(CElementBox* const boxes) const;
};

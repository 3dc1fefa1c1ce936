// The unit combo-box cell: a grid cell that holds a unit name, picked from the cell's choice list
// or typed. An emptied cell becomes "%". Its combo arrow shows on every cell, on paper too, while
// its display flag (m_bShowButtonAlways) is on, as the constructor sets it.
#pragma once

#include "platform/grid/ComboBox.h"

class CUnitComboBox : public CGXComboBox {
  DECLARE_DYNAMIC(CUnitComboBox)
public:
  CUnitComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID, UINT nFlags);

  BOOL OnValidate() override;  // an empty text becomes "%"; always accepted
};

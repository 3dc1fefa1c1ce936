// Grid edit cells that check what the user types: element symbols separated by spaces, one
// chemical formula, an unsigned decimal number, a number with an optional sign. A refusal sounds
// the simple beep and shows no text; the grid keeps the user in the cell (OnValidate) or refuses
// the change (ValidateString).
#pragma once

#include "companions/stoichiometry/ElementLookup.h"
#include "platform/grid/EditControl.h"

class CChemElementEditControl : public CGXEditControl {
  DECLARE_DYNAMIC(CChemElementEditControl)
public:
  CChemElementEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}
  // Every word of the trimmed text is an element symbol; an empty cell passes.
  BOOL OnValidate() override;

  static const CElementLookup m_elements;
};

class CChemFormulaEditControl : public CGXEditControl {
  DECLARE_DYNAMIC(CChemFormulaEditControl)
public:
  CChemFormulaEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}
  // The trimmed text is a formula the stoichiometry library reads.
  BOOL OnValidate() override;
};

class CFloatEditControl : public CGXEditControl {
  DECLARE_DYNAMIC(CFloatEditControl)
public:
  CFloatEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}
  // Digits and at most one point ("12.5", ".5"); no sign, no exponent.
  BOOL ValidateString(const CString& strText) override;
};

class CNumericEditControl : public CGXEditControl {
  DECLARE_DYNAMIC(CNumericEditControl)
public:
  CNumericEditControl(CGXGridCore* pGrid, UINT nID, bool bAllowNegative)
      : CGXEditControl(pGrid, nID), m_bAllowNegative(bAllowNegative) {}
  // Digits and points anywhere, "+" (or, when negatives are allowed, "-") only first.
  BOOL ValidateString(const CString& strText) override;

  bool m_bAllowNegative;
};

// The element selection dialog: the periodic table, in which a click selects an element (shown
// included) and a second click on it selects none again; OK is enabled while one is selected.
#pragma once

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/elements/ElementStateInterface.h"
#include "krshared/elements/PeriodicTable.h"
#include "platform/dlg/Dialog.h"

class CDialogElementSelection : public CDialog, public CElementStateInterface {
public:
  // An empty caption keeps the template's; an element outside 1-103 selects none.
  CDialogElementSelection(const char* caption, DWORD element);

  CPeriodicTable m_table;
  CString m_strCaption;
  DWORD m_dwElement;  // 1-103, 0 for none; read after OK

  BOOL SetStates(CElementBox* const boxes) const override;

protected:
  BOOL OnInitDialog() override;
  LRESULT OnElementClicked(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  bool HasSelection() const { return m_dwElement >= 1 && m_dwElement <= kElementCount; }
};

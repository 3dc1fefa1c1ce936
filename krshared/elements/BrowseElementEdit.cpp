#include "krshared/elements/BrowseElementEdit.h"

#include <cstdlib>

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/elements/DialogElementSelection.h"

void CBrowseElementEdit::OnBrowse() {
  CString text;
  GetWindowText(text);
  DWORD z = 0;
  // Leading digits as the atomic number; anything out of range selects none.
  if (!m_lookup.Lookup(text, z)) z = static_cast<DWORD>(std::strtoul(text, nullptr, 10) & 0xFFFFFFFFul);
  CDialogElementSelection dlg(GetDialogTitle(), z);
  if (dlg.DoModal() != IDOK) return;
  SetWindowText(dlg.m_dwElement >= 1 && dlg.m_dwElement <= kElementCount ? g_szSymbols[dlg.m_dwElement - 1] : "");
}

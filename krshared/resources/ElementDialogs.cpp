// The element subsystem's dialog template: the element selection.
#include "krshared/resources/ElementStrings.h"
#include "krshared/resources/LibraryResources.h"
#include "platform/MessageBoxTypes.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/DialogTemplate.h"

namespace KRShared {
namespace {

// Builds the element selection dialog as a template in memory and, while the library loads, stores
// its encoded bytes under the dialog's number in the library's resource module.
DLGTEMPLATE ElementSelectionTemplate() {
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 330, 196);
  t.strCaption = "Select Element";
  // Without WS_VISIBLE the frame is never drawn; its rectangle only marks the place for the
  // periodic table, 316 by 164 units.
  t.items.push_back(DLGITEM{IDC_ELEMENT_TABLE_FRAME, "Static", "", CRect(7, 7, 323, 171), WS_CHILD | SS_LEFT, 0});
  t.items.push_back(DLGITEM{IDOK, "Button", "OK", CRect(219, 176, 269, 190),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  t.items.push_back(DLGITEM{IDCANCEL, "Button", "Cancel", CRect(273, 176, 323, 190),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
  return t;
}

// The bool exists only so that its initialiser runs once at load.
const bool g_elementDialogs = [] {
  LibraryResources().AddResource(RT_DIALOG, IDD_ELEMENT_SELECTION, ElementSelectionTemplate().Encode());
  return true;
}();

} // namespace
} // namespace KRShared

// String table of the units subsystem: how a value with a unit is shown, the unit combo-box
// cell's names, the units browser's styles, headers and messages, and the browser's context menu.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/units/UnitResources.h"
#include "platform/grid/GridTypes.h"
#include "platform/wnd/Menu.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 9> kUnitStrings{{
    {IDS_DOUBLE_FORMAT, "%.4lf"},
    {IDS_UNIT_COMBO_STYLE, "Unit ComboBox"},
    {IDS_UNIT_COMBO_CONTROL, "ComboBox"},
    {IDS_UNIT_COMBO_LISTBOX, "Listbox of Unit ComboBox"},
    {IDS_READONLY_STYLE, "Read-only Style"},
    {IDS_UNIT_NAME_HEADER, "Name"},
    {IDS_UNIT_CONVERSION_HEADER, "Conversion"},
    {IDS_UNIT_NAME_TAKEN, "A unit named %1 already exists. Pick another name."},
    {IDS_UNIT_CANT_DELETE, "Sorry, you can't delete %, PPM, or weight fraction."},
}};

const StringTableRegistrar g_unitStrings(kUnitStrings);

std::vector<BYTE> BrowserPopup() {
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_EDIT_COPY, "&Copy");
  popup.AppendMenu(MF_STRING, ID_EDIT_CUT, "C&ut");
  popup.AppendMenu(MF_STRING, ID_EDIT_PASTE, "&Paste");
  popup.AppendMenu(MF_STRING, ID_UNITS_DELETE, "&Delete");
  CMenu bar;
  bar.CreateMenu();
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Popup");
  return EncodeMenuTemplate(bar);
}

const ResourceRegistrar g_browserPopup(RT_MENU.c_str(), IDR_UNITS_BROWSER_POPUP, BrowserPopup());

} // namespace
} // namespace KRShared

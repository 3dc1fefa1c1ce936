// Dialog template 24596, "Setup Overlay Spectra" (CDialogOverlaySetup), and its batch-add
// question. Coordinates in dialog units: a heading line, then ten rows of use box, file, name and
// colour, then the buttons.
#include <array>

#include "krshared/display/DialogOverlaySetup.h"
#include "krshared/resources/LibraryResources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/Static.h"

namespace KRShared {
namespace {

// Lays out the overlay setup dialog and registers it, with the batch-add question, in the
// library's resource module. The template is built and encoded during static initialisation, so
// the dialog can be looked up by number once the library is loaded. Control numbers are computed
// from the row index, which ties this layout to the dialog class through kRows and the IDC_OVERLAY
// bases.
DLGTEMPLATE OverlaySetupTemplate() {
  DLGTEMPLATE t;
  t.strCaption = "Setup Overlay Spectra";
  t.rect = CRect(0, 0, 343, 203);
  const auto item = [&t](int id, const char* cls, const char* text, CRect rc, DWORD style) {
    t.items.push_back({id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  item(-1, "Static", "Use", CRect(7, 5, 27, 13), SS_LEFT);
  item(-1, "Static", "Spectrum File", CRect(30, 5, 218, 13), SS_LEFT);
  item(-1, "Static", "Name", CRect(222, 5, 302, 13), SS_LEFT);
  item(-1, "Static", "Color", CRect(306, 5, 336, 13), SS_LEFT);
  // The ampersand marks the Alt key of each row; the tenth row uses 0, as "10" has no single digit
  // of its own. A larger kRows would leave null captions at the end.
  static constexpr std::array<const char*, CDialogOverlaySetup::kRows> kUse{"&1", "&2", "&3", "&4", "&5",
                                                                            "&6", "&7", "&8", "&9", "1&0"};
  for (int i = 0; i < CDialogOverlaySetup::kRows; ++i) {
    // Rows are 16 units apart and 12 high: row 0 starts at 16, row 9 at 160 and ends at 172, above
    // the buttons at 182. An eleventh row would run into them.
    const int y = 16 + 16 * i;
    // Row i uses base + i in each of four number ranges, so the bases must lie at least kRows
    // apart. The order of adding is also the tab order: use, file, name, colour.
    item(IDC_OVERLAY_USE + i, "Button", kUse[static_cast<size_t>(i)], CRect(7, y + 1, 27, y + 11),
         BS_AUTOCHECKBOX | WS_TABSTOP);
    item(IDC_OVERLAY_FILE + i, "Edit", "", CRect(30, y, 218, y + 12), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    item(IDC_OVERLAY_NAME + i, "Edit", "", CRect(222, y, 302, y + 12), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    item(IDC_OVERLAY_COLOR + i, "Button", "", CRect(306, y, 336, y + 12), BS_PUSHBUTTON | WS_TABSTOP);
  }
  item(IDC_OVERLAY_BATCH_ADD, "Button", "&Batch Add", CRect(7, 182, 57, 196), BS_PUSHBUTTON | WS_TABSTOP);
  item(IDC_OVERLAY_CLEAR_ALL, "Button", "&Clear All", CRect(61, 182, 111, 196), BS_PUSHBUTTON | WS_TABSTOP);
  item(IDOK, "Button", "OK", CRect(233, 182, 283, 196), BS_DEFPUSHBUTTON | WS_TABSTOP);
  item(IDCANCEL, "Button", "Cancel", CRect(287, 182, 337, 196), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

const DialogTemplateRegistrar g_overlaySetup(IDD_OVERLAY_SETUP, OverlaySetupTemplate());

constexpr std::array<std::pair<UINT, const char*>, 1> kOverlaySetupStrings{{
    {IDS_OVERLAY_BATCH_ADD_PROMPT,
     "Performing a Batch Add of overlap spectra will overwrite all existing overlap spectra.  Do you wish to "
     "continue?"},
}};

const StringTableRegistrar g_overlaySetupStrings(kOverlaySetupStrings);

} // namespace
} // namespace KRShared

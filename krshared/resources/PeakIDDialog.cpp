// Dialog template 24592, "Automatic Peak Identification Settings": the peak identification
// preferences (CDialogPeakIDSetup). Coordinates in dialog units.
#include "krshared/resources/LibraryResources.h"
#include "krshared/spectrum/DialogPeakIDSetup.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Static.h"

namespace KRShared {
namespace {

// Lays out the peak identification settings and registers the encoded template in the library's
// resource module during static initialisation. The upper group holds the sensitivity slider, the
// middle is kept free for a table, and the lower part explains the table's marks beside the
// options and buttons. Items are added in tab order, so moving a line also changes keyboard
// navigation.
DLGTEMPLATE PeakIDTemplate() {
  DLGTEMPLATE t;
  t.strCaption = "Automatic Peak Identification Settings";
  t.rect = CRect(0, 0, 300, 262);
  const auto item = [&t](int id, const char* cls, const char* text, CRect rc, DWORD style) {
    t.items.push_back({id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  // A group box takes no focus itself; its Alt+S key passes to the next control that can, the
  // slider. Keep the slider the first tab stop after it.
  item(-1, "Button", "&Sensitivity", CRect(7, 4, 293, 70), BS_GROUPBOX);
  item(-1, "Static",
       "Smaller numbers correspond to more small peaks found.  Specifically, a smaller number signifies a smaller "
       "necessary Peak to Background Ratio for identifying a peak.",
       CRect(14, 14, 286, 32), SS_LEFT);
  item(IDC_PEAK_ID_LABEL, "Static", "Current Settings: 5", CRect(14, 34, 150, 43), SS_LEFT);
  item(-1, "Static", "More Sensitive (1)", CRect(14, 50, 76, 59), SS_LEFT);
  // The template carries no range for the slider. The labels on both sides promise 1 to 100, so
  // they must change together with the range set on the control.
  item(IDC_PEAK_ID_SLIDER, TRACKBAR_CLASS, "", CRect(78, 45, 212, 65), WS_TABSTOP | TBS_AUTOTICKS);
  item(-1, "Static", "Less Sensitive (100)", CRect(214, 50, 286, 59), SS_LEFT);
  // An empty static that reserves the area from 74 to 194, between the two groups.
  item(IDC_PEAK_ID_TABLE_PLACE, "Static", "", CRect(7, 74, 293, 194), SS_LEFT);
  item(-1, "Button", "Key", CRect(7, 198, 190, 256), BS_GROUPBOX);
  item(-1, "Static", "May Be Present - Look For", CRect(30, 210, 185, 219), SS_LEFT);
  // For an SS_BITMAP static the text names the picture, and "#" followed by digits means a
  // resource number, here 24593. That bitmap must be registered under the same number.
  item(-1, "Static", "#24593", CRect(14, 222, 24, 232), SS_BITMAP);
  item(-1, "Static", "Never Present - Don't Look For", CRect(30, 223, 185, 232), SS_LEFT);
  item(-1, "Static", "#24594", CRect(14, 236, 24, 246), SS_BITMAP);
  item(-1, "Static", "Always Present - Label Regardless", CRect(30, 237, 185, 246), SS_LEFT);
  item(IDC_PEAK_ID_LINE_NAMES, "Button", "Include &Line Names in Label", CRect(196, 200, 293, 210),
       BS_AUTOCHECKBOX | WS_TABSTOP);
  item(IDC_PEAK_ID_ESCAPES, "Button", "Include &Escape Peaks", CRect(196, 212, 293, 222), BS_AUTOCHECKBOX | WS_TABSTOP);
  item(IDOK, "Button", "OK", CRect(196, 240, 228, 254), BS_DEFPUSHBUTTON | WS_TABSTOP);
  item(IDC_PEAK_ID_DEFAULT, "Button", "&Default", CRect(230, 240, 262, 254), BS_PUSHBUTTON | WS_TABSTOP);
  item(IDCANCEL, "Button", "Cancel", CRect(264, 240, 293, 254), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

struct PeakIDDialog {
  PeakIDDialog() { LibraryResources().AddResource(RT_DIALOG, IDD_PEAK_ID_SETUP, PeakIDTemplate().Encode()); }
} const g_peakIDDialog;

} // namespace
} // namespace KRShared

// Dialog templates and strings of the condition and filter editors: the acquisition page and the
// filter page, the sheets' captions and labels and the editors' messages.
#include <array>

#include "krshared/conditions/ConditionEditorResources.h"
#include "krshared/resources/LibraryResources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/SpinButton.h"
#include "platform/ctrl/Static.h"

namespace KRShared {
namespace {

// ES_NUMBER lets only digits be typed. The current edit spells out its styles without it, so a
// decimal point can be entered there.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER;
// UDS_AUTOBUDDY attaches the up-down to the control created just before it, so each of these must
// be added directly after its edit. UDS_SETBUDDYINT writes the position into that edit, and
// UDS_NOTHOUSANDS keeps separators out of the number.
constexpr DWORD kAttachedSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// An empty child page; the size is in dialog units, not pixels. DS_CONTROL lets the Tab key move
// between the page's controls and those of the surrounding sheet.
DLGTEMPLATE PageTemplate(LPCTSTR caption, int cx, int cy) {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT | DS_CONTROL;
  t.rect = CRect(0, 0, cx, cy);
  t.strCaption = caption;
  return t;
}

// The order of the calls matters: it sets the tab order, the extent of radio groups and which edit
// an up-down attaches to.
void Add(DLGTEMPLATE& t, int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
  t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
}

DLGTEMPLATE ConditionPageTemplate() {
  DLGTEMPLATE t = PageTemplate("Acquisition Conditions", 260, 124);
  // A label, a number edit and its up-down per row.
  const auto row = [&](int y, LPCTSTR label, int edit, DWORD editStyle) {
    // The label sits 2 units lower to line up with the edit's text: for y = 22 it spans 24 to 32
    // and the edit 22 to 34. The id -1 marks a control that no code looks up.
    Add(t, -1, "Static", label, CRect(7, y + 2, 78, y + 10), SS_LEFT);
    Add(t, edit, "Edit", "", CRect(80, y, 122, y + 12), editStyle);
  };
  row(6, "Voltage (kV)", IDC_ACQ_VOLTAGE, kNumberEdit);
  // Starts at 122, where the edit ends, and repeats the row's y and height; move both together.
  Add(t, IDC_ACQ_VOLTAGE_SPIN, UPDOWN_CLASS, "", CRect(122, 6, 132, 18), kAttachedSpin);
  row(22, "Current (mA)", IDC_ACQ_CURRENT, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  // Without the buddy styles this up-down does not write into the edit by itself; the page's code
  // has to carry its steps over.
  Add(t, IDC_ACQ_CURRENT_SPIN, UPDOWN_CLASS, "", CRect(122, 22, 132, 34), UDS_ARROWKEYS);
  Add(t, IDC_ACQ_AUTO_CURRENT, "Button", "&Auto", CRect(136, 23, 170, 33), BS_AUTOCHECKBOX | WS_TABSTOP);
  row(38, "Live Time Limit (sec)", IDC_ACQ_LIVE_TIME, kNumberEdit);
  Add(t, IDC_ACQ_LIVE_TIME_SPIN, UPDOWN_CLASS, "", CRect(122, 38, 132, 50), kAttachedSpin);
  row(54, "Warm Up Time (sec)", IDC_ACQ_WARM_UP, kNumberEdit);
  Add(t, IDC_ACQ_WARM_UP_SPIN, UPDOWN_CLASS, "", CRect(122, 54, 132, 66), kAttachedSpin);
  row(70, "Counts Limit (K)", IDC_ACQ_COUNTS, kNumberEdit);
  Add(t, IDC_ACQ_COUNTS_SPIN, UPDOWN_CLASS, "", CRect(122, 70, 132, 82), kAttachedSpin);

  Add(t, -1, "Button", "Energy Range", CRect(176, 2, 253, 44), BS_GROUPBOX);
  // WS_GROUP opens the radio group, which lasts until the next control with that style. Checking
  // one button clears the others in the group.
  Add(t, IDC_ACQ_RANGE_10, "Button", "0 - &10 keV", CRect(182, 12, 248, 21), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
  // The middle button has no id constant; it uses the one after the first button's, so that value
  // must stay free.
  Add(t, IDC_ACQ_RANGE_10 + 1, "Button", "0 - &20 keV", CRect(182, 22, 248, 31), BS_AUTORADIOBUTTON);
  Add(t, IDC_ACQ_RANGE_40, "Button", "0 - &40 keV", CRect(182, 32, 248, 41), BS_AUTORADIOBUTTON);
  // WS_GROUP on this box ends the energy range group; without it a count rate choice could clear
  // the energy range.
  Add(t, IDC_ACQ_RATE_GROUP, "Button", "Count Rate", CRect(176, 46, 253, 88), BS_GROUPBOX | WS_GROUP);
  Add(t, IDC_ACQ_RATE_LOW, "Button", "&Low", CRect(182, 56, 248, 65), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
  Add(t, IDC_ACQ_RATE_LOW + 1, "Button", "&Medium", CRect(182, 66, 248, 75), BS_AUTORADIOBUTTON);
  Add(t, IDC_ACQ_RATE_HIGH, "Button", "&High", CRect(182, 76, 248, 85), BS_AUTORADIOBUTTON);
  Add(t, -1, "Button", "Atmosphere", CRect(7, 88, 170, 118), BS_GROUPBOX | WS_GROUP);
  Add(t, IDC_ACQ_AIR, "Button", "Air", CRect(13, 100, 53, 110), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
  Add(t, IDC_ACQ_VACUUM, "Button", "Vacuum", CRect(60, 100, 105, 110), BS_AUTORADIOBUTTON);
  Add(t, IDC_ACQ_HELIUM, "Button", "Helium", CRect(112, 100, 160, 110), BS_AUTORADIOBUTTON);
  // WS_GROUP here closes the atmosphere group, so the check box stands on its own.
  Add(t, IDC_ACQ_SPINNER, "Button", "Spinner On", CRect(182, 100, 253, 110), BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP);
  return t;
}

DLGTEMPLATE FilterPageTemplate() {
  DLGTEMPLATE t = PageTemplate("Filter Definition", 260, 145);
  Add(t, -1, "Static", "Filter Toggle", CRect(7, 9, 70, 17), SS_LEFT);
  // A check box drawn as a push button that stays pressed while it is checked.
  Add(t, IDC_HAS_FILTER, "Button", "Has Filter", CRect(75, 6, 135, 20), BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP);
  Add(t, -1, "Static", "Filter Material", CRect(7, 27, 70, 35), SS_LEFT);
  Add(t, IDC_FILTER_MATERIAL, "Edit", "", CRect(75, 25, 175, 37), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  // \xB2 is the superscript two in the Western Windows code page; the escape ends at the
  // parenthesis, which is no hex digit.
  Add(t, -1, "Static", "Thickness (g/cm\xB2)", CRect(7, 43, 70, 51), SS_LEFT);
  Add(t, IDC_FILTER_THICKNESS, "Edit", "", CRect(75, 41, 135, 53), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  Add(t, -1, "Button", "Filter Energy Levels (eV)", CRect(7, 58, 253, 124), BS_GROUPBOX);
  // Created by class name, so the "GXWND" window class must be registered before the page is
  // opened.
  Add(t, IDC_FILTER_ENERGIES, "GXWND", "Energies", CRect(13, 68, 247, 119), WS_BORDER | WS_TABSTOP);
  Add(t, IDC_FIXED_FILTER_LABEL, "Static", "Fixed Filter:", CRect(7, 130, 70, 138), SS_LEFT);
  // SS_NOPREFIX shows an ampersand in a filter name as it is instead of underlining the next
  // letter.
  Add(t, IDC_FIXED_FILTER_NAME, "Static", "None", CRect(75, 130, 253, 138), SS_LEFT | SS_NOPREFIX);
  return t;
}

// The registrars are namespace-scope constants, so the templates are built and handed over once,
// during static initialisation.
const DialogTemplateRegistrar g_conditionPage(IDD_CONDITION_PAGE, ConditionPageTemplate());
const DialogTemplateRegistrar g_filterPage(IDD_FILTER_PAGE, FilterPageTemplate());

// The count must match the entries: one too many fails to compile, while one too few leaves an
// entry with id 0 and a null string.
constexpr std::array<std::pair<UINT, const char*>, 12> kEditorStrings{{
    {IDS_NEW_FILTER, "New Filter"},
    {IDS_ACQUISITION_PROPERTIES, "Acquisition Properties"},
    {IDS_CONDITION_NAME_LABEL, "Condition Name"},
    {IDS_FILTER_LABEL, "Filter"},
    {IDS_HAS_FILTER, "Has Filter"},
    {IDS_DEFAULT_CONDITIONS, "Default Conditions"},
    {IDS_FILTER_PROPERTIES, "Filter Properties"},
    {IDS_NO_HELIUM, "The chamber is not configured to support a helium atmosphere."},
    {IDS_NO_VACUUM, "The chamber is not configured to support a vacuum atmosphere."},
    {IDS_INVALID_FILTER_COMPOUND, "Invalid filter compound!"},
    {IDS_INVALID_FILTER_NAME, "Filters must have a unique, valid name."},
    {IDS_DEPENDENT_DATA,
     "You have data that is dependent on this condition's previous settings.\nAre you sure you want to change "
     "this condition? Select Ok to keep the\nnew condition settings.\n\nWARNING: Selecting Ok will cause "
     "dependent data to be destroyed!"},
}};

const StringTableRegistrar g_editorStrings(kEditorStrings);

} // namespace
} // namespace KRShared

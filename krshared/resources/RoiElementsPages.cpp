// Dialog templates 24579 "ROI" and 24580 "Optimized Elements": two pages of the condition
// editors (CRoiPage, COptimizedElementsPage). The pages add their spectrum window and periodic
// table when they open. Coordinates in dialog units.
#include "krshared/conditions/OptimizedElementsPage.h"
#include "krshared/conditions/RoiPage.h"
#include "krshared/resources/LibraryResources.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/Static.h"

namespace KRShared {
namespace {

DLGTEMPLATE PageTemplate(const char* caption) {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
  t.strCaption = caption;
  t.rect = CRect(0, 0, 260, 145);
  return t;
}

DLGTEMPLATE RoiTemplate() {
  DLGTEMPLATE t = PageTemplate("ROI");
  const auto item = [&t](int id, const char* cls, const char* text, CRect rc, DWORD style) {
    t.items.push_back({id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  item(-1, "Static", "Lower Limit (keV)", CRect(7, 7, 80, 15), SS_LEFT);
  item(IDC_ROI_LOWER, "Edit", "", CRect(7, 17, 67, 29), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  item(-1, "Static", "Upper Limit (keV)", CRect(193, 7, 253, 15), SS_LEFT);
  item(IDC_ROI_UPPER, "Edit", "", CRect(193, 17, 253, 29), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  return t;
}

const DialogTemplateRegistrar g_roiPage(IDD_ROI_PAGE, RoiTemplate());
const DialogTemplateRegistrar g_optimizedElementsPage(IDD_OPTIMIZED_ELEMENTS_PAGE, PageTemplate("Optimized Elements"));

} // namespace
} // namespace KRShared

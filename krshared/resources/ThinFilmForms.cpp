// Dialog templates of the thin-film editing windows: the empty form of the thin-film view, whose
// tab window the view makes itself.
#include "krshared/resources/LibraryResources.h"
#include "krshared/standards/ThinFilmResources.h"

namespace KRShared {
namespace {

DLGTEMPLATE ThinFilmViewTemplate() {
  DLGTEMPLATE t;
  t.dwStyle = WS_CHILD | DS_SETFONT;
  t.rect = CRect(0, 0, 217, 182);
  t.strFont = "MS Sans Serif";
  t.nPointSize = 8;
  return t;
}

const DialogTemplateRegistrar g_thinFilmView(IDD_THIN_FILM_VIEW, ThinFilmViewTemplate());

} // namespace
} // namespace KRShared

/*
 * Supplies the run-time class records from which the document template creates CFilmDoc and
 * CFilmView.
 */
#include "ThinFilmPages.h"

namespace thinfilmtest {

IMPLEMENT_DYNCREATE(CFilmDoc, CDocument)
IMPLEMENT_DYNCREATE(CFilmView, CThinFilmView)

} // namespace thinfilmtest

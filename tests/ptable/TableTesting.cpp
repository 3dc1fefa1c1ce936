#include "TableTesting.h"

namespace ptabletest {

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
  ON_MESSAGE(PTM_ELEMENTCLICKED, &COwnerWnd::OnElementClicked)
END_MESSAGE_MAP()

} // namespace ptabletest

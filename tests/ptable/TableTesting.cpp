#include "TableTesting.h"

namespace ptabletest {

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
  // By number, as owners built apart from the library know it: WM_USER + 1.
  ON_MESSAGE(1025, &COwnerWnd::OnElementClicked)
END_MESSAGE_MAP()

} // namespace ptabletest

/*
 * Maps the sample dialog's button and control notifications to handlers that run a dialog or log.
 */
#include "DlgFixture.h"

namespace dlgtest {

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
  ON_COMMAND(IDC_MORE, &CSampleDlg::OnMore)
  ON_CONTROL(EN_CHANGE, IDC_NAME, &CSampleDlg::OnNameChange)
  ON_CONTROL(CBN_SELCHANGE, IDC_FILTER, &CSampleDlg::OnFilterChange)
END_MESSAGE_MAP()

} // namespace dlgtest

/*
 * Runs the peak identification settings dialog on public members that hold the values being
 * edited. DoDataExchange ties the slider, label and checks to their fields, while element statuses
 * live in m_ElementStatus, outside that exchange. Clicks and the default command change the map
 * and then call RefreshTable; SetStates turns the map into box states.
 */
#include "krshared/spectrum/DialogPeakIDSetup.h"

#include "platform/dlg/DataExchange.h"

BEGIN_MESSAGE_MAP(CDialogPeakIDSetup, CDialog)
  ON_WM_HSCROLL()
  ON_MESSAGE(PTM_ELEMENTCLICKED, &CDialogPeakIDSetup::OnElementClicked)
  ON_COMMAND(IDC_PEAK_ID_DEFAULT, &CDialogPeakIDSetup::OnDefault)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFirstStatusElement = 9;   // fluorine
constexpr UINT kLastStatusElement = 96;   // curium

} // namespace

CDialogPeakIDSetup::CDialogPeakIDSetup(CWnd* pParentWnd) : CDialog(IDD_PEAK_ID_SETUP, pParentWnd) {}

CString CDialogPeakIDSetup::SettingText(int nSensitivity) {
  CString text;
  text.Format("Current Setting: %d", nSensitivity);
  return text;
}

void CDialogPeakIDSetup::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PEAK_ID_SLIDER, m_ctlSensitivity);
  DDX_Slider(pDX, IDC_PEAK_ID_SLIDER, m_nSensitivity);
  DDX_Text(pDX, IDC_PEAK_ID_LABEL, m_strLabel);
  DDX_Check(pDX, IDC_PEAK_ID_LINE_NAMES, m_bIncludeLineNames);
  DDX_Check(pDX, IDC_PEAK_ID_ESCAPES, m_bIncludeEscapePeaks);
}

BOOL CDialogPeakIDSetup::OnInitDialog() {
  // The slider's range first, so that the exchange can put the position in it.
  if (CWnd* pSlider = GetDlgItem(IDC_PEAK_ID_SLIDER)) {
    // The slider is reached by its id because m_ctlSensitivity is attached only by the exchange in
    // CDialog::OnInitDialog.
    pSlider->SendMessage(TBM_SETRANGE, FALSE, MAKELONG(1, 100));
    pSlider->SendMessage(TBM_SETTICFREQ, 10);
  }
  const BOOL bResult = CDialog::OnInitDialog();
  CRect rc;
  if (CWnd* pPlace = GetDlgItem(IDC_PEAK_ID_TABLE_PLACE)) {
    pPlace->GetWindowRect(rc);
    // A child window is placed in its parent's client coordinates, but GetWindowRect gives screen
    // ones.
    ScreenToClient(rc);
  }
  m_PeriodicTable.Create(WS_VISIBLE | WS_CHILD, rc, this, IDC_PEAK_ID_TABLE, nullptr, this);
  return bResult;
}

void CDialogPeakIDSetup::OnHScroll(UINT, UINT, CWnd*) {
  // The position comes from the control because the message carries it only for thumb movements.
  m_nSensitivity = m_ctlSensitivity.GetPos();
  m_strLabel = SettingText(m_nSensitivity);
  UpdateData(FALSE);
}

LRESULT CDialogPeakIDSetup::OnElementClicked(WPARAM wParam, LPARAM) {
  // The message holds a zero-based index: 25 gives z = 26, iron. Its first click stores eExcluded,
  // the second eIncluded, and the third removes the key, since a missing entry counts as normal.
  const DWORD z = static_cast<DWORD>(wParam) + 1;
  eElementStatus status = eNormal;
  if (!m_ElementStatus.Lookup(z, status)) {
    m_ElementStatus.SetAt(z, eExcluded);
  } else if (status == eNormal) {
    m_ElementStatus.SetAt(z, eExcluded);
  } else if (status == eExcluded) {
    m_ElementStatus.SetAt(z, eIncluded);
  } else if (status == eIncluded) {
    m_ElementStatus.RemoveKey(z);
  }
  RefreshTable();
  return 0;
}

void CDialogPeakIDSetup::OnDefault() {
  CPeakIDSettings::SetDefaultStatuses(m_ElementStatus);
  // The sensitivity and both checks repeat the member initializers in the header, so change them
  // together.
  m_nSensitivity = 5;
  m_strLabel = SettingText(m_nSensitivity);
  m_bIncludeLineNames = FALSE;
  m_bIncludeEscapePeaks = TRUE;
  UpdateData(FALSE);
  RefreshTable();
}

void CDialogPeakIDSetup::RefreshTable() {
  // The table has no window until OnInitDialog creates it.
  if (m_PeriodicTable.GetSafeHwnd()) m_PeriodicTable.OnUpdateElementStates(0, 0);
}

BOOL CDialogPeakIDSetup::SetStates(CElementBox* const boxes) const {
  SetUnmeasuredStates(boxes);
  for (UINT z = kFirstStatusElement; z <= kLastStatusElement; ++z) {
    eElementStatus status = eNormal;
    // An element without an entry keeps eNormal. The array needs at least 96 boxes, as z = 96 uses
    // boxes[95].
    m_ElementStatus.Lookup(z, status);
    boxes[z - 1].SetState(status == eExcluded ? FS_EXCLUDED : status == eIncluded ? FS_INCLUDED : FS_NORMAL);
  }
  return 1;
}

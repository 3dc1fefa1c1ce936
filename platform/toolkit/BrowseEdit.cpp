/*
 * Pairs an edit with a sibling push button and sends both the button's click and F4 to the virtual
 * OnBrowse. Create and Initialize differ in where the edit comes from, then both go through
 * AttachButton, which needs the edit's window to exist.
 */
#include "platform/toolkit/BrowseEdit.h"

IMPLEMENT_DYNAMIC(SECBrowseEditBase, CEdit)

// The button: its click, reflected to it by the dialog, browses.
class SECBrowseEditBase::CBrowseButton : public CButton {
public:
  explicit CBrowseButton(SECBrowseEditBase* pOwner) : m_pOwner(pOwner) {}

protected:
  void OnClicked() { m_pOwner->OnBrowse(); }
  DECLARE_MESSAGE_MAP()

private:
  SECBrowseEditBase* m_pOwner;
};

BEGIN_MESSAGE_MAP(SECBrowseEditBase::CBrowseButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &CBrowseButton::OnClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(SECBrowseEditBase, CEdit)
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_ENABLE, &SECBrowseEditBase::OnEnable)
END_MESSAGE_MAP()

SECBrowseEditBase::SECBrowseEditBase() = default;
// Defined here because unique_ptr needs the complete CBrowseButton to delete it.
SECBrowseEditBase::~SECBrowseEditBase() = default;

CButton* SECBrowseEditBase::GetBrowseButton() const { return m_pButton.get(); }

BOOL SECBrowseEditBase::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CEdit::Create(dwStyle, rect, pParentWnd, nID) && AttachButton();
}

BOOL SECBrowseEditBase::Initialize(UINT nID, CWnd* pDialog) {
  return SubclassDlgItem(nID, pDialog) && AttachButton();
}

BOOL SECBrowseEditBase::AttachButton() {
  CWnd* pParent = GetParent();
  if (!pParent) return FALSE;
  CRect rc;
  // Converted to the parent's client coordinates, which both MoveWindow and the sibling button
  // use.
  GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  // The button gets at most half the width: an edit 100 wide becomes 80 plus 20, one 30 wide
  // becomes 15 plus 15.
  const int width = std::min(nButtonWidth, rc.Width() / 2);
  MoveWindow(rc.left, rc.top, rc.Width() - width, rc.Height());
  m_pButton = std::make_unique<CBrowseButton>(this);
  const DWORD visible = GetStyle() & WS_VISIBLE;
  if (!m_pButton->Create("...", WS_CHILD | BS_PUSHBUTTON | visible, CRect(rc.right - width, rc.top, rc.right, rc.bottom),
                         pParent, 0)) {
    m_pButton.reset();
    return FALSE;
  }
  m_pButton->SetFont(GetFont(), FALSE);
  m_pButton->EnableWindow(IsWindowEnabled());
  return TRUE;
}

void SECBrowseEditBase::OnBrowse() {}

void SECBrowseEditBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_F4) {
    OnBrowse();
    // F4 is used up here and does not reach the edit.
    return;
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT SECBrowseEditBase::OnEnable(WPARAM wParam, LPARAM) {
  const LRESULT result = Default();
  // WM_ENABLE can arrive before the button is made or after its window is gone.
  if (m_pButton && m_pButton->m_hWnd) m_pButton->EnableWindow(wParam != 0);
  return result;
}

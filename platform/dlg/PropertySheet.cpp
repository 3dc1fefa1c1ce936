/*
 * Runs a tabbed dialog whose controls are made in code. DoModal supplies a bare template, and
 * OnInitDialog then measures the pages, creates the tab control and buttons, and shows the start
 * page. Tab clicks (OnNotify) and SetActivePage both end in ShowPage, which creates a page's
 * window on first use and records it in m_nActive. The index of a page in m_pages is also the
 * index of its tab, so the two must change together. A page without a window has not been visited,
 * and the apply and cancel loops skip it.
 */
#include "platform/dlg/PropertySheet.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
END_MESSAGE_MAP()

namespace {

// Sheet layout, in the sheet's dialog units.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

} // namespace

// ---- Pages --------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {
  if (nIDCaption) m_psp.dwFlags |= PSP_USETITLE;
}

// A caption id whose string cannot be loaded also falls back to the template's caption; with no
// template either, the result is empty.
CString CPropertyPage::GetCaption() const {
  CString caption;
  if (m_nIDCaption && AfxLoadString(m_nIDCaption, caption)) return caption;
  if (const std::optional<DLGTEMPLATE> t = DLGTEMPLATE::Load(m_nIDTemplate)) return t->strCaption;
  return caption;
}

// Works from the template alone, so the sheet can be sized before a page has a window. At a base
// of 8 by 16, a template of 200 by 100 units gives 400 by 200 pixels. A missing template counts as
// 0 by 0 and does not affect the maximum.
CSize CPropertyPage::TemplateSize() const {
  const std::optional<DLGTEMPLATE> t = DLGTEMPLATE::Load(m_nIDTemplate);
  if (!t) return {0, 0};
  CFont font;
  font.CreatePointFont(t->nPointSize * 10, t->strFont);
  const CSize base = AfxGetDialogBaseUnits(&font);
  return {t->rect.Width() * base.cx / 4, t->rect.Height() * base.cy / 8};
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, const CRect& rcPage) {
  std::optional<DLGTEMPLATE> t = DLGTEMPLATE::Load(m_nIDTemplate);
  if (!t) return FALSE;
  // The template may describe a stand-alone dialog, so its frame styles are removed to make it a
  // child. Without WS_VISIBLE the page stays hidden until ShowPage has activated it, and
  // DS_CONTROL lets the Tab key move between the page's controls and the sheet's.
  t->dwStyle = (t->dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER)) |
               WS_CHILD | DS_CONTROL;
  t->strCaption.Empty();
  m_pSheet = pSheet;
  if (!CreateFromTemplate(*t, pSheet)) return FALSE;
  // The page and the tab control are siblings, so the page has to be above it in the z-order to be
  // seen.
  SetWindowPos(&wndTop, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), 0);
  return TRUE;
}

BOOL CPropertyPage::OnSetActive() {
  // The first activation follows the creation of the page, when its controls have just been
  // loaded.
  if (m_bFirstSetActive) m_bFirstSetActive = false;
  else UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// An override that does not call this leaves m_bModified set, and the next PageModified then
// enables Apply again.
BOOL CPropertyPage::OnApply() {
  OnOK();
  m_bModified = false;
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
  m_bModified = bChanged != FALSE;
  if (m_pSheet) m_pSheet->PageModified();
}

// Has an effect only while the sheet has a window. The button keeps the id IDCANCEL, so pressing
// "Close" still runs OnCancel.
void CPropertyPage::CancelToClose() {
  if (!m_pSheet || !m_pSheet->m_hWnd) return;
  if (CWnd* ok = m_pSheet->GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
  m_pSheet->SetDlgItemText(IDCANCEL, "Close");
}

// ---- The sheet ----------------------------------------------------------------------------------

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CDialog(0, pParentWnd) {
  AfxLoadString(nIDCaption, m_strCaption);
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd), m_strCaption(pszCaption) {
  m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  m_pages.push_back(pPage);
  pPage->m_pSheet = this;
  if (m_hWnd) m_tab.InsertItem(GetPageCount() - 1, pPage->GetCaption());
}

// A page that is not in the sheet gives index -1, which the other overload rejects with an
// exception.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) AfxThrowInvalidArgException();
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (m_hWnd) {
    if (nPage == m_nActive) {
      m_nActive = -1;
      // The page is still in m_pages here, so the neighbour is named by its old index. Removing
      // active page 0 shows page 1, and the decrement at the end turns m_nActive back to 0 for
      // that same page. The page being removed is not asked through OnKillActive.
      if (GetPageCount() > 1) ShowPage(nPage == 0 ? 1 : 0);
    }
    m_tab.DeleteItem(nPage);
  }
  if (page->m_hWnd) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + nPage);
  if (m_nActive > nPage) --m_nActive;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (nPage < 0 || nPage >= GetPageCount()) AfxThrowInvalidArgException();
  return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Until a page has been shown, this is the page the sheet would start with, which may have no
// window yet; callers check m_hWnd before asking it anything.
CPropertyPage* CPropertySheet::GetActivePage() const {
  if (m_nActive >= 0) return m_pages[static_cast<size_t>(m_nActive)];
  const int start = static_cast<int>(m_psh.nStartPage);
  return start < GetPageCount() ? m_pages[static_cast<size_t>(start)] : nullptr;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText) {
  m_strCaption = lpszText;
  if (m_hWnd) SetWindowText(lpszText);
}

INT_PTR CPropertySheet::DoModal() {
  DLGTEMPLATE t;
  t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  t.strCaption = m_strCaption;
  t.rect = CRect(0, 0, 100, 50);  // laid out again by OnInitDialog, from the pages
  InitModalIndirect(t);
  return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog() {
  // The page area is the largest page; the tab control frames it; the buttons go below, right-aligned.
  CSize page(0, 0);
  for (const CPropertyPage* p : m_pages) {
    const CSize s = p->TemplateSize();
    page.cx = std::max(page.cx, s.cx);
    page.cy = std::max(page.cy, s.cy);
  }
  // The rectangle only carries four numbers through MapDialogRect: margins in left and top, button
  // width in right, button height in bottom. At a base of 8 by 16 they become 14, 14, 100 and 28
  // pixels.
  CRect unit(kMargin, kMargin, kButtonWidth, kButtonHeight);
  MapDialogRect(&unit);
  const int margin = unit.left, bw = unit.right, bh = unit.bottom;
  CRect gap(kButtonGap, 0, 0, 0);
  MapDialogRect(&gap);
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 100), this, AFX_IDC_TAB_CONTROL)) return FALSE;
  m_tab.SetFont(GetFont(), FALSE);
  for (int i = 0; i < GetPageCount(); ++i) m_tab.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetCaption());
  CRect tab(0, 0, page.cx, page.cy);
  // AdjustRect(TRUE) grows the page area to the tab window around it, which moves the left and top
  // edges below zero; the offset then puts that corner at the margin.
  m_tab.AdjustRect(TRUE, &tab);
  tab.OffsetRect(margin - tab.left, margin - tab.top);
  m_tab.MoveWindow(&tab);
  std::vector<std::pair<int, LPCTSTR>> buttons{{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.emplace_back(ID_APPLY_NOW, "&Apply");
  if (m_psh.dwFlags & PSH_HASHELP) buttons.emplace_back(IDHELP, "Help");
  const int width = std::max(tab.right + margin, static_cast<int>(buttons.size()) * (bw + gap.left) + margin);
  const int top = tab.bottom + margin;
  // The last button ends one margin from the right edge. With width 400, margin 14, gap 8 and
  // three buttons of 100, x starts at 70 and the last button spans 286 to 386.
  int x = width - margin - static_cast<int>(buttons.size()) * (bw + gap.left) + gap.left;
  for (const auto& [id, text] : buttons) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (id == ID_APPLY_NOW) style |= WS_DISABLED;
    const HWND h = CreateWindowEx(0, "Button", text, style, x, top, bw, bh, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), 0);
    x += bw + gap.left;
  }
  SetWindowPos(nullptr, 0, 0, width, top + bh + margin, SWP_NOMOVE | SWP_NOZORDER);
  if (!GetParent()) CenterWindow(m_pParentWnd);
  // A start page past the end becomes the last page. An empty sheet gives -1 and shows none.
  const int start = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
  if (start >= 0 && !ShowPage(start)) return FALSE;
  if (CPropertyPage* active = GetActivePage())
    if (CWnd* first = active->GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
  return FALSE;  // the focus is set
}

CRect CPropertySheet::PageRect() {
  CRect rc;
  m_tab.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_tab.AdjustRect(FALSE, &rc);
  return rc;
}

// Does not ask the page being left, so callers must have called OnKillActive where it matters, and
// nPage must be in range. If the page cannot be created, nothing has changed yet and the old page
// stays active and visible.
bool CPropertySheet::ShowPage(int nPage) {
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (!page->m_hWnd && !page->CreatePage(this, PageRect())) return false;
  if (m_nActive >= 0 && m_nActive != nPage) m_pages[static_cast<size_t>(m_nActive)]->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  m_tab.SetCurSel(nPage);
  // Called before the page is shown, so the controls are filled by the time they appear.
  page->OnSetActive();
  page->ShowWindow(SW_SHOW);
  return true;
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  // Without a window the choice is only remembered, and OnInitDialog shows that page later.
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (nPage == m_nActive) return TRUE;
  if (CPropertyPage* active = GetActivePage(); active && active->m_hWnd && !active->OnKillActive()) {
    m_tab.SetCurSel(m_nActive);
    return FALSE;
  }
  if (!ShowPage(nPage)) return FALSE;
  if (CWnd* first = m_pages[static_cast<size_t>(nPage)]->GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
  return TRUE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == static_cast<UINT_PTR>(AFX_IDC_TAB_CONTROL)) {
    if (hdr->code == TCN_SELCHANGING) {
      // Leaving the page: it must accept its data.
      CPropertyPage* active = GetActivePage();
      *pResult = active && active->m_hWnd && !active->OnKillActive();
      return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
      const int sel = m_tab.GetCurSel();
      // The old page already agreed during TCN_SELCHANGING, so it is not asked again. The tab
      // control has moved its selection by now, and a page that cannot be created needs it moved
      // back.
      if (!ShowPage(sel)) m_tab.SetCurSel(m_nActive);
      *pResult = 0;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Stops at the first page that refuses and brings it to the front; pages before it have already
// been applied and are not undone.
bool CPropertySheet::ApplyAll() {
  if (CPropertyPage* active = GetActivePage(); active && active->m_hWnd && !active->OnKillActive()) return false;
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd && !page->OnApply()) {
      SetActivePage(page);
      return false;
    }
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
  return true;
}

void CPropertySheet::OnOK() {
  if (ApplyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() {
  // Activating the page once more reloads its controls from the data just applied.
  if (ApplyAll()) GetActivePage()->OnSetActive();
}

void CPropertySheet::OnCancel() {
  if (CPropertyPage* active = GetActivePage(); active && active->m_hWnd && !active->OnQueryCancel()) return;
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd) page->OnReset();
  EndDialog(IDCANCEL);
}

// Apply follows all pages together: SetModified(FALSE) on one page leaves it enabled while another
// is still modified.
void CPropertySheet::PageModified() {
  if (!m_hWnd) return;
  const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->m_bModified; });
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(any);
}

BOOL CPropertySheet::PressButton(int nButton) {
  const int id = nButton == PSBTN_OK ? IDOK : nButton == PSBTN_CANCEL ? IDCANCEL : nButton == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
  if (!id || !m_hWnd) return FALSE;
  // Posted, so the call returns before the button's action runs.
  PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the one before.
  if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) && GetPageCount() > 0 &&
      (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR)) {
    const bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000));
    // Going back adds the count less one, which keeps the remainder from being negative: with
    // three pages, back from 0 gives 2, and forward from 2 gives 0. The key is consumed even when
    // the page refuses to be left.
    SetActivePage((m_nActive + (back ? GetPageCount() - 1 : 1)) % GetPageCount());
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

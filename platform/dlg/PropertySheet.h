// Property sheets: a dialog of pages on the tabs of a tab control, with OK, Cancel and (unless
// PSH_NOAPPLYNOW) Apply buttons below. A page is a dialog inside the sheet, made from its
// template when it is first shown. Changing tabs asks the page being left (OnKillActive: its data
// are saved and validated, FALSE keeps it) and tells the page coming (OnSetActive: from the second
// time on, its controls are loaded again). OK and Apply ask the active page and then apply every
// page that exists (OnApply, which calls OnOK); Cancel asks OnQueryCancel and then calls OnCancel.
#pragma once

#include <vector>

#include "platform/ctrl/TabCtrl.h"
#include "platform/dlg/Dialog.h"

constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSP_USETITLE = 0x00000008;
constexpr DWORD PSP_HASHELP = 0x00000020;

constexpr int ID_APPLY_NOW = 0x3021;
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
  UINT nStartPage = 0;
};

struct PROPSHEETPAGE {
  DWORD dwFlags = 0;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
public:
  // nIDCaption: the tab's text from the string table; 0: the template's caption.
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

  PROPSHEETPAGE m_psp;

  virtual BOOL OnSetActive();   // loads the controls again when the page is shown once more
  virtual BOOL OnKillActive();  // UpdateData(TRUE)
  virtual BOOL OnApply();       // OnOK(); TRUE
  virtual void OnReset();       // OnCancel()
  virtual BOOL OnQueryCancel(); // TRUE
  void OnOK() override;         // nothing: the sheet closes
  void OnCancel() override;     // nothing: the sheet closes
  void SetModified(BOOL bChanged = TRUE);  // enables the sheet's Apply button
  void CancelToClose();         // Cancel becomes "Close"
  CString GetCaption() const;
  CPropertySheet* GetSheet() const { return m_pSheet; }

protected:
  BOOL CreatePage(CPropertySheet* pSheet, const CRect& rcPage);
  CSize TemplateSize() const;  // pixels, from the template and its font

private:
  friend class CPropertySheet;
  UINT m_nIDCaption;
  CPropertySheet* m_pSheet = nullptr;
  bool m_bFirstSetActive = true;
  bool m_bModified = false;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)
public:
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  PROPSHEETHEADER m_psh;

  void AddPage(CPropertyPage* pPage);  // the sheet does not own it
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(const CPropertyPage* pPage) const;  // -1 when not in the sheet
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  // Moves to another page as a tab click does: FALSE when the active page refuses to be left.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  CTabCtrl* GetTabControl() { return m_hWnd ? &m_tab : nullptr; }
  void SetTitle(LPCTSTR lpszText);
  BOOL PressButton(int nButton);  // PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  void OnOK() override;
  void OnCancel() override;
  void OnApplyNow();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

private:
  friend class CPropertyPage;
  CString m_strCaption;
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  CTabCtrl m_tab;

  // Where pages go, in the sheet's client coordinates: inside the tab control, wherever it is.
  CRect PageRect();
  bool ShowPage(int nPage);
  bool ApplyAll();
  void PageModified();
};

constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_OK = 1;

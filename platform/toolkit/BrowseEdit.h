// The browse edit: an edit control with a small "..." button at its right; the button (or F4
// in the edit) calls OnBrowse, which a derived edit overrides to let the user pick a value (an
// element, a file) and writes it into the edit. The button is a sibling of the edit, made when
// the edit is created or taken over from a dialog, and follows its enabled state.
#pragma once

#include <memory>

#include "platform/ctrl/Button.h"
#include "platform/ctrl/Edit.h"

class SECBrowseEditBase : public CEdit {
  DECLARE_DYNAMIC(SECBrowseEditBase)
public:
  SECBrowseEditBase();
  ~SECBrowseEditBase() override;

  // The edit with its button inside rect.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Takes over the dialog's edit nID and puts the button into its right end.
  BOOL Initialize(UINT nID, CWnd* pDialog);

  // What the button does; the base does nothing.
  virtual void OnBrowse();

  // The title of the dialog that OnBrowse opens.
  void SetDialogTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
  const CString& GetDialogTitle() const { return m_strTitle; }
  CButton* GetBrowseButton() const;

  static constexpr int nButtonWidth = 20;

protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  class CBrowseButton;
  BOOL AttachButton();  // shrinks the edit and puts the button where its right end was
  CString m_strTitle;
  std::unique_ptr<CBrowseButton> m_pButton;
};

// CDialog: a window built from a dialog template, modal (DoModal runs a message loop of its own
// until EndDialog, with the owner disabled meanwhile) or modeless (Create). The template's font
// sets the dialog units; OnInitDialog fills the controls by data exchange; the IDOK and IDCANCEL
// commands (the default button on Enter, Esc, closing the window) end it through OnOK, which
// validates first, and OnCancel. Keys go through the dialog manager (CWnd::IsDialogMessage).
#pragma once

#include <optional>

#include "platform/MessageBoxTypes.h"
#include "platform/dlg/DialogTemplate.h"
#include "platform/gdi/GdiObject.h"
#include "platform/wnd/Wnd.h"

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Modal: -1 when the template is missing or its window cannot be made, else EndDialog's result.
  virtual INT_PTR DoModal();
  // A template given in code, for DoModal, in place of the resource.
  void InitModalIndirect(const DLGTEMPLATE& dlgTemplate, CWnd* pParentWnd = nullptr);
  // Modeless; the window is shown when the template has WS_VISIBLE.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const DLGTEMPLATE& dlgTemplate, CWnd* pParentWnd = nullptr);

  virtual BOOL OnInitDialog();  // exchanges the data into the controls; TRUE: focus the first control
  // Ends a modal dialog with nResult when its loop comes round; hides a modeless one.
  void EndDialog(int nResult);
  void GotoDlgCtrl(CWnd* pWndCtrl);  // focus, and an edit's whole text selected
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;  // MAKELONG(id, DC_HASDEFID)
  // Dialog units to pixels, with the base units of the dialog's font.
  void MapDialogRect(LPRECT lpRect) const;
  CSize GetBaseUnits() const { return m_sizeBaseUnits; }
  UINT GetTemplateID() const { return m_nIDTemplate; }
  BOOL IsModal() const { return m_bInModal; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  // Builds the window and its controls from the template and sends WM_INITDIALOG.
  BOOL CreateFromTemplate(const DLGTEMPLATE& dlgTemplate, CWnd* pParentWnd);

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;

  DECLARE_MESSAGE_MAP()
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  LRESULT HandleGetDefID(WPARAM wParam, LPARAM lParam);
  LRESULT HandleSetDefID(WPARAM wParam, LPARAM lParam);
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnPaint();
  void OnClose();
  void OnDestroy();

private:
  std::optional<DLGTEMPLATE> m_template;  // given in code
  CFont m_font;
  CSize m_sizeBaseUnits{6, 13};
  UINT m_nDefID = 0;
  int m_nModalResult = -1;
  bool m_bInModal = false;
  bool m_bEndModal = false;

  void RunModalLoop();
};

// The dialog base units of a font: its average character width and its height.
CSize AfxGetDialogBaseUnits(CFont* pFont);
// Dialog units of those base units to pixels.
void AfxMapDialogRect(LPRECT lpRect, CSize sizeBaseUnits);
// Makes the controls of a template in pParent, each with the font; FALSE when one cannot be made.
BOOL AfxCreateDlgItems(CWnd* pParent, const DLGTEMPLATE& dlgTemplate, CFont* pFont, CSize sizeBaseUnits);

// CKRAboutDlg: the suite's about box (template 24576): the application's title, copyright and
// version from its version resource, the date of its program file, the operating system, the
// physical memory of the machine and the address space of the process, and the application's
// icon. All values are taken once, when the box opens; it shows whatever the system reports.
#pragma once

#include "krshared/support/StaticLink.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/Dialog.h"

class CKRAboutDlg : public CDialog {
  DECLARE_DYNAMIC(CKRAboutDlg)
public:
  // nIconID: an icon of the application; 0 for the system's application icon.
  explicit CKRAboutDlg(CWnd* pParent = nullptr, UINT nIconID = 0);

  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_strTitle = "Application Title";
  CString m_strCopyright = "Legal Copyright";
  CString m_strVersion;
  CString m_strOperatingSystem;
  CString m_strPhysicalMemory;
  CString m_strVirtualMemory;
  CString m_strDate = "12/24/66 2:08 PM";
  UINT m_nIconID;
  CStatic m_ctlIcon;
  // Links for a derived box to bind to controls of its own; this one binds them to none.
  CStaticLink m_link1;
  CStaticLink m_link2;
};

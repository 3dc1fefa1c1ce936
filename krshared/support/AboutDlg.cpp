/*
 * Fills an about box with facts about the program and the machine. OnInitDialog gathers them into
 * string members, and the base class's OnInitDialog then runs DoDataExchange, which copies them
 * into the controls. AboutTexts words the system and memory lines.
 */
#include "krshared/support/AboutDlg.h"

#include "krshared/support/AboutTexts.h"
#include "krshared/support/SupportResources.h"
#include "krshared/support/VersionInfo.h"
#include "platform/File.h"
#include "platform/SystemInfo.h"
#include "platform/dlg/DataExchange.h"
#include "platform/doc/WinApp.h"
#include "platform/toolkit/SysInfo.h"

IMPLEMENT_DYNAMIC(CKRAboutDlg, CDialog)

CKRAboutDlg::CKRAboutDlg(CWnd* pParent, UINT nIconID) : CDialog(IDD_KR_ABOUT, pParent), m_nIconID(nIconID) {}

void CKRAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_ICON, m_ctlIcon);
  DDX_Text(pDX, IDC_ABOUT_TITLE, m_strTitle);
  DDX_Text(pDX, IDC_ABOUT_COPYRIGHT, m_strCopyright);
  DDX_Text(pDX, IDC_ABOUT_VERSION, m_strVersion);
  DDX_Text(pDX, IDC_ABOUT_DATE, m_strDate);
  DDX_Text(pDX, IDC_ABOUT_PHYSICAL, m_strPhysicalMemory);
  DDX_Text(pDX, IDC_ABOUT_VIRTUAL, m_strVirtualMemory);
  DDX_Text(pDX, IDC_ABOUT_OS, m_strOperatingSystem);
}

BOOL CKRAboutDlg::OnInitDialog() {
  const CWinApp* app = AfxGetApp();
  {
    const CVersionInfo version(app ? app->m_hInstance : AfxGetInstanceHandle());
    m_strCopyright = version.LegalCopyright();
    CFileStatus status;
    // The date is that of the process's program file; when its status cannot be read, a zero time
    // gives Format a defined value.
    if (!CFile::GetStatus(AfxGetModuleFileName(nullptr), status)) status.m_mtime = CTime(0);
    m_strDate = status.m_mtime.Format("%B %d %Y %H:%M:%S");
    m_strVersion = version.FormattedFileVersion();
  }
  m_strTitle = AfxGetAppName();

  DWORD platform = 0, major = 0, minor = 0;
  CString servicePack;
  COXSysInfo().GetWindowsVersion(&platform, &major, &minor, &servicePack);
  // A 64-bit program runs on a 64-bit system; a 32-bit one asks whether it runs under emulation.
  BOOL wow64 = FALSE;
  // In a 64-bit build the size test settles it and the call is skipped. If the call fails, the
  // system counts as 32-bit.
  const bool system64 = sizeof(void*) == 8 || (IsWow64Process(GetCurrentProcess(), &wow64) && wow64);
  m_strOperatingSystem = OperatingSystemText(platform, major, minor, servicePack, system64);

  MEMORYSTATUSEX memory;
  GlobalMemoryStatusEx(&memory);
  m_strPhysicalMemory = FormatMemory(memory.ullTotalPhys, memory.ullAvailPhys);
  m_strVirtualMemory = FormatMemory(memory.ullTotalVirtual, memory.ullAvailVirtual);

  // Must follow the assignments above: it copies the strings to the controls, so a value set later
  // would not appear. It also attaches m_ctlIcon, which the next line needs.
  CDialog::OnInitDialog();

  m_ctlIcon.SetIcon(m_nIconID ? AfxLoadIcon(m_nIconID) : LoadIcon(nullptr, IDI_APPLICATION));
  CString caption;
  caption.LoadString(IDS_ABOUT_CAPTION);
  SetWindowText(caption + AfxGetAppName());
  return TRUE;
}

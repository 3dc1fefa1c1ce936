// A dialog for the dialog tests: a template with one control of each basic kind, registered in a
// resource module of the chain, and a CDialog that exchanges them with its members.
#pragma once

#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/ctrl/Button.h"
#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/ListBox.h"
#include "platform/ctrl/Static.h"
#include "platform/dlg/DataExchange.h"
#include "platform/dlg/Dialog.h"
#include "platform/dlg/DialogScript.h"
#include "platform/wnd/MessageLoop.h"
#include "testkit/Testkit.h"

namespace dlgtest {

constexpr UINT IDD_SAMPLE = 30001;
constexpr UINT IDD_INNER = 30002;
constexpr int IDC_NAME = 1100;
constexpr int IDC_COUNT = 1101;
constexpr int IDC_VOLTAGE = 1102;
constexpr int IDC_AUTO = 1103;
// The ids must stay consecutive, because the template makes the other two buttons as IDC_RANGE0 +
// 1 and IDC_RANGE0 + 2.
constexpr int IDC_RANGE0 = 1104;  // three radio buttons 1104-1106
constexpr int IDC_FILTER = 1107;  // drop-down list
constexpr int IDC_MATERIAL = 1108;  // drop-down with edit
constexpr int IDC_LIST = 1109;    // list box
constexpr int IDC_MORE = 1110;    // opens the inner dialog
constexpr int IDC_LABEL = 1111;   // "&Name:" label before IDC_NAME

// The order of the items is also the tab order, and a label's mnemonic passes the focus to the
// control after it, so each label stands directly before its edit box. Rectangles are in dialog
// units, not pixels.
inline DLGTEMPLATE SampleTemplate() {
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 220, 160);
  t.strCaption = "Sample Settings";
  auto add = [&](int id, LPCTSTR cls, LPCTSTR text, CRect rc, DWORD style) {
    t.items.push_back(DLGITEM{id, cls, text, rc, WS_CHILD | WS_VISIBLE | style, 0});
  };
  add(IDC_LABEL, "Static", "&Name:", CRect(7, 9, 47, 17), SS_LEFT);
  add(IDC_NAME, "Edit", "", CRect(50, 7, 150, 19), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  add(-1, "Static", "Count:", CRect(7, 25, 47, 33), SS_LEFT);
  add(IDC_COUNT, "Edit", "", CRect(50, 23, 100, 35), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  add(-1, "Static", "Voltage (kV):", CRect(7, 41, 47, 49), SS_LEFT);
  add(IDC_VOLTAGE, "Edit", "", CRect(50, 39, 100, 51), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
  add(IDC_AUTO, "Button", "&Auto", CRect(110, 25, 160, 35), BS_AUTOCHECKBOX | WS_TABSTOP);
  add(-1, "Button", "Energy Range", CRect(7, 56, 100, 100), BS_GROUPBOX);
  // WS_GROUP opens the radio group here, and the next WS_GROUP, on the filter box, ends it.
  // DDX_Radio counts the buttons between those marks, so a radio button added in between without
  // the style would join the group.
  add(IDC_RANGE0, "Button", "0 - &10 keV", CRect(12, 66, 90, 76), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
  add(IDC_RANGE0 + 1, "Button", "0 - &20 keV", CRect(12, 77, 90, 87), BS_AUTORADIOBUTTON);
  add(IDC_RANGE0 + 2, "Button", "0 - &40 keV", CRect(12, 88, 90, 98), BS_AUTORADIOBUTTON);
  add(IDC_FILTER, "ComboBox", "", CRect(110, 60, 210, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
  add(IDC_MATERIAL, "ComboBox", "", CRect(110, 78, 210, 140), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
  add(IDC_LIST, "ListBox", "", CRect(110, 96, 210, 130), LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
  add(IDC_MORE, "Button", "&More...", CRect(7, 139, 57, 153), BS_PUSHBUTTON | WS_TABSTOP);
  add(IDOK, "Button", "OK", CRect(106, 139, 156, 153), BS_DEFPUSHBUTTON | WS_TABSTOP);
  add(IDCANCEL, "Button", "Cancel", CRect(163, 139, 213, 153), BS_PUSHBUTTON | WS_TABSTOP);
  return t;
}

inline DLGTEMPLATE InnerTemplate() {
  DLGTEMPLATE t;
  t.rect = CRect(0, 0, 120, 50);
  t.strCaption = "Inner";
  t.items.push_back(DLGITEM{IDC_NAME, "Edit", "", CRect(7, 7, 113, 19), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP});
  t.items.push_back(DLGITEM{IDOK, "Button", "OK", CRect(7, 29, 57, 43), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP});
  t.items.push_back(DLGITEM{IDCANCEL, "Button", "Cancel", CRect(63, 29, 113, 43), WS_CHILD | WS_VISIBLE | WS_TABSTOP});
  return t;
}

class CInnerDlg : public CDialog {
public:
  CInnerDlg() : CDialog(IDD_INNER) {}
  // Changed by the exchange when the dialog closes with OK; after Cancel it still holds the value
  // from before.
  CString m_strName = "inner";
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
};

class CSampleDlg : public CDialog {
public:
  explicit CSampleDlg(CWnd* pParent = nullptr) : CDialog(IDD_SAMPLE, pParent) {}

  CString m_strName = "Cu";
  int m_nCount = 12;
  double m_dVoltage = 40.0;
  int m_nAuto = 1;
  // Zero-based position in the radio group, so 1 checks the "0 - 20 keV" button.
  int m_nRange = 1;
  int m_nFilter = 0;
  CString m_strMaterial = "Ti";
  CEdit m_editName;
  INT_PTR m_nInnerResult = 0;
  CString m_strInner;
  bool m_bOwnerDisabledInside = false;
  std::vector<CString> m_events;

  // The lists are filled before the base class runs, since that loads the members into the
  // controls through DoDataExchange, and selecting index 0 of the filter needs an entry to be
  // there. No list has a sort style, so entries keep this order and index 2 of the filter is "Cu".
  BOOL OnInitDialog() override {
    for (LPCTSTR s : {"None", "Al", "Cu"}) SendDlgItemMessage(IDC_FILTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (LPCTSTR s : {"Ti", "Fe", "Mo"}) SendDlgItemMessage(IDC_MATERIAL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (LPCTSTR s : {"alpha", "beta", "gamma"}) SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    return CDialog::OnInitDialog();
  }

  // Runs in both directions, members to controls and back. Each DDV call stands right after the
  // DDX call for its value, because a failed check returns the focus to the control exchanged
  // last. A failure also ends the exchange, leaving the members further down as they were.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 8);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 0, 100);
    DDX_Text(pDX, IDC_VOLTAGE, m_dVoltage);
    DDV_MinMaxDouble(pDX, m_dVoltage, 4.0, 50.0);
    DDX_Check(pDX, IDC_AUTO, m_nAuto);
    DDX_Radio(pDX, IDC_RANGE0, m_nRange);
    DDX_CBIndex(pDX, IDC_FILTER, m_nFilter);
    DDX_CBString(pDX, IDC_MATERIAL, m_strMaterial);
  }

  // DoModal returns once the inner dialog has closed, so its result and text are copied
  // afterwards, while the object is still in scope. The text is copied after Cancel too.
  void OnMore() {
    m_bOwnerDisabledInside = !IsWindowEnabled();  // checked again by the inner dialog's script
    CInnerDlg inner;
    m_nInnerResult = inner.DoModal();
    m_strInner = inner.m_strName;
  }
  void OnNameChange() { m_events.push_back("change"); }
  void OnFilterChange() { m_events.push_back("filter"); }

  DECLARE_MESSAGE_MAP()
};

// Puts the templates into the resource chain for the test's life and clears the services.
class DialogTest : public ::testing::Test {
protected:
  CResourceModule m_module{"dialog tests"};
  // The module gets its templates before it joins the chain. The services are reached through
  // static calls, so a script or recorded message box left by an earlier test would otherwise turn
  // up in this one.
  void SetUp() override {
    m_module.AddResource(RT_DIALOG, IDD_SAMPLE, SampleTemplate().Encode());
    m_module.AddResource(RT_DIALOG, IDD_INNER, InnerTemplate().Encode());
    AfxAddResourceModule(&m_module);
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  // The chain was given the address of m_module, so it has to let go of it before the fixture is
  // destroyed.
  void TearDown() override {
    AfxRemoveResourceModule(&m_module);
    DialogService::Reset();
    MessageBoxService::Reset();
  }
};

} // namespace dlgtest

// What the units tests share: the names and factors of a configuration, and the units dialog, a
// modeless dialog holding the units browser that takes the browser's menu commands and hands
// Copy, Paste and Delete on to it, as an application's units dialog does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "krshared/units/UnitResources.h"
#include "krshared/units/UnitsBrowserWnd.h"
#include "platform/dlg/Dialog.h"

namespace unitstest {

constexpr int IDC_UNITS = 1401;

// Names and factors of every unit, in array order.
inline std::vector<std::pair<std::string, double>> UnitsOf(const CUnitConfig& config) {
  std::vector<std::pair<std::string, double>> units;
  for (int i = 0; i < config.GetSize(); ++i) units.emplace_back(config.GetAt(i)->GetName().str(), config.GetAt(i)->GetConversion());
  return units;
}


class CUnitsDlg : public CDialog {
public:
  explicit CUnitsDlg(const CUnitConfig* pUnits) : m_browser(pUnits) {}
  CUnitsBrowserWnd m_browser;
  std::vector<UINT> m_commands;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return m_browser.Initialize(this, IDC_UNITS);
  }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override {
    if (nCode == CN_COMMAND && (nID == ID_UNITS_DELETE || nID == ID_EDIT_COPY || nID == ID_EDIT_PASTE)) {
      m_commands.push_back(nID);
      m_browser.SendMessage(WM_COMMAND, nID);
      return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra);
  }
};

inline DLGTEMPLATE UnitsTemplate() {
  DLGTEMPLATE t;
  t.dwStyle = WS_POPUP | WS_VISIBLE | DS_SETFONT;
  t.rect = CRect(0, 0, 220, 120);
  t.items.push_back(DLGITEM{IDC_UNITS, "GXWND", "", CRect(5, 5, 215, 115), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0});
  return t;
}

} // namespace unitstest

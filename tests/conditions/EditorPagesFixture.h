// Helpers of the editor page tests: one temporary settings folder for a whole suite (the spectrum
// window reads the peak identification preferences), a plain property sheet around the pages of
// a condition, and mouse input into a child window as the user would give it.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "krshared/conditions/Condition.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/PropertySheet.h"
#include "platform/wnd/Input.h"
#include "testkit/Testkit.h"

namespace editortest {

class SuiteSettings {
public:
  SuiteSettings()
      : m_drive("SystemDrive", m_dir.path().string()), m_config("XDG_CONFIG_HOME", m_dir.file("config")),
        m_data("XDG_DATA_HOME", m_dir.file("data")), m_home("HOME", m_dir.path().string()) {}

private:
  testkit::TempDir m_dir;
  testkit::ScopedEnv m_drive, m_config, m_data, m_home;
};

class EditorPageTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_settings = std::make_unique<SuiteSettings>(); }
  static void TearDownTestSuite() { s_settings.reset(); }
  void SetUp() override {
    DialogService::Reset();
    MessageBoxService::Reset();
  }
  void TearDown() override {
    DialogService::Reset();
    MessageBoxService::Reset();
  }

  // Runs a sheet of the pages with the script; the sheet's result.
  static INT_PTR RunSheet(std::initializer_list<CPropertyPage*> pages, CDialogScript script) {
    CPropertySheet sheet("Condition Pages");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (CPropertyPage* page : pages) sheet.AddPage(page);
    DialogService::WhenOpens("Condition Pages", std::move(script));
    return sheet.DoModal();
  }

  // The texts of the message boxes shown so far.
  static std::vector<CString> Messages() {
    std::vector<CString> texts;
    for (const auto& box : MessageBoxService::Shown()) texts.push_back(box.text);
    return texts;
  }

  inline static std::unique_ptr<SuiteSettings> s_settings;
};

// A mouse message at a point of a child window's client area, posted as the presenter would.
inline void PostMouse(CWnd& child, UINT message, CPoint pt, WPARAM flags) {
  CWnd* top = child.GetTopLevelParent();
  child.ClientToScreen(&pt);
  top->ScreenToClient(&pt);
  AfxPostMouseInput(top->m_hWnd, message, pt, flags, 0);
}

// A condition with the range and region of interest.
inline CCondition RoiCondition(DWORD range, double lower, double upper) {
  CCondition c("Aluminum");
  c.m_dwRange = range;
  c.m_dwVoltage = 40;
  c.m_dRoiLower = lower;
  c.m_dRoiUpper = upper;
  return c;
}

} // namespace editortest

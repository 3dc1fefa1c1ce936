// The fixture of the report window's tests: a CRichEditCtrlEx in a shown host window.
#pragma once

#include <gtest/gtest.h>

#include "krshared/reports/RichEditCtrlEx.h"

namespace reporttest {

class ReportWindowTest : public ::testing::Test {
protected:
  CWnd host;
  CRichEditCtrlEx edit;
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 580, 380), &host, 5));
  }
  CString Text() const {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
};

} // namespace reporttest

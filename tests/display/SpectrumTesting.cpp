/*
 * Gives the display tests a spectrum window inside a parent that collects its notifications. Input
 * is posted to the parent's handle and then pumped, so it has been handled when a helper returns.
 */
#include "SpectrumTesting.h"

#include <algorithm>

#include "platform/MessageBox.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/wnd/Input.h"

namespace spectest {

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_MESSAGE(1029, &CParentWnd::OnCursor)
  ON_MESSAGE(1030, &CParentWnd::OnMarkers)
  ON_MESSAGE(1033, &CParentWnd::OnROI)
END_MESSAGE_MAP()

size_t CParentWnd::Count(UINT message) const { return static_cast<size_t>(std::count(m_messages.begin(), m_messages.end(), message)); }

Kestrava::CSpectrum MakeSpectrum(const std::vector<LONG>& counts, const char* title, DWORD kV) {
  Kestrava::CSpectrum s;
  s.m_strTitle = title;
  // The array must have its size before the copy, which writes straight into its buffer.
  s.m_ChannelData.SetSize(static_cast<INT_PTR>(counts.size()));
  std::copy(counts.begin(), counts.end(), s.m_ChannelData.GetData());
  s.GetCondition().m_dwVoltage = kV;
  s.SetFinalParams(100.0, 0, 0.0);
  return s;
}


std::unique_ptr<SuiteSettings> SpectrumWndTest::s_settings;

void SpectrumWndTest::SetUp() {
  MessageBoxService::Reset();
  ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr));
  ASSERT_TRUE(m_wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &m_parent, 1));
  m_wnd.SetNotifyWnd(&m_parent);
  m_wnd.SetFocus();
  Pump();
  // Creating and focusing the window may already have notified the parent; clearing lets a test
  // count from zero.
  m_parent.m_messages.clear();
}

void SpectrumWndTest::TearDown() {
  // The child goes before its parent, and the pump then handles what both left in the queue.
  m_wnd.DestroyWindow();
  m_parent.DestroyWindow();
  Pump();
  MessageBoxService::Reset();
}

void SpectrumWndTest::Key(UINT vk, bool bUp) {
  AfxPostKeyInput(m_parent.m_hWnd, bUp ? WM_KEYUP : WM_KEYDOWN, vk, MakeKeyData(1, 0, bUp, bUp));
  Pump();
}

void SpectrumWndTest::KeyWithCtrl(UINT vk) {
  // Ctrl stays down until the key has been handled.
  Key(VK_CONTROL);
  Key(vk);
  Key(VK_CONTROL, true);
}

void SpectrumWndTest::Mouse(UINT message, int x, WPARAM flags, int y) {
  m_dwTime += message == WM_LBUTTONDOWN ? 1000 : 10;  // presses far apart: no double clicks
  AfxPostMouseInput(m_parent.m_hWnd, message, {x, y}, flags, m_dwTime);
  Pump();
}

std::vector<CString> SpectrumWndTest::Draw() {
  // Drawing into a recorder lets tests compare the calls as text, without pixels.
  CRecordingDC dc;
  m_wnd.SpectrumDisplay(&dc);
  return dc.GetCallTexts();
}

} // namespace spectest

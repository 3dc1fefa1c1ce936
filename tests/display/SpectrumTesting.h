// Helpers of the spectrum window tests: a parent window that logs the messages posted to it, a
// window class that opens the protected state, spectra made from counts, and a fixture that puts
// a window of 800 x 400 pixels into a parent, with the settings files in a temporary folder.
#pragma once

#include <vector>

#include "krshared/display/SpectrumWnd.h"
#include <memory>

#include "settings/SettingsFixture.h"
#include "testkit/SuiteSettings.h"
#include "testkit/Testkit.h"

namespace spectest {

// Keeps the message number of every cursor, marker and ROI message posted to it.
class CParentWnd : public CWnd {
public:
  std::vector<UINT> m_messages;
  LRESULT OnCursor(WPARAM, LPARAM) { return Log(1029); }
  LRESULT OnMarkers(WPARAM, LPARAM) { return Log(1030); }
  LRESULT OnROI(WPARAM, LPARAM) { return Log(1033); }
  size_t Count(UINT message) const;
  DECLARE_MESSAGE_MAP()

private:
  LRESULT Log(UINT message) {
    m_messages.push_back(message);
    return 0;
  }
};

// The window with its protected state and helpers in reach.
class CTestSpectrumWnd : public CSpectrumWnd {
public:
  using CSpectrumWnd::AddRemoveAllLines;
  using CSpectrumWnd::AddRemoveLine;
  using CSpectrumWnd::ChannelToCursor;
  using CSpectrumWnd::CursorToChannel;
  using CSpectrumWnd::DrawLineLabels;
  using CSpectrumWnd::EnergyToCursor;
  using CSpectrumWnd::FindVertScale;
  using CSpectrumWnd::GetLabelRect;
  using CSpectrumWnd::IsInMap;
  using CSpectrumWnd::OffsetRects;
  using CSpectrumWnd::SmoothData;
  using CSpectrumWnd::m_bBipolar;
  using CSpectrumWnd::m_bDragROIHigh;
  using CSpectrumWnd::m_fCursor;
  using CSpectrumWnd::m_lCounts;
  using CSpectrumWnd::m_nExpansion;
  using CSpectrumWnd::m_nFirstChannel;
  using CSpectrumWnd::m_nCurChannel;
  using CSpectrumWnd::m_nLinScale;
  using CSpectrumWnd::m_nLogScale;
  using CSpectrumWnd::m_nROIHigh;
  using CSpectrumWnd::m_nROILow;
  using CSpectrumWnd::m_Slots;
  using CSpectrumWnd::m_PeakIDSettings;
};

// A spectrum of the given counts, title and tube voltage.
Kestrava::CSpectrum MakeSpectrum(const std::vector<LONG>& counts, const char* title = "Sample", DWORD kV = 40);

using testkit::SuiteSettings;

class SpectrumWndTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_settings = std::make_unique<SuiteSettings>(); }
  static void TearDownTestSuite() { s_settings.reset(); }
  void SetUp() override;
  void TearDown() override;
  // Paints the window and lets the posted messages arrive.
  void Pump() { testkit::PumpMessages(); }
  void Key(UINT vk, bool bUp = false);
  void KeyWithCtrl(UINT vk);
  void Mouse(UINT message, int x, WPARAM flags = 0, int y = 200);
  std::vector<CString> Draw();  // the calls of one SpectrumDisplay on a recording DC

  static std::unique_ptr<SuiteSettings> s_settings;
  CParentWnd m_parent;
  CTestSpectrumWnd m_wnd;
  DWORD m_dwTime = 0;
};

} // namespace spectest

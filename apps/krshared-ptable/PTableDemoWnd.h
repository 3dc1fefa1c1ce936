// The periodic table demo window: a CPeriodicTable that fills the window above a status line.
// A click on an element moves it to the next look and the status line names it; U switches the
// unmeasured range on and off; Escape closes the window, which ends the message loop.
#pragma once

#include <array>

#include "krshared/elements/PeriodicTable.h"

// The demo's element states, kept per element and handed to the table when it asks.
class CDemoStates : public CElementStateInterface {
public:
  CDemoStates();
  BOOL SetStates(CElementBox* const boxes) const override;

  FluorescenceState Advance(UINT nBox);  // the element's next look, which it returns
  void ToggleUnmeasured() { m_bUnmeasured = !m_bUnmeasured; }

private:
  std::array<FluorescenceState, kElementCount> m_states;
  bool m_bUnmeasured = false;  // the unmeasured range is shown as such
};

class CPTableDemoWnd : public CWnd {
public:
  static constexpr int kStatusHeight = 24;

  BOOL CreateTopLevel(int x, int y, int cx, int cy);
  CPeriodicTable& Table() { return m_table; }
  const CString& Status() const { return m_strStatus; }

protected:
  LRESULT OnElementClicked(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnSize(UINT nType, int cx, int cy);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  CRect TableRect() const;  // the client area above the status line
  void SetStatus(const CString& str);

  CDemoStates m_states;
  CPeriodicTable m_table;
  CString m_strStatus;
};

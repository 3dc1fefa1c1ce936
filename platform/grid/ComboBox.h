// The combo-box cell control: an edit cell with a drop-down list of the lines of the cell's
// choice list, edited in place in a drop-down combo box (the platform's "ComboBox" class). The
// list opens with the arrow button, F4 or Alt+Down; Up and Down move to other cells while it is
// closed. With GXCOMBO_TEXTFIT the text must begin one of the choices and is completed to it.
#pragma once

#include <memory>

#include "platform/ctrl/ComboBox.h"
#include "platform/grid/EditControl.h"

constexpr UINT GXCOMBO_TEXTFIT = 0x01;

class CGXComboBox : public CGXEditControl {
  DECLARE_DYNAMIC(CGXComboBox)
public:
  // nEditID names the combo box window, nListBoxID its list; nFlags are GXCOMBO_*.
  CGXComboBox(CGXGridCore* pGrid, UINT nEditID, UINT nListBoxID, UINT nFlags);
  ~CGXComboBox() override;

  // Every combo cell shows its arrow button, on paper too; otherwise only the current cell does,
  // and only on the screen.
  BOOL m_bShowButtonAlways = FALSE;

  void Hide() override;
  BOOL LButtonUp(UINT nFlags, CPoint pt) override;  // on the arrow: edit with the list open
  BOOL OnValidate() override;
  void Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle* pStandardStyle) override;

  CComboBox* GetComboWnd() const;  // null until the cell was first edited
  UINT GetFlags() const { return m_nFlags; }
  UINT GetListBoxID() const { return m_nListBoxID; }
  static CRect ButtonRect(const CRect& cell);

protected:
  BOOL CreateEditWindows(CWnd* pGridWnd) override;
  CWnd* GetFrameWnd() const override;
  void OnActivating(const CGXStyle& style) override;  // the choices into the list

private:
  class CComboWnd;
  UINT m_nListBoxID, m_nFlags;
  std::unique_ptr<CComboWnd> m_pCombo;  // its edit field is m_pEdit
};

// The edit cell control: a cell whose text the user edits in place, in an edit control (the
// platform's "Edit" class) laid over the cell. Every change the user makes to the text is first
// offered to ValidateString, which may refuse it; when the cell is left the grid asks
// OnValidate (through OnValidateCell) and stores the text. The keys that move to another cell
// (Up, Down, Tab, Enter, page keys) and Esc go to the grid. Derived cells override the two checks.
#pragma once

#include <memory>

#include "platform/ctrl/Edit.h"
#include "platform/grid/Control.h"

class CGXEditControl;

// An edit control inside a grid cell: hands the grid its moving keys and lets its owner's
// ValidateString refuse a change.
class CGXCellEdit : public CEdit {
  DECLARE_DYNAMIC(CGXCellEdit)
public:
  explicit CGXCellEdit(CGXControl* pOwner) : m_pOwner(pOwner) {}

protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  UINT OnGetDlgCode();
  // Runs the edit's own handling of the current message, undoing a change the owner refuses.
  void Guarded();
  DECLARE_MESSAGE_MAP()

private:
  CGXControl* m_pOwner;
};

class CGXEditControl : public CGXStatic {
  DECLARE_DYNAMIC(CGXEditControl)
public:
  CGXEditControl(CGXGridCore* pGrid, UINT nID);
  ~CGXEditControl() override;

  BOOL CanEdit() const override { return TRUE; }
  void SetActive(BOOL bActive) override;
  void SetCellRect(const CRect& rect) override;
  void Hide() override;
  void SetFocus() override;
  BOOL GetCurrentText(CString& strText) override;
  void SetCurrentText(const CString& strText) override;
  BOOL KeyPressed(UINT nMessage, UINT nChar) override;  // a character replaces the text

  CEdit* GetEditWnd() const { return m_pEdit.get(); }  // null until the cell was first edited
  UINT GetID() const { return m_nID; }

protected:
  // Makes the editing windows on first activation: the window laid over the cell and the edit
  // field (m_pEdit) in it; the base's edit field is that window itself.
  virtual BOOL CreateEditWindows(CWnd* pGridWnd);
  virtual CWnd* GetFrameWnd() const { return m_pEdit.get(); }
  // Prepares the windows for the cell's style before they are shown.
  virtual void OnActivating(const CGXStyle& style);

  UINT m_nID;
  std::unique_ptr<CGXCellEdit> m_pEdit;
};

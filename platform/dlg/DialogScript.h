// Driving dialogs from tests: "when a dialog with this template (or caption) opens, do these
// steps", each step run when the dialog's loop has nothing left to do, so that every key and
// click has been handled before the next; and what each dialog held when it closed.
//
//   DialogService::WhenOpens(IDD_FILTER, CDialogScript().Type(IDC_NAME, "Cu").Check(IDC_AUTO, 1).Press(IDOK));
//   dlg.DoModal();
//   EXPECT_EQ(DialogService::Closed().back().Text(IDC_NAME), "Cu");
//
// A modal dialog that has run out of steps with no presenter and no timer can receive nothing
// more: it ends with IDCANCEL and is marked as abandoned.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/String.h"
#include "platform/wnd/WindowDefs.h"

class CWnd;
class CDialog;

class CDialogScript {
public:
  using Step = std::function<void(CWnd& dlg)>;
  std::vector<Step> steps;

  CDialogScript& Do(Step step);                       // anything, on the dialog
  CDialogScript& SetText(int nID, LPCTSTR lpszText);  // as the program would (WM_SETTEXT)
  CDialogScript& Focus(int nID);                      // as Tab would: focus, an edit's text selected
  CDialogScript& Type(int nID, LPCTSTR lpszText);     // focus and whole text selected, then the characters
  CDialogScript& Key(UINT nVirtKey, bool bShift = false, bool bAlt = false);  // to the focus window
  CDialogScript& Click(int nID);                      // left button down and up in the middle of the control
  CDialogScript& Check(int nID, int nCheck);          // clicks the box until it shows nCheck
  CDialogScript& Select(int nID, int nIndex);         // a list or combo item, as chosen by the user
  CDialogScript& Press(int nID) { return Click(nID); }
};

struct ClosedDialog {
  struct Control {
    int nID = 0;
    CString strClass;
    CString strText;
    int nCheck = 0;    // buttons
    int nCurSel = -1;  // list boxes and combo boxes
    bool bEnabled = true;
    bool bVisible = true;
  };
  UINT nIDTemplate = 0;
  CString strCaption;
  INT_PTR nResult = -1;
  bool bAbandoned = false;  // ran out of steps with nothing to wait for
  std::vector<Control> controls;  // every descendant window, the controls of pages too

  const Control* Find(int nID) const;
  CString Text(int nID) const;  // empty for no such control
  int Check(int nID) const;
  int CurSel(int nID) const;
};

namespace DialogService {
void WhenOpens(UINT nIDTemplate, CDialogScript script);
void WhenOpens(LPCTSTR lpszCaption, CDialogScript script);
// Since the last Reset, in the order they closed; the pages of a sheet are within the sheet's.
const std::vector<ClosedDialog>& Closed();
void Reset();                        // forgets scripts and closed dialogs

// For CDialog: the script for a dialog that opens (taken once), and the notes when it closes.
std::optional<CDialogScript> TakeScript(const CDialog* pDlg);
void NoteAbandoned(const CDialog* pDlg);
void NoteClosed(const CDialog* pDlg, INT_PTR nResult);
} // namespace DialogService

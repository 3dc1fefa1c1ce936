// An edit for values in steps of 0.02: after every keystroke the number at the start of the text
// must have an even hundredths digit; otherwise the user is told and the text before the
// keystroke comes back.
#pragma once

#include "platform/ctrl/Edit.h"

class CMaskedEditCtrl : public CEdit {
public:
  // Whether the number at the start of lpszText (as strtod reads it, 0 when there is none) is a
  // multiple of 0.02, decided on its decimal digits: 0.58 is, 0.29 is not.
  static BOOL IsMultipleOf002(LPCTSTR lpszText);

protected:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};

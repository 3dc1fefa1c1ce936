// The message-box service. Without a screen, or in a test, a box does not block: the service
// records its text, caption, icon and buttons and answers with a scripted result, else with the
// box's default button. A presenter (a real window system) may take the boxes over.
#pragma once

#include <functional>
#include <vector>

#include "platform/MessageBoxTypes.h"
#include "platform/String.h"

struct MessageBoxRecord {
  CString text;
  CString caption;
  UINT type = MB_OK;  // MB_* flags as given

  UINT Buttons() const { return type & MB_TYPEMASK; }
  UINT Icon() const { return type & MB_ICONMASK; }
  int DefaultAnswer() const;  // the ID* of the default button
};

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

namespace MessageBoxService {
// Shows a box: the next scripted answer if there is one (a test's script wins over a presenter),
// else the presenter's answer if one is installed, else the default button.
int Show(const MessageBoxRecord& box);
void ScriptAnswer(int nResult);                 // queued, used first-in first-out
std::vector<MessageBoxRecord> Shown();           // every box shown since the last Reset
void Reset();                                    // forgets boxes and scripted answers
using Presenter = std::function<int(const MessageBoxRecord&)>;
Presenter SetPresenter(Presenter presenter);     // returns the previous one
CString DefaultCaption();                        // the application's title
void SetDefaultCaption(LPCTSTR lpszCaption);
} // namespace MessageBoxService

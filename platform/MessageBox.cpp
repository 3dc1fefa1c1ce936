/*
 * Answers message boxes from one process-wide state guarded by a mutex. Both AfxMessageBox forms
 * end in Show, which records the box and then takes its answer from the script queue, the
 * presenter or the button table, in that order.
 */
#include "platform/MessageBox.h"

#include <deque>
#include <mutex>

namespace {

struct ServiceState {
  std::mutex lock;
  std::deque<int> script;
  std::vector<MessageBoxRecord> shown;
  MessageBoxService::Presenter presenter;
  CString caption = "KRShared";
};

ServiceState& State() {
  // Built on first use, so a call made during another file's static initialization still finds a
  // constructed state.
  static ServiceState state;
  return state;
}

} // namespace

int MessageBoxRecord::DefaultAnswer() const {
  static constexpr int kButtons[][3] = {
      {IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},      {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
  // The button type picks the row and the default-button bits the column: MB_YESNO with
  // MB_DEFBUTTON2 gives row 4, column 1, IDNO. Unknown types use the OK row, and a fourth button
  // falls back to the first.
  const UINT buttons = Buttons() < 6 ? Buttons() : 0;
  const UINT def = (type & MB_DEFMASK) >> 8;
  return kButtons[buttons][def < 3 ? def : 0];
}

int MessageBoxService::Show(const MessageBoxRecord& box) {
  Presenter presenter;
  {
    auto& s = State();
    std::lock_guard guard(s.lock);
    s.shown.push_back(box);
    if (!s.script.empty()) {
      const int answer = s.script.front();
      s.script.pop_front();
      return answer;
    }
    // Copied under the lock but called after its release, so a presenter can show another box or
    // use the service without deadlocking on the non-recursive mutex.
    presenter = s.presenter;
  }
  return presenter ? presenter(box) : box.DefaultAnswer();
}

void MessageBoxService::ScriptAnswer(int nResult) {
  auto& s = State();
  std::lock_guard guard(s.lock);
  s.script.push_back(nResult);
}

std::vector<MessageBoxRecord> MessageBoxService::Shown() {
  auto& s = State();
  std::lock_guard guard(s.lock);
  return s.shown;
}

// The presenter and the default caption survive a reset.
void MessageBoxService::Reset() {
  auto& s = State();
  std::lock_guard guard(s.lock);
  s.shown.clear();
  s.script.clear();
}

MessageBoxService::Presenter MessageBoxService::SetPresenter(Presenter presenter) {
  auto& s = State();
  std::lock_guard guard(s.lock);
  std::swap(s.presenter, presenter);
  return presenter;
}

CString MessageBoxService::DefaultCaption() {
  auto& s = State();
  std::lock_guard guard(s.lock);
  return s.caption;
}

void MessageBoxService::SetDefaultCaption(LPCTSTR lpszCaption) {
  auto& s = State();
  std::lock_guard guard(s.lock);
  s.caption = lpszCaption;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  return MessageBoxService::Show({lpszText, MessageBoxService::DefaultCaption(), nType});
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  if (!text.LoadString(nIDPrompt)) text.Format("Message %u", nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp);
}

/*
 * Tests three small helpers against the platform layer's recording services instead of a real
 * desktop: an edit that takes only steps of 0.02, a serializable map of object pointers, and a
 * file name edit that can browse. Input is posted or scripted first and the message queue pumped
 * afterwards, so the checks see a settled state. The message box and dialog services keep their
 * records between tests, so the tests that use them reset them before and after. The map tests run
 * on archive bytes in memory, and the test itself must delete the objects a map has loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "krshared/support/BrowseFileEditRefocus.h"
#include "krshared/support/MapObToOb.h"
#include "krshared/support/MaskedEditCtrl.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"
#include "platform/dlg/DialogScript.h"
#include "platform/dlg/FileDialog.h"
#include "platform/wnd/Input.h"
#include "platform/wnd/MessageLoop.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/Testkit.h"

namespace {

constexpr LPCTSTR kStepMessage = "Please enter a number which is a multiple of 0.02.";

// Only the first two decimals count, after the exponent is applied: 0.035 is judged as 3
// hundredths and refused, 0.049 as 4 and accepted, 0.01e2 as 100 and accepted. A unit behind the
// number is ignored, and text without a number passes, so that half-typed entries such as "-" can
// stand.
TEST(MaskedEdit, DecidesOnTheDecimalDigits) {
  struct Case { LPCTSTR text; bool ok; };
  // 0.29 and 0.57 have odd hundredths although their binary products with 100 truncate to even
  // numbers; 0.58 and 1.14 are even although theirs truncate to odd ones.
  for (const Case c : {Case{"0.29", false}, {"0.57", false}, {"0.58", true}, {"1.14", true}, {"0.03", false},
                       {"0.04", true}, {"0.0", true}, {"0.", true}, {"", true}, {"-", true}, {"abc", true},
                       {"-0.01", false}, {"  0.02", true}, {"0.035", false}, {"0.049", true}, {"7", true},
                       {"3e-2", false}, {"4e-2", true}, {"0.01e2", true}, {"1e", true}, {"1e999999999999", true},
                       {"0.02kV", true}, {"0.01kV", false}})
    EXPECT_EQ(CMaskedEditCtrl::IsMultipleOf002(c.text) != FALSE, c.ok) << c.text;
}

class MaskedEditTyping : public ::testing::Test {
protected:
  CWnd host;
  CMaskedEditCtrl edit;
  void SetUp() override {
    MessageBoxService::Reset();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 25), &host, 100));
    // Type() posts its characters with the host's handle, and they reach the edit because it holds
    // the focus.
    edit.SetFocus();
  }
  void TearDown() override {
    host.DestroyWindow();
    MessageBoxService::Reset();
  }
  // Queues all characters before the first is handled, so a refused one does not hold back those
  // after it. The cast to BYTE keeps characters above 127 from being sign-extended.
  void Type(LPCTSTR text) {
    for (const char* p = text; *p; ++p)
      AfxPostKeyInput(host.m_hWnd, WM_CHAR, static_cast<BYTE>(*p), MakeKeyData(1, 0, false, false));
    testkit::PumpMessages();
  }
  CString Text() const {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
};

TEST_F(MaskedEditTyping, RefusedKeystrokeRestoresTheTextBefore) {
  struct Case { LPCTSTR typed; LPCTSTR text; size_t messages; };
  // In "0.016" the 1 would make 0.01, so it is refused with one message and the text returns to
  // "0.0"; the 6 then makes 0.06, which is 6 hundredths and stands.
  for (const Case c : {Case{"0.03", "0.0", 1}, {"0.04", "0.04", 0}, {"0.29", "0.2", 1}, {"0.58", "0.58", 0},
                       {"1.14", "1.14", 0}, {"0.57", "0.5", 1}, {"0.016", "0.06", 1}}) {
    MessageBoxService::Reset();
    edit.SetWindowText("");
    Type(c.typed);
    EXPECT_EQ(Text(), c.text) << c.typed;
    const auto shown = MessageBoxService::Shown();
    ASSERT_EQ(shown.size(), c.messages) << c.typed;
    for (const auto& box : shown) {
      EXPECT_EQ(box.text, kStepMessage);
      EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
    }
  }
  // The caret stays where it was: typing on continues after the restored text.
  edit.SetWindowText("");
  // The 3 is refused and the 4 lands behind "0.0". With the caret moved to the front the result
  // would be "40.0".
  Type("0.034");
  EXPECT_EQ(Text(), "0.04");
}

// An object with a value, archived as the map's keys and values.
class CTag : public CObject {
  DECLARE_SERIAL(CTag)
public:
  // Loading needs the default constructor: the archive creates the object from its runtime class
  // and then calls Serialize to fill it.
  CTag() = default;
  explicit CTag(int n) : m_n(n) {}
  int m_n = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) ar << m_n;
    else ar >> m_n;
  }
};
IMPLEMENT_SERIAL(CTag, CObject, 1)

std::vector<std::pair<int, int>> Pairs(const CMapObToOb& map) {
  std::vector<std::pair<int, int>> pairs;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CObject* key = nullptr;
    CObject* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    // A null value becomes -1, a number that no tag here uses. Keys are taken to be non-null.
    pairs.emplace_back(static_cast<CTag*>(key)->m_n, value ? static_cast<CTag*>(value)->m_n : -1);
  }
  // The map hashes pointers, so equal contents at other addresses may come out in another order;
  // sorting makes two maps comparable.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Deletes the keys and values of a loaded map, each object once.
void DeleteObjects(CMapObToOb& map) {
  std::vector<CObject*> objects;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CObject* key = nullptr;
    CObject* value = nullptr;
    map.GetNextAssoc(pos, key, value);
    objects.push_back(key);
    objects.push_back(value);
  }
  // Sorting brings equal pointers together, which unique needs to drop repeats. Null values may
  // remain in the list, as deleting null does nothing.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (CObject* p : objects) delete p;
  map.RemoveAll();
}

TEST(MapObToOb, StoresAndLoadsItsPairsWithSharedObjectsAsReferences) {
  CTag a(1), b(2), c(3), shared(40);
  CMapObToOb map;
  map.SetAt(&a, &shared);
  map.SetAt(&b, &shared);
  map.SetAt(&c, nullptr);
  const auto bytes = testkit::StoreArchive([&](CArchive& ar) { map.Serialize(ar); });

  CMapObToOb loaded;
  CTag kept(9), keptValue(90);
  // An entry present before loading, to show that Serialize adds to the map instead of replacing
  // its contents.
  loaded.SetAt(&kept, &keptValue);
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  ASSERT_EQ(loaded.GetCount(), 4);
  // The removal is also needed because kept and keptValue live on the stack and must not reach
  // DeleteObjects. The pairs left are (1, 40), (2, 40) and (3, -1).
  loaded.RemoveKey(&kept);  // what was there stays
  EXPECT_EQ(Pairs(loaded), Pairs(map));
  std::vector<CObject*> values;
  for (POSITION pos = loaded.GetStartPosition(); pos;) {
    CObject* key = nullptr;
    CObject* value = nullptr;
    loaded.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(key->IsKindOf(RUNTIME_CLASS(CTag)));
    if (value) values.push_back(value);
  }
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], values[1]);  // one object, read once
  DeleteObjects(loaded);

  CMapObToOb created;
  EXPECT_TRUE(created.IsKindOf(RUNTIME_CLASS(CMapPtrToPtr)));
  CObject* made = RUNTIME_CLASS(CMapObToOb)->CreateObject();
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMapObToOb)));
  delete made;
}

TEST(MapObToOb, DamagedArchivesRaiseTheArchiveException) {
  const std::vector<testkit::ArchiveBytes> damaged = {
      testkit::ArchiveBytes().Count(2),                                         // ends after the count
      testkit::ArchiveBytes().Count(1).NewClass("CNoSuchClass", 1).I(5),        // an unknown class
      testkit::ArchiveBytes().Count(1).ObjectRef(7),                            // a reference to nothing
      testkit::ArchiveBytes().Count(0xFFFFFFF0),                                // a huge count, nothing after
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    CMapObToOb map;
    // A copy that can be written to, since CMemFile takes a non-const pointer; it outlives the
    // file and the archive that read from it.
    auto bytes = damaged[i].get();
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    bool raised = false;
    try {
      map.Serialize(ar);
    } catch (CArchiveException* e) {
      raised = true;
      // MFC exceptions are thrown as pointers, and the handler that ends one has to release it
      // with Delete.
      e->Delete();
    }
    EXPECT_TRUE(raised) << i;
    // Frees whatever pairs were added before the exception.
    DeleteObjects(map);
  }
}

// A parent that records the notifications of its children.
class CNotedHost : public CWnd {
public:
  std::vector<std::pair<int, int>> m_notes;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // For a control, lParam is its window handle, the low word of wParam its id and the high word
    // the notification code. Menu commands have a zero lParam and are not recorded.
    if (lParam) m_notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
};

TEST(BrowseFileEditRefocus, ChangedFileTellsTheParentAsIfTheFocusLeft) {
  const std::filesystem::path folder = testkit::OutputDir() / "browse";
  std::filesystem::create_directories(folder);
  testkit::WriteFile(folder / "Ref.spx", "spectrum");
  const CString path((folder / "Ref.spx").string());

  DialogService::Reset();
  CNotedHost host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CSECBrowseFileEditRefocus edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 250, 25), &host, 321));
  edit.SetFileFilter("Spectra (*.spx)|*.spx|All Files (*.*)|*.*||");
  edit.SetDialogTitle("Reference Spectrum");
  CString upper = path;
  upper.MakeUpper();
  edit.SetWindowText(upper);

  // Focus elsewhere, so that opening the dialog is no real focus change of the edit.
  const auto browse = [&](CDialogScript script) {
    host.SetFocus();
    testkit::PumpMessages();
    // Cleared only after the pump, so that a genuine EN_KILLFOCUS from moving the focus to the
    // host is not counted.
    host.m_notes.clear();
    // The script has to be in place before OnBrowse, because the dialog is run and closed inside
    // that call. It is matched by the dialog title.
    DialogService::WhenOpens("Reference Spectrum", std::move(script));
    edit.OnBrowse();
    testkit::PumpMessages();
  };
  const auto killFocusNotes = [&] {
    return std::count(host.m_notes.begin(), host.m_notes.end(), std::make_pair(321, static_cast<int>(EN_KILLFOCUS)));
  };
  // The same file, its name in another case: nothing to tell.
  browse(CDialogScript().Type(IDC_FILEDLG_NAME, path).Press(IDOK));
  EXPECT_EQ(killFocusNotes(), 0);
  CString text;
  edit.GetWindowText(text);
  // The text still takes the spelling that was picked, although the parent hears nothing.
  EXPECT_EQ(text, path);

  // Cancelled: nothing.
  edit.SetWindowText("");
  browse(CDialogScript().Press(IDCANCEL));
  EXPECT_EQ(killFocusNotes(), 0);

  // A new file: EN_KILLFOCUS with the control id, and the dialog had the filter.
  browse(CDialogScript().Type(IDC_FILEDLG_NAME, path).Press(IDOK));
  edit.GetWindowText(text);
  EXPECT_EQ(text, path);
  EXPECT_EQ(killFocusNotes(), 1);
  const ClosedDialog& closed = DialogService::Closed().back();
  EXPECT_EQ(closed.nResult, IDOK);
  EXPECT_EQ(closed.Text(IDC_FILEDLG_TYPES), "Spectra (*.spx)");
  host.DestroyWindow();
  DialogService::Reset();
}

} // namespace

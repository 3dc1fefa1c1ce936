/*
 * Checks the application object: how it becomes the current application, keeps settings in a
 * profile file and passes documents on to a manager. The fixture points the configuration folder
 * at a temporary one before the test body builds its application, so settings land there and one
 * test does not see another's. Several tests build applications in inner scopes, because the
 * current application follows the object's lifetime and a second one shows what outlived the
 * first.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/doc/DocTemplate.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Wnd.h"
#include "testkit/Testkit.h"

namespace {

// The application data folder of its own, so that a bare profile name lands in it.
class WinAppTest : public ::testing::Test {
protected:
  // Reads the raw file, so a test sees the digits and line ends as written and not as the
  // application reads them back.
  std::string ProfileText(const char* name) const { return testkit::ReadFile(m_dir.path() / name); }

  // Has to stand before m_config, whose initialiser reads the path. Members are destroyed in
  // reverse, so the folder also outlasts the environment setting that names it.
  testkit::TempDir m_dir;
  testkit::ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.path().string()};
};

// Numbers go to the file as the C locale writes them, whatever the user's locale.
class ScopedLocale {
public:
  // A null name only asks for the current locale. The answer is copied into a string because a
  // later setlocale call may overwrite the buffer it points to.
  explicit ScopedLocale(const char* name) : m_old(std::setlocale(LC_ALL, nullptr)) {
    // A locale that is not installed gives null and leaves the current one in force, so the test
    // can skip itself.
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
  bool ok() const { return m_ok; }

private:
  std::string m_old;
  bool m_ok = false;
};

TEST(WinAppNone, AfxFunctionsAnswerNullWithoutAnApplication) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  // An empty string, not null, so the name can be used without a check.
  EXPECT_STREQ(AfxGetAppName(), "");
}

TEST_F(WinAppTest, ConstructingMakesCurrentAndDestroyingClears) {
  {
    CWinApp app("Analyzer");
    // No window is created for it; AfxGetMainWnd hands out the pointer as it was set.
    CWnd main;
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), &main);
    EXPECT_STREQ(AfxGetAppName(), "Analyzer");
    EXPECT_STREQ(app.m_pszProfileName, "Analyzer.ini");
    EXPECT_EQ(app.m_nCmdShow, -1);
    app.m_pszAppName = nullptr;  // a program may point the name elsewhere, even at nothing
    EXPECT_STREQ(AfxGetAppName(), "");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WinAppTest, DefaultNameIsTheProgramFileName) {
  CWinApp app;
  // The name comes from the running program, so this holds only while the test binary is called
  // test_doc.
  EXPECT_STREQ(app.m_pszAppName, "test_doc");
  ASSERT_TRUE(app.WriteProfileInt("Settings", "Runs", 1));
  // The first write creates the section too, and lines end in CR LF.
  EXPECT_EQ(ProfileText("test_doc.ini"), "[Settings]\r\nRuns=1\r\n");
}

TEST_F(WinAppTest, ProfileRoundTripInTheCLocale) {
  // German groups thousands with points, so a number written by the user's locale could come out
  // as -1.234.567.
  ScopedLocale german("de_DE.utf8");
  if (!german.ok()) GTEST_SKIP() << "de_DE.utf8 is not installed";
  CWinApp app("Analyzer");
  const std::string longValue(1000, 'x');
  // The smallest value is written as a subtraction because 2147483648 does not fit in an int.
  struct {
    const char* entry;
    int value;
  } const ints[] = {{"Zero", 0}, {"Negative", -1234567}, {"Large", 2147483647}, {"Smallest", -2147483647 - 1}};
  for (const auto& c : ints) ASSERT_TRUE(app.WriteProfileInt("Numbers", c.entry, c.value)) << c.entry;
  ASSERT_TRUE(app.WriteProfileString("Settings", "Open Path", "/data/Standards"));
  ASSERT_TRUE(app.WriteProfileString("Settings", "Long", longValue.c_str()));

  // GetProfileInt gives an unsigned value, and the cast brings the negative ones back. The default
  // 5 is none of the stored values, so a failed read cannot pass, not even for Zero.
  for (const auto& c : ints) EXPECT_EQ(static_cast<int>(app.GetProfileInt("Numbers", c.entry, 5)), c.value) << c.entry;
  EXPECT_EQ(app.GetProfileString("Settings", "Open Path"), "/data/Standards");
  EXPECT_EQ(app.GetProfileString("Settings", "Long").str(), longValue);  // longer than a first read
  EXPECT_NE(ProfileText("Analyzer.ini").find("Negative=-1234567\r\nLarge=2147483647\r\n"), std::string::npos);
}

TEST_F(WinAppTest, MissingOrUnnamedKeysGiveTheDefault) {
  CWinApp app("Analyzer");
  ASSERT_TRUE(app.WriteProfileString("Settings", "Mode", "fast"));
  EXPECT_EQ(app.GetProfileInt("Settings", "Absent", 17), 17u);
  EXPECT_EQ(app.GetProfileString("Settings", "Absent", "none"), "none");
  EXPECT_EQ(app.GetProfileString("Settings", "Absent"), "");
  // A null section or key counts as missing, although "Mode" does exist under "Settings".
  EXPECT_EQ(app.GetProfileString(nullptr, "Mode", "d"), "d");
  EXPECT_EQ(app.GetProfileString("Settings", nullptr, "d"), "d");
  EXPECT_EQ(app.GetProfileInt(nullptr, "Mode", 3), 3u);
  EXPECT_FALSE(app.WriteProfileString(nullptr, "Mode", "slow"));

  ASSERT_TRUE(app.WriteProfileString("Settings", "Mode", nullptr));  // deletes the key
  EXPECT_EQ(app.GetProfileString("Settings", "Mode", "gone"), "gone");

  // Without a profile name there is no file to use: writing fails and reading gives the default.
  app.m_pszProfileName = nullptr;
  EXPECT_FALSE(app.WriteProfileInt("Settings", "Mode", 1));
  EXPECT_EQ(app.GetProfileInt("Settings", "Mode", 9), 9u);
}

TEST_F(WinAppTest, ARestartReadsWhatTheLastRunWrote) {
  {
    // Destroyed before the second application is built, so what that one reads must come from the
    // file.
    CWinApp first("Analyzer");
    ASSERT_TRUE(first.WriteProfileString("Settings", "Open Path", "/data/Standards"));
    ASSERT_TRUE(first.WriteProfileInt("Settings", "Runs", 1));
  }
  CWinApp second("Analyzer");
  EXPECT_EQ(second.GetProfileString("Settings", "Open Path"), "/data/Standards");
  EXPECT_EQ(second.GetProfileInt("Settings", "Runs", 0), 1u);
  CWinApp other("Other");  // another application has a profile of its own
  EXPECT_EQ(other.GetProfileString("Settings", "Open Path", "none"), "none");
}

// Remembers what it was asked to open.
class CRecordingManager : public CDocManager {
public:
  // Opens nothing and gives null; the test looks only at the recorded name.
  CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override {
    m_strOpened = lpszFileName;
    return nullptr;
  }
  CString m_strOpened;
};

TEST_F(WinAppTest, DocumentsGoThroughTheApplicationsManager) {
  {
    CWinApp app("Analyzer");
    EXPECT_EQ(app.OpenDocumentFile("/nowhere.note"), nullptr);  // no manager yet
    // The manager that answers while the application has none. Comparing with it shows that
    // AddDocTemplate made a new one and did not borrow this.
    CDocManager* fallback = AfxGetDocManager();
    // Null classes will do, because this template is listed but not asked to open anything.
    app.AddDocTemplate(new CMultiDocTemplate(31001, nullptr, nullptr, nullptr));
    ASSERT_NE(app.m_pDocManager, nullptr);
    EXPECT_NE(app.m_pDocManager, fallback);
    EXPECT_EQ(AfxGetDocManager(), app.m_pDocManager);  // so the frames' File Open reaches it
    POSITION pos = app.m_pDocManager->GetFirstDocTemplatePosition();
    EXPECT_NE(app.m_pDocManager->GetNextDocTemplate(pos), nullptr);
  }
  CWinApp app("Analyzer");
  auto* manager = new CRecordingManager;  // the application's own manager, set before any template
  app.m_pDocManager = manager;
  app.AddDocTemplate(new CMultiDocTemplate(31001, nullptr, nullptr, nullptr));
  // AddDocTemplate makes a manager only where there is none; replacing this one would lose the
  // recorder.
  EXPECT_EQ(app.m_pDocManager, manager);
  app.OpenDocumentFile("/data/a.note");
  EXPECT_EQ(manager->m_strOpened, "/data/a.note");
}

} // namespace

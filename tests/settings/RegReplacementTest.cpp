// CRegReplacement: where the two files live, listing and removing sections and keys, matching
// without regard to case, reading a file written on Windows, and the failure table.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SettingsFixture.h"
#include "krshared/settings/DataPath.h"
#include "platform/Debug.h"
#include "platform/LastError.h"

namespace fs = std::filesystem;

namespace {

// Drives CRegReplacement against real files in the fixture's folders and checks both what its
// calls return and what is then on disk. Tests that change the environment or the paths build
// their own object, because an object keeps the paths it was built with. Where an error code is
// checked, SetLastError(0) comes first, so that a leftover code cannot pass for the call's own.
// Items turns a string array into a vector, so that order and content are compared in one step.
std::vector<std::string> Items(const CStringArray& a) {
  std::vector<std::string> items;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) items.emplace_back(a[i].GetString());
  return items;
}

// Collects the debugger output for the scope.
class DebugCapture {
public:
  // Installing a hook returns the previous one, which the destructor puts back. The hook holds
  // this object's address, so it must not outlive the object.
  DebugCapture() : m_old(SetDebugOutputHook([this](const std::string& s) { m_text += s; })) {}
  ~DebugCapture() { SetDebugOutputHook(m_old); }
  const std::string& text() const { return m_text; }

private:
  // Must stay declared before m_old: members are built in this order, and the initialiser of m_old
  // installs the hook that appends to this string.
  std::string m_text;
  DebugOutputHook m_old;
};

} // namespace

TEST_F(SettingsTest, FilesLiveBelowTheDriveAndTheConfigFolder) {
  EXPECT_EQ(GetKRDefaultDataPath(), CString(m_drive + "/TAVRIN"));
  EXPECT_EQ(m_reg.m_machineFile.m_strPath, CString(MachineFile()));
  EXPECT_EQ(m_reg.m_userFile.m_strPath, CString(UserFile()));
  EXPECT_EQ(m_reg.m_machineFile.m_chComment, ';');
  EXPECT_EQ(m_reg.m_userFile.m_chComment, ';');
  EXPECT_TRUE(fs::is_directory(m_drive + "/TAVRIN"));
  EXPECT_TRUE(fs::is_directory(fs::path(UserFile()).parent_path()));
  EXPECT_FALSE(fs::exists(MachineFile()));  // made by the first write only
  EXPECT_FALSE(fs::exists(UserFile()));

  // The same section and key get 3 in one file and 4 in the other, so a mix-up of the two files
  // would show in the values read back.
  ASSERT_TRUE(m_reg.SetUserValue("Peak ID", "Sigma", 3));
  ASSERT_TRUE(m_reg.SetMachineValue("Peak ID", "Sigma", 4));
  LONG user = 0, machine = 0;
  EXPECT_TRUE(m_reg.GetUserValue("Peak ID", "Sigma", user));
  EXPECT_TRUE(m_reg.GetMachineValue("Peak ID", "Sigma", machine));
  EXPECT_EQ(user, 3);
  EXPECT_EQ(machine, 4);
}

TEST_F(SettingsTest, WithoutSystemDriveTheDataFolderIsInTheDataHome) {
  unsetenv("SystemDrive");
  // Capturing starts before the object is built, because its constructor already looks up the data
  // folder.
  DebugCapture debug;
  const CRegReplacement reg;
  EXPECT_EQ(GetKRDefaultDataPath(), CString(m_dir.file("data") + "/TAVRIN"));
  EXPECT_EQ(reg.m_machineFile.m_strPath, CString(m_dir.file("data") + "/TAVRIN/Configuration.ini"));
  EXPECT_TRUE(fs::is_directory(m_dir.file("data") + "/TAVRIN"));  // the data home is made too
  // Falling back to the data home is silent; a message is expected only when no folder can be
  // found at all, as in WithoutAnyFolderTheDriveIsC.
  EXPECT_EQ(debug.text(), "");
}

TEST_F(SettingsTest, CopiesTakeThePathsAndMakeNoFolder) {
  fs::remove_all(m_drive + "/TAVRIN");
  fs::remove_all(m_dir.file("config"));
  const CRegReplacement copy(m_reg);
  CRegReplacement assigned;
  // Default construction of assigned has made the folders again. They are removed a second time so
  // that a folder found at the end could only come from the assignment.
  fs::remove_all(m_drive + "/TAVRIN");
  fs::remove_all(m_dir.file("config"));
  assigned = m_reg;
  EXPECT_EQ(copy.m_machineFile.m_strPath, m_reg.m_machineFile.m_strPath);
  EXPECT_EQ(copy.m_userFile.m_strPath, m_reg.m_userFile.m_strPath);
  EXPECT_EQ(assigned.m_userFile.m_strPath, m_reg.m_userFile.m_strPath);
  EXPECT_FALSE(fs::exists(m_drive + "/TAVRIN"));
  EXPECT_FALSE(fs::exists(m_dir.file("config")));
}

// With no SystemDrive, no XDG folders and no home folder (an account without a passwd entry),
// the drive is "C:" and the reason goes to the debugger output; the user file has no path.
TEST_F(SettingsTest, WithoutAnyFolderTheDriveIsC) {
  constexpr uid_t kNoAccount = 54321;
  // Only root may switch to an arbitrary user id with setuid.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as an account without a home folder";
  // The case depends on this id having no passwd entry; with one, a home folder could still be
  // found.
  ASSERT_EQ(getpwuid(kNoAccount), nullptr);
  // The statement runs in a child process, so the cleared variables, the changed user and the hook
  // end with it. The child enters the temporary folder while it is still root, and because
  // "C:/TAVRIN" is a relative path on Linux, anything made there stays inside that folder. The
  // exit code tells the outcome: 0 when all matched, 1 when a check failed, 2 when chdir or setuid
  // failed.
  EXPECT_EXIT(
      {
        for (const char* v : {"SystemDrive", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) unsetenv(v);
        if (chdir(m_dir.path().c_str()) != 0 || setuid(kNoAccount) != 0) _exit(2);
        std::string debug;
        SetDebugOutputHook([&](const std::string& s) { debug += s; });
        const CRegReplacement reg;
        CString value;
        SetLastError(0);
        const bool userRead = reg.GetUserValue("A", "k", value);
        const bool ok = GetKRDefaultDataPath() == "C:/TAVRIN" && reg.m_machineFile.m_strPath == "C:/TAVRIN/Configuration.ini" &&
                        reg.m_userFile.m_strPath.IsEmpty() && !userRead && GetLastError() == ERROR_FILE_NOT_FOUND &&
                        debug ==
                            "GetEnvironmentVariable(\"SystemDrive\") failed: The system could not find the "
                            "environment option that was entered.\n"
                            "GetEnvironmentVariable(\"SystemDrive\") failed: The system could not find the "
                            "environment option that was entered.\n";
        _exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SettingsTest, SectionsAndKeysInFileOrder) {
  CStringArray sections;
  sections.Add("stale");
  // A file that does not exist yet counts as an empty one: the call succeeds and clears the old
  // entry from the list. An empty path is different, see EmptyPathFailsEverythingWith2.
  EXPECT_TRUE(m_reg.GetMachineSections(sections));  // no file yet
  EXPECT_EQ(sections.GetSize(), 0);
  EXPECT_FALSE(fs::exists(MachineFile()));

  testkit::WriteFile(MachineFile(),
                     "[Zeta]\r\nB=1\r\n; A=commented\r\nnot a key\r\nA = 2\r\n=empty key\r\n"
                     "[Alpha]\r\n[zeta]\r\nC=3\r\n");
  EXPECT_TRUE(m_reg.GetMachineSections(sections));
  // Sections that differ only in case are listed separately, each in its own spelling.
  EXPECT_EQ(Items(sections), (std::vector<std::string>{"Zeta", "Alpha", "zeta"}));
  CStringArray keys;
  EXPECT_TRUE(m_reg.GetMachineKeys("ZETA", keys));
  // Keys come from the first matching section only, so C of the later [zeta] is missing. The
  // commented line and the line without an equals sign are skipped, "A = 2" loses its blank, and
  // "=empty key" gives an empty name.
  EXPECT_EQ(Items(keys), (std::vector<std::string>{"B", "A", ""}));
  EXPECT_TRUE(m_reg.GetMachineKeys("Alpha", keys));
  EXPECT_EQ(keys.GetSize(), 0);
}

// More names than the first buffer of 256 characters holds.
TEST_F(SettingsTest, LongListsAreComplete) {
  std::string text;
  std::vector<std::string> names, keys;
  // The section names add up to 2590 characters and the key names to 1990, so both lists run far
  // past the first buffer.
  for (int i = 0; i < 150; ++i) {
    names.push_back("Section number " + std::to_string(i));
    keys.push_back("Key number " + std::to_string(i));
    text += "[" + names.back() + "]\r\n";
  }
  text += "[Many]\r\n";
  for (const std::string& k : keys) text += k + "=" + std::string(20, 'v') + "\r\n";
  testkit::WriteFile(MachineFile(), text);
  // [Many] stands last in the file, so its name is added last to match the file order.
  names.push_back("Many");

  CStringArray list;
  EXPECT_TRUE(m_reg.GetMachineSections(list));
  EXPECT_EQ(Items(list), names);
  EXPECT_TRUE(m_reg.GetMachineKeys("Many", list));
  EXPECT_EQ(Items(list), keys);
  EXPECT_TRUE(m_reg.MachineKeyExists("many", "KEY NUMBER 149"));
}

TEST_F(SettingsTest, NamesMatchInAnyCase) {
  ASSERT_TRUE(m_reg.SetMachineValue("x-ray system", "tube voltage", 40));
  LONG kv = 0;
  EXPECT_TRUE(m_reg.GetMachineValue("X-RAY SYSTEM", "TUBE VOLTAGE", kv));
  EXPECT_EQ(kv, 40);
  EXPECT_TRUE(m_reg.MachineSectionExists("X-Ray System"));
  EXPECT_TRUE(m_reg.MachineKeyExists("X-RAY system", "Tube Voltage"));
  ASSERT_TRUE(m_reg.SetMachineValue("X-RAY SYSTEM", "TUBE VOLTAGE", 50));  // replaces, keeps the spelling
  // Comparing the whole file also shows that the second write added no second section or key.
  EXPECT_EQ(testkit::ReadFile(MachineFile()), "[x-ray system]\r\ntube voltage=50\r\n");
}

TEST_F(SettingsTest, SectionsWithACommonStartAreIndependent) {
  ASSERT_TRUE(m_reg.SetMachineValue("Filters", "Count", 2));
  ASSERT_TRUE(m_reg.SetMachineValue("Filters\\Models\\Corvex", "Count", 5));
  LONG count = 0;
  EXPECT_TRUE(m_reg.GetMachineValue("Filters", "Count", count));
  EXPECT_EQ(count, 2);
  // A backslash in a section name is plain text and makes no hierarchy: removing Filters leaves
  // Filters\Models\Corvex and its 5 in place.
  EXPECT_TRUE(m_reg.RemoveMachineSection("Filters"));
  EXPECT_FALSE(m_reg.MachineSectionExists("Filters"));
  EXPECT_TRUE(m_reg.GetMachineValue("Filters\\Models\\Corvex", "Count", count));
  EXPECT_EQ(count, 5);

  EXPECT_TRUE(m_reg.RemoveMachineKey("Filters\\Models\\Corvex", "Count"));
  // Removing the only key leaves its section behind, now empty.
  EXPECT_TRUE(m_reg.MachineSectionExists("Filters\\Models\\Corvex"));
  EXPECT_FALSE(m_reg.MachineKeyExists("Filters\\Models\\Corvex", "Count"));
}

TEST_F(SettingsTest, WindowsFileReads) {
  testkit::WriteFile(MachineFile(),
                     "; Configuration of the spectrometer\r\n"
                     "\r\n"
                     "[GEOMETRY\\TAVRIN]\r\n"
                     "ANGLE=7B 14 AE 47 E1 7A 94 3F (0.02)\r\n"
                     "\r\n"
                     "[X-RAY SYSTEM]\r\n"
                     "; values typed by service staff\r\n"
                     "MODEL = Corvex\r\n"
                     "MAXKV=50\r\n"
                     "USEVACUUM=TRUE\r\n"
                     "\r\n");
  CString model;
  LONG kv = 0;
  double angle = 0;
  bool vacuum = false;
  EXPECT_TRUE(m_reg.GetMachineValue("X-Ray System", "Model", model));
  EXPECT_TRUE(m_reg.GetMachineValue("X-Ray System", "MaxKV", kv));
  EXPECT_TRUE(m_reg.GetMachineValue("Geometry\\Tavrin", "Angle", angle));
  EXPECT_TRUE(m_reg.GetMachineValue("X-Ray System", "UseVacuum", vacuum));
  // The blank after the equals sign in "MODEL = Corvex" is not part of the value.
  EXPECT_EQ(model, "Corvex");
  EXPECT_EQ(kv, 50);
  // Compared without a tolerance: the stored number must come back as exactly the same double.
  EXPECT_EQ(angle, 0.02);
  EXPECT_TRUE(vacuum);
  CStringArray keys;
  EXPECT_TRUE(m_reg.GetMachineKeys("x-ray system", keys));
  // Names are returned in the file's spelling, not the caller's, and the comment line is not among
  // them.
  EXPECT_EQ(Items(keys), (std::vector<std::string>{"MODEL", "MAXKV", "USEVACUUM"}));
  CString comment;
  SetLastError(0);
  EXPECT_FALSE(m_reg.GetMachineValue("X-Ray System", "; values typed by service staff", comment));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(SettingsTest, MissingFileSectionOrKeyFailsWith87AndCreatesNothing) {
  struct Case {
    const char* section;
    const char* key;
  };
  const auto check = [&](const Case& c) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)"));
    // A failed read must leave the caller's variable alone, which is how a default set beforehand
    // survives.
    double value = 1.5;
    SetLastError(0);
    EXPECT_FALSE(m_reg.GetMachineValue(c.section, c.key, value));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(value, 1.5);
  };
  check({"Any", "Key"});
  EXPECT_FALSE(fs::exists(MachineFile()));
  EXPECT_FALSE(m_reg.MachineSectionExists("Any"));
  EXPECT_FALSE(m_reg.MachineKeyExists("Any", "Key"));
  EXPECT_FALSE(fs::exists(MachineFile()));

  ASSERT_TRUE(m_reg.SetMachineValue("Any", "Key", 2.5));
  // The file now holds Any/Key, so each case fails for one reason: another section, another key, a
  // null section or a null key.
  for (const Case& c : {Case{"Other", "Key"}, Case{"Any", "Other"}, Case{nullptr, "Key"}, Case{"Any", nullptr}}) check(c);
}

// With no path every operation fails with last error 2 and leaves the caller's data alone.
TEST_F(SettingsTest, EmptyPathFailsEverythingWith2) {
  // A copy is emptied, so that the fixture's own object keeps its path.
  CRegReplacement reg(m_reg);
  reg.m_machineFile.m_strPath.Empty();
  CStringArray list;
  list.Add("kept");
  CString text = "kept";
  VARIANT v;
  v.vt = VT_EMPTY;
  // The lambdas hold text and list by reference, so the checks after the loop see anything a
  // failed call wrote into them.
  const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
      {"GetMachineValue", [&] { return reg.GetMachineValue("S", "K", text); }},
      {"SetMachineValue", [&] { return reg.SetMachineValue("S", "K", 1); }},
      {"SetMachineValue(VARIANT)", [&] { return reg.SetMachineValue("S", "K", v); }},
      {"GetMachineSections", [&] { return reg.GetMachineSections(list); }},
      {"GetMachineKeys", [&] { return reg.GetMachineKeys("S", list); }},
      {"RemoveMachineSection", [&] { return reg.RemoveMachineSection("S"); }},
      {"RemoveMachineKey", [&] { return reg.RemoveMachineKey("S", "K"); }},
      {"MachineSectionExists", [&] { return reg.MachineSectionExists("S"); }},
      {"MachineKeyExists", [&] { return reg.MachineKeyExists("S", "K"); }},
  };
  for (const auto& [name, operation] : operations) {
    SetLastError(0);
    EXPECT_FALSE(operation()) << name;
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << name;
  }
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(Items(list), std::vector<std::string>{"kept"});
  EXPECT_FALSE(fs::exists(MachineFile()));
}

// A null key would make the profile writer delete the whole section.
TEST_F(SettingsTest, NullKeyNeverRemovesTheSection) {
  ASSERT_TRUE(m_reg.SetMachineValue("S", "K", 1));
  SetLastError(0);
  EXPECT_FALSE(m_reg.SetMachineValue("S", nullptr, 2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(m_reg.RemoveMachineKey("S", nullptr));
  EXPECT_TRUE(m_reg.MachineKeyExists("S", "K"));
}

// Bytes a text editor would not write: a NUL inside a line, a form feed at the end of a name, a
// lone CR. Every key the file defines must still be listed, and a write through a listed name
// must read back.
TEST_F(SettingsTest, OddBytesHideNoKey) {
  // The length is passed because the text contains NULs, where a plain C string would end. It
  // takes 38 of the literal's 40 characters, so the file stops right after "Last=3" without a line
  // break, and that last key must still be found.
  testkit::WriteFile(MachineFile(), std::string("[Dete\f]\r\nCount\x01\0\0=1\r\nLater=2\rx\r\nLast=3\r\n", 38));
  CStringArray sections, keys;
  ASSERT_TRUE(m_reg.GetMachineSections(sections));
  // The form feed is dropped from the listed name, and the calls below use that shortened name to
  // reach the section.
  ASSERT_EQ(Items(sections), std::vector<std::string>{"Dete"});
  ASSERT_TRUE(m_reg.GetMachineKeys(sections[0], keys));
  // The line with the NULs yields no key, and the lone CR after "Later=2" neither adds a name nor
  // hides the line that follows.
  EXPECT_EQ(Items(keys), (std::vector<std::string>{"Later", "Last"}));
  ASSERT_TRUE(m_reg.SetMachineValue(sections[0], "New", 0.02));
  double value = 0;
  EXPECT_TRUE(m_reg.GetMachineValue(sections[0], "New", value));
  EXPECT_EQ(value, 0.02);
}

// The profile-file layer: reading files written on Windows, the edits a write makes, the limits
// of the callers' buffers, and keeping the file whole when a write fails or several processes
// write at once.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"
#include "platform/Profile.h"
#include "testkit/Testkit.h"

namespace fs = std::filesystem;

namespace {

// A NUL-separated list as the profile functions return it.
std::vector<std::string> SplitList(const char* buffer, DWORD n) {
  std::vector<std::string> items;
  for (DWORD at = 0; at < n && buffer[at];) {
    items.emplace_back(buffer + at);
    at += static_cast<DWORD>(items.back().size()) + 1;
  }
  return items;
}

std::vector<std::string> SectionNames(const std::string& path) {
  char buffer[4096];
  return SplitList(buffer, GetPrivateProfileSectionNames(buffer, sizeof buffer, path.c_str()));
}

std::vector<std::string> SectionLines(const std::string& path, const char* section) {
  std::vector<char> buffer(1 << 20);
  return SplitList(buffer.data(), GetPrivateProfileSection(section, buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str()));
}

std::string Value(const std::string& path, const char* section, const char* key, const char* def = "<none>") {
  char buffer[256];
  GetPrivateProfileString(section, key, def, buffer, sizeof buffer, path.c_str());
  return buffer;
}

// Names of the files in a folder.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

const char kWindowsFile[] =
    "; written on the instrument PC\r\n"
    "[XRAY SYSTEM]\r\n"
    "MODEL=Corvex\r\n"
    "  Tube Voltage = 40 \r\n"
    "\r\n"
    "; detector\r\n"
    "DETECTOR=SDD\r\n"
    "not a value\r\n"
    "\r\n"
    "[Filters\\Models\\Corvex]\r\n"
    "COUNT=3\r\n"
    "[Filters]\r\n"
    "Count=7\r\n"
    "[ Geometry\\Tavrin ]\r\n"
    "Angle=45";

} // namespace

TEST(ProfileRead, WindowsFileReadsWithAnyCaseAndBlanks) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  testkit::WriteFile(path, kWindowsFile);

  EXPECT_EQ(SectionNames(path),
            (std::vector<std::string>{"XRAY SYSTEM", "Filters\\Models\\Corvex", "Filters", "Geometry\\Tavrin"}));
  EXPECT_EQ(SectionLines(path, "xray system"),
            (std::vector<std::string>{"MODEL=Corvex", "Tube Voltage=40", "; detector", "DETECTOR=SDD", "not a value"}));
  EXPECT_EQ(Value(path, "Xray System", "model"), "Corvex");
  EXPECT_EQ(Value(path, "XRAY SYSTEM", "TUBE VOLTAGE"), "40");
  EXPECT_EQ(Value(path, "filters", "count"), "7");
  EXPECT_EQ(Value(path, "FILTERS\\MODELS\\CORVEX", "count"), "3");
  EXPECT_EQ(Value(path, "Geometry\\Tavrin", "Angle"), "45");  // last line without a line end
  EXPECT_EQ(Value(path, "XRAY SYSTEM", "not a value"), "<none>");
  EXPECT_EQ(Value(path, "XRAY SYSTEM", "; detector"), "<none>");
  EXPECT_EQ(Value(path, "Missing", "MODEL"), "<none>");
}

TEST(ProfileRead, MissingFileIsEmptyAndStaysMissing) {
  testkit::TempDir dir;
  const std::string path = dir.file("none.ini");
  EXPECT_TRUE(SectionNames(path).empty());
  EXPECT_TRUE(SectionLines(path, "A").empty());
  EXPECT_EQ(Value(path, "A", "k", "dflt"), "dflt");
  EXPECT_TRUE(WritePrivateProfileString("A", "k", nullptr, path.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, path.c_str()));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Listing(dir.path()).empty());
}

TEST(ProfileRead, BuffersTruncateAsTheSystemDoes) {
  testkit::TempDir dir;
  const std::string path = dir.file("t.ini");
  testkit::WriteFile(path, "[Alpha]\r\nkey=abcdef\r\n[Beta]\r\n");

  struct Case {
    DWORD size;
    DWORD result;
    std::string bytes;  // the start of the buffer
  };
  const Case names[] = {
      {64, 11, std::string("Alpha\0Beta\0\0", 12)},
      {13, 11, std::string("Alpha\0Beta\0\0", 12)},
      {12, 10, std::string("Alpha\0Beta\0\0", 12)},  // filled exactly: as cut, nSize - 2
      {11, 9, std::string("Alpha\0Bet\0\0", 11)},  // too small: nSize - 2, the list still ends in two NULs
      {2, 0, std::string("\0\0", 2)},
  };
  for (const Case& c : names) {
    SCOPED_TRACE(c.size);
    std::string buffer(64, 'x');
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer.data(), c.size, path.c_str()), c.result);
    EXPECT_EQ(buffer.substr(0, c.bytes.size()), c.bytes);
  }

  char value[4] = "xxx";
  EXPECT_EQ(GetPrivateProfileString("Alpha", "key", "", value, sizeof value, path.c_str()), 3u);
  EXPECT_STREQ(value, "abc");
  EXPECT_EQ(GetPrivateProfileString("Alpha", "none", "default", value, 1, path.c_str()), 0u);
  EXPECT_STREQ(value, "");
}

// Each write on the same file, in order, and the file it leaves (tests/golden/profile/edits.ini).
TEST(ProfileWrite, EditsKeepTheRestOfTheFile) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  testkit::WriteFile(path,
                     "; machine settings\n"
                     "[Detector]\n"
                     "Type=SDD\n"
                     "Resolution = 145\n"
                     "\n"
                     "[Filters]\n"
                     "Count=2\n"
                     "Name0=Al\n"
                     "[Filters\\Models\\Corvex]\n"
                     "Count=4\n");
  struct Write {
    const char* section;
    const char* key;
    const char* value;
  };
  const Write writes[] = {
      {"DETECTOR", "RESOLUTION", "139"},           // in place, keeping the key's spelling
      {"detector", "Window", "Be 8um"},            // a new key goes after the section's last line
      {"Filters", "Name0", nullptr},               // deletes a key
      {"Geometry\\Tavrin", "Angle", "45"},         // a new section goes to the end
      {"Filters", nullptr, nullptr},               // deletes the section, not "Filters\Models\Corvex"
      {"Filters\\Models\\Corvex", "Count", "4"},   // same value: nothing changes
      {"Absent", "Key", nullptr},                  // deleting what is not there changes nothing
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(std::string(w.section) + "/" + (w.key ? w.key : "-"));
    EXPECT_TRUE(WritePrivateProfileString(w.section, w.key, w.value, path.c_str()));
  }
  EXPECT_TRUE(testkit::MatchesGolden("profile/edits.ini", testkit::ReadFile(path)));
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Configuration.ini"});  // no temporary file left
}

TEST(ProfileWrite, FirstWriteCreatesTheFile) {
  testkit::TempDir dir;
  const std::string path = dir.file("Settings.ini");
  ASSERT_TRUE(WritePrivateProfileString("Peak ID", "Sigma", "3", path.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Peak ID", "Lines", "K", path.c_str()));
  EXPECT_EQ(testkit::ReadFile(path), "[Peak ID]\r\nSigma=3\r\nLines=K\r\n");
}

TEST(ProfileWrite, RefusesWhatCannotBeStoredOnOneLine) {
  testkit::TempDir dir;
  const std::string path = dir.file("c.ini");
  const std::string before = "[A]\r\nk=1\r\n";
  testkit::WriteFile(path, before);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"A", "k", "2\r\n[Injected]\r\nx=1"},
      {"A", "k\nx", "2"},
      {"A", "k=x", "2"},
      {"A", "[B]", "2"},
      {"A", ";k", "2"},
      {"A]x", "k", "2"},
      {"A\nB", "k", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + c.key + "/" + c.value);
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(testkit::ReadFile(path), before);
}

namespace {

// Makes one system call fail with an errno while in scope; the others behave as usual.
class FailingCall {
public:
  enum Call { kOpenNew, kWrite, kSync, kClose, kRename };
  FailingCall(Call call, int nErrno) : m_saved(SystemCalls()) {
    s_errno = nErrno;
    FileSystemCalls calls = m_saved;
    switch (call) {
    case kOpenNew:  // creating a file fails; opening an existing one works
      calls.m_pfnOpen = [](const char* p, int f, mode_t m) { return (f & O_EXCL) ? Fail() : DefaultSystemCalls().m_pfnOpen(p, f, m); };
      break;
    case kWrite: calls.m_pfnWrite = [](int, const void*, size_t) -> ssize_t { return Fail(); }; break;
    case kSync: calls.m_pfnSync = [](int) { return Fail(); }; break;
    case kClose:  // the close of the temporary file, the one opened for writing only
      calls.m_pfnClose = [](int fd) {
        const int flags = fcntl(fd, F_GETFL);
        DefaultSystemCalls().m_pfnClose(fd);
        return (flags & O_ACCMODE) == O_WRONLY ? Fail() : 0;
      };
      break;
    case kRename: calls.m_pfnRename = [](const char*, const char*) { return Fail(); }; break;
    }
    SetSystemCalls(calls);
  }
  ~FailingCall() { SetSystemCalls(m_saved); }

private:
  static int Fail() {
    errno = s_errno;
    return -1;
  }
  static inline int s_errno = 0;
  FileSystemCalls m_saved;
};

} // namespace

TEST(ProfileWrite, FailedWriteLeavesTheFileAsItWas) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  const std::string before = "[Detector]\r\nType=SDD\r\n";
  testkit::WriteFile(path, before);
  struct Case {
    const char* what;
    FailingCall::Call call;
    int nErrno;
    DWORD error;
  };
  const Case cases[] = {
      {"temporary file not created", FailingCall::kOpenNew, EACCES, ERROR_ACCESS_DENIED},
      {"disk full", FailingCall::kWrite, ENOSPC, ERROR_DISK_FULL},
      {"I/O error on flush", FailingCall::kSync, EIO, ERROR_GEN_FAILURE},
      {"I/O error on close", FailingCall::kClose, EIO, ERROR_GEN_FAILURE},
      {"rename refused", FailingCall::kRename, EACCES, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BOOL ok;
    {
      const FailingCall failing(c.call, c.nErrno);
      SetLastError(0);
      ok = WritePrivateProfileString("Detector", "Type", "Si(Li)", path.c_str());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(testkit::ReadFile(path), before);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Configuration.ini"});  // no temporary file left
  }
  EXPECT_TRUE(WritePrivateProfileString("Detector", "Type", "Si(Li)", path.c_str()));
  EXPECT_EQ(testkit::ReadFile(path), "[Detector]\r\nType=Si(Li)\r\n");
}

TEST(ProfileWrite, OversizedFileIsNeitherReadNorRewritten) {
  testkit::TempDir dir;
  const std::string path = dir.file("huge.ini");
  testkit::WriteFile(path, "[A]\r\nk=1\r\n");
  fs::resize_file(path, PROFILE_MAX_FILE_SIZE + 1);  // sparse: cheap to make

  EXPECT_TRUE(SectionNames(path).empty());
  EXPECT_EQ(Value(path, "A", "k"), "<none>");
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(fs::file_size(path), PROFILE_MAX_FILE_SIZE + 1);
  EXPECT_EQ(testkit::ReadFile(path).substr(0, 10), "[A]\r\nk=1\r\n");
}

// Two processes write different keys of one file at the same time while this one reads it: no
// key is lost, and every read sees a whole file in which no writer's keys went backwards.
TEST(ProfileConcurrency, TwoProcessesLoseNoKey) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  constexpr int kWrites = 2000;
  const char* const writers[] = {"A", "B"};

  std::vector<pid_t> children;
  for (const char* prefix : writers) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kWrites; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!WritePrivateProfileString("Shared", key.c_str(), std::to_string(i).c_str(), path.c_str())) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }

  std::map<char, int> seen{{'A', 0}, {'B', 0}};
  int torn = 0, backwards = 0, reads = 0;
  auto checkSnapshot = [&](const std::string& text) {
    if (text.empty()) return;  // created, not yet written
    ++reads;
    if (text.rfind("[Shared]\r\n", 0) != 0 || text.size() < 2 || text.substr(text.size() - 2) != "\r\n") ++torn;
    std::map<char, int> count{{'A', 0}, {'B', 0}};
    for (size_t end = text.find("\r\n"); end != std::string::npos && end + 2 < text.size(); end = text.find("\r\n", end + 2))
      ++count[text[end + 2]];
    for (auto& [writer, n] : count) {
      if (n < seen[writer]) ++backwards;
      seen[writer] = n;
    }
  };
  for (int running = 2; running > 0;) {
    checkSnapshot(testkit::ReadFile(path));
    int status = 0;
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      --running;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(backwards, 0);

  std::vector<std::string> expected;
  for (const char* prefix : writers)
    for (int i = 0; i < kWrites; ++i) expected.push_back(prefix + std::to_string(i) + "=" + std::to_string(i));
  std::vector<std::string> lines = SectionLines(path, "Shared");
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

// The writers' lock belongs to each open of the file, so threads of one process are serialised
// as well.
TEST(ProfileConcurrency, TwoThreadsLoseNoKey) {
  testkit::TempDir dir;
  const std::string path = dir.file("Settings.ini");
  constexpr int kWrites = 200;
  auto writer = [&](char prefix) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = prefix + std::to_string(i);
      WritePrivateProfileString("Shared", key.c_str(), "1", path.c_str());
    }
  };
  std::thread a(writer, 'A'), b(writer, 'B');
  a.join();
  b.join();
  EXPECT_EQ(SectionLines(path, "Shared").size(), 2u * kWrites);
}

// A writer killed at a random moment, often between writing its temporary file and renaming it:
// no write it reported done is lost, and the next write removes what it left.
TEST(ProfileConcurrency, AKilledWriterLeavesNothingBehind) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  std::mt19937 random(std::random_device{}());
  std::vector<std::string> acknowledged;
  int leftByKills = 0;
  for (int round = 0; round < 50; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(acks[0]);
      for (int i = 0;; ++i) {
        const std::string key = "r" + std::to_string(round) + "k" + std::to_string(i);
        if (!WritePrivateProfileString("Keys", key.c_str(), "1", path.c_str())) _exit(1);
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(acks[1]);
    int i = 0;
    ASSERT_EQ(read(acks[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));  // the child is writing
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";
    do {
      acknowledged.push_back("r" + std::to_string(round) + "k" + std::to_string(i) + "=1");
    } while (read(acks[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i));
    close(acks[0]);
    leftByKills += Listing(dir.path()).size() > 1;

    ASSERT_TRUE(WritePrivateProfileString("After", "round", std::to_string(round).c_str(), path.c_str()));
    ASSERT_EQ(Listing(dir.path()), std::vector<std::string>{"Configuration.ini"}) << "round " << round;
  }
  std::vector<std::string> lines = SectionLines(path, "Keys");
  std::sort(lines.begin(), lines.end());
  std::sort(acknowledged.begin(), acknowledged.end());
  EXPECT_TRUE(std::includes(lines.begin(), lines.end(), acknowledged.begin(), acknowledged.end()));
  RecordProperty("kills_that_left_a_temporary_file", leftByKills);
}

// Reads keep a parsed copy of the file, but every read sees the file as it is on disk, whoever
// changed it and however: rewritten in place at once (the same inode, size and, within a clock
// tick, the same times), replaced by a file of the same size and times, removed, or written by
// another process.
TEST(ProfileCache, EveryReadSeesTheFileOnDisk) {
  testkit::TempDir dir;
  const std::string path = dir.file("Configuration.ini");
  for (int i = 0; i < 200; ++i) {
    const std::string value = std::to_string(i % 10);
    testkit::WriteFile(path, "[A]\r\nk=" + value + "\r\n");  // truncated and written in place
    ASSERT_EQ(Value(path, "A", "k"), value) << "rewrite " << i;
  }

  const std::string other = dir.file("other.ini");
  testkit::WriteFile(other, "[A]\r\nk=X\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
  EXPECT_EQ(Value(path, "A", "k"), "X");

  ASSERT_EQ(unlink(path.c_str()), 0);
  EXPECT_EQ(Value(path, "A", "k"), "<none>");
  EXPECT_TRUE(SectionNames(path).empty());

  ASSERT_TRUE(WritePrivateProfileString("A", "k", "mine", path.c_str()));
  EXPECT_EQ(Value(path, "A", "k"), "mine");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(WritePrivateProfileString("A", "k", "theirs", path.c_str()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Value(path, "A", "k"), "theirs");
  EXPECT_EQ(SectionLines(path, "A"), std::vector<std::string>{"k=theirs"});
}

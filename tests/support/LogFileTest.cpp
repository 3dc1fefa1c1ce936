// The log file: paths, the line format, the states, rotation and its backups, failing files, the
// bounded queue, and writers in several threads and processes.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "krshared/support/LogFile.h"
#include "platform/Debug.h"
#include "platform/FileSystemCalls.h"
#include "testkit/Testkit.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Makes the line format callable from a test without going through a file.
class CTestLog : public CLogFile {
public:
  using CLogFile::CLogFile;
  using CLogFile::FormatLine;
};

// Splits at CR LF. Text after the last one is kept and marked "<torn>", so a line cut short fails
// any comparison instead of passing as a whole one. An empty file gives no lines.
std::vector<std::string> Lines(const std::string& path) {
  const std::string text = testkit::ReadFile(path);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<torn>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Whether a line opens with a time stamp "YYYY/MM/DD hh:mm:ss.mmm ".
bool HasStamp(const std::string& line) {
  // A '0' stands for any digit and every other character for itself. The form is 24 characters
  // long, which is where the entry's text begins.
  static const std::string form = "0000/00/00 00:00:00.000 ";
  if (line.size() < form.size()) return false;
  for (size_t i = 0; i < form.size(); ++i)
    if (form[i] == '0' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != form[i]) return false;
  return true;
}

// The texts of the lines, without their time stamps (which must have the line form).
std::vector<std::string> Texts(const std::string& path) {
  std::vector<std::string> texts;
  for (const std::string& line : Lines(path)) {
    EXPECT_TRUE(HasStamp(line)) << line;
    // A line shorter than a stamp is returned whole, since substr past its end would throw; the
    // EXPECT above has then already reported it.
    texts.push_back(line.size() >= 24 ? line.substr(24) : line);
  }
  return texts;
}

// Waits until a condition holds, at most a few seconds.
template <class F>
bool Eventually(F condition) {
  // 500 rounds of 10 ms make about 5 seconds. The condition is tried once more after the last
  // sleep.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

// Linux lists each thread of the process as an entry in this folder, so the number of entries is
// the number of threads.
size_t ThreadCount() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// Collects the debugger output while it lives.
class DebugCapture {
public:
  DebugCapture() {
    // The hook may run on a log's writer thread while the test reads the text, hence the lock on
    // both sides.
    m_old = SetDebugOutputHook([this](const std::string& text) {
      std::lock_guard guard(m_lock);
      m_text += text;
    });
  }
  // Puts the earlier hook back, because the installed one points at this object.
  ~DebugCapture() { SetDebugOutputHook(m_old); }
  std::string Text() {
    std::lock_guard guard(m_lock);
    return m_text;
  }

private:
  std::mutex m_lock;
  std::string m_text;
  DebugOutputHook m_old;
};

TEST(LogFile, PathRules) {
  testkit::TempDir dir;
  // The default log folder hangs from this variable, so the test's logs land in the temporary
  // folder.
  testkit::ScopedEnv drive("SystemDrive", dir.path().string());
  const std::string logs = dir.file("TAVRIN/Logs/");
  EXPECT_EQ(CLogFile("Acquire").GetPath().str(), logs + "Acquire.log");
  EXPECT_TRUE(fs::is_directory(logs));  // made with the folders above it
  // A relative folder is dropped and just the file name is used under the log folder, whereas an
  // absolute path below is kept. In both cases ".log" is added only where the name has no
  // extension.
  EXPECT_EQ(CLogFile("other/dir/Acquire.old").GetPath().str(), logs + "Acquire.old");
  EXPECT_EQ(CLogFile(dir.file("run.txt").c_str()).GetPath().str(), dir.file("run.txt"));
  EXPECT_EQ(CLogFile(dir.file("sub/run").c_str()).GetPath().str(), dir.file("sub/run.log"));
  EXPECT_TRUE(fs::is_directory(dir.file("sub")));
}

TEST(LogFile, LineFormat) {
  testkit::TempDir dir;
  CTestLog log(dir.file("format.log").c_str());
  std::string lines;
  // The numbers are year, month, day of the week, day, hour, minute, second and millisecond; the
  // day of the week is not printed. The degree sign's literal is split before "C" because C is a
  // hex digit and would be read as part of the escape.
  const CLogData data[] = {
      {{2014, 11, 5, 21, 9, 5, 3, 7}, "Started"},
      {{2026, 1, 4, 1, 0, 0, 0, 999}, "Detector cooled to -90 \xB0" "C"},
      {{999, 12, 0, 31, 23, 59, 59, 0}, ""},
  };
  for (const CLogData& d : data) lines += log.FormatLine(d).str();
  EXPECT_TRUE(testkit::MatchesGolden("support/log-lines.log", lines));
  EXPECT_EQ(log.FormatLine(data[0]).str(), "2014/11/21 09:05:03.007 Started\r\n");
}

TEST(LogFile, EntriesReachTheFileInOrderWithTheTimeOfAdding) {
  testkit::TempDir dir;
  const std::string path = dir.file("order.log");
  const auto before = std::chrono::system_clock::now();
  {
    // The block ends the log's life before the file is read; by then its destructor has written
    // what was queued.
    CLogFile log(path.c_str());
    EXPECT_EQ(log.State(), CLogFile::eRunning);
    EXPECT_TRUE(log.AddEntry("first"));
    EXPECT_TRUE(log.AddEntry("Open failed  \t", 5));
    EXPECT_TRUE(log.AddEntry("last"));
  }
  // Blanks and tabs at the end of the text are trimmed before the error number is appended.
  EXPECT_EQ(Texts(path), (std::vector<std::string>{"first", "Open failed Error: 5", "last"}));
  // The stamp is the local time of the entry.
  const std::time_t t = std::chrono::system_clock::to_time_t(before);
  struct tm local {};
  localtime_r(&t, &local);
  char minute[20];
  // Compares 14 characters, the date and the hour with its colon, so minutes passing during the
  // test do not matter.
  std::strftime(minute, sizeof minute, "%Y/%m/%d %H:", &local);
  EXPECT_EQ(Lines(path)[0].substr(0, 14), minute);
}

TEST(LogFile, StatesAndTheirMends) {
  testkit::TempDir dir;
  const std::string path = dir.file("states.log");
  // The log is measured by how many threads it adds, so the count is taken before the log exists.
  const size_t threadsBefore = ThreadCount();
  CLogFile log(path.c_str());
  EXPECT_EQ(ThreadCount(), threadsBefore + 1);

  // Suspended: accepted and queued, written after Resume.
  log.Suspend();
  EXPECT_EQ(log.State(), CLogFile::eSuspended);
  EXPECT_TRUE(log.AddEntry("queued 1"));
  EXPECT_TRUE(log.AddEntry("queued 2"));
  // Gives the writer time to write if it wrongly would. The file is created by the first write, so
  // its absence shows that nothing went out.
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(fs::exists(path));
  log.Resume();
  // The existence check comes first, so the file is not read before there is one.
  EXPECT_TRUE(Eventually([&] { return fs::exists(path) && Lines(path).size() == 2; }));

  // Start while running or suspended never makes a second writer; from suspended it resumes.
  log.Start();
  log.Suspend();
  log.AddEntry("queued 3");
  log.Start();
  EXPECT_EQ(log.State(), CLogFile::eRunning);
  EXPECT_EQ(ThreadCount(), threadsBefore + 1);
  EXPECT_TRUE(Eventually([&] { return Lines(path).size() == 3; }));

  // Stopped: nothing accepted, and neither Resume nor Suspend pretends otherwise.
  log.Stop();
  // Stop returns with the writer gone, so this can be checked at once, without waiting.
  EXPECT_EQ(ThreadCount(), threadsBefore);
  EXPECT_FALSE(log.AddEntry("after stop"));
  log.Resume();
  EXPECT_EQ(log.State(), CLogFile::eStopped);
  EXPECT_FALSE(log.AddEntry("after resume"));
  log.Suspend();
  EXPECT_EQ(log.State(), CLogFile::eStopped);
  EXPECT_FALSE(log.AddEntry("after suspend"));
  // The three refused texts left no trace, and everything accepted before Stop is in the file.
  EXPECT_EQ(Texts(path), (std::vector<std::string>{"queued 1", "queued 2", "queued 3"}));

  // Start from stopped: a new writer.
  log.Start();
  EXPECT_EQ(ThreadCount(), threadsBefore + 1);
  EXPECT_TRUE(log.AddEntry("restarted"));
  log.Stop();
  EXPECT_EQ(Texts(path).back(), "restarted");
}

// A folder with a log of a given size and files around it; names relative to the folder.
class Rotation : public ::testing::Test {
protected:
  std::string Path(const std::string& name) const { return m_dir.file(name); }
  void Make(const std::string& name, const std::string& content) const { testkit::WriteFile(Path(name), content); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir.path())) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
  }
  // One entry into a log already at least its limit, with the given backup count.
  void AddOneEntry(DWORD nBackups) const {
    // The log lives only in this function; when it returns, the entry has been written, any
    // rotation is done and the writer has ended.
    CLogFile log(Path("Acquire.log").c_str());
    log.SetSizeLimit(100);
    log.SetBackupCount(nBackups);
    log.AddEntry("next");
  }
  testkit::TempDir m_dir;
};

TEST_F(Rotation, Defaults) {
  CLogFile log(Path("Acquire.log").c_str());
  EXPECT_EQ(log.GetSizeLimit(), 10u * 1024 * 1024);
  EXPECT_EQ(log.GetBackupCount(), 2u);
}

TEST_F(Rotation, AtTenMebibytesByDefault) {
  // The stamp has a fixed width, so this line is as long as the one written later: 24 + 4 + 2 = 30
  // bytes.
  const std::string line = CTestLog(Path("x.log").c_str()).FormatLine({{2014, 1, 1, 1, 0, 0, 0, 0}, "next"}).str();
  // One byte short comes first, while no backup exists yet. After the entry the file has 10485759
  // bytes and stays, then exactly 10485760 and is rotated.
  for (const ULONGLONG lack : {1, 0}) {
    Make("Acquire.log", "");
    fs::resize_file(Path("Acquire.log"), 10 * 1024 * 1024 - line.size() - lack);  // sparse, quick
    // The temporary log is destroyed at the end of this statement, so the file is settled before
    // the next check.
    CLogFile(Path("Acquire.log").c_str()).AddEntry("next");
    EXPECT_EQ(fs::exists(Path("Acquire 001.log")), lack == 0) << lack;
  }
  EXPECT_EQ(fs::file_size(Path("Acquire 001.log")), 10u * 1024 * 1024);
}

TEST_F(Rotation, FirstBackup) {
  Make("Acquire.log", std::string(100, 'x'));
  Make("Acquire old.log", "other");
  Make("Acquire-1.log", "another log");
  AddOneEntry(2);
  // The log is rotated after the entry is written, so no Acquire.log remains until another entry
  // comes. Names that are not the log's name, a space and a number are left alone.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Acquire 001.log", "Acquire old.log", "Acquire-1.log"}));
  EXPECT_EQ(testkit::ReadFile(Path("Acquire 001.log")).substr(0, 100), std::string(100, 'x'));
}

TEST_F(Rotation, OldestBackupGoesOthersMoveUp) {
  Make("Acquire.log", std::string(100, 'x'));
  Make("Acquire 001.log", "one");
  Make("Acquire 002.log", "two");
  Make("Acquire-1.log", "another log");
  Make("Acquire 1x.log", "not a number");
  AddOneEntry(2);
  // "two" was the oldest and is deleted, "one" moves from 001 to 002, and the full log becomes
  // 001.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Acquire 001.log", "Acquire 002.log", "Acquire 1x.log", "Acquire-1.log"}));
  EXPECT_EQ(testkit::ReadFile(Path("Acquire 002.log")), "one");
  EXPECT_EQ(testkit::ReadFile(Path("Acquire-1.log")), "another log");
}

TEST_F(Rotation, GapsAreClosedWithoutRenamingOntoAFile) {
  Make("Acquire.log", std::string(100, 'x'));
  Make("Acquire 003.log", "three");
  Make("Acquire 004.log", "four");
  Make("Acquire 1000.log", "thousand");
  AddOneEntry(5);
  // The numbers 3, 4 and 1000 become 2, 3 and 4, which leaves 001 for the log itself. Moving the
  // lowest first means that each target name is free when it is needed.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Acquire 001.log", "Acquire 002.log", "Acquire 003.log",
                                               "Acquire 004.log"}));
  EXPECT_EQ(testkit::ReadFile(Path("Acquire 002.log")), "three");
  EXPECT_EQ(testkit::ReadFile(Path("Acquire 003.log")), "four");
  EXPECT_EQ(testkit::ReadFile(Path("Acquire 004.log")), "thousand");
}

TEST_F(Rotation, NoBackupsKept) {
  Make("Acquire.log", std::string(100, 'x'));
  Make("Acquire 001.log", "one");
  AddOneEntry(0);
  // With no backups allowed the full log is deleted, and so is the backup from before.
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

TEST_F(Rotation, FailureIsReportedAndLosesNothing) {
  Make("Acquire.log", std::string(100, 'x'));
  DebugCapture debug;
  FileSystemCalls calls = SystemCalls();
  // Each rename fails as if access were denied, so the log can neither be rotated nor its backups
  // moved.
  calls.m_pfnRename = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  const FileSystemCalls old = SetSystemCalls(calls);
  AddOneEntry(2);
  // The log inside AddOneEntry is already gone, so no writer thread is using the calls while they
  // are replaced.
  SetSystemCalls(old);
  EXPECT_EQ(debug.Text(),
            "CLogFile::CheckSize failed: unable to apply log file size limits: Access is denied. (0X80070005)\n");
  const std::vector<std::string> lines = Lines(Path("Acquire.log"));
  // The x's have no line end, so the entry continues them and the file is a single line: 100 x's,
  // 24 characters of stamp, then the text.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 100), std::string(100, 'x'));
  EXPECT_EQ(lines[0].substr(124), "next");
}

// Global because a lambda turned into a plain function pointer can capture nothing, and atomic
// because the writer thread counts in it.
std::atomic<int> g_failingWrites{0};

TEST(LogFile, FailedWriteLeavesNoTornLineAndIsRetried) {
  testkit::TempDir dir;
  const std::string path = dir.file("disk.log");
  DebugCapture debug;
  CLogFile log(path.c_str());
  // Holding the writer back collects the three entries, so that they go out together as one chunk.
  log.Suspend();
  for (const char* text : {"one", "two", "three"}) log.AddEntry(text);

  // The disk takes part of the chunk, then is full.
  FileSystemCalls calls = SystemCalls();
  calls.m_pfnWrite = [](int fd, const void* buf, size_t count) -> ssize_t {
    // Calls with an even count write half of what is asked and the odd ones fail, so each attempt
    // gets partway before it breaks off.
    if (g_failingWrites.fetch_add(1) % 2 == 0) return DefaultSystemCalls().m_pfnWrite(fd, buf, count / 2);
    errno = ENOSPC;
    return -1;
  };
  const FileSystemCalls old = SetSystemCalls(calls);
  log.Resume();
  ASSERT_TRUE(Eventually([&] { return !debug.Text().empty(); }));
  SetSystemCalls(old);  // the writer waits now, touching no file
  EXPECT_EQ(debug.Text().substr(0, 67), "CLogFile::Flush failed to add one or more entries to the log file: ");
  // The half already written must be cut off again, or the retry would leave a torn or repeated
  // line.
  EXPECT_EQ(testkit::ReadFile(path), "");

  log.AddEntry("four");
  log.Stop();
  // The failed entries stay in the queue ahead of "four", so the order of adding holds across the
  // failure.
  EXPECT_EQ(Texts(path), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(LogFile, FullQueueMakesTheCallerWait) {
  testkit::TempDir dir;
  const std::string path = dir.file("full.log");
  constexpr int kExtra = 10;
  const int total = static_cast<int>(CLogFile::m_dwQueueCapacity) + kExtra;
  CLogFile log(path.c_str());
  log.Suspend();
  std::atomic<int> added{0};
  // AddEntry blocks once the queue is full, so it has to run on a thread of its own; on the test's
  // thread nobody could call Resume.
  std::thread caller([&] {
    for (int i = 0; i < total; ++i) {
      log.AddEntry(std::to_string(i).c_str());
      // Counted after AddEntry returns, so an entry still waiting for room is not included.
      ++added;
    }
  });
  ASSERT_TRUE(Eventually([&] { return added == static_cast<int>(CLogFile::m_dwQueueCapacity); }));
  // A queue that grew past its capacity would let the count rise during this pause.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(added, static_cast<int>(CLogFile::m_dwQueueCapacity));  // waiting, not growing
  log.Resume();
  // Must come before Stop, because a stopped log refuses entries and the last ten might still be
  // waiting.
  caller.join();
  log.Stop();
  const std::vector<std::string> texts = Texts(path);
  ASSERT_EQ(texts.size(), static_cast<size_t>(total));
  // ASSERT stops at the first wrong line instead of reporting every one after it.
  for (int i = 0; i < total; ++i) ASSERT_EQ(texts[static_cast<size_t>(i)], std::to_string(i));
}

} // namespace

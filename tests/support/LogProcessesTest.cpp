// Writers of one log in several processes: every line of 2 processes x 4 threads lands exactly
// once, whole, in the log and its backups, through many rotations; a process killed while it holds
// the log's lock does not stop the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "krshared/support/LogFile.h"
#include "platform/Mutex.h"
#include "testkit/Testkit.h"

namespace fs = std::filesystem;

namespace {

// In all 2 x 4 x 50000 = 400000 lines of 38 bytes, about 15.2 MB. At 256 KiB a file that makes
// some 58 files, well above the 5 the test asks for.
constexpr int kEntriesPerThread = 50000;
constexpr int kProcesses = 2;
constexpr int kThreads = 4;

// Runs body in a child process; the child's exit code is what body returns.
template <class F>
pid_t Spawn(F body) {
  const pid_t pid = fork();
  // _exit ends the child without running the exit handlers and buffer flushes it inherited from
  // the parent, so the test program's own work is not done twice.
  if (pid == 0) _exit(body());
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal gives 128 plus its number, as shells do, so SIGKILL reads as 137. A
  // failed wait gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int WriteEntries(const std::string& path, int process) {
  // Each process opens its own log on the shared path, while the four threads in it share that one
  // object.
  CLogFile log(path.c_str());
  log.SetSizeLimit(256 * 1024);
  // High enough that no backup is ever dropped, since every line must be found again.
  log.SetBackupCount(100000);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, process, t] {
      char text[64];
      for (int i = 0; i < kEntriesPerThread; ++i) {
        // Gives 12 characters such as "p0 t3 000042"; with the 24 of the stamp a line has the 36
        // checked later.
        std::snprintf(text, sizeof text, "p%d t%d %06d", process, t, i);
        if (!log.AddEntry(text)) return;
      }
    });
  // The threads use the log by reference, so they must end before it is destroyed.
  for (std::thread& thread : threads) thread.join();
  return 0;
}

TEST(LogProcesses, EveryLineExactlyOnceAndWholeThroughRotation) {
  testkit::TempDir dir;
  // The log's lock is named after the file name without its folder, so the process id keeps test
  // runs at the same time from sharing a lock.
  const std::string path = dir.file("Shared " + std::to_string(getpid()) + ".log");
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) children.push_back(Spawn([&path, p] { return WriteEntries(path, p); }));
  for (const pid_t child : children) ASSERT_EQ(ExitCode(child), 0);

  // Oldest backup first: the highest number, then down to 001, then the log.
  std::vector<std::pair<int, fs::path>> files;
  const std::string stem = fs::path(path).stem().string() + " ";
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (entry.path() == path) files.emplace_back(0, entry.path());
    else if (name.rfind(stem, 0) == 0) files.emplace_back(std::stoi(name.substr(stem.size())), entry.path());
  }
  // The current log was entered as 0 and therefore comes last, after all its backups.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  EXPECT_GE(files.size(), 5u) << "too few rotations";

  // Each line "YYYY/MM/DD hh:mm:ss.mmm pP tT NNNNNN" CR LF; per thread in the order of adding.
  std::vector<int> next(kProcesses * kThreads, 0);
  size_t nLines = 0;
  for (const auto& [number, file] : files) {
    const std::string text = testkit::ReadFile(file);
    ASSERT_TRUE(text.empty() || text.substr(text.size() - 2) == "\r\n") << file << " ends with a torn line";
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at);
      at = end + 2;
      ++nLines;
      int p = -1, t = -1, i = -1;
      char tail = 0;
      ASSERT_EQ(line.size(), 36u) << file << ": " << line;
      // Exactly 3 conversions mean that nothing follows the number; one more character would fill
      // tail and give 4.
      ASSERT_EQ(std::sscanf(line.c_str() + 24, "p%d t%d %d%c", &p, &t, &i, &tail), 3) << line;
      ASSERT_TRUE(line[4] == '/' && line[7] == '/' && line[10] == ' ' && line[13] == ':' && line[19] == '.') << line;
      ASSERT_TRUE(p >= 0 && p < kProcesses && t >= 0 && t < kThreads) << line;
      int& expected = next[static_cast<size_t>(p * kThreads + t)];
      ASSERT_EQ(i, expected) << file << ": " << line << " (a line lost, repeated or out of order)";
      ++expected;
    }
  }
  EXPECT_EQ(nLines, static_cast<size_t>(kProcesses * kThreads * kEntriesPerThread));
  for (const int n : next) EXPECT_EQ(n, kEntriesPerThread);
}

TEST(LogProcesses, KilledHolderOfTheLockDoesNotStopTheOthers) {
  testkit::TempDir dir;
  const std::string name = "Killed " + std::to_string(getpid()) + ".log";
  const std::string path = dir.file(name);
  // The child writes a byte once it has the lock, so the log is not started before the lock is
  // really held.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = Spawn([&] {
    CMutex lock(FALSE, name.c_str());  // the log's lock: named after its file name
    lock.Lock();
    (void)!write(ready[1], "x", 1);
    // Keeps the lock until the process is killed, so it is never released in the regular way.
    pause();
    return 0;
  });
  pollfd wait{ready[0], POLLIN, 0};
  ASSERT_EQ(poll(&wait, 1, 10000), 1) << "the holder never took the lock";

  CLogFile log(path.c_str());
  // Adding only queues the entry, so it succeeds although the writer cannot get the lock yet.
  EXPECT_TRUE(log.AddEntry("written once the holder is gone"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(path)) << "written while another process held the lock";

  kill(holder, SIGKILL);
  EXPECT_EQ(ExitCode(holder), 128 + SIGKILL);
  CMutex probe(FALSE, name.c_str());
  // The system must hand on a lock whose owner has died, within 5 seconds.
  ASSERT_TRUE(probe.Lock(5000)) << "the lock stayed with the dead process";
  // Released before Stop, since the writer needs this lock to put the queued entry into the file.
  probe.Unlock();
  log.Stop();
  const std::string text = testkit::ReadFile(path);
  EXPECT_NE(text.find(" written once the holder is gone\r\n"), std::string::npos) << text;
  close(ready[0]);
  close(ready[1]);
}

} // namespace

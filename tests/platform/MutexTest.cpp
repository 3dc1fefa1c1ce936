// CMutex: ownership by thread with recursion, waiting with a time limit, and names that join
// separate objects (as separate processes) through a private lock file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/Mutex.h"
#include "testkit/Testkit.h"

namespace {

std::string UniqueName(const char* what) { return std::string(what) + " " + std::to_string(getpid()); }

TEST(Mutex, OwnedByOneThreadRecursively) {
  CMutex mutex;
  EXPECT_FALSE(mutex.Unlock());  // not owned
  ASSERT_TRUE(mutex.Lock());
  ASSERT_TRUE(mutex.Lock(0));  // the owner again
  BOOL other = TRUE;
  std::thread([&] { other = mutex.Lock(20); }).join();
  EXPECT_FALSE(other);
  EXPECT_TRUE(mutex.Unlock());
  std::thread([&] { other = mutex.Lock(20); }).join();
  EXPECT_FALSE(other);  // still held once
  EXPECT_TRUE(mutex.Unlock());
  std::thread([&] {
    other = mutex.Lock(1000);
    if (other) mutex.Unlock();
  }).join();
  EXPECT_TRUE(other);
}

TEST(Mutex, ObjectsOfOneNameExcludeEachOther) {
  const std::string name = UniqueName("mutex/test \xE9");
  CMutex first(TRUE, name.c_str());
  CMutex second(FALSE, name.c_str());
  CMutex unrelated(FALSE, UniqueName("other").c_str());
  EXPECT_FALSE(second.Lock(30));
  EXPECT_TRUE(unrelated.Lock(0));
  {
    CSingleLock guard(&first);
    EXPECT_FALSE(guard.IsLocked());
  }
  EXPECT_TRUE(first.Unlock());
  {
    CSingleLock guard(&second, TRUE);
    EXPECT_TRUE(guard.IsLocked());
    EXPECT_FALSE(first.Lock(0));
  }
  EXPECT_TRUE(first.Lock(0));  // released with the guard
  first.Unlock();
  unrelated.Unlock();
}

TEST(Mutex, LockFilesArePrivateAndNamedSafely) {
  testkit::TempDir dir;
  testkit::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().string());
  const CString path = CMutex::LockFilePath("../Acquire.log");
  EXPECT_EQ(path.str(), dir.file("krshared-locks/..%2FAcquire.log.lock"));
  struct stat st {};
  ASSERT_EQ(stat(dir.file("krshared-locks").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(CMutex::LockFilePath("").str(), "");
  // A folder that others may write to is not used: the mutex serves this process only.
  chmod(dir.file("krshared-locks").c_str(), 0777);
  EXPECT_EQ(CMutex::LockFilePath("x").str(), "");
}

} // namespace

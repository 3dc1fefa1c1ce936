/*
 * Tests file access by its effect on real files in a temporary folder and by the causes and Win32
 * codes that failures carry. Files in memory and line-based text files follow, with their own
 * rules for gaps, read-only content and read-ahead. One test swaps the table of system calls for
 * one whose write fails, and a scoped object puts the old table back. Where files are closed
 * matters, because the share mode of an open file can refuse the next open.
 */
#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"
#include "platform/MemFile.h"
#include "platform/StdioFile.h"
#include "testkit/Testkit.h"

namespace {

// Installs a table of system calls for the scope.
class ScopedSystemCalls {
public:
  // SetSystemCalls returns the table it replaces, so scopes can nest: the destructor reinstalls
  // that table and not the defaults.
  explicit ScopedSystemCalls(const FileSystemCalls& calls) : m_old(SetSystemCalls(calls)) {}
  ~ScopedSystemCalls() { SetSystemCalls(m_old); }

private:
  FileSystemCalls m_old;
};

// Set by the test before the write, since FailingWrite has the signature of write and no parameter
// for the error to report.
int g_writeErrno = 0;
ssize_t FailingWrite(int, const void*, size_t) {
  errno = g_writeErrno;
  return -1;
}

} // namespace

TEST(CFileSharing, SecondOpenAgainstTheFirstOnesShareMode) {
  // Two checks decide an open: the first open's share mode must allow the second's access, and the
  // second's share mode must allow the first's. Denying only read still admits a pure writer,
  // hence the true result for shareDenyRead followed by W.
  constexpr UINT R = CFile::modeRead, W = CFile::modeWrite, RW = CFile::modeReadWrite;
  struct Case {
    UINT first, second;
    bool admitted;
  };
  const Case cases[] = {
      {R | CFile::shareDenyWrite, R | CFile::shareDenyWrite, true},
      {R | CFile::shareDenyWrite, W | CFile::shareDenyNone, false},
      {W | CFile::shareDenyNone, R | CFile::shareDenyWrite, false},  // the second denies what the first does
      {RW | CFile::shareDenyNone, RW | CFile::shareDenyNone, true},
      {R | CFile::shareDenyRead, W | CFile::shareDenyNone, true},
      {R | CFile::shareDenyRead, R | CFile::shareDenyNone, false},
      {R | CFile::shareExclusive, R | CFile::shareDenyNone, false},
      {R | CFile::shareCompat, R | CFile::shareDenyNone, false},  // compatibility mode is exclusive
      {R | CFile::shareDenyNone, R | CFile::shareExclusive, false},
      {R | CFile::shareDenyNone, R | CFile::shareDenyNone, true},
  };
  testkit::TempDir dir;
  const std::string path = dir.file("shared.bin");
  testkit::WriteFile(path, "data");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
    CFile first;
    ASSERT_TRUE(first.Open(path.c_str(), c.first));
    CFile second;
    CFileException error;
    EXPECT_EQ(second.Open(path.c_str(), c.second, &error), c.admitted);
    // The refused open must fill in the error and leave second closed, so that the same object can
    // open the file once first has let go.
    if (!c.admitted) {
      EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
      EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_SHARING_VIOLATION));
      first.Close();
      EXPECT_TRUE(second.Open(path.c_str(), c.second));  // admitted once the first has gone
    }
  }
}

TEST(CFileSharing, AnotherProcessIsDenied) {
  testkit::TempDir dir;
  const std::string path = dir.file("log.txt");
  CFile writer(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite);
  const auto openInChild = [&](UINT flags) {
    // The child reports through its exit code, 0 for an open that worked. _exit skips destructors
    // and exit handlers, so the child neither destroys its copy of writer nor carries on with the
    // test run.
    const pid_t pid = fork();
    if (pid == 0) {
      CFile other;
      _exit(other.Open(path.c_str(), flags) ? 0 : 1);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  EXPECT_FALSE(openInChild(CFile::modeWrite | CFile::shareDenyNone));
  EXPECT_TRUE(openInChild(CFile::modeRead | CFile::shareDenyNone));
}

TEST(CFileSharing, ADeniedCreateLeavesTheContent) {
  testkit::TempDir dir;
  const std::string path = dir.file("keep.bin");
  testkit::WriteFile(path, "precious");
  CFile reader(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CFile writer;
  // The sharing check has to come before truncation: modeCreate empties an existing file, and a
  // refusal after that would be too late for its content.
  EXPECT_FALSE(writer.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
  EXPECT_EQ(testkit::ReadFile(path), "precious");
}

TEST(CFileOpen, FailuresCarryCauseAndWin32Code) {
  testkit::TempDir dir;
  const std::string missing = dir.file("missing.bin");
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(error.m_strFileName, missing.c_str());

  auto e = testkit::Catch<CFileException>([&] { CFile f(missing.c_str(), CFile::modeRead); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CFileException::fileNotFound);

  // POSIX lets a folder be opened for reading, so this refusal needs a check beyond the result of
  // a read-only open call.
  EXPECT_FALSE(file.Open(dir.path().c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

TEST(CFileOpen, CreateTruncatesUnlessTold) {
  testkit::TempDir dir;
  const std::string path = dir.file("f.bin");
  testkit::WriteFile(path, "0123456789");
  {
    // Each block closes its file at the brace. The share mode is exclusive, so a file still open
    // would refuse the next open.
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareExclusive);
    EXPECT_EQ(f.GetLength(), 10u);
  }
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    EXPECT_EQ(f.GetLength(), 0u);
  }
}

// Read access with create mode makes the file (and empties one that exists), as on Windows;
// the file is still open for reading only.
TEST(CFileOpen, ReadAccessWithCreateModeCreatesTheFile) {
  testkit::TempDir dir;
  const std::string path = dir.file("new.bin");
  {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_EQ(f.GetLength(), 0u);
    EXPECT_TRUE(testkit::Catch<CFileException>([&] { f.Write("x", 1); }));
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  testkit::WriteFile(path, "0123456789");
  {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead));
    EXPECT_EQ(f.GetLength(), 10u);
  }
  {
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeRead));
    EXPECT_EQ(f.GetLength(), 0u);
  }
}

TEST(CFileIO, ReadWriteSeekLengthAndNames) {
  testkit::TempDir dir;
  const std::string path = dir.file("data.spc");
  CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  EXPECT_EQ(f.GetFileName(), "data.spc");
  EXPECT_EQ(f.GetFileTitle(), "data");
  EXPECT_EQ(f.GetFilePath(), path.c_str());
  f.Write("abcdef", 6);
  EXPECT_EQ(f.GetPosition(), 6u);
  // Two back from position 6 is 4, which leaves e and f for a read that asks for eight. The short
  // count is not an error.
  EXPECT_EQ(f.Seek(-2, CFile::current), 4u);
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 2u);  // short at the end
  EXPECT_EQ(std::string(buf, 2), "ef");
  f.SetLength(3);
  EXPECT_EQ(f.GetLength(), 3u);
  EXPECT_EQ(f.SeekToEnd(), 3u);
  auto e = testkit::Catch<CFileException>([&] { f.Seek(-10, CFile::begin); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CFileException::badSeek);
  f.Close();
  EXPECT_EQ(testkit::ReadFile(path), "abc");
}

TEST(CFileIO, AccessModesAreEnforced) {
  testkit::TempDir dir;
  const std::string path = dir.file("a.bin");
  testkit::WriteFile(path, "x");
  CFile reader(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
  EXPECT_EQ(testkit::Catch<CFileException>([&] { reader.Write("y", 1); })->m_cause, CFileException::accessDenied);
  // Both files are open at once, which shareDenyNone on each side permits, so the refusals come
  // from the access mode and not from sharing.
  CFile writer(path.c_str(), CFile::modeWrite | CFile::shareDenyNone);
  char c;
  EXPECT_EQ(testkit::Catch<CFileException>([&] { writer.Read(&c, 1); })->m_cause, CFileException::accessDenied);
}

TEST(CFileStatusAndNames, StatusRenameRemove) {
  testkit::TempDir dir;
  const std::string path = dir.file("s.txt"), other = dir.file("t.txt");
  testkit::WriteFile(path, "12345");
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_EQ(st.m_strFullName, path.c_str());
  EXPECT_LE(std::abs(st.m_mtime.GetTime() - static_cast<LONGLONG>(std::time(nullptr))), 60);
  EXPECT_FALSE(CFile::GetStatus(other.c_str(), st));

  testkit::WriteFile(other, "other");
  // The POSIX rename call silently replaces an existing target, so the class must prevent that
  // itself. The same call succeeds below once the target has been removed.
  auto e = testkit::Catch<CFileException>([&] { CFile::Rename(path.c_str(), other.c_str()); });
  EXPECT_TRUE(e);  // never replaces a file
  EXPECT_EQ(testkit::ReadFile(other), "other");
  CFile::Remove(other.c_str());
  CFile::Rename(path.c_str(), other.c_str());
  EXPECT_EQ(testkit::ReadFile(other), "12345");
  EXPECT_EQ(testkit::Catch<CFileException>([&] { CFile::Remove(path.c_str()); })->m_cause, CFileException::fileNotFound);
}

TEST(CFileSeam, FailedWritesReachTheCaller) {
  struct Case {
    int nErrno;
    int cause;
    DWORD win32;
  };
  const Case cases[] = {
      {ENOSPC, CFileException::diskFull, ERROR_DISK_FULL},
      {EIO, CFileException::hardIO, ERROR_GEN_FAILURE},
  };
  testkit::TempDir dir;
  const std::string path = dir.file("full.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nErrno);
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&f, CArchive::store);
    ar << DWORD{1};  // buffered: nothing reaches the file yet
    FileSystemCalls calls = DefaultSystemCalls();
    calls.m_pfnWrite = FailingWrite;
    g_writeErrno = c.nErrno;
    // Installed after the open and the buffered store, so the failure appears when Close flushes.
    // Being declared after f and ar, it is destroyed before them, and their destructors run with
    // the former table.
    ScopedSystemCalls scoped(calls);
    auto e = testkit::Catch<CFileException>([&] { ar.Close(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_cause, c.cause);
    EXPECT_EQ(e->m_lOsError, static_cast<LONG>(c.win32));
    EXPECT_EQ(e->m_strFileName, f.GetFilePath());
  }
}

TEST(CMemFileTest, GrowsSeeksAndDetaches) {
  CMemFile f(16);
  f.Write("abc", 3);
  f.Seek(5, CFile::begin);
  f.Write("z", 1);  // past the end: the gap is zeros
  EXPECT_EQ(f.GetLength(), 6u);
  f.SeekToBegin();
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, sizeof buf), 6u);
  // The length is passed explicitly because the literal contains zeros, at which a string built
  // from a plain pointer would stop.
  EXPECT_EQ(std::string(buf, 6), std::string("abc\0\0z", 6));
  EXPECT_EQ(testkit::Catch<CFileException>([&] { f.Seek(-1, CFile::begin); })->m_cause, CFileException::badSeek);
  const std::vector<BYTE> content = f.Detach();
  EXPECT_EQ(content.size(), 6u);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CMemFileTest, AttachedBytesAreReadOnly) {
  const BYTE bytes[] = {1, 2, 3};
  CMemFile f(bytes, sizeof bytes);
  BYTE b[2];
  f.Seek(1, CFile::begin);
  EXPECT_EQ(f.Read(b, 2), 2u);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(testkit::Catch<CFileException>([&] { f.Write(b, 1); })->m_cause, CFileException::accessDenied);
  EXPECT_EQ(f.Detach(), (std::vector<BYTE>{1, 2, 3}));
}

TEST(CStdioFileTest, LinesAndPositions) {
  testkit::TempDir dir;
  const std::string path = dir.file("lines.txt");
  {
    CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("#FORMAT      : EMSA/MAS\r\n");
    f.WriteString("second\nlast");
  }
  // Text mode does not translate line ends here: CR LF and a bare LF both arrive in the file as
  // written.
  EXPECT_EQ(testkit::ReadFile(path), "#FORMAT      : EMSA/MAS\r\nsecond\nlast");
  CStdioFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeText);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "#FORMAT      : EMSA/MAS");
  // The line has 23 characters and its CR LF adds two. ReadString may have taken more from the
  // file, but the position counts only what the caller has consumed.
  EXPECT_EQ(f.GetPosition(), 25u);  // the read-ahead is not counted
  char c = 0;
  // Read has to continue from what ReadString read ahead, or it would skip those bytes. It takes
  // the s, so the next line starts at econd.
  EXPECT_EQ(f.Read(&c, 1), 1u);
  EXPECT_EQ(c, 's');
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "econd");
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(f.ReadString(line));
  // Seeking must discard the read-ahead and the end reached just before, so that the first line
  // can be read again.
  f.SeekToBegin();
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "#FORMAT      : EMSA/MAS");
}

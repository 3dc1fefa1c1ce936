#include "platform/Profile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"
#include "platform/String.h"

// The file is parsed afresh on every call, so that every read sees the file as the last writer
// left it, in this process or another. Writers lock the file itself (an open-file-description
// lock, so that threads of one process are serialised as well as processes), build the new text
// in memory, write it to a temporary file beside it and rename that over it. A reader therefore
// always sees a whole file, old or new, and takes no lock. Every system call goes through
// FileSystemCalls.

namespace {

// The blanks trimmed from names and values: those of CString::Trim, so that a name read back
// through CString compares equal.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::string_view TrimArg(LPCTSTR psz) { return Trim(psz ? std::string_view(psz) : std::string_view()); }

enum class LineKind { Blank, Comment, Section, Entry, Other };

struct ProfileLine {
  LineKind kind = LineKind::Blank;
  std::string_view text;   // the line without its end and without blanks at both ends
  std::string_view name;   // the section name or the key
  std::string_view value;  // the value of an entry
};

// A line is read up to its first NUL, as a C string: a NUL inside a name or value must not end
// the NUL-separated lists early. A rewrite keeps the whole line.
ProfileLine ParseLine(std::string_view raw) {
  ProfileLine line;
  line.text = Trim(raw.substr(0, raw.find('\0')));
  const std::string_view t = line.text;
  if (t.empty()) return line;
  if (t.front() == ';') {
    line.kind = LineKind::Comment;
  } else if (t.front() == '[') {
    line.kind = LineKind::Section;
    const size_t close = t.find(']');
    line.name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  } else if (const size_t eq = t.find('='); eq != std::string_view::npos) {
    line.kind = LineKind::Entry;
    line.name = Trim(t.substr(0, eq));
    line.value = Trim(t.substr(eq + 1));
  } else {
    line.kind = LineKind::Other;
  }
  return line;
}

// Splits a text into lines: LF or CRLF ends a line, and a last line may have no end.
class LineSplitter {
public:
  explicit LineSplitter(std::string_view text) : m_rest(text) {}
  bool Next(std::string_view& raw) {
    if (m_rest.empty()) return false;
    const size_t lf = m_rest.find('\n');
    raw = m_rest.substr(0, lf);
    m_rest = lf == std::string_view::npos ? std::string_view() : m_rest.substr(lf + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    return true;
  }

private:
  std::string_view m_rest;
};

// True when a line opens a section; cheaper than parsing it, for the lines a reader skips.
bool IsSectionLine(std::string_view raw) {
  const size_t first = raw.find_first_not_of(kBlanks);
  return first != std::string_view::npos && raw[first] == '[';
}

// Calls f for each line of the first section named `section`.
template <class F>
void ForEachLineOfSection(std::string_view text, std::string_view section, F&& f) {
  LineSplitter lines(text);
  bool inside = false;
  for (std::string_view raw; lines.Next(raw);) {
    if (IsSectionLine(raw)) {
      if (inside) return;
      inside = EqualNoCase(ParseLine(raw).name, section);
    } else if (inside) {
      f(ParseLine(raw));
    }
  }
}

// Reads all of an open file; false with the last error set when it cannot or it is too large.
bool ReadAll(int fd, std::string& text) {
  struct stat st {};
  if (SystemCalls().m_pfnFileStat(fd, &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  if (st.st_size > static_cast<off_t>(PROFILE_MAX_FILE_SIZE)) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  text.clear();
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = SystemCalls().m_pfnRead(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(Win32ErrorFromErrno(errno));
      return false;
    }
    if (text.size() + static_cast<size_t>(n) > PROFILE_MAX_FILE_SIZE) {  // grew while being read
      SetLastError(ERROR_FILE_TOO_LARGE);
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
}

// The text of a profile file for reading; empty (with the last error set) when the file is
// missing, unreadable or too large, as a file with no sections.
std::string LoadForReading(LPCTSTR lpFileName) {
  std::string text;
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return text;
  }
  const auto& sys = SystemCalls();
  const int fd = sys.m_pfnOpen(lpFileName, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return text;
  }
  if (!ReadAll(fd, text)) text.clear();
  sys.m_pfnClose(fd);
  return text;
}

// Copies a list of NUL-ended strings into a caller's buffer with its final NUL, truncating it as
// the profile functions do. Returns their result.
DWORD CopyList(const std::string& list, LPTSTR buffer, DWORD nSize) {
  if (!buffer || nSize == 0) return 0;
  if (nSize == 1) {
    buffer[0] = '\0';
    return 0;
  }
  if (list.size() + 1 <= nSize) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty()) buffer[1] = '\0';
    return static_cast<DWORD>(list.size());
  }
  std::memcpy(buffer, list.data(), nSize - 2);
  buffer[nSize - 2] = '\0';
  buffer[nSize - 1] = '\0';
  return nSize - 2;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// True when the names and the value can be written so that they read back as given.
bool IsStorable(std::string_view section, LPCTSTR lpKeyName, LPCTSTR lpString) {
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  if (lpKeyName) {
    const std::string_view key = TrimArg(lpKeyName);
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos) return false;
    if (!key.empty() && (key.front() == '[' || key.front() == ';')) return false;
  }
  return !lpString || !HasLineBreak(lpString);
}

// The change a write makes: set a key (value given), delete a key (no value) or delete a
// section (no key).
struct ProfileEdit {
  std::string_view section;
  const char* key;
  const char* value;
};

// The text after the edit, every line ended by CRLF. A key is set or deleted in the first section
// of its name, the one that reads see; deleting a section deletes every section of that name.
std::string ApplyEdit(std::string_view text, const ProfileEdit& edit) {
  const bool deleteSection = edit.key == nullptr;
  const bool setKey = !deleteSection && edit.value != nullptr;
  const std::string_view key = TrimArg(edit.key);
  std::string entry;
  if (setKey) entry.append(key).append("=").append(edit.value).append("\r\n");

  std::string out;
  out.reserve(text.size() + entry.size() + edit.section.size() + 8);
  bool seenTarget = false;  // the first section of the name has been met
  bool inTarget = false;    // inside that section
  bool inDeleted = false;   // inside a section being deleted
  bool done = false;        // the key has been set
  size_t endOfTarget = 0;   // where a new key of the target section goes: after its last non-blank line

  LineSplitter lines(text);
  for (std::string_view raw; lines.Next(raw);) {
    const ProfileLine line = ParseLine(raw);
    if (line.kind == LineKind::Section) {
      if (inTarget && setKey && !done) {
        out.insert(endOfTarget, entry);
        done = true;
      }
      const bool match = EqualNoCase(line.name, edit.section);
      inTarget = match && !seenTarget && !deleteSection;
      seenTarget = seenTarget || inTarget;
      inDeleted = match && deleteSection;
    } else if (inTarget && line.kind == LineKind::Entry && EqualNoCase(line.name, key)) {
      if (!setKey) continue;
      if (!done) {
        out.append(line.name).append("=").append(edit.value).append("\r\n");
        endOfTarget = out.size();
        done = true;
        continue;
      }
    }
    if (inDeleted) continue;
    out.append(raw).append("\r\n");
    if (inTarget && line.kind != LineKind::Blank) endOfTarget = out.size();
  }
  if (setKey && !done) {
    if (inTarget) {
      out.insert(endOfTarget, entry);
    } else {
      out.append("[").append(edit.section).append("]\r\n").append(entry);
    }
  }
  return out;
}

// The writers' lock: one byte far beyond any data, apart from the bytes of CFile's sharing.
constexpr off_t kWritersLockByte = LLONG_MAX - 32;

// Opens the file for writing and takes the writers' lock on it. A writer that waited may find
// the file replaced by the writer before it: it then locks the new file. With bCreate a missing
// file is created; without, -1 with errno ENOENT.
int OpenLocked(LPCTSTR lpFileName, bool bCreate) {
  const auto& sys = SystemCalls();
  for (;;) {
    const int fd = sys.m_pfnOpen(lpFileName, O_RDWR | O_CLOEXEC | (bCreate ? O_CREAT : 0), 0666);
    if (fd < 0) return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kWritersLockByte;
    lock.l_len = 1;
    int rc;
    while ((rc = sys.m_pfnLock(fd, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR) {}
    struct stat locked {}, current {};
    if (rc == 0 && sys.m_pfnFileStat(fd, &locked) == 0 && sys.m_pfnPathStat(lpFileName, &current) == 0 &&
        locked.st_dev == current.st_dev && locked.st_ino == current.st_ino)
      return fd;
    const int err = errno;
    sys.m_pfnClose(fd);
    if (rc != 0) {
      errno = err;
      return -1;
    }
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = SystemCalls().m_pfnWrite(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Creates a temporary file beside the file, named after it and unique in the folder.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  const size_t nameAt = path.rfind('/') + 1;  // 0 when there is no folder
  for (;;) {
    temp = path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(getpid()) + "." +
           std::to_string(counter++);
    const int fd = SystemCalls().m_pfnOpen(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// Writes the bytes to a temporary file beside the file, with its permissions, flushes them to
// the disk and renames the temporary file over the file. On failure the file is untouched, the
// temporary file is gone and errno tells why.
bool ReplaceFile(const std::string& path, mode_t mode, std::string_view bytes) {
  const auto& sys = SystemCalls();
  std::string temp;
  const int fd = CreateTemporary(path, mode, temp);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes) && sys.m_pfnSync(fd) == 0;
  int err = errno;
  const bool closed = sys.m_pfnClose(fd) == 0;
  if (ok && !closed) err = errno;
  if (ok && closed) {
    if (sys.m_pfnRename(temp.c_str(), path.c_str()) == 0) return true;
    err = errno;
  }
  sys.m_pfnUnlink(temp.c_str());
  errno = err;
  return false;
}

BOOL Fail(DWORD dwErrCode) {
  SetLastError(dwErrCode);
  return FALSE;
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault, LPTSTR lpReturnedString,
                              DWORD nSize, LPCTSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  std::string_view result = lpDefault ? std::string_view(lpDefault) : std::string_view();
  const std::string text = LoadForReading(lpFileName);
  if (lpAppName && lpKeyName) {
    const std::string_view key = TrimArg(lpKeyName);
    bool found = false;
    ForEachLineOfSection(text, TrimArg(lpAppName), [&](const ProfileLine& line) {
      if (!found && line.kind == LineKind::Entry && EqualNoCase(line.name, key)) {
        result = line.value;
        found = true;
      }
    });
  }
  const size_t n = result.copy(lpReturnedString, nSize - 1);
  lpReturnedString[n] = '\0';
  return static_cast<DWORD>(n);
}

DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName) {
  const std::string text = LoadForReading(lpFileName);
  std::string list;
  LineSplitter lines(text);
  for (std::string_view raw; lines.Next(raw);) {
    if (!IsSectionLine(raw)) continue;
    // An empty name cannot stand in a NUL-separated list: it would end it.
    if (const std::string_view name = ParseLine(raw).name; !name.empty()) list.append(name).push_back('\0');
  }
  return CopyList(list, lpszReturnBuffer, nSize);
}

DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName) {
  const std::string text = LoadForReading(lpFileName);
  std::string list;
  if (lpAppName) {
    ForEachLineOfSection(text, TrimArg(lpAppName), [&](const ProfileLine& line) {
      if (line.kind == LineKind::Entry) list.append(line.name).append("=").append(line.value).push_back('\0');
      else if (line.kind != LineKind::Blank) list.append(line.text).push_back('\0');
    });
  }
  return CopyList(list, lpReturnedString, nSize);
}

BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName) {
  if (!lpFileName || !*lpFileName) return Fail(ERROR_FILE_NOT_FOUND);
  const std::string_view section = TrimArg(lpAppName);
  if (!lpAppName || !IsStorable(section, lpKeyName, lpString)) return Fail(ERROR_INVALID_PARAMETER);

  const bool bCreate = lpKeyName && lpString;
  const int fd = OpenLocked(lpFileName, bCreate);
  if (fd < 0) return errno == ENOENT && !bCreate ? TRUE : Fail(Win32ErrorFromErrno(errno));

  std::string text;
  BOOL result = ReadAll(fd, text);
  if (result) {
    const std::string out = ApplyEdit(text, {section, lpKeyName, lpString});
    struct stat st {};
    if (out != text && (SystemCalls().m_pfnFileStat(fd, &st) != 0 || !ReplaceFile(lpFileName, st.st_mode, out)))
      result = Fail(Win32ErrorFromErrno(errno));
  }
  SystemCalls().m_pfnClose(fd);  // releases the lock
  return result;
}

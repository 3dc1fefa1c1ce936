#include "platform/Profile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"
#include "platform/ShellFolders.h"
#include "platform/String.h"

// Reads use a parsed copy of the file only while it is provably the file on disk: the copy keeps
// the file open, so that no other file can get its inode, and every call compares a stat of the
// path with the one taken when the copy was read (device, inode, size, modification and change
// times); anything else reads the file again. Writers lock the file itself (an open-file-
// description lock, so that threads of one process are serialised as well as processes), build
// the new text in memory, write it to a temporary file beside it and rename that over it; the
// copy then becomes what was written. A reader therefore always sees a whole file, old or new,
// and takes no lock. Every system call goes through FileSystemCalls.

namespace {

// The blanks trimmed from names and values: those of CString::Trim (" \t\r\n\v\f"), so that a
// name read back through CString compares equal.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Plain scans here and below: the standard searches for one of a set of characters look the set
// up for every character of the text.
std::string_view Trim(std::string_view s) {
  const char* first = s.data();
  const char* last = first + s.size();
  while (first < last && IsBlank(*first)) ++first;
  while (last > first && IsBlank(last[-1])) --last;
  return std::string_view(first, static_cast<size_t>(last - first));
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

// Splits a text into lines: LF, CRLF or a lone CR ends a line, and a last line may have no end.
class LineSplitter {
public:
  explicit LineSplitter(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& raw) {
    const size_t size = m_text.size();
    if (m_next >= size) return false;
    const char* const text = m_text.data();
    size_t end = m_next;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    raw = std::string_view(text + m_next, end - m_next);
    m_next = end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? end + 2 : std::min(end + 1, size);
    return true;
  }
  size_t Offset() const { return m_next; }  // where the next line begins

private:
  std::string_view m_text;
  size_t m_next = 0;
};

// True when a line opens a section; cheaper than parsing it, for the lines a reader skips.
bool IsSectionLine(std::string_view raw) {
  const std::string_view t = Trim(raw);
  return !t.empty() && t.front() == '[';
}

struct NoCaseHash {
  size_t operator()(std::string_view s) const { return HashNoCase(s); }
};
struct NoCaseEqual {
  bool operator()(std::string_view a, std::string_view b) const { return EqualNoCase(a, b); }
};
template <class V>
using NoCaseMap = std::pmr::unordered_map<std::string_view, V, NoCaseHash, NoCaseEqual>;

// A file's text with the index that reads use: the list of section names in file order and, for
// the first section of each name, its lines and the value of the first entry of each key.
class ParsedProfile {
public:
  struct Section {
    explicit Section(std::pmr::memory_resource* arena) : values(arena) {}
    std::string_view body;  // its lines, up to the next section
    NoCaseMap<std::string_view> values;
  };

  explicit ParsedProfile(std::string text);
  ParsedProfile(const ParsedProfile&) = delete;
  ParsedProfile& operator=(const ParsedProfile&) = delete;

  const std::string& Text() const { return m_text; }
  const std::string& SectionNames() const { return m_names; }  // each ended by a NUL
  const Section* Find(std::string_view section) const {
    const auto it = m_sections.find(section);
    return it == m_sections.end() ? nullptr : &it->second;
  }

private:
  std::string m_text;
  std::string m_names;
  // The maps' buckets and nodes, a few blocks for the whole index rather than one allocation for
  // each key, all freed with the copy.
  std::pmr::monotonic_buffer_resource m_arena;
  NoCaseMap<Section> m_sections;
};

ParsedProfile::ParsedProfile(std::string text)
    : m_text(std::move(text)), m_arena(4 * m_text.size() + 1024), m_sections(&m_arena) {
  const std::string_view all(m_text);
  Section* current = nullptr;  // null in a later section of a name already met
  size_t bodyAt = 0;
  const auto endBody = [&](size_t end) {
    if (current) current->body = all.substr(bodyAt, end - bodyAt);
  };
  LineSplitter lines(all);
  for (std::string_view raw; lines.Next(raw);) {
    if (!IsSectionLine(raw)) {
      if (!current) continue;
      if (const ProfileLine line = ParseLine(raw); line.kind == LineKind::Entry) current->values.try_emplace(line.name, line.value);
      continue;
    }
    endBody(static_cast<size_t>(raw.data() - all.data()));
    const std::string_view name = ParseLine(raw).name;
    // An empty name cannot stand in a NUL-separated list: it would end it.
    if (!name.empty()) m_names.append(name).push_back('\0');
    const auto [it, bNew] = m_sections.try_emplace(name, &m_arena);
    current = bNew ? &it->second : nullptr;
    bodyAt = lines.Offset();
  }
  endBody(all.size());
}

// Reads all of an open file and its stat; false with the last error set when it cannot or it is
// too large.
bool ReadAll(int fd, std::string& text, struct stat& st) {
  if (SystemCalls().m_pfnFileStat(fd, &st) != 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  if (st.st_size > static_cast<off_t>(PROFILE_MAX_FILE_SIZE)) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  // Read straight into the text, with room for one byte more than the file had, which shows that
  // it grew while being read.
  constexpr size_t kMax = PROFILE_MAX_FILE_SIZE;
  text.assign(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (have > kMax) break;
      text.resize(std::min(2 * have, kMax + 1));
    }
    const ssize_t n = SystemCalls().m_pfnRead(fd, text.data() + have, text.size() - have);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(Win32ErrorFromErrno(errno));
      return false;
    }
    have += static_cast<size_t>(n);
  }
  if (have > kMax) {  // grew while being read
    SetLastError(ERROR_FILE_TOO_LARGE);
    return false;
  }
  text.resize(have);
  return true;
}

long long Nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

long long NowNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

// File times come from a clock that ticks coarsely, so a change in the same tick as the one
// before may leave them as they were. A stat is trusted to show every later change only once the
// file's last change lies this far behind the moment the file was read.
long long TrustedAfterNanoseconds() {
  static const long long ns = [] {
    timespec res{};
    clock_getres(CLOCK_REALTIME_COARSE, &res);
    return std::max(2 * Nanoseconds(res), 10'000'000LL);
  }();
  return ns;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         Nanoseconds(a.st_mtim) == Nanoseconds(b.st_mtim) && Nanoseconds(a.st_ctim) == Nanoseconds(b.st_ctim);
}

// The parsed copies of the files read last, each with the file kept open.
class ProfileCache {
public:
  // The parsed file, read again unless the copy is provably the file on disk; null (with the last
  // error set) when the file is missing, unreadable or too large, which reads as no sections.
  std::shared_ptr<const ParsedProfile> Get(LPCTSTR lpFileName);
  // After a write of this process: the text written, and an open descriptor of the file it was
  // written to, which the cache takes over.
  void Update(std::string_view path, int fd, std::string text);

private:
  struct Entry {
    std::string path;
    int fd = -1;
    struct stat st {};
    bool bTrusted = false;  // its stat shows every later change of the file
    std::shared_ptr<const ParsedProfile> parsed;
  };
  static constexpr size_t kMaxEntries = 8;

  Entry* Find(std::string_view path);
  void Drop(std::string_view path);
  // Keeps fd and the parsed text for path, read from the file at readAt, in place of its old entry.
  void Keep(std::string_view path, int fd, const struct stat& st, long long readAt,
            std::shared_ptr<const ParsedProfile> parsed);

  std::mutex m_mutex;
  std::vector<Entry> m_entries;  // the most recently kept last
};

ProfileCache::Entry* ProfileCache::Find(std::string_view path) {
  for (Entry& e : m_entries)
    if (e.path == path) return &e;
  return nullptr;
}

void ProfileCache::Drop(std::string_view path) {
  if (Entry* e = Find(path)) {
    SystemCalls().m_pfnClose(e->fd);
    m_entries.erase(m_entries.begin() + (e - m_entries.data()));
  }
}

void ProfileCache::Keep(std::string_view path, int fd, const struct stat& st, long long readAt,
                        std::shared_ptr<const ParsedProfile> parsed) {
  Entry* e = Find(path);
  if (e) {  // kept again, as the most recent
    SystemCalls().m_pfnClose(e->fd);
    std::rotate(e, e + 1, m_entries.data() + m_entries.size());
    e = &m_entries.back();
  } else {
    if (m_entries.size() >= kMaxEntries) Drop(std::string(m_entries.front().path));
    e = &m_entries.emplace_back();
    e->path.assign(path);
  }
  const long long lastChange = std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
  e->fd = fd;
  e->st = st;
  e->bTrusted = lastChange + TrustedAfterNanoseconds() < readAt;
  e->parsed = std::move(parsed);
}

std::shared_ptr<const ParsedProfile> ProfileCache::Get(LPCTSTR lpFileName) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const auto& sys = SystemCalls();
  const std::lock_guard lock(m_mutex);
  struct stat st {};
  if (sys.m_pfnPathStat(lpFileName, &st) != 0) {
    const DWORD err = Win32ErrorFromErrno(errno);
    Drop(lpFileName);
    SetLastError(err);
    return nullptr;
  }
  if (const Entry* e = Find(lpFileName); e && e->bTrusted && SameFile(e->st, st)) return e->parsed;

  const long long readAt = NowNanoseconds();
  const int fd = sys.m_pfnOpen(lpFileName, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) SetLastError(Win32ErrorFromErrno(errno));
  std::string text;
  struct stat opened {};
  if (fd < 0 || !ReadAll(fd, text, opened)) {
    const DWORD err = GetLastError();
    if (fd >= 0) sys.m_pfnClose(fd);
    Drop(lpFileName);
    SetLastError(err);
    return nullptr;
  }
  const Entry* e = Find(lpFileName);
  std::shared_ptr<const ParsedProfile> parsed =
      e && e->parsed->Text() == text ? e->parsed : std::make_shared<const ParsedProfile>(std::move(text));
  Keep(lpFileName, fd, opened, readAt, parsed);
  return parsed;
}

void ProfileCache::Update(std::string_view path, int fd, std::string text) {
  const std::lock_guard lock(m_mutex);
  const long long readAt = NowNanoseconds();
  struct stat st {};
  if (SystemCalls().m_pfnFileStat(fd, &st) != 0) {
    SystemCalls().m_pfnClose(fd);
    Drop(path);
    return;
  }
  Keep(path, fd, st, readAt, std::make_shared<const ParsedProfile>(std::move(text)));
}

// One cache for the process, never destroyed, so that it outlives every static that reads.
ProfileCache& Cache() {
  static ProfileCache* const cache = new ProfileCache;
  return *cache;
}

// Copies a list of NUL-ended strings into a caller's buffer with its final NUL, truncating it as
// the profile functions do: a cut list ends in two NULs and the result is nSize - 2.
DWORD CopyList(const std::string& list, LPTSTR buffer, DWORD nSize) {
  if (!buffer || nSize == 0) return 0;
  if (nSize == 1) {
    buffer[0] = '\0';
    return 0;
  }
  if (list.size() + 1 < nSize) {  // a list that fills the buffer exactly counts as cut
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

// The change a write makes: set a key (value given), delete a key (no value), delete a section
// (no key) or replace the lines of a section (lines: NUL-ended lines, then a NUL).
struct ProfileEdit {
  std::string_view section;
  const char* key;
  const char* value;
  const char* lines;
};

// The text after the edit, every line ended by CRLF. A key is set or deleted, and lines are
// replaced, in the first section of its name, the one that reads see; deleting a section deletes
// every section of that name.
std::string ApplyEdit(std::string_view text, const ProfileEdit& edit) {
  const bool replaceLines = edit.lines != nullptr;
  const bool deleteSection = edit.key == nullptr && !replaceLines;
  const bool setKey = edit.key != nullptr && edit.value != nullptr;
  const std::string_view key = TrimArg(edit.key);
  std::string entry;  // what a new key or the new lines add
  if (setKey) entry.append(key).append("=").append(edit.value).append("\r\n");
  for (const char* line = edit.lines; line && *line; line += std::strlen(line) + 1) entry.append(line).append("\r\n");

  std::string out;
  out.reserve(text.size() + entry.size() + edit.section.size() + 8);
  bool seenTarget = false;  // the first section of the name has been met
  bool inTarget = false;    // inside that section
  bool inDeleted = false;   // inside a section being deleted, or whose lines are replaced
  bool done = false;        // the key has been set, or the lines written
  size_t endOfTarget = 0;   // where a new key of the target section goes: after its last non-blank line

  LineSplitter lines(text);
  for (std::string_view raw; lines.Next(raw);) {
    // Outside the target section only the section lines matter: the others are kept or dropped
    // whole.
    if (!inTarget && !IsSectionLine(raw)) {
      if (!inDeleted) out.append(raw).append("\r\n");
      continue;
    }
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
      if (inTarget && replaceLines) {
        out.append(raw).append("\r\n").append(entry);
        inDeleted = done = true;
        continue;
      }
    } else if (inTarget && !replaceLines && line.kind == LineKind::Entry && EqualNoCase(line.name, key)) {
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
  if ((setKey || replaceLines) && !done) {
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

// Temporary files beside a file are named after it: "." + its name + "." + the writer's process
// id + "." + a number.
struct TemporaryNames {
  explicit TemporaryNames(const std::string& path)
      : folder(path.substr(0, path.rfind('/') + 1)), prefix("." + path.substr(folder.size()) + ".") {}
  bool Matches(std::string_view name) const {
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const size_t dot = name.find('.');
    const auto digits = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == s.npos; };
    return dot != name.npos && digits(name.substr(0, dot)) && digits(name.substr(dot + 1));
  }
  std::string folder;  // with its '/', or empty for the current folder
  std::string prefix;
};

// Removes the temporary files that writers killed before their rename left beside the file. Only
// a writer that holds the writers' lock calls it: every other writer of the file is then waiting
// for the lock, before making a temporary file, or done with its own.
void RemoveDeadWritersFiles(const std::string& path) {
  const TemporaryNames names(path);
  std::vector<std::string> entries;
  if (SystemCalls().m_pfnListFolder(names.folder.empty() ? "." : names.folder.c_str(), entries) != 0) return;
  for (const std::string& entry : entries)
    if (names.Matches(entry)) SystemCalls().m_pfnUnlink((names.folder + entry).c_str());
}

// Creates a temporary file beside the file, unique in the folder.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  const TemporaryNames names(path);
  for (;;) {
    temp = names.folder + names.prefix + std::to_string(getpid()) + "." + std::to_string(counter++);
    const int fd = SystemCalls().m_pfnOpen(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// Writes the bytes to a temporary file beside the file, with its permissions, flushes them to
// the disk and renames the temporary file over the file. Returns a descriptor open for reading
// on the file written, or -1 when it failed: then the file is untouched, the temporary file is
// gone and errno tells why.
int ReplaceFile(const std::string& path, mode_t mode, std::string_view bytes) {
  const auto& sys = SystemCalls();
  std::string temp;
  const int fd = CreateTemporary(path, mode, temp);
  if (fd < 0) return -1;
  const int written = sys.m_pfnOpen(temp.c_str(), O_RDONLY | O_CLOEXEC, 0);
  const bool ok = written >= 0 && WriteAll(fd, bytes) && sys.m_pfnSync(fd) == 0;
  int err = errno;
  const bool closed = sys.m_pfnClose(fd) == 0;
  if (ok && !closed) err = errno;
  if (ok && closed) {
    if (sys.m_pfnRename(temp.c_str(), path.c_str()) == 0) return written;
    err = errno;
  }
  if (written >= 0) sys.m_pfnClose(written);
  sys.m_pfnUnlink(temp.c_str());
  errno = err;
  return -1;
}

// A value between matching double quotes reads without them.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// The keys of a section in file order, each ended by a NUL; lines without "=" are no keys.
std::string KeyList(const ParsedProfile::Section& section) {
  std::string list;
  list.reserve(section.body.size() + 1);
  LineSplitter lines(section.body);
  for (std::string_view raw; lines.Next(raw);)
    if (const ProfileLine line = ParseLine(raw); line.kind == LineKind::Entry && !line.name.empty())
      list.append(line.name).push_back('\0');
  return list;
}

// The path of a profile file. A bare file name, without a folder, names a file of the folder that
// stands for the Windows folder: the per-user application data folder (made when bCreate); the
// path is empty when that is unknown.
class ProfilePath {
public:
  ProfilePath(LPCTSTR lpFileName, bool bCreate) : m_psz(lpFileName ? lpFileName : "") {
    if (!*m_psz || std::strchr(m_psz, '/')) return;
    const CString folder = GetAppDataFolder(bCreate);
    m_resolved = folder.IsEmpty() ? std::string() : std::string(folder.GetString()) + "/" + m_psz;
    m_psz = m_resolved.c_str();
  }
  ProfilePath(const ProfilePath&) = delete;
  ProfilePath& operator=(const ProfilePath&) = delete;
  operator LPCTSTR() const { return m_psz; }

private:
  std::string m_resolved;
  LPCTSTR m_psz;
};

BOOL Fail(DWORD dwErrCode) {
  SetLastError(dwErrCode);
  return FALSE;
}

} // namespace

DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault, LPTSTR lpReturnedString,
                              DWORD nSize, LPCTSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  const auto parsed = Cache().Get(ProfilePath(lpFileName, false));
  const ParsedProfile::Section* section = parsed && lpAppName ? parsed->Find(TrimArg(lpAppName)) : nullptr;
  if (!lpAppName) return CopyList(parsed ? parsed->SectionNames() : std::string(), lpReturnedString, nSize);
  if (!lpKeyName) return CopyList(section ? KeyList(*section) : std::string(), lpReturnedString, nSize);

  std::string_view result = lpDefault ? std::string_view(lpDefault) : std::string_view();
  result = result.substr(0, result.find_last_not_of(' ') + 1);  // npos + 1 is 0
  if (section) {
    if (const auto it = section->values.find(TrimArg(lpKeyName)); it != section->values.end()) result = Unquoted(it->second);
  }
  const size_t n = result.copy(lpReturnedString, nSize - 1);
  lpReturnedString[n] = '\0';
  return static_cast<DWORD>(n);
}

UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, INT nDefault, LPCTSTR lpFileName) {
  char buffer[30];
  if (GetPrivateProfileString(lpAppName, lpKeyName, "", buffer, sizeof buffer, lpFileName) == 0 || !lpAppName ||
      !lpKeyName)
    return static_cast<UINT>(nDefault);
  const char* p = buffer;
  while (*p == ' ' || *p == '\t') ++p;
  const bool bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) base = 16;
  else if (p[0] == '0' && (p[1] == 'o' || p[1] == 'O')) base = 8;
  else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) base = 2;
  if (base != 10) p += 2;
  UINT value = 0;  // wraps as a 32-bit number does
  for (;; ++p) {
    const char c = *p;
    const unsigned digit = c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0')
                           : c >= 'a' && c <= 'z' ? static_cast<unsigned>(c - 'a' + 10)
                           : c >= 'A' && c <= 'Z' ? static_cast<unsigned>(c - 'A' + 10)
                                                  : 99;
    if (digit >= base) break;
    value = value * base + digit;
  }
  return bNegative ? 0u - value : value;
}

DWORD GetPrivateProfileSectionNames(LPTSTR lpszReturnBuffer, DWORD nSize, LPCTSTR lpFileName) {
  const auto parsed = Cache().Get(ProfilePath(lpFileName, false));
  return CopyList(parsed ? parsed->SectionNames() : std::string(), lpszReturnBuffer, nSize);
}

DWORD GetPrivateProfileSection(LPCTSTR lpAppName, LPTSTR lpReturnedString, DWORD nSize, LPCTSTR lpFileName) {
  if (!lpAppName || !lpReturnedString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto parsed = Cache().Get(ProfilePath(lpFileName, false));
  std::string list;
  if (const ParsedProfile::Section* section = parsed ? parsed->Find(TrimArg(lpAppName)) : nullptr) {
    list.reserve(section->body.size() + 1);  // the lines without their ends, each with a NUL
    LineSplitter lines(section->body);
    for (std::string_view raw; lines.Next(raw);) {
      const ProfileLine line = ParseLine(raw);
      if (line.kind == LineKind::Entry) list.append(line.name).append("=").append(line.value).push_back('\0');
      else if (line.kind != LineKind::Blank) list.append(line.text).push_back('\0');
    }
  }
  if (parsed) SetLastError(ERROR_SUCCESS);
  return CopyList(list, lpReturnedString, nSize);
}

ProfileLookup LookupPrivateProfileValue(LPCTSTR lpAppName, LPCTSTR lpKeyName, std::string& value, LPCTSTR lpFileName) {
  const auto parsed = Cache().Get(ProfilePath(lpFileName, false));
  const std::string_view name = TrimArg(lpAppName);
  const ParsedProfile::Section* section = parsed && !name.empty() ? parsed->Find(name) : nullptr;
  if (!section) return ProfileLookup::kNoSection;
  const auto it = lpKeyName ? section->values.find(TrimArg(lpKeyName)) : section->values.end();
  if (it == section->values.end()) return ProfileLookup::kNoKey;
  value.assign(Unquoted(it->second));
  return ProfileLookup::kFound;
}

namespace {

// Makes one edit of a file under the writers' lock. bCreate: a missing file is made; without,
// a missing file is left missing and the edit succeeds.
BOOL EditFile(LPCTSTR lpFileName, const ProfileEdit& edit, bool bCreate) {
  if (!lpFileName) return Fail(ERROR_FILE_NOT_FOUND);
  if (!*lpFileName) return Fail(ERROR_ACCESS_DENIED);
  const std::string path(static_cast<LPCTSTR>(ProfilePath(lpFileName, true)));
  if (path.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  const int fd = OpenLocked(path.c_str(), bCreate);
  if (fd < 0) return errno == ENOENT && !bCreate ? TRUE : Fail(Win32ErrorFromErrno(errno));

  RemoveDeadWritersFiles(path);
  std::string text;
  struct stat st {};
  BOOL result = ReadAll(fd, text, st);
  if (result) {
    std::string out = ApplyEdit(text, edit);
    if (out != text) {
      const int written = ReplaceFile(path, st.st_mode, out);
      if (written >= 0) Cache().Update(path, written, std::move(out));
      else result = Fail(Win32ErrorFromErrno(errno));
    }
  }
  SystemCalls().m_pfnClose(fd);  // releases the lock
  return result;
}

} // namespace

BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName) {
  if (!lpAppName) return Fail(ERROR_FILE_NOT_FOUND);
  const std::string_view section = TrimArg(lpAppName);
  if (!IsStorable(section, lpKeyName, lpString)) return Fail(ERROR_INVALID_PARAMETER);
  return EditFile(lpFileName, {section, lpKeyName, lpString, nullptr}, lpKeyName && lpString);
}

BOOL WritePrivateProfileSection(LPCTSTR lpAppName, LPCTSTR lpString, LPCTSTR lpFileName) {
  if (!lpAppName) return Fail(ERROR_FILE_NOT_FOUND);
  const std::string_view section = TrimArg(lpAppName);
  if (!IsStorable(section, nullptr, nullptr)) return Fail(ERROR_INVALID_PARAMETER);
  if (!lpString) return EditFile(lpFileName, {section, nullptr, nullptr, nullptr}, false);
  for (const char* line = lpString; *line; line += std::strlen(line) + 1)
    if (HasLineBreak(line) || TrimArg(line).starts_with('[')) return Fail(ERROR_INVALID_PARAMETER);
  return EditFile(lpFileName, {section, nullptr, nullptr, lpString}, true);
}

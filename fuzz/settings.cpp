// Reads arbitrary bytes as a settings file: every section and key is listed, each key is read as
// one of the number types, which reads its text first (the type by the length of the key's name,
// so that a mutated name reaches each reader), one key is read as a bool (which rewrites a
// numeric or empty value), then a key is written and must read back, and the file must keep every
// other section. No input may crash, hang or allocate without bound. The files live in memory
// behind the system-call table, and the cost of an input stays linear in its size and bounded, so
// that a run tries many thousands of inputs a second.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "krshared/settings/INIFileHelper.h"
#include "platform/FileSystemCalls.h"

namespace {

// A file system in memory: a few files by path, each an inode that open descriptors share. Its
// tables keep their slots, and a path's slot its string, so that an input's files cost few
// allocations of their own.
struct Inode {
  std::string bytes;
  ino_t ino = 0;
  long long changed = 0;  // nanoseconds since 1970, one more at every change
};

struct OpenFile {
  std::shared_ptr<Inode> inode;  // null in a free slot
  off_t pos = 0;
};

struct Link {
  std::string path;
  std::shared_ptr<Inode> inode;  // null in a free slot
};

constexpr int kFirstFd = 1000;
std::vector<Link> g_files;
std::array<OpenFile, 16> g_open;  // descriptor kFirstFd + index
ino_t g_nextIno = 1;
long long g_clock = 0;

int Fail(int err) {
  errno = err;
  return -1;
}

void Touch(Inode& inode) { inode.changed = ++g_clock; }

std::shared_ptr<Inode> NewInode(std::string_view bytes = {}) {
  auto inode = std::make_shared<Inode>();
  inode->bytes.assign(bytes);
  inode->ino = g_nextIno++;
  Touch(*inode);
  return inode;
}

Link* Find(std::string_view path) {
  for (Link& link : g_files)
    if (link.inode && link.path == path) return &link;
  return nullptr;
}

// Links path to inode, in place of what it named.
Link& LinkPath(std::string_view path, std::shared_ptr<Inode> inode) {
  Link* link = Find(path);
  if (!link) {
    const auto free = std::find_if(g_files.begin(), g_files.end(), [](const Link& l) { return !l.inode; });
    link = free != g_files.end() ? &*free : &g_files.emplace_back();
    link->path.assign(path);
  }
  link->inode = std::move(inode);
  return *link;
}

void RemoveAllFiles() {
  for (Link& link : g_files) link.inode.reset();
}

OpenFile* Opened(int fd) {
  const auto i = static_cast<size_t>(fd - kFirstFd);
  return fd >= kFirstFd && i < g_open.size() && g_open[i].inode ? &g_open[i] : nullptr;
}

void FillStat(const Inode& inode, struct stat* st) {
  *st = {};
  st->st_dev = 1;
  st->st_ino = inode.ino;
  st->st_mode = S_IFREG | 0644;
  st->st_nlink = 1;
  st->st_size = static_cast<off_t>(inode.bytes.size());
  st->st_mtim = st->st_ctim = {static_cast<time_t>(inode.changed / 1'000'000'000), inode.changed % 1'000'000'000};
}

int Open(const char* path, int flags, mode_t) {
  const auto slot = std::find_if(g_open.begin(), g_open.end(), [](const OpenFile& f) { return !f.inode; });
  if (slot == g_open.end()) return Fail(EMFILE);
  const Link* link = Find(path);
  if (!link) {
    if (!(flags & O_CREAT)) return Fail(ENOENT);
    link = &LinkPath(path, NewInode());
  } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
    return Fail(EEXIST);
  }
  if (flags & O_TRUNC) {
    link->inode->bytes.clear();
    Touch(*link->inode);
  }
  *slot = OpenFile{link->inode, 0};
  return kFirstFd + static_cast<int>(slot - g_open.begin());
}

ssize_t Read(int fd, void* buf, size_t count) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  const std::string& bytes = f->inode->bytes;
  const size_t at = std::min(static_cast<size_t>(f->pos), bytes.size());
  const size_t n = std::min(count, bytes.size() - at);
  std::memcpy(buf, bytes.data() + at, n);
  f->pos += static_cast<off_t>(n);
  return static_cast<ssize_t>(n);
}

ssize_t Write(int fd, const void* buf, size_t count) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  std::string& bytes = f->inode->bytes;
  if (bytes.size() < static_cast<size_t>(f->pos) + count) bytes.resize(static_cast<size_t>(f->pos) + count);
  std::memcpy(bytes.data() + f->pos, buf, count);
  f->pos += static_cast<off_t>(count);
  Touch(*f->inode);
  return static_cast<ssize_t>(count);
}

off_t Seek(int fd, off_t offset, int whence) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : static_cast<off_t>(f->inode->bytes.size());
  if (base + offset < 0) return Fail(EINVAL);
  return f->pos = base + offset;
}

int Truncate(int fd, off_t length) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  f->inode->bytes.resize(static_cast<size_t>(length));
  Touch(*f->inode);
  return 0;
}

int Close(int fd) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  f->inode.reset();
  return 0;
}

int FileStat(int fd, struct stat* st) {
  OpenFile* f = Opened(fd);
  if (!f) return Fail(EBADF);
  FillStat(*f->inode, st);
  return 0;
}

int PathStat(const char* path, struct stat* st) {
  const Link* link = Find(path);
  if (!link) return Fail(ENOENT);
  FillStat(*link->inode, st);
  return 0;
}

int Rename(const char* from, const char* to) {
  Link* link = Find(from);
  if (!link) return Fail(ENOENT);
  std::shared_ptr<Inode> inode = std::move(link->inode);
  Touch(*inode);
  LinkPath(to, std::move(inode));
  return 0;
}

int Unlink(const char* path) {
  Link* link = Find(path);
  if (!link) return Fail(ENOENT);
  link->inode.reset();
  return 0;
}

int ListFolder(const char* path, std::vector<std::string>& names) {
  std::string_view folder(path);
  if (folder.ends_with('/')) folder.remove_suffix(1);
  names.clear();
  for (const Link& link : g_files) {
    const std::string_view p(link.path);
    if (link.inode && p.size() > folder.size() && p.starts_with(folder) && p[folder.size()] == '/' &&
        p.find('/', folder.size() + 1) == std::string_view::npos)
      names.emplace_back(p.substr(folder.size() + 1));
  }
  return 0;
}

const FileSystemCalls kInMemory{
    Open, Read, Write, Seek, [](int) { return 0; }, Truncate, Close, FileStat, PathStat, Rename, Unlink,
    [](int, int, struct flock*) { return 0; },  // one thread, one process: every lock is granted
    ListFolder,
};

constexpr char kPath[] = "/fuzz/Settings.ini";
// The part of an input that becomes the file. The rules of the format hold within a line or a
// section, so a file of this size meets all of them, and longer inputs would only cost more.
constexpr std::size_t kMaxFileBytes = 1024;

template <class T>
void ReadAs(const CINIFileHelper& file, LPCSTR section, LPCSTR key) {
  T value{};
  file.GetValue(section, key, value);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetSystemCalls(kInMemory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RemoveAllFiles();
  LinkPath(kPath, NewInode(std::string_view(reinterpret_cast<const char*>(data), std::min(size, kMaxFileBytes))));
  CINIFileHelper file;
  file.m_strPath = kPath;

  CStringArray sections, keys;
  if (!file.GetSections(sections)) std::abort();
  bool bRead = false;  // a bool has been read
  for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
    if (!file.GetKeys(sections[s], keys)) std::abort();
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
      switch (keys[k].GetLength() % 6) {
      case 0: ReadAs<double>(file, sections[s], keys[k]); break;
      case 1: ReadAs<float>(file, sections[s], keys[k]); break;
      case 2: ReadAs<LONG>(file, sections[s], keys[k]); break;
      case 3: ReadAs<DWORD>(file, sections[s], keys[k]); break;
      case 4: ReadAs<SHORT>(file, sections[s], keys[k]); break;
      default: ReadAs<WORD>(file, sections[s], keys[k]); break;
      }
      // A bool read rewrites a numeric or empty value as 0 or 1, a write of the whole file: one
      // key is read so, and the cost of an input stays linear in its size.
      if (!std::exchange(bRead, true)) ReadAs<bool>(file, sections[s], keys[k]);
    }
  }

  const INT_PTR listed = sections.GetSize();
  if (!file.GetSections(sections) || sections.GetSize() != listed) std::abort();  // the bool read kept them
  const INT_PTR before = sections.GetSize();
  const CString section = before > 0 ? sections[0] : CString("Fuzz");
  if (file.SetValue(section, "FuzzKey", 0.02)) {
    double back = 0;
    if (!file.GetValue(section, "FuzzKey", back) || back != 0.02) std::abort();
    if (!file.GetSections(sections) || sections.GetSize() != (before > 0 ? before : 1)) std::abort();
  }
  // The file goes, and with it the profile layer's copy of it: what an input allocates it frees,
  // so that libFuzzer sees no leak to look for.
  RemoveAllFiles();
  if (!file.GetSections(sections) || sections.GetSize() != 0) std::abort();
  return 0;
}

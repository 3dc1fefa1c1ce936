/*
 * Collects log entries in a queue and appends them to a file from a background thread. AddEntry
 * stamps and queues an entry and wakes ThreadProc, which calls Flush; Flush writes the lines and
 * lets CheckSize turn a full log into a numbered backup. m_queueLock guards the queue, the status
 * and the two event flags, while m_lock covers the file work. Flush releases m_queueLock before it
 * waits for m_lock, so callers can go on queueing during slow writes. Stop ends the thread and
 * writes what is left itself.
 */
#include "krshared/support/LogFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <sys/stat.h>

#include "krshared/settings/DataPath.h"
#include "platform/Debug.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/FileSystemCalls.h"
#include "platform/LastError.h"

namespace {

// Lines are written in chunks of about this many bytes; a chunk that fails is cut off again.
constexpr size_t kChunkBytes = 256 * 1024;
// After a failed write the writer lets this much time pass before it tries again.
constexpr auto kRetryDelay = std::chrono::milliseconds(100);

CString FileNamePart(const CString& path) {
  const int slash = path.ReverseFind('/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// Appends the value in decimal with at least nDigits digits.
void AppendNumber(std::string& out, unsigned value, int nDigits) {
  // Digits come out lowest first and are appended in reverse; 7 with nDigits 3 becomes "007".
  char digits[8];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value && n < 8);
  for (int i = n; i < nDigits; ++i) out += '0';
  while (n > 0) out += digits[--n];
}

struct Backup {
  unsigned long number;
  CString path;
};

} // namespace

// An absolute path keeps its folder, so "/var/x" becomes "/var/x.log". From a relative one just
// the last part is used: "sub/app" becomes "app.log" in the default Logs folder.
CString CLogFile::BuildPath(const char* path) {
  const CString argument(path);
  CString folder;
  CString name = FileNamePart(argument);
  if (argument.GetLength() > 0 && argument[0] == '/')
    folder = argument.Left(argument.GetLength() - name.GetLength());
  else
    folder = GetKRDefaultDataPath() + "/Logs/";
  if (name.Find('.') < 0) name += ".log";
  std::error_code ec;
  std::filesystem::create_directories(folder.str(), ec);  // a failure shows at the first write
  return folder + name;
}

CLogFile::CLogFile(const char* path) : m_strPath(BuildPath(path)), m_lock(FALSE, FileNamePart(m_strPath)) {
  Start();
}

CLogFile::~CLogFile() { Stop(); }

bool CLogFile::AddEntry(const char* text) {
  CLogData data;
  // Taken before any wait for room, so the line shows when the caller logged it.
  GetLocalTime(&data.m_time);
  data.m_strText = text;
  std::unique_lock guard(m_queueLock);
  // Blocks the caller while the queue is full, also during a suspension. Stop ends the wait, and
  // the entry is then refused.
  m_queueRoom.wait(guard, [this] { return m_eStatus == eStopped || m_queue.size() < m_dwQueueCapacity; });
  if (m_eStatus == eStopped) return false;
  m_queue.push_back(std::move(data));
  // A flag already set means the writer has a wake-up pending that will take this entry too.
  if (!m_bDataEvent) {
    m_bDataEvent = true;
    m_writerWake.notify_one();
  }
  return true;
}

bool CLogFile::AddEntry(const char* text, int error) {
  CString line(text);
  // Removes a trailing line break so that the error stays on the line: "Open failed\n" with 5
  // gives "Open failed Error: 5".
  line.TrimRight();
  line.AppendFormat(" Error: %d", error);
  return AddEntry(line);
}

void CLogFile::Start() {
  std::lock_guard guard(m_queueLock);
  if (m_eStatus == eRunning) return;
  if (m_eStatus == eSuspended) {
    m_eStatus = eRunning;
    m_bDataEvent = true;
    m_writerWake.notify_one();
    return;
  }
  m_eStatus = eRunning;
  m_bStopEvent = false;
  // Entries put back by a failed final Flush are still queued and are written as soon as the new
  // thread runs.
  m_bDataEvent = !m_queue.empty();
  m_thread = std::thread(ThreadProc, this);
}

void CLogFile::Stop() {
  std::thread writer;
  {
    std::lock_guard guard(m_queueLock);
    if (m_eStatus == eStopped) return;
    m_eStatus = eStopped;
    m_bStopEvent = true;
    // The thread is moved out so that join can run without m_queueLock, which the writer needs in
    // order to see the stop flag and return.
    writer = std::move(m_thread);
  }
  m_writerWake.notify_one();
  m_queueRoom.notify_all();
  if (writer.joinable()) writer.join();
  {
    std::lock_guard guard(m_queueLock);
    m_bStopEvent = false;
    m_bDataEvent = false;
  }
  // The writer returns on a stop without emptying the queue, so the remaining entries, including
  // those held by a suspension, are written here on the calling thread.
  Flush();
}

void CLogFile::Suspend() {
  std::lock_guard guard(m_queueLock);
  // A Flush already under way finishes; the writer sees the new status at its next wake-up.
  if (m_eStatus == eRunning) m_eStatus = eSuspended;
}

void CLogFile::Resume() {
  std::lock_guard guard(m_queueLock);
  if (m_eStatus != eSuspended) return;
  m_eStatus = eRunning;
  // Set even if nothing is queued, since Flush returns at once on an empty queue.
  m_bDataEvent = true;
  m_writerWake.notify_one();
}

CLogFile::_eStatus CLogFile::State() const {
  std::lock_guard guard(m_queueLock);
  return m_eStatus;
}

DWORD CLogFile::ThreadProc(void* pParam) {
  auto* self = static_cast<CLogFile*>(pParam);
  std::unique_lock guard(self->m_queueLock);
  for (;;) {
    self->m_writerWake.wait(guard, [self] { return self->m_bStopEvent || self->m_bDataEvent; });
    if (self->m_bStopEvent) return 0;
    if (self->m_eStatus == eSuspended) {
      self->m_bDataEvent = false;  // taken by the wait; what is queued waits for Resume
      continue;
    }
    // Flush locks m_queueLock itself, so holding it here would block the thread on its own lock.
    guard.unlock();
    const bool bWritten = self->Flush();
    guard.lock();
    // A file that refuses entries is tried again at the next entry, but not at once.
    if (!bWritten) self->m_writerWake.wait_for(guard, kRetryDelay, [self] { return self->m_bStopEvent; });
  }
}

void CLogFile::AppendLine(std::string& out, const CLogData& data) {
  const SYSTEMTIME& t = data.m_time;
  const struct {
    unsigned value;
    int nDigits;
    char after;
  } parts[] = {{t.wYear, 4, '/'},   {t.wMonth, 2, '/'},  {t.wDay, 2, ' '},          {t.wHour, 2, ':'},
               {t.wMinute, 2, ':'}, {t.wSecond, 2, '.'}, {t.wMilliseconds, 3, ' '}};
  // Fixed widths keep the columns aligned: 7:08:09 and 12 ms gives "07:08:09.012 ".
  for (const auto& part : parts) {
    AppendNumber(out, part.value, part.nDigits);
    out += part.after;
  }
  out += data.m_strText.str();
  out += "\r\n";
}

CString CLogFile::FormatLine(const CLogData& data) const {
  std::string line;
  AppendLine(line, data);
  return CString(std::move(line));
}

bool CLogFile::Flush() {
  std::vector<CLogData> entries;
  {
    std::lock_guard guard(m_queueLock);
    // Takes the whole queue in one step, so the lock is held briefly and callers waiting for room
    // can continue before the file is opened.
    entries.swap(m_queue);
    m_bDataEvent = false;
  }
  m_queueRoom.notify_all();
  if (entries.empty()) return true;

  // Held until the function returns, so CheckSize also runs under it and no other holder can write
  // between the append and the renaming.
  CSingleLock fileLock(&m_lock, TRUE);
  size_t nWritten = 0;
  try {
    // modeNoTruncate keeps the existing log, which modeCreate alone would empty.
    CFile file(m_strPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyWrite |
                              CFile::typeText | CFile::modeNoInherit);
    // Marks the end of the last complete chunk, the length to which a failed write is cut back.
    ULONGLONG end = file.SeekToEnd();
    std::string chunk;
    while (nWritten < entries.size()) {
      chunk.clear();
      size_t nNext = nWritten;
      while (nNext < entries.size() && chunk.size() < kChunkBytes) AppendLine(chunk, entries[nNext++]);
      try {
        file.Write(chunk.data(), static_cast<UINT>(chunk.size()));
      } catch (CFileException*) {
        // No torn line stays behind: the entries of this chunk are written again later.
        try {
          file.SetLength(end);
        } catch (CException* e) {
          e->Delete();
        }
        throw;
      }
      end += chunk.size();
      // Advances after a successful write alone. If entries 0 to 99 are written and the next chunk
      // fails, entries from 100 on go back to the queue.
      nWritten = nNext;
    }
    file.Close();
  } catch (CException* e) {
    if (auto* fe = dynamic_cast<CFileException*>(e))
      AfxTrace("%s failed to add one or more entries to the log file: %s (%#010X)\n", "CLogFile::Flush",
               e->GetErrorMessage().GetString(), fe->m_cause);
    else
      AfxTrace("%s failed to add one or more entries to the log file: %s\n", "CLogFile::Flush",
               e->GetErrorMessage().GetString());
    e->Delete();
    // An error after the last chunk, such as one from Close, leaves nothing to put back and goes
    // on to the size check.
    if (nWritten < entries.size()) {
      std::lock_guard guard(m_queueLock);
      // Goes in front of entries queued meanwhile, which keeps the order. The queue may exceed its
      // capacity for a time.
      m_queue.insert(m_queue.begin(), std::make_move_iterator(entries.begin() + static_cast<ptrdiff_t>(nWritten)),
                     std::make_move_iterator(entries.end()));
      return false;
    }
  }
  // False here means the rotation failed although the entries were written; they are not queued
  // again.
  return CheckSize();
}

bool CLogFile::RotationFailed(DWORD dwError) const {
  AfxTrace("%s failed: unable to apply log file size limits: %s (%#010X)\n", "CLogFile::CheckSize",
           GetSystemErrorMessage(dwError).GetString(), static_cast<unsigned>(HRESULT_FROM_WIN32(dwError)));
  return false;
}

// Starts a new log once the file reaches the size limit. The present log becomes backup 1, older
// backups move up by one, and those beyond the backup count are deleted.
bool CLogFile::CheckSize() {
  const ULONGLONG limit = GetSizeLimit();
  const DWORD nKeep = GetBackupCount();
  struct stat st {};
  if (SystemCalls().m_pfnPathStat(m_strPath, &st) != 0) return RotationFailed(Win32ErrorFromErrno(errno));
  if (static_cast<ULONGLONG>(st.st_size) < limit) return true;

  // The backups are the files "<base> <number><ext>" beside the log, the number in decimal digits
  // and not 0; other files of the folder that begin with the base name are not the log's.
  const int slash = m_strPath.ReverseFind('/');
  const CString folder = m_strPath.Left(slash + 1);
  const CString name = m_strPath.Mid(slash + 1);
  const int dot = name.ReverseFind('.');
  const CString base = dot < 0 ? name : name.Left(dot);
  const CString ext = dot < 0 ? CString() : name.Mid(dot);
  std::vector<Backup> backups;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder.IsEmpty() ? "." : folder.str(), ec), last; !ec && it != last;
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // For "app 001.log" the fixed part is "app", the space and ".log", 8 characters, which leaves
    // 3 for the digits.
    const size_t nFixed = static_cast<size_t>(base.GetLength() + 1 + ext.GetLength());
    if (entry.size() <= nFixed || entry.compare(0, base.str().size(), base.str()) != 0 ||
        entry[base.str().size()] != ' ' || entry.compare(entry.size() - ext.str().size(), std::string::npos, ext.str()) != 0)
      continue;
    const std::string digits = entry.substr(base.str().size() + 1, entry.size() - nFixed);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const unsigned long number = std::strtoul(digits.c_str(), nullptr, 10);
    if (number != 0) backups.push_back({number, folder + CString(entry)});
  }
  // Stops before anything is deleted or renamed, because an incomplete list could miss a file that
  // is in the way.
  if (ec) return RotationFailed(Win32ErrorFromErrno(ec.value()));
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) { return a.number < b.number; });

  const auto backupPath = [&](size_t number) {
    CString path;
    // Pads to three digits, so 1 becomes "001"; a larger number such as 1000 keeps its four.
    path.Format("%s %.03lu%s", (folder + base).GetString(), static_cast<DWORD>(number), ext.GetString());
    return path;
  };
  try {
    // Leaves room for the log itself: with nKeep 3 and backups 1, 2 and 3, number 3 is deleted,
    // then 2 becomes 3, 1 becomes 2 and the log becomes 1.
    while (!backups.empty() && backups.size() >= nKeep) {
      CFile::Remove(backups.back().path);
      backups.pop_back();
    }
    if (nKeep == 0) {
      CFile::Remove(m_strPath);
      return true;
    }
    // The backup at position i becomes number i + 2. Those that move up go first, from the last,
    // and those that move down after them, from the first, so that no rename meets a file in its way.
    for (size_t i = backups.size(); i-- > 0;)
      if (backups[i].number < i + 2) CFile::Rename(backups[i].path, backupPath(i + 2));
    // Closes gaps: of backups 1 and 5, the first loop moves 1 to 2 and this one moves 5 to 3.
    for (size_t i = 0; i < backups.size(); ++i)
      if (backups[i].number > i + 2) CFile::Rename(backups[i].path, backupPath(i + 2));
    // Number 1 is free by now, since the lowest remaining backup has become number 2.
    CFile::Rename(m_strPath, backupPath(1));
  } catch (CFileException* e) {
    // The code must be read before Delete frees the exception.
    const auto error = static_cast<DWORD>(e->m_lOsError);
    e->Delete();
    return RotationFailed(error);
  }
  return true;
}

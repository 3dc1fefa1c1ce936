// CLogFile: time-stamped lines appended to a log file by a writer thread of the log, so that the
// caller never waits for the disk, and rotated into numbered backups above a size limit. A line is
// "YYYY/MM/DD hh:mm:ss.mmm text" ending with CR LF; the backups of Acquire.log are "Acquire 001.log"
// (the newest), "Acquire 002.log" and so on. Writers of the same file, in this process or in
// others, take turns through a mutex named after the file name.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Mutex.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/Types.h"

// One queued entry: the local time at which it was added, and its text.
struct CLogData {
  SYSTEMTIME m_time;
  CString m_strText;
};

class CLogFile {
public:
  enum _eStatus : LONG { eStopped = 0, eSuspended = 1, eRunning = 2 };

  // The most entries waiting in the queue; AddEntry waits for room beyond that.
  static constexpr DWORD m_dwQueueCapacity = 65536;

  // A path without a leading '/' names a file in the "Logs" folder of the data folder (its own
  // folder part is dropped); a name without an extension gets ".log". Starts the writer.
  explicit CLogFile(const char* path);
  virtual ~CLogFile();  // Stop
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  // Queues the text with the current time; false, and nothing queued, once stopped. Waits while
  // the queue is full (also while suspended, until Resume or Stop).
  bool AddEntry(const char* text);
  // The text without its trailing white space, followed by " Error: " and the number.
  bool AddEntry(const char* text, int error);

  void Start();    // from stopped: a new writer; from suspended: as Resume
  void Stop();     // ends the writer, then writes what is still queued on the calling thread
  void Suspend();  // running only: entries are queued but not written
  void Resume();   // suspended only: writing goes on, from what was queued meanwhile
  _eStatus State() const;

  const CString& GetPath() const { return m_strPath; }
  // The file is rotated after a write that leaves it at least this many bytes (default 10 MiB).
  void SetSizeLimit(ULONGLONG nBytes) { m_ullSizeLimit = nBytes; }
  ULONGLONG GetSizeLimit() const { return m_ullSizeLimit; }
  // The most numbered backups kept (default 2); with 0 a full log is deleted instead of rotated.
  void SetBackupCount(DWORD nCount) { m_dwBackupCount = nCount; }
  DWORD GetBackupCount() const { return m_dwBackupCount; }

protected:
  // Writes every queued entry; false when the file could not take them (they are queued again, in
  // order, ahead of newer ones, and nothing of them stays in the file) or rotation failed.
  bool Flush();
  // Rotates the file when it has reached the size limit; false when a file operation failed.
  bool CheckSize();
  CString FormatLine(const CLogData& data) const;
  // The writer: 0 when stopped.
  static DWORD ThreadProc(void* pParam);

private:
  static CString BuildPath(const char* path);
  static void AppendLine(std::string& out, const CLogData& data);
  bool RotationFailed(DWORD dwError) const;

  CString m_strPath;
  _eStatus m_eStatus = eStopped;
  std::atomic<ULONGLONG> m_ullSizeLimit{10ull << 20};
  std::atomic<DWORD> m_dwBackupCount{2};
  std::thread m_thread;
  bool m_bDataEvent = false;  // entries queued or writing resumed; cleared as the writer takes them
  bool m_bStopEvent = false;
  std::vector<CLogData> m_queue;
  mutable std::mutex m_queueLock;          // the state, the queue, the events and the thread
  std::condition_variable m_writerWake;    // data or stop
  std::condition_variable m_queueRoom;     // room in the queue, or stopped
  CMutex m_lock;                           // named after the file: writing and rotating the file
};

// CMutex: a mutex that threads of this process and, when it has a name, other processes share.
// A named mutex is an in-process mutex plus an advisory lock (flock) on a lock file of that name
// in the user's runtime folder; the system releases the file lock when its holder dies, so a
// process killed while it holds the mutex never blocks the others. The owning thread may lock it
// again; it is released after as many unlocks. CSingleLock holds one for a scope.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/String.h"
#include "platform/Types.h"

class CMutex {
public:
  // A null or empty name gives a mutex of this process only.
  explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr);
  ~CMutex();
  CMutex(const CMutex&) = delete;
  CMutex& operator=(const CMutex&) = delete;

  // TRUE once the calling thread owns the mutex; FALSE when dwTimeout milliseconds pass first.
  BOOL Lock(DWORD dwTimeout = INFINITE);
  BOOL Unlock();  // FALSE when the calling thread does not own it

  const CString& GetName() const { return m_strName; }
  // The lock file of a named mutex; empty for a mutex of this process only.
  static CString LockFilePath(LPCTSTR lpszName);

private:
  bool LockFile(DWORD dwTimeout);

  CString m_strName;
  std::timed_mutex m_local;
  int m_fd = -1;  // the lock file, or -1
  std::atomic<std::thread::id> m_owner;
  UINT m_nRecursion = 0;
};

class CSingleLock {
public:
  explicit CSingleLock(CMutex* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject) {
    if (bInitialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD dwTimeout = INFINITE) {
    if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeout);
    return m_bAcquired;
  }
  BOOL Unlock() {
    if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
  }
  BOOL IsLocked() const { return m_bAcquired; }

private:
  CMutex* m_pObject;
  BOOL m_bAcquired = FALSE;
};

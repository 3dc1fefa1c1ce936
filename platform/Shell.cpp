/*
 * Hands a document or link to the desktop's opener as a child process and turns its exit status
 * into a Win32-style result code. ShellExecute refuses what it cannot pass on, then calls the
 * installed opener through one process-wide pointer; the default one starts the program and polls
 * for its end.
 */
#include "platform/Shell.h"

#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto kOpenerWait = std::chrono::seconds(5);

int SpawnOpener(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  // Polls about every 10 ms, so an opener that fails early is reported, while one that keeps
  // running holds the caller for about five seconds.
  const auto until = std::chrono::steady_clock::now() + kOpenerWait;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    // Ending by a signal gives -1, which ShellExecute reports as SE_ERR_FNF.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running: it has taken the target; reap it when it ends.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return 0;
}

ShellOpener g_pfnOpener = SpawnOpener;

// Win32 callers read this handle as a number, so the code travels in the pointer value.
HINSTANCE Result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(code)); }

} // namespace

ShellOpener AfxSetShellOpener(ShellOpener pfnOpener) {
  const ShellOpener old = g_pfnOpener;
  g_pfnOpener = pfnOpener ? pfnOpener : SpawnOpener;
  return old;
}

HINSTANCE ShellExecute(HWND, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR, INT) {
  if (lpOperation && *lpOperation && std::strcmp(lpOperation, "open") != 0) return Result(SE_ERR_NOASSOC);
  if (lpParameters && *lpParameters) return Result(SE_ERR_NOASSOC);
  if (!lpFile || !*lpFile) return Result(SE_ERR_FNF);
  if (*lpFile == '-') return Result(SE_ERR_NOASSOC);
  const int status = g_pfnOpener({"xdg-open", lpFile});
  return Result(status == 0 ? SHELL_OPENED : status == 2 || status < 0 ? SE_ERR_FNF : SE_ERR_NOASSOC);
}

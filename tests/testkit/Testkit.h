// Shared helpers of the test programs: catching the framework's pointer exceptions, temporary
// folders, golden-file comparison and the optional test data folder.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"

namespace testkit {

struct ExceptionDeleter {
  void operator()(CException* e) const { if (e) e->Delete(); }
};
template <class E>
using ExceptionPtr = std::unique_ptr<E, ExceptionDeleter>;

// Runs f and returns the exception of type E that it threw, or null (and a test failure) when it
// threw none or another one. The exception is released when the result goes.
template <class E, class F>
ExceptionPtr<E> Catch(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (E* e) {
    return ExceptionPtr<E>(e);
  } catch (CException* e) {
    ADD_FAILURE() << "threw " << e->GetRuntimeClass()->m_lpszClassName << ": " << e->GetErrorMessage().GetString();
    e->Delete();
    return nullptr;
  }
  ADD_FAILURE() << "threw nothing";
  return nullptr;
}

// A fresh folder below the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }
  std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
  std::filesystem::path m_path;
};

// Sets an environment variable for the scope, restoring the old value after.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

private:
  std::string m_name;
  bool m_had;
  std::string m_old;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Compares text with tests/golden/<name>; on a difference the failure shows a unified diff.
// With KRS_UPDATE_GOLDEN=1 in the environment the golden file is written instead.
::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& actual);

// The shared test data folder (../shared beside the project), or empty when absent.
std::filesystem::path SharedDir();
#define KRS_SKIP_WITHOUT_SHARED()                                                                  \
  if (::testkit::SharedDir().empty()) GTEST_SKIP() << "shared test data folder is absent"

// The standard output of a shell command, or empty when it cannot run or fails.
std::string Output(const std::string& command);

// A place for files that a person may look at after the run (PNG, PDF).
std::filesystem::path OutputDir();

// The pixels of an image (0xRRGGBB) for which the test holds.
int CountPixels(cairo_surface_t* pSurface, const std::function<bool(std::uint32_t rgb)>& test);

// The text of a PDF file as pdftotext reads it; empty when pdftotext is not installed.
std::string PdfText(const std::filesystem::path& path);

// Dispatches what waits in the window system's queue, paints and due timers included, until
// nothing is left; a test failure when it never settles.
void PumpMessages();

} // namespace testkit

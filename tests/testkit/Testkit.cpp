/*
 * Implements the helpers the tests share: scoped folders and environment variables, whole-file
 * reading and writing, golden-file comparison, shell commands, message pumping and pixel counting.
 * MatchesGolden builds on the file helpers and a TempDir, and PdfText on Output. The two scoped
 * classes undo their work in their destructors.
 */
#include "testkit/Testkit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/wnd/MessageLoop.h"

namespace testkit {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "krs-test-XXXXXX").string();
  // mkdtemp replaces the six X's in the string itself, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, so a folder that cannot be removed
  // does not end the program from a destructor.
  std::filesystem::remove_all(m_path, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name) {
  const char* old = std::getenv(name);
  // Tells a variable that was unset from one set to an empty string, so that the destructor can
  // unset it again.
  m_had = old != nullptr;
  // Copied before setenv, which may invalidate the pointer getenv returned.
  if (old) m_old = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (m_had) setenv(m_name.c_str(), m_old.c_str(), 1);
  else unsetenv(m_name.c_str());
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& actual) {
  const std::filesystem::path golden = std::filesystem::path(KRS_GOLDEN_DIR) / name;
  // Only the exact value "1" rewrites the golden file; the comparison is then skipped and
  // succeeds.
  if (const char* u = std::getenv("KRS_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    std::filesystem::create_directories(golden.parent_path());
    WriteFile(golden, actual);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(golden)) return ::testing::AssertionFailure() << "no golden file " << golden;
  const std::string expected = ReadFile(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  TempDir tmp;
  // diff needs a file to read, so the actual text goes into a folder that vanishes on return.
  WriteFile(tmp.path() / "actual", actual);
  // 2>&1 brings diff's own error messages into the failure text as well.
  const std::string cmd = "diff -u '" + golden.string() + "' '" + (tmp.path() / "actual").string() + "' 2>&1";
  std::string diff;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) diff.append(buf, n);
    pclose(p);
  }
  return ::testing::AssertionFailure() << "differs from golden file " << name << ":\n" << diff;
}

std::filesystem::path SharedDir() {
  const std::filesystem::path dir(KRS_SHARED_DIR);
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

std::filesystem::path OutputDir() {
  const std::filesystem::path dir(KRS_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(dir);
  return dir;
}

void PumpMessages() {
  // Handling a message may post others, so it pumps until a round reports zero. The limit of 1000
  // rounds turns an endless exchange into a failure instead of a hang.
  for (int i = 0; i < 1000; ++i)
    if (AfxPumpWaitingMessages() == 0) return;
  ADD_FAILURE() << "the message queue did not settle";
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // A non-zero exit status discards whatever the command had already printed.
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

int CountPixels(cairo_surface_t* pSurface, const std::function<bool(std::uint32_t rgb)>& test) {
  cairo_surface_flush(pSurface);
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(pSurface); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pSurface) +
                                                             y * cairo_image_surface_get_stride(pSurface));
    // The mask drops the top byte, so the test sees 0xRRGGBB; its bool result adds 0 or 1.
    for (int x = 0; x < cairo_image_surface_get_width(pSurface); ++x) n += test(row[x] & 0xFFFFFF);
  }
  return n;
}

std::string PdfText(const std::filesystem::path& path) {
  // The "-" makes pdftotext write to standard output, which Output captures.
  return Output("pdftotext '" + path.string() + "' - 2>/dev/null");
}

} // namespace testkit

// Reads arbitrary bytes as a settings file: every section and key is listed and read as each
// type, then a key is written and must read back, and the file must keep every other section.
// No input may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "krshared/settings/INIFileHelper.h"

namespace {

const std::string& FilePath() {
  static const std::string path = "/tmp/krs-fuzz-settings-" + std::to_string(getpid()) + ".ini";
  return path;
}

template <class T>
void ReadAs(const CINIFileHelper& file, LPCSTR section, LPCSTR key) {
  T value{};
  file.GetValue(section, key, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CINIFileHelper file;
  file.m_strPath = FilePath().c_str();

  CStringArray sections, keys;
  if (!file.GetSections(sections)) std::abort();
  for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
    if (!file.GetKeys(sections[s], keys)) std::abort();
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
      ReadAs<CString>(file, sections[s], keys[k]);
      ReadAs<double>(file, sections[s], keys[k]);
      ReadAs<float>(file, sections[s], keys[k]);
      ReadAs<LONG>(file, sections[s], keys[k]);
      ReadAs<DWORD>(file, sections[s], keys[k]);
      ReadAs<SHORT>(file, sections[s], keys[k]);
      ReadAs<WORD>(file, sections[s], keys[k]);
      ReadAs<bool>(file, sections[s], keys[k]);  // may rewrite the file
    }
  }

  if (!file.GetSections(sections)) std::abort();
  const INT_PTR before = sections.GetSize();
  const CString section = before > 0 ? sections[0] : CString("Fuzz");
  if (file.SetValue(section, "FuzzKey", 0.02)) {
    double back = 0;
    if (!file.GetValue(section, "FuzzKey", back) || back != 0.02) std::abort();
    if (!file.GetSections(sections) || sections.GetSize() != (before > 0 ? before : 1)) std::abort();
  }
  return 0;
}

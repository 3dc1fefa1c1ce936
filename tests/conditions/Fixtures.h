// Helpers of the condition tests: hand-made archive bytes, archives in memory, and settings files
// in a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "krshared/conditions/Condition.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "testkit/Testkit.h"

namespace fixtures {

// Archive bytes written by hand, little-endian, in the order of the calls.
class Bytes {
public:
  Bytes& W(WORD w) { return Raw(&w, sizeof w); }
  Bytes& D(DWORD d) { return Raw(&d, sizeof d); }
  Bytes& F(double f) { return Raw(&f, sizeof f); }
  Bytes& S(const std::string& s) {  // a string shorter than 255 characters
    m_bytes.push_back(static_cast<BYTE>(s.size()));
    return Raw(s.data(), s.size());
  }
  Bytes& NewClass(const std::string& name, WORD schema) {
    W(0xFFFF).W(schema).W(static_cast<WORD>(name.size()));
    return Raw(name.data(), name.size());
  }
  Bytes& ClassRef(WORD index) { return W(static_cast<WORD>(0x8000 | index)); }
  Bytes& ObjectRef(WORD index) { return W(index); }
  Bytes& Null() { return W(0); }
  Bytes& Append(const Bytes& other) { return Raw(other.m_bytes.data(), other.m_bytes.size()); }
  const std::vector<BYTE>& get() const { return m_bytes; }

private:
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
    return *this;
  }
  std::vector<BYTE> m_bytes;
};

// What `store` writes to a storing archive.
template <class F>
std::vector<BYTE> Store(F&& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  return file.Detach();
}

// Runs `load` on a loading archive over the bytes.
template <class F>
void Load(const std::vector<BYTE>& bytes, F&& load) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  load(ar);
}

// Puts a filter of that name, material and thickness into a slot of the condition.
inline void PutFilter(CCondition& c, FILTER_TYPE type, const char* name, const char* material, double thickness) {
  CFilter* filter = c.SetFilter(type, name);
  filter->m_strMaterial = material;
  filter->m_dThickness = thickness;
}

// Sets the nine energy cells, K row first.
inline void SetEnergies(CCondition& c, const WORD (&energies)[3][3]) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) c.m_wEnergies[row][col] = energies[row][col];
}

// A machine and a user settings file of their own, in a temporary folder.
class SettingsFolder : public ::testing::Test {
protected:
  // The machine settings file, with its line ends as "\n".
  std::string MachineFileText() const {
    std::string text = testkit::ReadFile(m_dir.path() / "TAVRIN" / "Configuration.ini");
    std::erase(text, '\r');
    return text;
  }
  void WriteMachineFile(const std::string& text) const {
    std::filesystem::create_directories(m_dir.path() / "TAVRIN");
    testkit::WriteFile(m_dir.path() / "TAVRIN" / "Configuration.ini", text);
  }

  testkit::TempDir m_dir;
  testkit::ScopedEnv m_drive{"SystemDrive", m_dir.path().string()};
  testkit::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() / "config").string()};
};

} // namespace fixtures

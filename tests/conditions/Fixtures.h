// Helpers of the condition tests: hand-made archive bytes, archives in memory, and settings files
// in a temporary folder.
#pragma once

#include <utility>
#include <vector>

#include "krshared/conditions/Condition.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/SettingsFolder.h"
#include "testkit/Testkit.h"

namespace fixtures {

// Archive bytes written by hand, little-endian, in the order of the calls.
using Bytes = testkit::ArchiveBytes;

// What `store` writes to a storing archive.
template <class F>
std::vector<BYTE> Store(F&& store) {
  return testkit::StoreArchive(std::forward<F>(store));
}

// Runs `load` on a loading archive over the bytes.
template <class F>
void Load(const std::vector<BYTE>& bytes, F&& load) {
  testkit::LoadArchive(bytes, std::forward<F>(load));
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
using SettingsFolder = testkit::SettingsFolder;

} // namespace fixtures

/*
 * Keeps one separately allocated CSystemGeometry for each entry of kModelSections and hands
 * loading and saving on to it with a hint that names its section. The array holds raw pointers
 * owned by this object, so copying clones every geometry and RemoveAll deletes them. Loading and
 * saving look geometries up by section index and need a non-null entry at each.
 */
#include "krshared/system/MultiModelSystemGeometry.h"

#include <memory>
#include <vector>

#include "krshared/settings/RegPathHint.h"

CMultiModelSystemGeometry::CMultiModelSystemGeometry(int load) {
  // False keeps each geometry from loading by itself without a hint; LoadFromRegistry then gives
  // each its own section.
  for (size_t i = 0; i < std::size(kModelSections); ++i) m_geometries.Add(new CSystemGeometry(false));
  if (load) LoadFromRegistry(nullptr);
}

CMultiModelSystemGeometry::CMultiModelSystemGeometry(const CMultiModelSystemGeometry& other)
    : CConfigDataItem(other) {
  *this = other;
}

// The copies are made before the own geometries go, so that assigning to itself loses nothing.
const CMultiModelSystemGeometry& CMultiModelSystemGeometry::operator=(const CMultiModelSystemGeometry& other) {
  if (this == &other) return *this;
  // unique_ptr frees the clones already made if a later allocation throws, and this object is
  // still unchanged then.
  std::vector<std::unique_ptr<CSystemGeometry>> copies;
  for (INT_PTR i = 0; i < other.m_geometries.GetSize(); ++i)
    copies.push_back(other.m_geometries[i] ? std::make_unique<CSystemGeometry>(*other.m_geometries[i]) : nullptr);
  RemoveAll();
  for (auto& copy : copies) m_geometries.Add(copy.release());
  return *this;
}

CMultiModelSystemGeometry::~CMultiModelSystemGeometry() { RemoveAll(); }

void CMultiModelSystemGeometry::RemoveAll() {
  for (INT_PTR i = 0; i < m_geometries.GetSize(); ++i) delete m_geometries[i];
  m_geometries.RemoveAll();
}

bool CMultiModelSystemGeometry::operator==(const CMultiModelSystemGeometry& other) const {
  if (this == &other) return true;
  if (m_geometries.GetSize() != other.m_geometries.GetSize()) return false;
  for (INT_PTR i = 0; i < m_geometries.GetSize(); ++i) {
    const CSystemGeometry* mine = m_geometries[i];
    const CSystemGeometry* theirs = other.m_geometries[i];
    // Two null entries count as equal, a null and an object do not.
    if (mine ? !theirs || !(*mine == *theirs) : theirs != nullptr) return false;
  }
  return true;
}

void CMultiModelSystemGeometry::LoadFromRegistry(CObject*) {
  for (int model = 0; model < static_cast<int>(std::size(kModelSections)); ++model) {
    CRegPathHint hint(kModelSections[model]);
    GetGeometry(model)->LoadFromRegistry(&hint);
  }
}

void CMultiModelSystemGeometry::SaveToRegistry(CObject*) const {
  for (int model = 0; model < static_cast<int>(std::size(kModelSections)); ++model) {
    CRegPathHint hint(kModelSections[model]);
    GetGeometry(model)->SaveToRegistry(&hint);
  }
}

/*
 * Keeps one heap-allocated CSysFilterConfig for each entry of kModelSections, in the same order,
 * and loads, saves, copies and compares them together. The constructor fills the array before any
 * load, because GetFilters, LoadFromRegistry and SaveToRegistry all index it by the section's
 * number.
 */
#include "krshared/conditions/MultiModelFilterConfig.h"

#include <memory>
#include <vector>

#include "krshared/conditions/FilterDefs.h"
#include "krshared/settings/RegPathHint.h"

CMultiModelFilterConfig::CMultiModelFilterConfig(const CFilterDefs* defs) {
  for (size_t i = 0; i < std::size(kModelSections); ++i) m_configs.Add(new CSysFilterConfig);
  if (defs) {
    // The path can stay empty here, as LoadFromRegistry sets it for each model; only the
    // definitions matter.
    CFilterHint hint(CString(), defs);
    LoadFromRegistry(&hint);
  }
}

CMultiModelFilterConfig::CMultiModelFilterConfig(const CMultiModelFilterConfig& other) : CConfigDataItem(other) {
  *this = other;
}

// The copies are made before the own configurations go, so that assigning to itself loses nothing.
CMultiModelFilterConfig& CMultiModelFilterConfig::operator=(const CMultiModelFilterConfig& other) {
  // CSysFilterConfig's copy constructor drops the fixed condition, so self-assignment by way of
  // the copies would lose it.
  if (this == &other) return *this;
  // Should making a copy throw, the finished ones are freed and the own array is still untouched.
  std::vector<std::unique_ptr<CSysFilterConfig>> copies;
  for (INT_PTR i = 0; i < other.m_configs.GetSize(); ++i)
    copies.push_back(other.m_configs[i] ? std::unique_ptr<CSysFilterConfig>(new CSysFilterConfig(*other.m_configs[i]))
                                        : nullptr);
  RemoveAll();
  for (auto& copy : copies) m_configs.Add(copy.release());
  return *this;
}

CMultiModelFilterConfig::~CMultiModelFilterConfig() { RemoveAll(); }

void CMultiModelFilterConfig::RemoveAll() {
  // The array holds plain pointers and its RemoveAll frees no objects, so they are deleted first.
  for (INT_PTR i = 0; i < m_configs.GetSize(); ++i) delete m_configs[i];
  m_configs.RemoveAll();
}

CSysFilterConfig* CMultiModelFilterConfig::GetFilters(int model) const {
  if (model < 0 || model >= static_cast<int>(std::size(kModelSections))) AfxThrowInvalidArgException();
  return m_configs.GetAt(model);
}

bool CMultiModelFilterConfig::operator==(const CMultiModelFilterConfig& other) const {
  if (this == &other) return true;
  if (m_configs.GetSize() != other.m_configs.GetSize()) return false;
  for (INT_PTR i = 0; i < m_configs.GetSize(); ++i) {
    const CSysFilterConfig* mine = m_configs[i];
    const CSysFilterConfig* theirs = other.m_configs[i];
    if (mine ? !theirs || !(*mine == *theirs) : theirs != nullptr) return false;
  }
  return true;
}

void CMultiModelFilterConfig::LoadFromRegistry(CObject* pHint) {
  if (!pHint || !pHint->IsKindOf(RUNTIME_CLASS(CFilterHint))) AfxThrowInvalidArgException();
  auto* hint = static_cast<CFilterHint*>(pHint);
  for (int model = 0; model < static_cast<int>(std::size(kModelSections)); ++model) {
    // The caller's own hint is changed: on return it names the last model's section.
    hint->m_strRegPath = kModelSections[model];
    GetFilters(model)->LoadFromRegistry(hint);
  }
}

void CMultiModelFilterConfig::SaveToRegistry(CObject*) const {
  for (int model = 0; model < static_cast<int>(std::size(kModelSections)); ++model) {
    // A path is enough for saving, because definitions are needed only to turn keys back into
    // conditions.
    CRegPathHint hint(kModelSections[model]);
    GetFilters(model)->SaveToRegistry(&hint);
  }
}

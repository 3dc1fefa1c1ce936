/*
 * Keeps the entries in a vector sorted by Before, so that finding a key is a binary search and
 * iterating is a walk by index. Place gives the slot where a key is or belongs, and its callers
 * confirm with Holds before they use the slot as a match. A POSITION is only an index, so
 * inserting or removing during an iteration changes which entry it means.
 */
#include "companions/stoichiometry/MapStringToDouble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "companions/stoichiometry/ElementLookup.h"
#include "platform/Exceptions.h"

namespace {

// Yield order: element symbols by atomic number, then other keys by text.
bool Before(const CString& a, const CString& b) {
  static const CElementLookup lookup;
  const DWORD za = lookup.GetAtomicNumber(a), zb = lookup.GetAtomicNumber(b);
  // Zero means no symbol and must sort last: "C" (6) precedes "O" (8), and both precede "Xx" (0).
  // Two keys without a number tie here and are ordered by text.
  if (za != zb) return za != 0 && (zb == 0 || za < zb);
  return a < b;
}

} // namespace

CMapStringToDouble::CMapStringToDouble(int) {}

size_t CMapStringToDouble::Place(const char* key) const {
  const CString k(key);
  const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), k,
                                   [](const Entry& e, const CString& v) { return Before(e.first, v); });
  return static_cast<size_t>(it - m_entries.begin());
}

bool CMapStringToDouble::Lookup(const char* key, double& rValue) const {
  const size_t place = Place(key);
  if (!Holds(place, key)) return false;
  rValue = m_entries[place].second;
  return true;
}

void CMapStringToDouble::SetAt(const char* key, double value) { (*this)[key] = value; }

double& CMapStringToDouble::operator[](const char* key) {
  const size_t place = Place(key);
  // Inserting at place preserves the order the binary search needs, but invalidates references
  // returned earlier.
  if (!Holds(place, key)) m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(place), Entry(CString(key), 0.0));
  return m_entries[place].second;
}

bool CMapStringToDouble::RemoveKey(const char* key) {
  const size_t place = Place(key);
  if (!Holds(place, key)) return false;
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(place));
  return true;
}

// A position is the index of the next entry plus one.
POSITION CMapStringToDouble::GetStartPosition() const {
  return m_entries.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

void CMapStringToDouble::GetNextAssoc(POSITION& pos, CString& rKey, double& rValue) const {
  const auto index = reinterpret_cast<std::uintptr_t>(pos);
  if (index == 0 || index > m_entries.size()) AfxThrowInvalidArgException();
  rKey = m_entries[index - 1].first;
  rValue = m_entries[index - 1].second;
  pos = index < m_entries.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
}

CMapStringToDouble& CMapStringToDouble::operator+=(const CMapStringToDouble& other) {
  // Adding a map to itself is doubling, done without walking the vector while writing through
  // lookups into it.
  if (&other == this) return *this *= 2.0;
  for (const Entry& e : other.m_entries) (*this)[e.first] += e.second;
  return *this;
}

CMapStringToDouble& CMapStringToDouble::operator*=(double factor) {
  for (Entry& e : m_entries) e.second *= factor;
  return *this;
}

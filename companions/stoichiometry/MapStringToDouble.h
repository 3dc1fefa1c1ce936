// A map from element symbol to a fraction, as the stoichiometry library hands compositions out.
// It yields its entries by atomic number (keys that are no symbol follow, by text), so that the
// first entry of a parsed formula is its lightest element.
#pragma once

#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/String.h"

class CMapStringToDouble : public CObject {
public:
  explicit CMapStringToDouble(int nBlockSize = 10);  // the block size is kept for callers; unused

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  bool Lookup(const char* key, double& rValue) const;  // false when the key is absent
  void SetAt(const char* key, double value);
  double& operator[](const char* key);                  // inserts 0 when absent
  bool RemoveKey(const char* key);
  void RemoveAll() { m_entries.clear(); }

  // Iteration: GetNextAssoc fills the entry at pos and moves pos on, to null after the last.
  POSITION GetStartPosition() const;
  void GetNextAssoc(POSITION& pos, CString& rKey, double& rValue) const;

  // Adds each of other's values to this map's value of the key, inserting missing keys.
  CMapStringToDouble& operator+=(const CMapStringToDouble& other);
  // Multiplies every value by factor.
  CMapStringToDouble& operator*=(double factor);

private:
  using Entry = std::pair<CString, double>;
  size_t Place(const char* key) const;      // index of key's entry, or where it belongs
  bool Holds(size_t place, const char* key) const { return place < m_entries.size() && m_entries[place].first == key; }
  std::vector<Entry> m_entries;             // in yield order
};

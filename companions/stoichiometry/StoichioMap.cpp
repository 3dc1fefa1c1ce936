#include "companions/stoichiometry/StoichioMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <xraylib/xraylib.h>

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/ElementTables.h"
#include "platform/Exceptions.h"

// The formula grammar, as xraylib's parser reads it: a formula is a sequence of parts, each an
// element symbol ("C", "Co": capital letter, optional small letter) or a parenthesised formula,
// followed by an optional subscript (digits with an optional decimal fraction, "2", "0.5", ".5";
// never zero). No spaces. xraylib's own CompoundParser is not used: it leaks memory on nearly
// every formula it rejects, and rejecting what the user types is the most common call here.
namespace {

using Atoms = std::map<DWORD, double>;  // atomic number -> atoms per formula unit

// Reads an optional subscript at p: 1 when there is none; false for a zero subscript.
bool ReadSubscript(const char*& p, double& count) {
  count = 1.0;
  const char* start = p;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  if (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))) {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  }
  if (p == start) return true;
  count = std::strtod(std::string(start, p).c_str(), nullptr);
  return count > 0.0 && std::isfinite(count);
}

// Atoms per formula unit; false for an invalid formula. Groups are kept on a stack, not by
// recursion, so that no depth of parentheses can exhaust the stack.
bool ParseAtoms(const char* formula, Atoms& atoms) {
  static const CElementLookup lookup;
  std::vector<Atoms> groups(1);
  const char* p = formula;
  while (*p) {
    double count = 1.0;
    if (*p == '(') {
      ++p;
      groups.emplace_back();
      continue;
    }
    if (*p == ')') {
      ++p;
      if (groups.size() < 2 || groups.back().empty() || !ReadSubscript(p, count)) return false;
      Atoms inner = std::move(groups.back());
      groups.pop_back();
      for (const auto& [z, n] : inner) groups.back()[z] += n * count;
      continue;
    }
    if (!std::isupper(static_cast<unsigned char>(*p))) return false;
    char symbol[3] = {*p++, 0, 0};
    if (std::islower(static_cast<unsigned char>(*p))) symbol[1] = *p++;
    const DWORD z = lookup.GetAtomicNumber(symbol);
    if (z == 0 || !ReadSubscript(p, count)) return false;
    groups.back()[z] += count;
  }
  if (groups.size() != 1 || groups.back().empty()) return false;
  atoms = std::move(groups.back());
  return true;
}

// xraylib's atomic weight of z (g/mol); its error, an element beyond its table, becomes 0.
double AtomicWeightOf(DWORD z) {
  xrl_error* error = nullptr;
  const double weight = AtomicWeight(static_cast<int>(z), &error);
  if (error) {
    xrl_error_free(error);
    return 0.0;
  }
  return weight;
}

} // namespace

BOOL CStoichioMap::SetFormula(const char* formula) {
  RemoveAll();
  Atoms atoms;
  if (!formula || !ParseAtoms(formula, atoms)) return FALSE;
  double total = 0.0;
  for (auto& [z, n] : atoms) {
    const double weight = AtomicWeightOf(z);
    if (weight <= 0.0) return FALSE;
    n *= weight;  // now the mass per formula unit
    total += n;
  }
  for (const auto& [z, mass] : atoms) SetAt(g_szSymbols[z - 1], mass / total);
  return TRUE;
}

bool CStoichioMap::XRFCompare(const CStoichioMap& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    double mine = 0.0, theirs = 0.0;
    GetNextAssoc(pos, key, mine);
    if (!other.Lookup(key, theirs)) return false;
    if (std::fabs(mine - theirs) > kTolerance * std::max(std::fabs(mine), std::fabs(theirs))) return false;
  }
  return true;
}

double CStoichioMap::CompoundDensity() const {
  static const CElementLookup lookup;
  double weighted = 0.0, total = 0.0;
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    double fraction = 0.0;
    GetNextAssoc(pos, key, fraction);
    const DWORD z = lookup.GetAtomicNumber(key);
    if (z == 0 || g_dDensities[z - 1] <= 0.0) return 0.0;
    weighted += fraction * g_dDensities[z - 1];
    total += fraction;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

/*
 * Turns a composition text into weight fractions by element and weights xraylib cross sections
 * with them. ParseComposition takes text without a colon as one formula of weight 1, and other
 * text as comma-separated formula:fraction pairs. AddFormula gathers the elements of each formula
 * in one map keyed by atomic number, so the result is sorted and an element shared by several
 * formulas appears once.
 */
#include "sim/Composition.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include <xraylib/xraylib.h>

#include "companions/stoichiometry/ElementLookup.h"
#include "companions/stoichiometry/StoichioMap.h"

namespace KRSim {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Adds `weight` times the formula's weight fractions to `sums`; false for an invalid formula.
bool AddFormula(std::string_view formula, double weight, std::map<int, double>& sums) {
  CStoichioMap map;
  if (!map.SetFormula(std::string(formula).c_str())) return false;
  CElementLookup lookup;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    CString symbol;
    double fraction = 0.0;
    map.GetNextAssoc(pos, symbol, fraction);
    sums[static_cast<int>(lookup.GetAtomicNumber(symbol))] += weight * fraction;
  }
  return true;
}

// A fraction "0.7" or a percentage "70%", positive and finite.
bool ParseFraction(std::string_view text, double& value) {
  bool percent = !text.empty() && text.back() == '%';
  if (percent) text = Trim(text.substr(0, text.size() - 1));
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test rejects "0.7x". It also
  // reads "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0) return false;
  if (percent) value /= 100.0;
  return true;
}

} // namespace

bool ParseComposition(const char* text, COMPOSITION& composition, CString& error) {
  composition.clear();
  std::string_view rest = Trim(text ? text : "");
  std::map<int, double> sums;
  if (rest.find(':') == std::string_view::npos) {
    if (rest.empty() || !AddFormula(rest, 1.0, sums)) {
      error.Format("\"%s\" is no chemical formula", std::string(rest).c_str());
      return false;
    }
  } else {
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      std::string_view item = Trim(rest.substr(0, comma));
      // A trailing comma leaves nothing to read and is accepted, whereas an empty item between two
      // commas has no colon and fails.
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      size_t colon = item.find(':');
      double fraction = 0.0;
      if (colon == std::string_view::npos || !ParseFraction(Trim(item.substr(colon + 1)), fraction) ||
          !AddFormula(Trim(item.substr(0, colon)), fraction, sums)) {
        error.Format("\"%s\" is no formula:fraction pair", std::string(item).c_str());
        return false;
      }
    }
  }
  double total = 0.0;
  for (const auto& [z, w] : sums) total += w;
  // Only the proportions of the input count: "Fe:2,Ni:6" has the total 8 and gives 0.25 and 0.75.
  for (const auto& [z, w] : sums) composition.emplace_back(z, w / total);
  return true;
}

double MassAttenuation(const COMPOSITION& composition, double keV) {
  double mu = 0.0;
  for (const auto& [z, w] : composition) mu += w * CS_Total(z, keV, nullptr);
  return mu;
}

} // namespace KRSim

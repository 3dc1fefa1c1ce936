/*
 * Builds the eight starting conditions from a constant table and forms the section and key names
 * under which definitions and positions are stored. MakeDefaults turns each row into a condition
 * the caller owns, keeping row order, so a row's index is also its default position.
 */
#include "krshared/conditions/FilterDefinitionTable.h"

#include <iterator>

namespace FilterDefinitionTable {
namespace {

struct Row {
  const char* name;
  const char* filter;    // null: no regular filter
  const char* material;
  double thickness;      // g/cm²
  DWORD kV;
  double mA;
  WORD k[3];             // high optimized, low optimized, low partial (eV)
  WORD l[3];
  WORD mLowPartial;
  DWORD rate;            // the definitions' own rate: 0 low, 1 medium, 2 high
};

constexpr Row kRows[] = {
    {"Low Za", nullptr, nullptr, 0.0, 4, 0.2, {2400, 1000, 600}, {2400, 1000, 600}, 0, 0},
    {"Low Zb", "Cellulose", "C6H12O6", 0.06, 8, 0.2, {4300, 2400, 600}, {4300, 2400, 600}, 0, 0},
    {"Low Zc", "Aluminum", "Al", 0.034, 12, 0.2, {5900, 4300, 1400}, {5800, 4300, 1650}, 1525, 0},
    {"Mid Za", "Pd Thin", "Pd", 0.03, 16, 0.14, {7900, 5100, 2350}, {7850, 5050, 3025}, 2650, 1},
    {"Mid Zb", "Pd Medium", "Pd", 0.06, 20, 0.14, {9900, 5900, 3300}, {9900, 5800, 4400}, 3850, 1},
    {"Mid Zc", "Pd Thick", "Pd", 0.15, 28, 0.1, {17500, 9900, 5000}, {17500, 9900, 5000}, 5000, 1},
    {"High Za", "Cu Thin", "Cu", 0.338, 40, 0.3, {26000, 14000, 9000}, {26000, 14000, 9000}, 9000, 2},
    {"High Zb", "Cu Thick", "Cu", 0.559, 50, 0.3, {33000, 17500, 10500}, {33000, 17500, 10500}, 10500, 2},
};
// Catches a row added without its key, or the reverse, but not a difference in order, which has to
// be kept by hand.
static_assert(std::size(kRows) == std::size(kDefaultKeys));

} // namespace

// Each entry repeats the filter name of the same row in kRows; row 0 has a null filter and so
// takes "No Filter", as DefinitionKey does.
const char* const kDefaultKeys[8] = {"No Filter", "Cellulose", "Aluminum", "Pd Thin",
                                     "Pd Medium", "Pd Thick",  "Cu Thin",  "Cu Thick"};

CString DefinitionSection(const CString& key) { return CString(kDefinitionsPrefix) + key; }

// Positions count from 0, so the first key is "Filter #0".
CString PositionKey(int position) {
  CString key;
  key.Format("Filter #%d", position);
  return key;
}

std::vector<std::unique_ptr<CCondition>> MakeDefaults(double dLiveTime, bool ownRates) {
  std::vector<std::unique_ptr<CCondition>> conditions;
  for (const Row& row : kRows) {
    auto c = std::make_unique<CCondition>(row.filter);
    // A row without a filter has a null material too, so the filter fields are filled only when
    // the row names one.
    if (row.filter) {
      CFilter* filter = c->GetFilter(REGULAR_FILTER);
      filter->m_strMaterial = row.material;
      filter->m_dThickness = row.thickness;
    }
    c->m_strName = row.name;
    c->m_dwVoltage = row.kV;
    c->m_dCurrent = row.mA;
    c->m_dLiveTime = dLiveTime;
    c->m_dwCounts = 0;
    c->m_dwWarmUp = 0;
    c->m_dwRange = 2;
    c->m_dwAtmosphere = 0;
    c->m_bSpinner = FALSE;
    c->m_bAutoCurrent = TRUE;
    c->m_dRoiLower = 0.02;
    c->m_dRoiUpper = 40.96;
    // With ownRates, "High Za" gets 2 and "Low Za" gets 0; without it both get 1.
    c->m_dwRate = ownRates ? row.rate : 1;
    // Rows 0 and 1 of the energies come from k and l; row 2 stays zero except for its last column.
    // "Low Zc" gives {5900, 4300, 1400}, {5800, 4300, 1650} and {0, 0, 1525}.
    for (int col = 0; col < 3; ++col) {
      c->m_wEnergies[0][col] = row.k[col];
      c->m_wEnergies[1][col] = row.l[col];
      c->m_wEnergies[2][col] = 0;
    }
    c->m_wEnergies[2][2] = row.mLowPartial;
    conditions.push_back(std::move(c));
  }
  return conditions;
}

} // namespace FilterDefinitionTable

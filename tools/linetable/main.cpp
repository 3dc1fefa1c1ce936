// Writes the library's line-energy table (krshared/elements/LineEnergyTable.cpp) and the element
// tables of the stoichiometry stand-in (companions/stoichiometry/ElementTables.cpp) from xraylib.
// Usage: gen-line-table lines|elements > file
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <xraylib/xraylib.h>

#include "tools/linetable/LineSources.h"

namespace {

using linetable::FindSource;
using linetable::LineSource;

// Records per element, 9 (fluorine) to 96 (curium), which the table must keep.
const std::map<int, int>& RecordCounts() {
  static const std::map<int, int> counts = [] {
    std::map<int, int> c;
    auto set = [&c](int first, int last, int n) { for (int z = first; z <= last; ++z) c[z] = n; };
    set(9, 13, 1); set(14, 24, 2); set(25, 25, 3); set(26, 27, 4); set(28, 34, 5); set(35, 39, 6);
    set(40, 40, 9); set(41, 44, 11); set(45, 56, 12); set(57, 58, 14); set(59, 59, 13);
    set(60, 60, 11); set(61, 61, 9); set(62, 62, 10); set(63, 63, 9); set(64, 67, 8);
    set(68, 69, 9); set(70, 75, 10); set(76, 77, 11); set(78, 78, 13); set(79, 80, 15);
    set(81, 81, 16); set(82, 83, 15); set(84, 84, 13); set(85, 86, 11); set(87, 87, 10);
    set(88, 88, 13); set(89, 89, 9); set(90, 90, 15); set(91, 91, 16); set(92, 95, 17);
    set(96, 96, 6);
    return c;
  }();
  return counts;
}

struct Record {
  int z;
  int intensity;
  int energy;
  WORD code;
};

// Records whose values are fixed by the suite's own table; they win over xraylib's values (an
// energy of 0 keeps xraylib's).
struct FixedRecord {
  int index;
  Record record;
};
const FixedRecord kFixed[] = {
    {1, {9, 255, 677, 0x1010}},     {6, {14, 255, 1740, 0x1010}},   {7, {14, 7, 1828, 0x1020}},
    {31, {26, 255, 706, 0x2010}},   {32, {26, 11, 792, 0x2023}},    {33, {26, 255, 6398, 0x1010}},
    {34, {26, 34, 7058, 0x1020}},   {225, {50, 128, 25048, 0x1012}}, {226, {50, 255, 25272, 0x1011}},
    {227, {50, 77, 28490, 0x1021}}, {228, {50, 13, 29154, 0x1022}}, {572, {82, 255, 2342, 0x4010}},
    {577, {82, 255, 10550, 0x2011}}, {773, {96, 26, 22708, 0x2041}},
    // Intensity only: manganese's L series holds only Lb3, europium's K series only Ka2.
    {28, {25, 12, 0, 0x2023}},      {380, {63, 128, 0, 0x1012}},
};

// The window of the table: lines a spectrum of 2048 channels of 20 eV shows, above the light
// elements' L lines that a detector window stops.
constexpr double kLowestEnergy = 660.0;
constexpr double kHighestEnergy = 40960.0;

// The codes an element may carry, before the window and the per-element count choose among them.
std::vector<WORD> Candidates(int z) {
  std::vector<WORD> codes;
  auto add = [&codes](std::initializer_list<WORD> list) { codes.insert(codes.end(), list); };
  // K series: one Ka and one Kb line up to yttrium, the doublets from zirconium on (tin has them).
  if (z < 40) add({0x1010, 0x1020});
  else add({0x1011, 0x1012, 0x1021, 0x1022});
  // L series: one La line up to indium, La1 and La2 from tin on (lead has them). Lb1, Ll and Ln
  // from nickel on: iron's L series is La and Lb3 alone in the suite's table.
  if (z < 50) add({0x2010});
  else add({0x2011, 0x2012});
  add({0x2022, 0x2023, 0x2024, 0x2025, 0x2026, 0x2041, 0x2042, 0x2043, 0x2046});
  if (z >= 28) add({0x2021, 0x2080, 0x2100});
  // M series from gadolinium on, where xraylib has the Ma lines (without them Mz would stand as
  // the series' strongest line); Ma as the doublet from thorium on; no Mz from lead on (lead's
  // first record is its Ma line and curium's last its Lg1 line in the suite's table).
  if (z >= 64) add({0x4020, 0x4040});
  if (z >= 64 && z < 90) add({0x4010});
  if (z >= 90) add({0x4011, 0x4012});
  if (z >= 64 && z < 82) add({0x4200});
  return codes;
}

struct Candidate {
  WORD code;
  double energy;
  double intensity;  // fluorescence cross section
  double relative;   // to the strongest line of the series
  int scaled;        // relative, 0-255
};

struct Selection {
  std::vector<Record> records;   // by energy
  std::vector<Candidate> dropped; // lines in the window that the element's count leaves out
};

// The element's records: its candidate lines with intensities scaled within each series, those in
// the window, and of them the `count` strongest relative to their series, ordered by energy.
Selection Select(int z, int count) {
  std::vector<Candidate> all;
  for (WORD code : Candidates(z))
    if (auto line = linetable::Lookup(z, *FindSource(code))) all.push_back({code, line->dEnergy, line->dIntensity, 0.0, 0});
  // Scaled before the window cuts any line away, so a series whose strongest line lies outside
  // the window has no line at 255.
  for (Candidate& c : all) {
    double strongest = 0.0;
    for (const Candidate& o : all)
      if ((o.code & 0xF000) == (c.code & 0xF000)) strongest = std::max(strongest, o.intensity);
    c.relative = c.intensity / strongest;
    c.scaled = static_cast<int>(std::lround(255.0 * c.relative));
  }
  std::erase_if(all, [](const Candidate& c) {
    return c.energy < kLowestEnergy || c.energy >= kHighestEnergy || c.scaled == 0;
  });
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.relative > b.relative; });
  if (static_cast<int>(all.size()) < count) {
    std::fprintf(stderr, "element %d: %zu lines for %d records\n", z, all.size(), count);
    std::exit(1);
  }
  Selection s;
  s.dropped.assign(all.begin() + count, all.end());
  for (auto c = all.begin(); c != all.begin() + count; ++c)
    s.records.push_back({z, c->scaled, static_cast<int>(std::lround(c->energy)), c->code});
  std::stable_sort(s.records.begin(), s.records.end(), [](const Record& a, const Record& b) { return a.energy < b.energy; });
  return s;
}

std::string Symbol(int z) {
  xrl_error* error = nullptr;
  char* symbol = AtomicNumberToSymbol(z, &error);
  if (error || !symbol) {
    std::fprintf(stderr, "xraylib has no symbol for %d: %s\n", z, error ? error->message : "");
    std::exit(1);
  }
  std::string s(symbol);
  xrlFree(symbol);
  return s;
}

const char* const kRegenerate = "cmake --build build --target gen-line-table && build/tools/linetable/gen-line-table";

int WriteLines() {
  std::vector<Record> table{{0, 0, 0, 0}};
  std::map<int, std::vector<Candidate>> dropped;
  for (const auto& [z, count] : RecordCounts()) {
    Selection s = Select(z, count);
    table.insert(table.end(), s.records.begin(), s.records.end());
    dropped[z] = std::move(s.dropped);
  }
  for (const FixedRecord& f : kFixed) {
    Record& r = table[f.index];
    if (r.z != f.record.z || r.code != f.record.code) {
      std::fprintf(stderr, "record %d is element %d code 0x%04X, not element %d code 0x%04X\n", f.index, r.z, r.code,
                   f.record.z, f.record.code);
      return 1;
    }
    r.intensity = f.record.intensity;
    if (f.record.energy) r.energy = f.record.energy;
  }
  std::printf("// Generated from xraylib %s by `%s lines > krshared/elements/LineEnergyTable.cpp`; do not edit.\n",
              KRS_XRL_VERSION, kRegenerate);
  std::printf("// The characteristic lines of fluorine to curium between %.2f and %.2f keV; per element, the\n"
              "// lines in that window that its record count leaves out are named after its records.\n",
              kLowestEnergy / 1000.0, kHighestEnergy / 1000.0);
  std::printf("#include \"krshared/elements/LineEnergies.h\"\n\n");
  std::printf("const LINE_ENERGY g_LineEnergies[%zu] = {\n    {0, 0, 0, 0x0000},\n", table.size());
  for (size_t i = 1; i < table.size(); ++i) {
    const Record& r = table[i];
    std::printf("    {%d, %d, %d, 0x%04X}, // %zu %s %s\n", r.z, r.intensity, r.energy, r.code, i, Symbol(r.z).c_str(),
                FindSource(r.code)->pszName);
    if (i + 1 == table.size() || table[i + 1].z != r.z) {
      for (const Candidate& c : dropped[r.z])
        std::printf("    // left out: %s %s (%d, %.0f eV)\n", Symbol(r.z).c_str(), FindSource(c.code)->pszName, c.scaled,
                    c.energy);
    }
  }
  std::printf("};\n\nconst WORD g_nLookup[104] = {");
  for (int z = 1; z <= 104; ++z) {
    int last = 0;
    for (size_t i = 1; i < table.size(); ++i)
      if (table[i].z == z) last = static_cast<int>(i);
    std::printf("%s%d,", (z - 1) % 16 == 0 ? "\n    " : " ", last);
  }
  std::printf("\n};\n");
  return 0;
}

// The marker boxes of the periodic table: where the lanthanide and actinide rows belong, and where
// those rows begin.
const char* const kMarkers[] = {"*", "**", "*", "**"};

int WriteElements() {
  std::printf("// Generated from xraylib %s by `%s elements > companions/stoichiometry/ElementTables.cpp`; do not edit.\n",
              KRS_XRL_VERSION, kRegenerate);
  std::printf("// Element symbols (with the periodic table's four marker texts after them) and densities.\n");
  std::printf("#include \"companions/stoichiometry/ElementTables.h\"\n\n");
  std::printf("const char* const g_szSymbols[kSymbolCount] = {");
  for (int z = 1; z <= 103; ++z) std::printf("%s\"%s\",", (z - 1) % 16 == 0 ? "\n    " : " ", Symbol(z).c_str());
  std::printf("\n   ");
  for (const char* m : kMarkers) std::printf(" \"%s\",", m);
  std::printf("\n};\n\n// g/cm³ at room temperature; 0 where xraylib has none.\n");
  std::printf("const double g_dDensities[kElementCount] = {");
  for (int z = 1; z <= 103; ++z) {
    xrl_error* error = nullptr;
    double density = ElementDensity(z, &error);
    if (error) {  // beyond xraylib's table: unknown
      xrl_error_free(error);
      density = 0.0;
    }
    std::printf("%s%.6g,", (z - 1) % 8 == 0 ? "\n    " : " ", density);
  }
  std::printf("\n};\n");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "lines") == 0) return WriteLines();
  if (argc == 2 && std::strcmp(argv[1], "elements") == 0) return WriteElements();
  std::fprintf(stderr, "usage: gen-line-table lines|elements\n");
  return 2;
}

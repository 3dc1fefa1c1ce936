// Peak identification through the spectrum window on simulated spectra of known composition and on
// the embedded samples: the elements it labels against the elements the sample holds.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/SpectrumTesting.h"
#include "companions/stoichiometry/ElementLookup.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"
#include "sim/Simulator.h"

namespace {

struct SAMPLE_CASE {
  std::string composition;
  double kV;
};

// The samples of samples.txt beside this file (shared with bench/peakid/compare_pymca.py): single
// elements first, then the overlaps (Pb L / As K, Ti K / Ba L, S K / Pb M / Mo L), then mixtures.
std::vector<SAMPLE_CASE> Samples() {
  std::vector<SAMPLE_CASE> samples;
  std::istringstream in(testkit::ReadFile(std::filesystem::path(KRS_GOLDEN_DIR) / ".." / "peakid" / "samples.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    SAMPLE_CASE c;
    fields >> c.kV >> c.composition;
    samples.push_back(c);
  }
  return samples;
}

constexpr double kLeastFraction = 0.005;  // of the sample, for an element to be expected
constexpr int kLightest = 14;             // silicon: lighter elements are not looked for in air

struct TALLY {
  int expected = 0, found = 0, right = 0;
  double Recall() const { return expected ? double(right) / expected : 1.0; }
  double Precision() const { return found ? double(right) / found : 1.0; }
};

class RecallTest : public spectest::SpectrumWndTest {
protected:
  // The elements the window labels, and whether every escape label names one of them.
  std::set<int> Identified(bool& bEscapesOfFound) {
    std::set<int> elements, escapes;
    const CElementLookup lookup;
    UINT eV;
    CString text;
    for (POSITION pos = m_wnd.GetLabels().GetStartPosition(); pos;) {
      m_wnd.GetLabels().GetNextAssoc(pos, eV, text);
      const int blank = text.Find(' ');
      const int z = static_cast<int>(lookup.GetAtomicNumber(blank < 0 ? text : text.Left(blank)));
      (text.Find("Esc") >= 0 ? escapes : elements).insert(z);
    }
    bEscapesOfFound = true;
    for (int z : escapes) bEscapesOfFound = bEscapesOfFound && elements.count(z);
    return elements;
  }
};

TEST_F(RecallTest, ElementsOfSimulatedSamplesAreFoundWithFewFalseOnes) {
  m_wnd.m_PeakIDSettings.m_bIncludeEscapePeaks = true;
  m_wnd.m_PeakIDSettings.m_ElementStatus.SetAt(45, eExcluded);  // the tube's anode, seen in its scatter
  TALLY total, single, overlap, mixture;
  int nCase = 0;
  const std::vector<SAMPLE_CASE> samples = Samples();
  ASSERT_GE(samples.size(), 30u);
  for (const SAMPLE_CASE& c : samples) {
    const Kestrava::CSpectrum s = KRSim::SimulateSpectrum(c.composition.c_str(), c.kV, 100, 100, 1);
    m_wnd.SetSpectrum(&s);
    m_wnd.PeakID();
    bool bEscapes = false;
    const std::set<int> found = Identified(bEscapes);
    EXPECT_TRUE(bEscapes) << c.composition;
    KRSim::COMPOSITION composition;
    CString error;
    ASSERT_TRUE(KRSim::ParseComposition(c.composition.c_str(), composition, error));
    std::set<int> present, expected;
    for (const auto& [z, fraction] : composition) {
      present.insert(z);
      if (z >= kLightest && fraction >= kLeastFraction) expected.insert(z);
    }
    TALLY t;
    t.expected = static_cast<int>(expected.size());
    for (int z : expected) t.right += found.count(z) ? 1 : 0;
    for (int z : found) t.found += present.count(z) || !expected.count(z) ? (present.count(z) ? 0 : 1) : 0;
    t.found += t.right;
    std::string sFound, sMissed, sFalse;
    for (int z : found) (present.count(z) ? sFound : sFalse) += std::to_string(z) + " ";
    for (int z : expected) if (!found.count(z)) sMissed += std::to_string(z) + " ";
    std::printf("%-70s found %s missed %s false %s\n", c.composition.c_str(), sFound.c_str(), sMissed.c_str(), sFalse.c_str());
    TALLY& group = expected.size() == 1 ? single : nCase >= 20 && nCase < 26 ? overlap : mixture;
    for (TALLY* g : {&total, &group}) {
      g->expected += t.expected;
      g->found += t.found;
      g->right += t.right;
    }
    ++nCase;
  }
  for (const auto& [name, t] : std::map<std::string, TALLY>{{"single", single}, {"overlap", overlap}, {"mixture", mixture}, {"all", total}})
    std::printf("%-8s expected %3d found %3d right %3d recall %5.1f %% precision %5.1f %%\n", name.c_str(), t.expected,
                t.found, t.right, 100 * t.Recall(), 100 * t.Precision());
  EXPECT_GE(total.Recall(), 0.95);
  EXPECT_GE(total.Precision(), 0.95);
}

// The embedded samples: NBS 2711 (soil, 12 kV) and NBS 610 (glass with 400-500 ppm traces, 30 and
// 50 kV). Every element of at least 0.25 % is found, and few the sample lacks.
TEST_F(RecallTest, TheEmbeddedSamplesShowTheirElements) {
  struct EMBEDDED {
    UINT id;
    std::set<int> major;    // found without fail
    std::set<int> present;  // what the sample holds
  };
  const std::set<int> soil = {14, 13, 26, 20, 19, 11, 12, 22, 15, 16, 8, 82, 56, 25, 30, 38, 40, 29, 37, 33,
                              23, 24, 48, 28, 51, 27, 80, 47, 81, 34, 1};
  const std::set<int> glass = {14, 8, 11, 20, 13, 38, 92, 28, 26, 90, 82, 37, 27};
  const EMBEDDED samples[] = {
      {IDR_SPECTRUM_512, {14, 26, 20, 19, 22}, soil},
      {IDR_SPECTRUM_1024, {14, 20}, glass},
      {IDR_SPECTRUM_2048, {14, 20}, glass},
  };
  m_wnd.m_PeakIDSettings.m_ElementStatus.SetAt(45, eExcluded);
  TALLY total;
  for (const EMBEDDED& e : samples) {
    CMemFile file;
    ASSERT_TRUE(AfxOpenResourceFile(file, RT_SPECTRUM, e.id));
    Kestrava::CSpectrum s;
    s.ReadNative(file);
    m_wnd.SetSpectrum(&s);
    m_wnd.PeakID();
    bool bEscapes = false;
    const std::set<int> found = Identified(bEscapes);
    EXPECT_TRUE(bEscapes) << e.id;
    std::string list, wrong;
    for (int z : found) {
      (e.present.count(z) ? list : wrong) += std::to_string(z) + " ";
      total.found += 1;
      total.right += e.present.count(z) ? 1 : 0;
    }
    for (int z : e.major) EXPECT_TRUE(found.count(z)) << "sample " << e.id << " misses element " << z;
    std::printf("embedded %u: found %s false %s\n", e.id, list.c_str(), wrong.c_str());
  }
  // Traces of a few hundred ppm beside the lines of the majors: one false element in ten is the
  // most that is taken here.
  EXPECT_GE(total.Precision(), 0.85);
}

} // namespace

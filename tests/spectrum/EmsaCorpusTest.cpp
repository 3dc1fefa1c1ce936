// Every EMSA/MAS file of the shared corpus (written by other programs) is read or refused with one
// of the reader's messages; the counts of the XY files that are read agree with a resampling of
// their points done here on its own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EmsaFixture.h"
#include "krshared/spectrum/EmsaReader.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;

namespace {

// The points of an XY file in eV, as its data lines give them, sorted, equal energies merged.
struct Points {
  // One entry per distinct energy, strictly increasing, so the spline never divides by a zero
  // interval.
  std::vector<double> x, y;
  // Sum of the accepted y values before merging: 10 and 30 at one energy add 40 here but give a
  // single y of 20.
  double total = 0.0;
};

Points ReadPoints(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  bool data = false, keV = true;
  std::map<double, std::pair<double, int>> merged;
  Points p;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "keV" contains "eV", so the unit is electron volts only if eV is found and neither keV nor
    // KeV is; a lower-case "kev" also leaves the flag set.
    if (line.rfind("#XUNITS", 0) == 0) keV = line.find("eV") == std::string::npos || line.find("keV") != std::string::npos ||
                                             line.find("KeV") != std::string::npos;
    if (line.rfind("#SPECTRUM", 0) == 0) { data = true; continue; }
    if (line.rfind("#ENDOFDATA", 0) == 0) break;
    if (!data) continue;
    char* end = nullptr;
    const double x = std::strtod(line.c_str(), &end);
    // A line without a leading number, or with nothing after it such as "5", is no point. The
    // second parse starts at end + 1, skipping one separator of whatever kind.
    if (end == line.c_str() || *end == '\0') continue;
    char* end2 = nullptr;
    const double y = std::strtod(end + 1, &end2);
    if (end2 == end + 1 || !std::isfinite(x) || !std::isfinite(y)) continue;
    p.total += y;
    auto& [sum, n] = merged[keV ? x * 1000.0 : x];
    sum += y;
    ++n;
  }
  for (const auto& [x, s] : merged) {
    p.x.push_back(x);
    p.y.push_back(s.first / s.second);
  }
  return p;
}

// The natural cubic spline through the points at e; 0 outside them.
class Spline {
public:
  explicit Spline(const Points& p) : m_p(p), m_y2(p.x.size(), 0.0) {
    const std::size_t n = p.x.size();
    std::vector<double> u(n, 0.0);
    // Forward elimination for the second derivatives: until the backward loop runs, m_y2 holds
    // elimination factors and u the reduced right-hand sides. Both end values stay 0, which makes
    // the spline natural.
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double sig = (p.x[i] - p.x[i - 1]) / (p.x[i + 1] - p.x[i - 1]);
      const double q = sig * m_y2[i - 1] + 2.0;
      m_y2[i] = (sig - 1.0) / q;
      const double d = (p.y[i + 1] - p.y[i]) / (p.x[i + 1] - p.x[i]) - (p.y[i] - p.y[i - 1]) / (p.x[i] - p.x[i - 1]);
      u[i] = (6.0 * d / (p.x[i + 1] - p.x[i - 1]) - sig * u[i - 1]) / q;
    }
    if (n) m_y2[n - 1] = 0.0;
    for (std::size_t k = n - 1; k-- > 0;) m_y2[k] = m_y2[k] * m_y2[k + 1] + u[k];
  }
  double operator()(double e) const {
    const auto& x = m_p.x;
    if (x.empty() || e < x.front() || e > x.back()) return 0.0;
    // Interpolation needs two knots; with one, the clamp bounds below would cross.
    if (x.size() == 1) return m_p.y[0];
    std::size_t hi = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), e) - x.begin());
    // At the last energy upper_bound returns the end, so the clamp picks the last interval. On a
    // knot the cubic terms vanish and its own y comes back.
    hi = std::clamp<std::size_t>(hi, 1, x.size() - 1);
    const std::size_t lo = hi - 1;
    const double h = x[hi] - x[lo], a = (x[hi] - e) / h, b = (e - x[lo]) / h;
    return a * m_p.y[lo] + b * m_p.y[hi] + ((a * a * a - a) * m_y2[lo] + (b * b * b - b) * m_y2[hi]) * h * h / 6.0;
  }

private:
  // Held by reference: the points must outlive the spline.
  const Points& m_p;
  std::vector<double> m_y2;
};

std::vector<LONG> Resampled(const Points& p, int nChannels) {
  const Spline spline(p);
  std::vector<LONG> counts(nChannels);
  std::int64_t sum = 0;
  // The sum takes the truncated counts, not the spline's values, in 64 bits because large channels
  // together can exceed a LONG.
  for (int i = 0; i < nChannels; ++i) sum += counts[i] = static_cast<LONG>(spline(20.0 * i));
  // With a channel sum of 200 and a file total of 400, a count of 50 becomes 100; the result is
  // truncated again.
  for (LONG& c : counts) c = static_cast<LONG>(c * p.total / static_cast<double>(sum));
  return counts;
}

bool IsReaderMessage(const CString& text) {
  for (const char* m : {CEmsaReader::kNotValid, CEmsaReader::kUnknownVersion, CEmsaReader::kUnknownFormat,
                        CEmsaReader::kOutOfRange})
    if (text == m) return true;
  return false;
}

} // namespace

using EmsaCorpus = emsa::Test;

TEST_F(EmsaCorpus, EveryFileIsReadOrRefusedWithAMessage) {
  KRS_SKIP_WITHOUT_SHARED();
  const std::filesystem::path folder = testkit::SharedDir() / "corpus" / "emsa";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no EMSA corpus";
  int read = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".msa") continue;
    SCOPED_TRACE(entry.path().filename().string());
    MessageBoxService::Reset();
    CSpectrum s;
    bool ok = false;
    try {
      CFile file(entry.path().c_str(), CFile::modeRead | CFile::shareDenyWrite);
      CArchive ar(&file, CArchive::load);
      s.SerializeEMSA(ar);
      ok = true;
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::none);
      // Deleted before the ASSERT below, which on failure returns from the test and would leak the
      // exception.
      e->Delete();
      const auto shown = MessageBoxService::Shown();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_TRUE(IsReaderMessage(shown[0].text)) << shown[0].text.GetString();
      ++refused;
    } catch (CInvalidArgException* e) {  // a DATE or TIME that gives no time stamp
      e->Delete();
      EXPECT_TRUE(MessageBoxService::Shown().empty());
      ++refused;
    }
    if (!ok) continue;
    ++read;
    EXPECT_TRUE(MessageBoxService::Shown().empty());
    const Points points = ReadPoints(testkit::ReadFile(entry.path()));
    // The channel count comes from the spectrum read, so only the counts are compared
    // independently.
    const std::vector<LONG> expected = Resampled(points, s.GetNumChannels());
    // Both sides truncate, so a tiny floating-point difference can move a count by one; the
    // relative part lets 10,000,000 counts differ by 11.
    for (int i = 0; i < s.GetNumChannels(); ++i)
      ASSERT_NEAR(s.m_ChannelData[i], expected[i], 1.0 + std::abs(expected[i]) * 1e-6) << "channel " << i;
  }
  // A corpus showing only one of the two outcomes, or no .msa file, fails here.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

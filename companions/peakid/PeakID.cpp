// Identification by filter-fit: the spectrum and every candidate series are passed through the
// same top-hat filter, so that a straight background drops out, and series amplitudes are fitted
// to the filtered spectrum by non-negative least squares, each channel weighted by the inverse of
// its variance plus a share of its value (line intensities are only known so well). Elements are
// added one at a time, the one that lowers the misfit most while explaining a peak still
// unexplained, until every significant peak is explained; then any element whose removal the
// others make good is dropped.
#include "companions/peakid/PeakID.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <xraylib.h>

#include "companions/peakid/PeakSearch.h"

using namespace peaksearch;

namespace {

constexpr double kLowestEnergyEV = 1100.0;  // below it the window and the air leave little to find
constexpr double kSystematicShare = 0.05;   // of a filtered value, added to its standard deviation
constexpr double kExplainedShare = 0.3;     // of a peak's unexplained height an element must explain
constexpr double kReportShare = 0.2;        // of a peak's height a line must give to be named
constexpr double kMinLineWeight = 1e-4;     // lines weaker than this share of their series are left out
// A thick sample absorbs its lines as its attenuation, about E^-2.7 between edges, so that the
// higher lines of a series come out stronger than they are made; half that power is taken, between
// thin and thick samples.
constexpr double kSelfAbsorptionPower = 1.35;
constexpr double kSeriesSlack = 10.0;       // how far the ratio of an element's series may stray
// An element seen by its L or M lines alone counts for this share of its gain against one seen
// by K lines: of a lighter element's K lines and a heavier one's L lines at the same energy, the
// K lines are the likelier.
constexpr double kHeavierShare = 0.8;

constexpr double kBerylliumDensity = 1.848, kGoldDensity = 19.3, kSiliconDensity = 2.33;

double SiliconKaEV() { return 1000.0 * LineEnergy(14, KA_LINE, nullptr); }

// Share of photons of energy keV that the detector counts: through the window, contact and dead
// layer, absorbed in the crystal.
double Efficiency(const SPECTRUMDATA& d, double keV) {
  const double through = CS_Total(4, keV, nullptr) * kBerylliumDensity * d.dWindowThickness * 1e-4 +
                         CS_Total(79, keV, nullptr) * kGoldDensity * d.dContactCm +
                         CS_Total(14, keV, nullptr) * kSiliconDensity * d.dDeadLayerCm;
  return std::exp(-through) * -std::expm1(-CS_Photo(14, keV, nullptr) * kSiliconDensity * d.dCrystalMM * 0.1);
}

// Share of the counted photons of energy keV whose silicon K photon leaves the crystal (the slab
// formula for photons entering face on).
double EscapeFraction(double keV) {
  const double edge = EdgeEnergy(14, K_SHELL, nullptr);
  if (keV <= edge) return 0.0;
  const double ratio = CS_Total(14, SiliconKaEV() / 1000.0, nullptr) / CS_Photo(14, keV, nullptr);
  return 0.5 * FluorYield(14, K_SHELL, nullptr) * (1.0 - 1.0 / JumpFactor(14, K_SHELL, nullptr)) *
         (1.0 - ratio * std::log1p(1.0 / ratio));
}

int EscapeId(int line) {
  if (line == XL_KA1 || line == XL_KA2) return XL_ESC_KA;
  return CXrayData::getSeries(line) == XS_K ? XL_ESC_KB : XL_ESC_L;
}

struct MODEL_LINE {
  int id;           // XRAY_LINE_ID, escapes with their own identifiers
  double energyEV;
  double weight;    // counts per unit amplitude of the series
  double extraSigmaEV = 0.0;  // broadening beside the detector's (Compton scatter)
};

// One series of one element, filtered: the fit's column.
struct COLUMN {
  int element;
  int series;
  int edgeEV;       // the initial level of its lines: one column per subshell
  double strength;  // counts of the series' strongest line per unit of the element's strongest line
  std::vector<MODEL_LINE> lines;
  std::vector<double> filtered;
  int lo = 0, hi = -1;  // channels where the filtered column is not 0
};

constexpr int kScatter = 0;  // the element of the tube's scattered lines
constexpr int kAll = -1;

// Compton scatter of the tube's lines: the scattering angles tried and the Doppler broadening,
// a share of the energy as standard deviation.
constexpr double kComptonAnglesDeg[] = {70.0, 90.0, 110.0};
constexpr double kComptonBroadening = 0.012;
constexpr double kElectronRestKeV = 510.999;

struct PEAK_FOUND {
  int channel;
  double energyEV;
  double tolerance;  // eV a line may lie from it
};

class CIdentification {
public:
  CIdentification(const SPECTRUMDATA& data, std::span<const double> counts, const std::vector<bool>& excluded,
                  double sensitivity)
      : m_data(data), m_y(counts), m_n(static_cast<int>(counts.size())) {
    m_threshold = 3.0 + 0.3 * std::clamp(sensitivity, 1.0, 100.0);
    m_halfWidths.resize(m_y.size());
    for (int i = 0; i < m_n; ++i)
      m_halfWidths[static_cast<size_t>(i)] = std::max(1, static_cast<int>(std::lround(Fwhm(data.dZeroFWHM, Centre(i)) / data.dEnergyPerChannel / 2.0)));
    m_f.resize(m_y.size());
    m_v.resize(m_y.size());
    TopHat(m_y, m_halfWidths, m_f);
    TopHatVariance(m_y, m_halfWidths, m_v);
    m_w.resize(m_y.size());
    for (size_t i = 0; i < m_y.size(); ++i) {
      const double s = kSystematicShare * m_f[i];
      m_w[i] = m_v[i] > 0.0 ? 1.0 / (m_v[i] + s * s) : 0.0;
    }
    FindPeaks();
    MakeColumns(excluded);
  }

  void Report(CIdReport& report, bool bRejected) {
    const std::vector<int> chosen = Choose();
    const std::vector<double> amplitudes = Fit(ColumnsOf(chosen));
    report.m_Peaks.clear();
    for (const PEAK_FOUND& peak : m_peaks) {
      CIdReport::PEAK out{peak.energyEV / 1000.0, 0, Significance(peak.channel), {}};
      out.height = static_cast<int>(std::lround(m_f[static_cast<size_t>(peak.channel)] / UnitResponse(peak.channel, peak.energyEV)));
      for (int z : chosen) {
        // The line of z that gives this peak most, when it gives a fair share of it.
        int bestLine = -1;
        double best = kReportShare * m_f[static_cast<size_t>(peak.channel)];
        for (size_t c = 0; c < m_columns.size(); ++c) {
          if (m_columns[c].element != z || amplitudes[c] <= 0.0) continue;
          for (const MODEL_LINE& line : m_columns[c].lines) {
            if (std::abs(line.energyEV - peak.energyEV) > peak.tolerance) continue;
            const double share = amplitudes[c] * line.weight * UnitResponse(peak.channel, line.energyEV);
            if (share > best) {
              best = share;
              bestLine = line.id;
            }
          }
        }
        if (bestLine >= 0 && out.candidates.size() < CIdReport::kMaxCandidates)
          out.candidates.push_back({z, bestLine, CIdReport::idAccepted});
      }
      if (bRejected) AddRejected(peak, chosen, out);
      report.m_Peaks.push_back(std::move(out));
    }
    report.m_nPeaks = static_cast<int>(report.m_Peaks.size());
  }

private:
  double Centre(int i) const { return m_data.dEnergyOffset + (i + 0.5) * m_data.dEnergyPerChannel; }
  int ChannelOf(double eV) const { return static_cast<int>(std::floor((eV - m_data.dEnergyOffset) / m_data.dEnergyPerChannel)); }
  double Sigma(double eV) const { return Fwhm(m_data.dZeroFWHM, eV) / kFwhmPerSigma; }
  double Significance(int i) const {
    return m_v[static_cast<size_t>(i)] > 0.0 ? m_f[static_cast<size_t>(i)] / std::sqrt(m_v[static_cast<size_t>(i)]) : 0.0;
  }

  // The filtered value at channel i of a unit-area line at eV.
  double UnitResponse(int i, double eV) const {
    const int m = m_halfWidths[static_cast<size_t>(i)], v = m + 1;
    const double sigma = Sigma(eV);
    double sum = 0.0;
    for (int j = i - m - v; j <= i + m + v; ++j) {
      const double weight = std::abs(j - i) <= m ? 1.0 / (2 * m + 1) : -1.0 / (2.0 * v);
      const double lo = m_data.dEnergyOffset + j * m_data.dEnergyPerChannel;
      sum += weight * GaussianInChannel(eV, sigma, lo, lo + m_data.dEnergyPerChannel);
    }
    return sum;
  }

  void FindPeaks() {
    for (int i : SignificantMaxima(m_f, m_v, m_threshold)) {
      if (Centre(i) < kLowestEnergyEV) continue;
      // The maximum between channels, from a parabola through the filtered values.
      const double fl = m_f[static_cast<size_t>(i) - 1], fc = m_f[static_cast<size_t>(i)], fr = m_f[static_cast<size_t>(i) + 1];
      const double denominator = fl - 2 * fc + fr;
      const double shift = denominator < 0.0 ? std::clamp(0.5 * (fl - fr) / denominator, -0.5, 0.5) : 0.0;
      const double eV = Centre(i) + shift * m_data.dEnergyPerChannel;
      m_peaks.push_back({i, eV, 0.6 * Fwhm(m_data.dZeroFWHM, eV)});
    }
  }

  void MakeColumns(const std::vector<bool>& excluded) {
    const int excitation = m_data.dTubeKV > 0.0 ? static_cast<int>(1000.0 * m_data.dTubeKV)
                                                 : static_cast<int>(Centre(m_n - 1));
    const double escapeShift = SiliconKaEV();
    ELEMENT_LINE lines[XRAYDATA_MAX_LINES];
    for (int z = CPeakID::kFirstElement; z <= CPeakID::kLastElement; ++z) {
      if (excluded[static_cast<size_t>(z)]) continue;
      const int n = CXrayData::Instance().getLines(z, static_cast<int>(kLowestEnergyEV), static_cast<int>(Centre(m_n - 1)),
                                                   excitation, true, lines);
      std::map<std::pair<int, int>, COLUMN> series;
      for (int k = 0; k < n; ++k) {
        const ELEMENT_LINE& line = lines[k];
        const double keV = line.nEnergy / 1000.0;
        const double counted = line.fIntensity * Efficiency(m_data, keV) * std::pow(keV, kSelfAbsorptionPower);
        const double escape = EscapeFraction(keV);
        const int edge = static_cast<int>(std::lround(1000.0 * line.fEdgeKeV));
        COLUMN& column = series[{line.nSeries, edge}];
        column.element = z;
        column.series = line.nSeries;
        column.edgeEV = edge;
        column.lines.push_back({line.nLine, static_cast<double>(line.nEnergy), counted * (1.0 - escape)});
        if (escape > 0.0 && line.nEnergy - escapeShift >= kLowestEnergyEV)
          column.lines.push_back({EscapeId(line.nLine), line.nEnergy - escapeShift, counted * escape});
      }
      // An element with a line near a peak takes part with all its series.
      std::vector<COLUMN> columns;
      bool bNear = false;
      for (auto& [s, column] : series) {
        double strongest = 0.0;
        for (const MODEL_LINE& line : column.lines) strongest = std::max(strongest, line.weight);
        if (strongest <= 0.0) continue;
        std::erase_if(column.lines, [&](const MODEL_LINE& line) { return line.weight < kMinLineWeight * strongest; });
        for (MODEL_LINE& line : column.lines) line.weight /= strongest;
        column.strength = strongest;
        bNear = bNear || NearAPeak(column);
        columns.push_back(std::move(column));
      }
      if (!bNear) continue;
      for (COLUMN& column : columns) {
        Filter(column);
        m_columns.push_back(std::move(column));
      }
    }
    if (m_data.nAnode > 0) MakeScatterColumns(excitation);
    MakeGram();
  }

  // The anode's lines scattered by the sample: elastically at their own energies, and by Compton
  // scatter lower and broadened, one column per series and angle, so that no element is taken
  // for them.
  void MakeScatterColumns(int excitation) {
    ELEMENT_LINE lines[XRAYDATA_MAX_LINES];
    const int n = CXrayData::Instance().getLines(m_data.nAnode, static_cast<int>(kLowestEnergyEV),
                                                 static_cast<int>(Centre(m_n - 1)), excitation, true, lines);
    for (int series : {XS_K, XS_L}) {
      // Angle 0: the elastic scatter.
      for (const double angle : {0.0, kComptonAnglesDeg[0], kComptonAnglesDeg[1], kComptonAnglesDeg[2]}) {
        COLUMN column;
        column.element = kScatter;
        column.series = series;
        column.edgeEV = 0;
        column.strength = 1.0;
        for (int k = 0; k < n; ++k) {
          if (lines[k].nSeries != series) continue;
          double e = lines[k].nEnergy;
          double extra = 0.0;
          if (angle > 0.0) {
            const double keV = e / 1000.0;
            e = 1000.0 * keV / (1.0 + keV / kElectronRestKeV * (1.0 - std::cos(angle * M_PI / 180.0)));
            extra = kComptonBroadening * e;
          }
          column.lines.push_back({XL_OWN_ENERGY, e, lines[k].fIntensity * Efficiency(m_data, e / 1000.0), extra});
        }
        if (column.lines.empty()) continue;
        Filter(column);
        m_columns.push_back(std::move(column));
      }
    }
  }

  bool NearAPeak(const COLUMN& column) const {
    for (const MODEL_LINE& line : column.lines)
      for (const PEAK_FOUND& peak : m_peaks)
        if (std::abs(line.energyEV - peak.energyEV) <= peak.tolerance) return true;
    return false;
  }

  void Filter(COLUMN& column) const {
    std::vector<double> profile(m_y.size(), 0.0);
    int lo = m_n, hi = -1;
    for (const MODEL_LINE& line : column.lines) {
      const double sigma = std::hypot(Sigma(line.energyEV), line.extraSigmaEV);
      const int first = std::max(0, ChannelOf(line.energyEV - 5 * sigma));
      const int last = std::min(m_n - 1, ChannelOf(line.energyEV + 5 * sigma));
      for (int i = first; i <= last; ++i) {
        const double e = m_data.dEnergyOffset + i * m_data.dEnergyPerChannel;
        profile[static_cast<size_t>(i)] += line.weight * GaussianInChannel(line.energyEV, sigma, e, e + m_data.dEnergyPerChannel);
      }
      lo = std::min(lo, first);
      hi = std::max(hi, last);
    }
    column.filtered.assign(m_y.size(), 0.0);
    TopHat(profile, m_halfWidths, column.filtered);
    const int reach = 2 * *std::max_element(m_halfWidths.begin(), m_halfWidths.end()) + 1;
    column.lo = std::max(0, lo - reach);
    column.hi = std::min(m_n - 1, hi + reach);
  }

  void MakeGram() {
    const size_t n = m_columns.size();
    m_gram.assign(n * n, 0.0);
    m_b.assign(n, 0.0);
    for (size_t c = 0; c < n; ++c) {
      const COLUMN& a = m_columns[c];
      for (int i = a.lo; i <= a.hi; ++i) m_b[c] += m_w[static_cast<size_t>(i)] * a.filtered[static_cast<size_t>(i)] * m_f[static_cast<size_t>(i)];
      for (size_t d = c; d < n; ++d) {
        const COLUMN& b = m_columns[d];
        double g = 0.0;
        for (int i = std::max(a.lo, b.lo); i <= std::min(a.hi, b.hi); ++i)
          g += m_w[static_cast<size_t>(i)] * a.filtered[static_cast<size_t>(i)] * b.filtered[static_cast<size_t>(i)];
        m_gram[c * n + d] = m_gram[d * n + c] = g;
      }
    }
  }

  // The columns of the elements and those of the tube's scatter, which every fit has.
  std::vector<size_t> ColumnsOf(const std::vector<int>& elements) const {
    std::vector<size_t> columns;
    for (size_t c = 0; c < m_columns.size(); ++c)
      if (m_columns[c].element == kScatter ||
          std::find(elements.begin(), elements.end(), m_columns[c].element) != elements.end())
        columns.push_back(c);
    return columns;
  }

  // Amplitudes of all columns, those outside `columns` 0.
  std::vector<double> Fit(const std::vector<size_t>& columns) const {
    const int k = static_cast<int>(columns.size());
    std::vector<double> gram(static_cast<size_t>(k * k)), b(static_cast<size_t>(k));
    for (int r = 0; r < k; ++r) {
      b[static_cast<size_t>(r)] = m_b[columns[static_cast<size_t>(r)]];
      for (int c = 0; c < k; ++c)
        gram[static_cast<size_t>(r * k + c)] = m_gram[columns[static_cast<size_t>(r)] * m_columns.size() + columns[static_cast<size_t>(c)]];
    }
    std::vector<double> amplitudes(m_columns.size(), 0.0);
    if (k == 0) return amplitudes;
    const std::vector<double> a = NonNegativeLeastSquares(gram, b, k);
    for (int r = 0; r < k; ++r) amplitudes[columns[static_cast<size_t>(r)]] = a[static_cast<size_t>(r)];
    return amplitudes;
  }

  // How much the fit lowers the weighted misfit: b' a at the optimum.
  double Gain(const std::vector<double>& amplitudes) const {
    double g = 0.0;
    for (size_t c = 0; c < amplitudes.size(); ++c) g += m_b[c] * amplitudes[c];
    return g;
  }

  double Model(const std::vector<double>& amplitudes, int i, int element = kAll) const {
    double sum = 0.0;
    for (size_t c = 0; c < m_columns.size(); ++c)
      if (amplitudes[c] > 0.0 && (element == kAll || m_columns[c].element == element))
        sum += amplitudes[c] * m_columns[c].filtered[static_cast<size_t>(i)];
    return sum;
  }

  // The unexplained part of a peak when it is significant and a fair share of the peak, else 0.
  double Unexplained(const std::vector<double>& amplitudes, const PEAK_FOUND& peak) const {
    const size_t i = static_cast<size_t>(peak.channel);
    const double rest = m_f[i] - Model(amplitudes, peak.channel);
    return rest > m_threshold * std::sqrt(m_v[i]) && rest > kExplainedShare * m_f[i] ? rest : 0.0;
  }

  bool HasLineNear(int z, const PEAK_FOUND& peak) const {
    for (const COLUMN& column : m_columns)
      if (column.element == z)
        for (const MODEL_LINE& line : column.lines)
          if (std::abs(line.energyEV - peak.energyEV) <= peak.tolerance) return true;
    return false;
  }

  // Whether the subshells of z agree with each other: one fitted strong demands the other subshells
  // of its series and the shells of higher edge energy that the excitation makes with it, to
  // within kSeriesSlack of the expected ratio, unless the noise would hide them. (Lines of higher
  // shells lie higher, and absorption in the sample weakens the lower lines more, never the other
  // way round.)
  bool Consistent(int z, const std::vector<double>& amplitudes) const {
    for (size_t s = 0; s < m_columns.size(); ++s) {
      if (m_columns[s].element != z || amplitudes[s] <= 0.0) continue;
      for (size_t t = 0; t < m_columns.size(); ++t) {
        const bool bDemanded = m_columns[t].series == m_columns[s].series ? t != s : m_columns[t].edgeEV > m_columns[s].edgeEV;
        if (m_columns[t].element != z || m_columns[t].element == kScatter || !bDemanded) continue;
        const double expected = amplitudes[s] * m_columns[t].strength / m_columns[s].strength;
        const int i = PeakChannel(m_columns[t]);
        const double visible = m_threshold * std::sqrt(m_v[static_cast<size_t>(i)]) /
                               std::max(m_columns[t].filtered[static_cast<size_t>(i)], 1e-12);
        if (expected > kSeriesSlack * visible && amplitudes[t] < expected / kSeriesSlack) return false;
      }
    }
    return true;
  }

  // Whether z's K shell takes part in the fit.
  bool FitsK(int z, const std::vector<double>& amplitudes) const {
    for (size_t c = 0; c < m_columns.size(); ++c)
      if (m_columns[c].element == z && m_columns[c].series == XS_K && amplitudes[c] > 0.0) return true;
    return false;
  }

  // The channel where a filtered column is largest.
  static int PeakChannel(const COLUMN& column) {
    int best = column.lo;
    for (int i = column.lo; i <= column.hi; ++i)
      if (column.filtered[static_cast<size_t>(i)] > column.filtered[static_cast<size_t>(best)]) best = i;
    return best;
  }

  // Whether element z, fitted with the others, explains enough of a peak they leave unexplained.
  bool Explains(int z, const std::vector<double>& before, const std::vector<double>& after) const {
    for (const PEAK_FOUND& peak : m_peaks) {
      const double rest = Unexplained(before, peak);
      if (rest > 0.0 && HasLineNear(z, peak) && Model(after, peak.channel, z) >= kExplainedShare * rest) return true;
    }
    return false;
  }

  std::vector<int> Choose() const {
    std::vector<int> candidates;
    for (const COLUMN& column : m_columns)
      if (column.element != kScatter && std::find(candidates.begin(), candidates.end(), column.element) == candidates.end())
        candidates.push_back(column.element);
    std::vector<int> chosen;
    std::vector<double> current = Fit(ColumnsOf({}));
    const double needed = m_threshold * m_threshold;
    for (;;) {
      int best = 0;
      double bestGain = needed;
      std::vector<double> bestFit;
      for (int z : candidates) {
        if (std::find(chosen.begin(), chosen.end(), z) != chosen.end()) continue;
        std::vector<int> trial = chosen;
        trial.push_back(z);
        std::vector<double> fit = Fit(ColumnsOf(trial));
        const double gain = (Gain(fit) - Gain(current)) * (FitsK(z, fit) ? 1.0 : kHeavierShare);
        if (gain > bestGain && Explains(z, current, fit) && Consistent(z, fit)) {
          bestGain = gain;
          best = z;
          bestFit = std::move(fit);
        }
      }
      if (!best) break;
      chosen.push_back(best);
      current = std::move(bestFit);
    }
    // Drop the element the others miss least, while one is not needed.
    for (bool dropped = true; dropped && !chosen.empty();) {
      dropped = false;
      const double total = Gain(current);
      double least = needed;
      size_t weakest = chosen.size();
      for (size_t k = 0; k < chosen.size(); ++k) {
        std::vector<int> others = chosen;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        const double loss = total - Gain(Fit(ColumnsOf(others)));
        if (loss < least) {
          least = loss;
          weakest = k;
        }
      }
      if (weakest < chosen.size()) {
        chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(weakest));
        current = Fit(ColumnsOf(chosen));
        dropped = true;
      }
    }
    return chosen;
  }

  void AddRejected(const PEAK_FOUND& peak, const std::vector<int>& chosen, CIdReport::PEAK& out) const {
    for (const COLUMN& column : m_columns) {
      if (std::find(chosen.begin(), chosen.end(), column.element) != chosen.end()) continue;
      for (const MODEL_LINE& line : column.lines)
        if (std::abs(line.energyEV - peak.energyEV) <= peak.tolerance && out.candidates.size() < CIdReport::kMaxCandidates)
          out.candidates.push_back({column.element, line.id, CIdReport::idRejected});
    }
  }

  const SPECTRUMDATA& m_data;
  std::span<const double> m_y;
  int m_n;
  double m_threshold;
  std::vector<int> m_halfWidths;
  std::vector<double> m_f, m_v, m_w;
  std::vector<PEAK_FOUND> m_peaks;
  std::vector<COLUMN> m_columns;
  std::vector<double> m_gram, m_b;
};

} // namespace

void CPeakID::setExcluded(int z, int excluded) {
  if (z >= kFirstElement && z <= kLastElement) m_excluded[static_cast<size_t>(z)] = excluded != 0;
}

int CPeakID::setupSpectrum(const SPECTRUMDATA* pData) {
  if (!pData || !pData->pCounts || pData->nChannels < 8 || pData->nChannels > 1 << 16 || pData->dEnergyPerChannel <= 0.0 ||
      pData->nDetectorMaterial != 1 || !(pData->dZeroFWHM >= 0.0))
    return -1;
  m_data = *pData;
  m_counts.assign(pData->pCounts, pData->pCounts + pData->nChannels);
  m_data.pCounts = m_counts.data();
  return 0;
}

int CPeakID::getPeaks(CIdReport* pReport, bool bRejected) {
  if (!pReport || m_counts.empty()) return -1;
  CIdentification(m_data, m_counts, m_excluded, m_dSensitivity).Report(*pReport, bRejected);
  return pReport->m_nPeaks;
}

void CIdReport::getPeakInfo(int peak, double& energyKeV, int& height, int& count, int* elements, int* lines,
                            IdFlag* flags) const {
  energyKeV = 0.0;
  height = count = 0;
  if (peak < 0 || peak >= static_cast<int>(m_Peaks.size())) return;
  const PEAK& p = m_Peaks[static_cast<size_t>(peak)];
  energyKeV = p.energyKeV;
  height = p.height;
  for (const CANDIDATE& c : p.candidates) {
    if (count == kMaxCandidates) break;
    elements[count] = c.element;
    lines[count] = c.line;
    flags[count] = c.flag;
    ++count;
  }
}

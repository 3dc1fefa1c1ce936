/*
 * Checks the spectrum simulator from composition text to stored file. The helpers build a sample,
 * a measuring condition and a setup. Simulate turns these into a spectrum, whose peaks are
 * measured with testkit or whose channels are compared directly. Tests of peak width, escape peaks
 * and filter ratios switch the counting noise off, so their limits need no statistical margin. The
 * last test writes a simulated spectrum in the untagged layout and reads it back.
 */
#include <cmath>

#include <xraylib/xraylib.h>

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "sim/Counting.h"
#include "sim/Simulator.h"
#include "sim/UntaggedFile.h"
#include "testkit/SpectrumPeaks.h"
#include "testkit/Testkit.h"

namespace {

// A mass thickness of 0.0 stands for a sample so thick that more material changes nothing, not for
// an empty one. EXPECT_TRUE records a parse failure but does not stop the caller, which then goes
// on with an empty composition.
KRSim::SIM_SAMPLE Sample(const char* composition, double massThickness = 0.0) {
  KRSim::SIM_SAMPLE sample;
  CString error;
  EXPECT_TRUE(KRSim::ParseComposition(composition, sample.elements, error)) << error.GetString();
  sample.massThickness = massThickness;
  return sample;
}

CCondition Condition(DWORD kV, double mA, DWORD range, double liveTime = 100.0) {
  CCondition c;
  c.m_strName = "Test";
  c.m_dwVoltage = kV;
  c.m_dCurrent = mA;
  c.m_dwRange = range;
  c.m_dLiveTime = liveTime;
  return c;
}

// Expected counts, without Poisson noise.
KRSim::SIM_SETUP Noiseless(DETECTOR_TYPE detector = DT_PCD) {
  KRSim::SIM_SETUP setup;
  setup.counting = false;
  setup.system.m_eDetectorType = detector;
  return setup;
}

// Energies are in keV. With a null error argument, xraylib reports an unknown line only by
// returning 0.
double KeV(int z, int line) { return LineEnergy(z, line, nullptr); }

// A pointer does not convert to LONG, so the braces select the constructor that copies a range,
// not a two-element list. Comparing two such vectors also compares their channel counts.
std::vector<LONG> Counts(const Kestrava::CSpectrum& s) {
  return {s.GetChannelDataPtr(), s.GetChannelDataPtr() + s.GetNumChannels()};
}

// Matches the exact line code, so callers pass a single transition such as KL3_LINE. A line that
// is not listed gives 0.0, the same as one with no intensity.
double LineRate(const std::vector<KRSim::FLUORESCENCE_LINE>& lines, int z, int line) {
  for (const auto& l : lines)
    if (l.z == z && l.line == line) return l.rate;
  return 0.0;
}

} // namespace

// The result is sorted by atomic number whatever the order of the text, and an element named twice
// is summed. For "SiO2:0.5,O:0.5", oxygen gets 0.5 + 0.5 * 0.5326 = 0.766 and silicon 0.234.
TEST(Composition, ReadsFormulasAndWeightFractions) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, double>> expected;
  };
  const Case cases[] = {
      {"Fe", {{26, 1.0}}},
      {"Fe:0.7,Ni:0.3", {{26, 0.7}, {28, 0.3}}},
      {" Ni : 30% , Fe : 70% ", {{26, 0.7}, {28, 0.3}}},
      {"Fe:7,Ni:3", {{26, 0.7}, {28, 0.3}}},  // normalised
      {"SiO2", {{8, 2 * 15.999 / 60.0835}, {14, 28.0855 / 60.0835}}},
      {"SiO2:0.5,O:0.5", {{8, 0.5 + 0.5 * 2 * 15.999 / 60.0835}, {14, 0.5 * 28.0855 / 60.0835}}},
  };
  for (const Case& c : cases) {
    KRSim::COMPOSITION composition;
    CString error;
    ASSERT_TRUE(KRSim::ParseComposition(c.text, composition, error)) << c.text;
    // The sizes must agree before the loop below indexes the expected list.
    ASSERT_EQ(composition.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < composition.size(); ++i) {
      EXPECT_EQ(composition[i].first, c.expected[i].first) << c.text;
      EXPECT_NEAR(composition[i].second, c.expected[i].second, 1e-3) << c.text;
    }
  }
  for (const char* bad : {"", "Xx", "fe", "Fe:", "Fe:abc", "Fe:0.5,:0.5", "Fe:-1", "Fe:0.5,Ni", "Fe:inf"}) {
    // Starts with hydrogen in the list, so the check for an empty result shows that a failed parse
    // clears what the caller passed in. "Fe:0.5,Ni" fails because a weight is given for one part
    // and not for the other.
    KRSim::COMPOSITION composition{{1, 1.0}};
    CString error;
    EXPECT_FALSE(KRSim::ParseComposition(bad, composition, error)) << bad;
    EXPECT_TRUE(composition.empty()) << bad;
    EXPECT_FALSE(error.IsEmpty()) << bad;
  }
}

TEST(Simulator, MnKaWidthFollowsTheResolutionRule) {
  // FWHM² = zero² + 2.3548² · F · ε · E; with F = 0.114 and ε = 3.76 eV, Mn Ka (5895 eV) is 155 eV
  // wide on a detector whose zero peak is 100 eV wide.
  EXPECT_NEAR(KRSim::ResolutionFwhm({100.0}, 5895.0), 155.0, 0.5);
  // The 30 mm² liquid-nitrogen detector is specified so: 155 eV at Mn Ka from a 100 eV zero peak.
  CXRaySystem system(FALSE);
  system.m_eDetectorType = DT_30MM_LN;
  EXPECT_NEAR(KRSim::ResolutionFwhm({static_cast<double>(system.ZeroFWHM())}, 5895.0), system.Fwhm(), 0.5);
  // The zero-peak widths of the detector types: 100, 110, 120 and 105 eV.
  for (DETECTOR_TYPE type : {DT_30MM_LN, DT_80MM_LN, DT_PCD, DT_PIN_DIODE}) {
    Kestrava::CSpectrum s = KRSim::Simulate(Sample("Mn"), Condition(10, 0.1, 0, 1000.0), Noiseless(type));
    CXRaySystem system(FALSE);
    system.m_eDetectorType = type;
    double zero = system.ZeroFWHM();
    // The zero-peak width and the statistical width add as squares. For a 120 eV zero peak this is
    // sqrt(14400 + 14011) = 168.6 eV, so the 2 % tolerance below allows about 3.4 eV.
    double expected = std::sqrt(zero * zero + 2.3548 * 2.3548 * 0.114 * 3.76 * 5895.0);
    EXPECT_NEAR(testkit::PeakFwhm(s, KeV(25, KA_LINE), 0.3), expected, 0.02 * expected) << "detector type " << type;
  }
}

TEST(Simulator, EscapePeaksSit174KeVBelowTheirParents) {
  for (int z : {26, 29}) {
    Kestrava::CSpectrum s = KRSim::Simulate(Sample(z == 26 ? "Fe" : "Cu"), Condition(20, 0.1, 1), Noiseless());
    double parent = testkit::PeakCentroid(s, KeV(z, KA_LINE), 0.2);
    // The escape peak lies lower by the energy of the Si K photon that leaves the detector: for Fe
    // Ka, 6.40 - 1.74 = 4.66 keV.
    double escape = testkit::PeakCentroid(s, KeV(z, KA_LINE) - 1.74, 0.15);
    EXPECT_NEAR(parent - escape, 1.74, 0.01) << "Z " << z;
    EXPECT_GT(testkit::PeakProminence(s, parent - 1.74), 1.5) << "Z " << z;
  }
  // A few tenths of a percent to a few percent of the photons above the Si K edge, none below it.
  EXPECT_EQ(KRSim::EscapeFraction(1.8), 0.0);
  // Softer photons are absorbed nearer the detector surface, where the Si K photon escapes more
  // easily, so the fraction falls as the energy rises.
  EXPECT_GT(KRSim::EscapeFraction(1.9), KRSim::EscapeFraction(6.4));
  EXPECT_GT(KRSim::EscapeFraction(6.4), 0.002);
  EXPECT_LT(KRSim::EscapeFraction(1.9), 0.03);
}

TEST(Simulator, PeaksWhereTheSampleElementsPutThem) {
  Kestrava::CSpectrum s = KRSim::Simulate(Sample("Fe:0.7,Ni:0.3"), Condition(30, 0.1, 2), KRSim::SIM_SETUP());
  EXPECT_GT(testkit::PeakProminence(s, KeV(26, KA_LINE)), 20.0);
  EXPECT_GT(testkit::PeakProminence(s, KeV(28, KA_LINE)), 3.0);
  EXPECT_LT(testkit::PeakProminence(s, KeV(24, KA_LINE)), 1.5);  // no chromium
  // The Rh K lines of the tube, scattered, above their edge only.
  EXPECT_GT(testkit::PeakProminence(s, KeV(45, KA_LINE)), 1.5);
  // The Rh K edge is near 23.2 keV, so a tube at 20 kV cannot excite these lines while one at 30
  // kV can.
  Kestrava::CSpectrum low = KRSim::Simulate(Sample("Fe:0.7,Ni:0.3"), Condition(20, 0.1, 2), KRSim::SIM_SETUP());
  EXPECT_LT(testkit::PeakProminence(low, KeV(45, KA_LINE)), 1.2);
}

TEST(Simulator, FillsConditionChannelsAndFinalValues) {
  CCondition c = Condition(30, 0.05, 1, 50.0);
  Kestrava::CSpectrum s = KRSim::Simulate(Sample("CaCO3"), c, KRSim::SIM_SETUP());
  EXPECT_TRUE(s.GetCondition() == c);
  EXPECT_EQ(s.GetNumChannels(), 1024);
  EXPECT_EQ(s.GetFinalLiveTime(), 50.0);
  long long sum = 0;
  for (int i = 0; i < s.GetNumChannels(); ++i) sum += s.GetChannelDataPtr()[i];
  EXPECT_EQ(s.GetFinalIntegral(), static_cast<DWORD>(sum));
  EXPECT_GT(s.GetFinalPctDeadTime(), 0.0);
  c.m_dCurrent = 0.5;
  EXPECT_GT(KRSim::Simulate(Sample("CaCO3"), c, KRSim::SIM_SETUP()).GetFinalPctDeadTime(), s.GetFinalPctDeadTime());
  // Nothing above the tube voltage but the detector's blur.
  for (int i = static_cast<int>(30.3 / 0.02); i < s.GetNumChannels(); ++i) ASSERT_EQ(s.GetChannelDataPtr()[i], 0) << i;
}

TEST(Simulator, CountsArePoissonAndFixedBySeed) {
  KRSim::SIM_SETUP setup;
  setup.seed = 7;
  const CCondition c = Condition(30, 0.1, 2, 10.0);
  Kestrava::CSpectrum a = KRSim::Simulate(Sample("Fe"), c, setup);
  Kestrava::CSpectrum b = KRSim::Simulate(Sample("Fe"), c, setup);
  EXPECT_EQ(Counts(a), Counts(b));
  setup.seed = 8;
  Kestrava::CSpectrum other = KRSim::Simulate(Sample("Fe"), c, setup);
  EXPECT_NE(Counts(a), Counts(other));
  double expected = KRSim::Simulate(Sample("Fe"), c, Noiseless()).GetFinalIntegral();
  // A sum of Poisson counts is itself Poisson, so its standard deviation is the square root of the
  // expected total. Five of them are allowed: for 1,000,000 counts, 5000 either way.
  EXPECT_NEAR(a.GetFinalIntegral(), expected, 5 * std::sqrt(expected));
}

TEST(Simulator, PoissonDrawsHaveTheirMeanAndVariance) {
  for (double mean : {0.3, 4.0, 25.0, 1000.0}) {
    KRSim::CPoissonCounter counter(42);
    constexpr int n = 20000;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
      double k = static_cast<double>(counter.Draw(mean));
      sum += k;
      squares += k * k;
    }
    double m = sum / n, variance = squares / n - m * m;
    // The standard error of the mean is sqrt(mean / n). For mean 4, the limit of five errors is 5
    // * sqrt(4 / 20000) = 0.07.
    EXPECT_NEAR(m, mean, 5 * std::sqrt(mean / n)) << mean;
    EXPECT_NEAR(variance / mean, 1.0, 0.06) << mean;
  }
  KRSim::CPoissonCounter counter(1);
  // A channel that expects nothing, or less than nothing, draws 0 counts.
  EXPECT_EQ(counter.Draw(0.0), 0);
  EXPECT_EQ(counter.Draw(-1.0), 0);
}

TEST(Simulator, ThinFilmsGrowLinearlyAndStayBelowTheThickSample) {
  const CCondition c = Condition(30, 0.1, 2);
  auto feKa = [&](double thickness) {
    return LineRate(KRSim::DetectedLines(Sample("Fe", thickness), c, KRSim::SIM_SETUP()), 26, KL3_LINE);
  };
  double thin = feKa(1e-5);
  // LineRate gives 0.0 for a missing line, so this also shows that the line was found before its
  // rate is used as a divisor.
  EXPECT_GT(thin, 0.0);
  EXPECT_NEAR(feKa(2e-5) / thin, 2.0, 0.02);
  EXPECT_LT(feKa(1e-2), feKa(0.0));
  EXPECT_NEAR(feKa(1.0) / feKa(0.0), 1.0, 1e-6);
}

TEST(Simulator, PrimaryFilterCutsTheLowEnergiesFirst) {
  CCondition c = Condition(40, 0.1, 2);
  auto scatter = [&](const CCondition& condition, double keV) {
    // Carbon, hydrogen and oxygen have no lines near 5 or 25 keV, so the channels there hold
    // scattered tube radiation. At 0.02 keV per channel, 5 keV is channel 250 and the range asked
    // for is 245 to 255.
    Kestrava::CSpectrum s = KRSim::Simulate(Sample("C6H10O5"), condition, Noiseless());
    return static_cast<double>(s.Average(static_cast<int>(keV / 0.02) - 5, static_cast<int>(keV / 0.02) + 5));
  };
  // Both unfiltered levels must be taken before SetFilter changes the condition. The returned
  // pointer refers to the filter inside c, so later edits through it reach the next simulation.
  double open5 = scatter(c, 5.0), open25 = scatter(c, 25.0);
  CFilter* filter = c.SetFilter(REGULAR_FILTER, "Cu Thin");
  filter->m_strMaterial = "Cu";
  filter->m_dThickness = 0.05;
  EXPECT_LT(scatter(c, 5.0) / open5, 0.01);
  EXPECT_GT(scatter(c, 25.0) / open25, 0.1);
  filter->m_strMaterial = "Qq";
  testkit::Catch<CInvalidArgException>([&] { KRSim::Simulate(Sample("C"), c, Noiseless()); });
}

TEST(Simulator, SimpleEntryTakesMicroampsAndPicksTheChannelCount) {
  Kestrava::CSpectrum s = KRSim::SimulateSpectrum("Fe:0.7,Ni:0.3", 15, 200, 20, 3);
  EXPECT_EQ(s.m_strTitle, "Fe:0.7,Ni:0.3");
  EXPECT_EQ(s.GetCondition().m_dwVoltage, 15u);
  EXPECT_DOUBLE_EQ(s.GetCondition().m_dCurrent, 0.2);
  EXPECT_EQ(s.GetNumChannels(), 1024);
  EXPECT_EQ(s.GetFinalLiveTime(), 20.0);
  EXPECT_EQ(KRSim::SimulateSpectrum("Fe", 8, 100, 1, 3).GetNumChannels(), 512);
  EXPECT_EQ(KRSim::SimulateSpectrum("Fe", 50, 100, 1, 3).GetNumChannels(), 2048);
  // Text that does not parse raises an exception here, while ParseComposition reports it by
  // returning false.
  EXPECT_THROW(KRSim::SimulateSpectrum("Fe:x", 30, 100, 1, 3), std::invalid_argument);
}

TEST(UntaggedFile, ReadsBackThroughTheUntaggedFallback) {
  CCondition c = Condition(30, 0.25, 1, 77.0);
  c.m_dwCounts = 12345;
  c.m_bAutoCurrent = TRUE;  // not part of the untagged layout
  c.SetFilter(REGULAR_FILTER, "Aluminum")->m_strMaterial = "Al";
  c.GetFilter(REGULAR_FILTER)->m_dThickness = 0.034;
  Kestrava::CSpectrum s = KRSim::Simulate(Sample("Fe"), c, KRSim::SIM_SETUP());
  s.m_strTitle = "Sample";
  s.m_dwRefElement = 26;
  s.m_wRefLine = 0x1010;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  KRSim::WriteUntagged(s, ar);
  // The archive has to finish writing before the file is rewound and read.
  ar.Close();
  file.SeekToBegin();
  Kestrava::CSpectrum back;
  back.ReadNative(file);
  EXPECT_EQ(back.m_strTitle, "Sample");
  EXPECT_EQ(back.m_dwRefElement, 26u);
  EXPECT_EQ(back.m_wRefLine, 0x1010);
  EXPECT_EQ(back.GetCondition().m_strName, "Test");
  EXPECT_EQ(back.GetCondition().GetFilterName(REGULAR_FILTER), "Aluminum");
  EXPECT_FALSE(back.GetCondition().m_bAutoCurrent);
  // The flag is lost in the untagged layout and reads back as FALSE. Clearing it in c lets the
  // comparison cover the rest of the condition, filter included.
  c.m_bAutoCurrent = FALSE;
  EXPECT_TRUE(back.GetCondition() == c);
  EXPECT_EQ(Counts(back), Counts(s));
  EXPECT_EQ(back.GetFinalLiveTime(), 77.0);      // from the condition, as for every untagged file
  // The integral read back is the m_dwCounts set in the condition above, not the sum of the
  // simulated channels.
  EXPECT_EQ(back.GetFinalIntegral(), 12345u);
}

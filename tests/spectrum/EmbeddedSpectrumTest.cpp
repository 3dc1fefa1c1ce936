#include <fstream>
#include <span>

#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/ResourceFile.h"
#include "testkit/SpectrumPeaks.h"
#include "testkit/Testkit.h"

namespace {

struct PEAK {
  const char* line;
  double keV;
};

struct EMBEDDED {
  UINT id;
  const char* title;
  const char* condition;
  DWORD kV;
  DWORD range;
  int channels;
  std::vector<PEAK> present;  // lines of the material's elements
  std::vector<PEAK> absent;   // lines of elements it lacks
};

// NBS 2711 is a soil (Si, Al, K, Ca, Ti, Fe, traces); NBS500PPMGLAS a soda-lime glass with traces
// of Sr, U, Ni, Fe, Th, Pb, Rb and Co near 500 mg/kg.
const EMBEDDED kEmbedded[] = {
    {IDR_SPECTRUM_512, "NBS 2711", "Condition for NBS 2711", 12, 0, 512,
     {{"Si Ka", 1.740}, {"K Ka", 3.313}, {"Ca Ka", 3.691}, {"Ti Ka", 4.510}, {"Fe Ka", 6.403}},
     {{"Ge Ka", 9.886}}},
    {IDR_SPECTRUM_1024, "NBS500PPMGLAS", "Condition for NBS500PPMGLAS", 30, 1, 1024,
     {{"Ca Ka", 3.691}, {"Fe Ka", 6.403}, {"Ni Ka", 7.477}, {"Rb Ka", 13.394}, {"Sr Ka", 14.163}},
     {{"Zn Ka", 8.637}, {"Ti Ka", 4.510}}},
    {IDR_SPECTRUM_2048, "NBS500PPMGLAS", "Condition for NBS500PPMGLAS", 50, 2, 2048,
     {{"Ca Ka", 3.691}, {"Rb Ka", 13.394}, {"Sr Ka", 14.163}, {"Rh Ka (tube)", 20.2}},
     {{"Zn Ka", 8.637}, {"Ti Ka", 4.510}}},
};

void ExpectEmbedded(const Kestrava::CSpectrum& s, const EMBEDDED& e) {
  EXPECT_EQ(s.m_strTitle, e.title);
  EXPECT_EQ(s.GetCondition().m_strName, e.condition);
  EXPECT_EQ(s.GetCondition().m_dwVoltage, e.kV);
  EXPECT_EQ(s.GetCondition().m_dwRange, e.range);
  ASSERT_EQ(s.GetNumChannels(), e.channels);
  EXPECT_EQ(s.GetFinalLiveTime(), s.GetCondition().m_dLiveTime);  // untagged: final values from the condition
  for (const PEAK& p : e.present) EXPECT_GT(testkit::PeakProminence(s, p.keV), 1.5) << e.title << " " << p.line;
  for (const PEAK& p : e.absent) EXPECT_LT(testkit::PeakProminence(s, p.keV), 1.2) << e.title << " " << p.line;
}

} // namespace

TEST(EmbeddedSpectrum, TheLibraryCarriesThreeUntaggedSpectraWithTheirMaterialsPeaks) {
  for (const EMBEDDED& e : kEmbedded) {
    // No class tag: the untagged layout starts with the reference element, line and title.
    std::span<const BYTE> bytes = AfxFindResource(RT_SPECTRUM, e.id);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_NE(bytes[0] | bytes[1] << 8, 0xFFFF);
    CMemFile memory;
    ASSERT_TRUE(AfxOpenResourceFile(memory, RT_SPECTRUM, e.id)) << e.id;
    Kestrava::CSpectrum s;
    s.ReadNative(memory);
    ExpectEmbedded(s, e);
  }
}

TEST(EmbeddedSpectrum, ReadsFromAFileThroughTheUntaggedFallback) {
  testkit::TempDir dir;
  const EMBEDDED& e = kEmbedded[2];
  std::span<const BYTE> bytes = AfxFindResource(RT_SPECTRUM, e.id);
  ASSERT_FALSE(bytes.empty());
  const std::string path = dir.file("sample.spc");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Kestrava::CSpectrum s;
  s.m_bEscPeaksFiltered = true;
  s.Read(path.c_str());
  ExpectEmbedded(s, e);
  EXPECT_FALSE(s.m_bEscPeaksFiltered);
}

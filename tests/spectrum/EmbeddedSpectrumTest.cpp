#include <vector>

#include "NativeFixture.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/ResourceFile.h"
#include "testkit/Testkit.h"

TEST(EmbeddedSpectrum, AResourceOfTypeSpectrumReadsAsAnUntaggedNativeFile) {
  fixture::ConditionValues v;
  v.name = "Condition for NBS 2711";
  v.voltage = 12;
  v.range = 0;
  std::vector<LONG> counts(512, 0);
  counts[100] = 4321;
  fixture::Bytes file;
  file.Append(fixture::HeaderFields(0, 0, "NBS 2711")).Append(fixture::ConditionBody(v, false));
  file.Append(fixture::Counts(counts));

  CResourceModule module("spectrum-test-resources");
  module.AddResource(RT_SPECTRUM, IDR_SPECTRUM_512, std::vector<BYTE>(file.str().begin(), file.str().end()));
  ASSERT_TRUE(AfxAddResourceModule(&module));

  CMemFile memory;
  EXPECT_FALSE(AfxOpenResourceFile(memory, RT_SPECTRUM, IDR_SPECTRUM_2048));
  ASSERT_TRUE(AfxOpenResourceFile(memory, RT_SPECTRUM, IDR_SPECTRUM_512));
  EXPECT_EQ(memory.GetLength(), file.size());
  Kestrava::CSpectrum s;
  s.ReadNative(memory);
  AfxRemoveResourceModule(&module);

  EXPECT_EQ(s.m_strTitle, "NBS 2711");
  EXPECT_EQ(s.GetCondition().m_strName, "Condition for NBS 2711");
  EXPECT_EQ(s.GetCondition().m_dwVoltage, 12u);
  ASSERT_EQ(s.GetNumChannels(), 512);
  EXPECT_EQ(s.MaxPeak(), 4321);
  EXPECT_EQ(s.GetChannelDataPtr()[100], 4321);
  EXPECT_EQ(s.GetFinalLiveTime(), v.liveTime);  // from the condition, as for every untagged file
}

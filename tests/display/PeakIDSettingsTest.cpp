/*
 * Checks how the peak identification settings travel between memory and the user's settings file.
 * Tests put raw text into the file, construct CPeakIDSettings, which reads it and writes back what
 * was missing or unreadable, and then compare both the members and the file. The order matters:
 * text must be in the file before the construction that is to read it.
 */
#include <string>

#include "krshared/spectrum/PeakIDSettings.h"
#include "settings/SettingsFixture.h"

namespace {

class PeakIDSettingsTest : public SettingsTest {
protected:
  std::string Typed(const char* section, const char* key) const {
    char buffer[256];
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, UserFile().c_str());
    return buffer;
  }
  void Type(const char* section, const char* key, const char* text) const {
    // A failed assertion leaves this helper alone; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(WritePrivateProfileString(section, key, text, UserFile().c_str()));
  }
};

TEST_F(PeakIDSettingsTest, AFileWithoutTheSectionGetsTheDefaultsOnFirstConstruction) {
  CPeakIDSettings settings;
  EXPECT_EQ(settings.m_nSensitivity, 5);
  EXPECT_FALSE(settings.m_bIncludeLineNames);
  EXPECT_TRUE(settings.m_bIncludeEscapePeaks);
  EXPECT_EQ(settings.m_ElementStatus.GetCount(), 29);
  EXPECT_EQ(settings.GetStatus(43), eExcluded);
  EXPECT_EQ(settings.GetStatus(26), eNormal);
  EXPECT_EQ(Typed("Peak ID", "Sensitivity"), "5");
  EXPECT_EQ(Typed("Peak ID", "Include Line Names in Label"), "false");
  EXPECT_EQ(Typed("Peak ID", "Include Escape Peaks"), "true");
  CStringArray keys;
  ASSERT_TRUE(m_reg.GetUserKeys("Peak ID\\Element Status", keys));
  // As many keys as map entries: the defaults reach the file in full.
  EXPECT_EQ(keys.GetSize(), 29);
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Tc"), "Exclude");
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Cm"), "Exclude");
}

TEST_F(PeakIDSettingsTest, StatusesReadIgnoringCaseAndAnythingElseIsNormal) {
  Type("Peak ID", "Sensitivity", "12");
  Type("Peak ID", "Include Line Names in Label", "true");
  Type("Peak ID", "Include Escape Peaks", "false");
  Type("Peak ID\\Element Status", "Fe", "include");
  Type("Peak ID\\Element Status", "Pb", "EXCLUDE");
  Type("Peak ID\\Element Status", "Cu", "maybe");
  Type("Peak ID\\Element Status", "Xx", "Include");  // no element: atomic number 0, not written back
  CPeakIDSettings settings;
  EXPECT_EQ(settings.m_nSensitivity, 12);
  EXPECT_TRUE(settings.m_bIncludeLineNames);
  EXPECT_FALSE(settings.m_bIncludeEscapePeaks);
  EXPECT_EQ(settings.GetStatus(26), eIncluded);
  EXPECT_EQ(settings.GetStatus(82), eExcluded);
  EXPECT_EQ(settings.GetStatus(29), eNormal);
  EXPECT_EQ(settings.GetStatus(43), eNormal);  // the file's statuses replace the defaults
  // Saving turns the unknown text "maybe" into "Normal", the status it was read as.
  settings.SaveToRegistry(nullptr);
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Xx"), "<none>");
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Cu"), "Normal");
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Fe"), "Include");
}

TEST_F(PeakIDSettingsTest, AKeyThatCannotBeReadIsRewrittenFromMemory) {
  // Text that is no number leaves the default of 5 in memory, and that is what goes back to the
  // file. The readable "false" beside it must survive the rewrite.
  Type("Peak ID", "Sensitivity", "seven");
  Type("Peak ID", "Include Escape Peaks", "false");
  CPeakIDSettings settings;
  EXPECT_EQ(settings.m_nSensitivity, 5);
  EXPECT_FALSE(settings.m_bIncludeEscapePeaks);
  EXPECT_EQ(Typed("Peak ID", "Sensitivity"), "5");
  EXPECT_EQ(Typed("Peak ID", "Include Line Names in Label"), "false");
  EXPECT_EQ(Typed("Peak ID", "Include Escape Peaks"), "false");
}

TEST_F(PeakIDSettingsTest, SavingWritesExactlyTheEntriesOfTheMap) {
  CPeakIDSettings settings;
  settings.m_ElementStatus.RemoveAll();
  settings.m_ElementStatus.SetAt(26, eIncluded);
  settings.m_ElementStatus.SetAt(29, eNormal);
  // Atomic number 0 stands for no element and is not written, so three entries in the map give two
  // keys.
  settings.m_ElementStatus.SetAt(0, eExcluded);
  settings.SaveToRegistry(nullptr);
  CStringArray keys;
  ASSERT_TRUE(m_reg.GetUserKeys("Peak ID\\Element Status", keys));
  ASSERT_EQ(keys.GetSize(), 2);
  // The first construction had stored Tc; saving must remove such keys and not merely add the new
  // ones.
  EXPECT_EQ(Typed("Peak ID\\Element Status", "Tc"), "<none>");
  CPeakIDSettings again;
  EXPECT_EQ(again.m_ElementStatus.GetCount(), 2);
  EXPECT_EQ(again.GetStatus(26), eIncluded);
}

TEST_F(PeakIDSettingsTest, ACopyOwnsItsStatuses) {
  CPeakIDSettings settings;
  CPeakIDSettings copy(settings);
  copy.m_ElementStatus.RemoveAll();
  copy.m_nSensitivity = 40;
  EXPECT_EQ(settings.m_ElementStatus.GetCount(), 29);
  // Assignment replaces the 29 statuses with the copy's empty map and does not merge the two.
  settings = copy;
  EXPECT_EQ(settings.m_nSensitivity, 40);
  EXPECT_TRUE(settings.m_ElementStatus.IsEmpty());
}

} // namespace

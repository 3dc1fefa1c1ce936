/*
 * Holds the spectrometer's configuration and converts it to and from the machine settings and
 * archives of several schemas. Loading from the settings fills the hardware fields first, because
 * the generators that stand in for absent diagnostic sections depend on detector, stage and
 * default rate; an incomplete load ends by saving the whole state. The archive carries just model,
 * stage type, stage options and detector type, so reading one leaves the other members as they
 * were. Small tables translate stage and detector values to texts, position counts and peak
 * widths, with a fallback for values they do not know.
 */
#include "krshared/system/XRaySystem.h"

#include <iterator>

#include "krshared/conditions/FilterConfig.h"
#include "krshared/settings/DataPath.h"
#include "krshared/settings/RegistryDataItem.h"
#include "krshared/system/GainDacSetting.h"
#include "platform/Archive.h"
#include "platform/LastError.h"

IMPLEMENT_SERIAL(CXRaySystem, CConfigDataItem, VERSIONABLE_SCHEMA | 4)

namespace {

constexpr const char* kSystemSection = "X-Ray System";
constexpr const char* kECalSection = "Energy Adjustment";
constexpr const char* kResolutionSection = "Resolution Test";
constexpr const char* kStabilitySection = "Stability Test";
constexpr const char* kRateNames[3] = {"Low", "Medium", "High"};
constexpr WORD kDefaultSetting = 32500;
constexpr DWORD kTestEnergy = 8041;

// The rate indexes kRateNames unchecked and must be 0 to 2; rate 1 gives "Energy
// Adjustment\Medium".
CString RateSection(int rate) {
  CString section;
  section.Format("Energy Adjustment\\%s", kRateNames[rate]);
  return section;
}

// The section name doubles as the file name, so "Stability Test" becomes "/Diagnostics/Stability
// Test.rtf" below the default data path.
CString ReportLocation(const char* name) { return GetKRDefaultDataPath() + "/Diagnostics/" + name + ".rtf"; }

struct StageTypeRow {
  STAGE_TYPE type;
  const char* text;
  int positions;
};
// Rows must stay in the order of the STAGE_TYPE values, because StageTypeOf uses
// ST_20_POSITION_TRAY (2) directly as an index for its fallback.
constexpr StageTypeRow kStageTypes[] = {
    {ST_SINGLE_POSITION, "Single Position", 1},         {ST_10_POSITION_TRAY, "10-Position Sample Tray", 10},
    {ST_20_POSITION_TRAY, "20-Position Sample Tray", 20}, {ST_4_POSITION_DISK_TRAY, "4-Position Disk Media Tray", 4},
    {ST_8_POSITION_DISK_TRAY, "8-Position Disk Media Tray", 8}, {ST_R_THETA, "R-Theta Stage", 20},
    {ST_Y_THETA, "Y-Theta Stage", 20},
};

// Any other type is a 20-position tray.
const StageTypeRow& StageTypeOf(STAGE_TYPE type) {
  for (const StageTypeRow& row : kStageTypes)
    if (row.type == type) return row;
  return kStageTypes[ST_20_POSITION_TRAY];
}

// Leading texts of stage types in the order they are tried: "10" before "1", "20" before "2".
constexpr std::pair<const char*, STAGE_TYPE> kStageTypePrefixes[] = {
    {"R-Theta", ST_R_THETA}, {"Y-Theta", ST_Y_THETA},           {"20", ST_20_POSITION_TRAY},
    {"10", ST_10_POSITION_TRAY}, {"8", ST_8_POSITION_DISK_TRAY}, {"4", ST_4_POSITION_DISK_TRAY},
    {"Single", ST_SINGLE_POSITION}, {"1", ST_SINGLE_POSITION},
};

// Starts with the text for SO_NA, which is -1, so each text sits at its option's value plus one.
constexpr const char* kStageOptionTexts[] = {"N/A", "User Defined Positions", "Continuous Rotation",
                                             "Fixed Sample Location", "Stage Doesn't Move"};
// "N/A" has no entry, since any text without a match already yields SO_NA.
constexpr std::pair<const char*, STAGE_OPTIONS> kStageOptionPrefixes[] = {
    {"User", SO_USER_DEFINED_POSITIONS}, {"Cont", SO_CONTINUOUS_ROTATION},
    {"Fixed", SO_FIXED_SAMPLE_LOCATION}, {"Stage", SO_STAGE_DOESNT_MOVE},
};

// The length check comes first, so a text shorter than the prefix never matches. "20-position
// tray" begins with "20" whatever follows.
bool BeginsNoCase(const CString& text, const char* prefix) {
  const int n = static_cast<int>(std::char_traits<char>::length(prefix));
  return text.GetLength() >= n && text.Left(n).CompareNoCase(prefix) == 0;
}

struct DetectorRow {
  UINT fwhm;
  UINT zeroFwhm;
};
// Indexed by DETECTOR_TYPE, one row for each value from 0 to 6; DT_SDD takes the last row, 150 and
// 100. A new detector type needs its row at the same position.
constexpr DetectorRow kDetectors[] = {{155, 100}, {155, 110}, {200, 120}, {160, 120}, {160, 120}, {190, 105}, {150, 100}};

// Detector numbers come unchecked from settings and archives, so a value outside the table gives
// null, which Fwhm and ZeroFWHM turn into 0.
const DetectorRow* DetectorOf(DETECTOR_TYPE type) {
  return type >= 0 && type < static_cast<int>(std::size(kDetectors)) ? &kDetectors[type] : nullptr;
}

// The settings form of a diagnostic condition: the condition keys, then its four own keys. The
// four take their defaults when missing.
void ReadTestCondition(const CRegReplacement& reg, const char* section, CTestCondition& test) {
  // The results of these reads are not passed back, so a key absent from an existing section does
  // not by itself make LoadFromRegistry save.
  ReadFromRegistry(section, &test);
  test.m_dwEnergy = kTestEnergy;
  // -1 marks a position that was not stored. LoadFromRegistry replaces it by the stage's last
  // position for the resolution and stability conditions, while the energy adjustment condition
  // keeps it.
  test.m_lPosition = -1;
  // Differs from the constructor and Generate, which turn the report on: a section that exists but
  // lacks this key ends with the report off.
  test.m_bSaveReport = false;
  test.m_strReportLocation.Empty();
  reg.GetMachineValue(section, "Energy", test.m_dwEnergy);
  reg.GetMachineValue(section, "Position", test.m_lPosition);
  reg.GetMachineValue(section, "Save Report to Disk", test.m_bSaveReport);
  reg.GetMachineValue(section, "Report Location", test.m_strReportLocation);
}

void WriteTestCondition(const CRegReplacement& reg, const char* section, const CTestCondition& test) {
  WriteToRegistry(section, &test);
  reg.SetMachineValue(section, "Energy", test.m_dwEnergy);
  reg.SetMachineValue(section, "Position", test.m_lPosition);
  reg.SetMachineValue(section, "Save Report to Disk", test.m_bSaveReport);
  reg.SetMachineValue(section, "Report Location", test.m_strReportLocation.GetString());
}

// Condition equality on copies that own their filters, then the four added fields.
bool TestConditionsEqual(const CTestCondition& a, const CTestCondition& b) {
  return CCondition(a) == CCondition(b) && a.m_dwEnergy == b.m_dwEnergy && a.m_lPosition == b.m_lPosition &&
         a.m_bSaveReport == b.m_bSaveReport && a.m_strReportLocation == b.m_strReportLocation;
}

// What differs between the three generated diagnostic conditions.
struct TestDefaults {
  // Names the filter configuration's default condition that serves as the starting point.
  const char* baseKey;
  const char* name;
  DWORD kV;
  double mA;
  double liveTime;
  DWORD warmUp;
  DWORD rate;
  BOOL autoCurrent;
};

} // namespace

// m_wSettings has no initializer in the class, so it is filled here. The report locations and
// flags set below last only when nothing is loaded, or when a section is absent and its generator
// finds no base condition; otherwise loading replaces them.
CXRaySystem::CXRaySystem(int load) : m_wSettings{kDefaultSetting, kDefaultSetting, kDefaultSetting} {
  m_ecalCondition.m_strReportLocation = ReportLocation(kECalSection);
  m_resolutionCondition.m_strReportLocation = ReportLocation(kResolutionSection);
  m_stabilityCondition.m_strReportLocation = ReportLocation(kStabilitySection);
  for (CTestCondition* test : {&m_ecalCondition, &m_resolutionCondition, &m_stabilityCondition})
    test->m_bSaveReport = true;
  if (load) LoadFromRegistry(nullptr);
}

// The assignment is also what fills m_wSettings, so every member has to be listed in operator=. A
// new member belongs there and in operator==.
CXRaySystem::CXRaySystem(const CXRaySystem& other) : CConfigDataItem(other) { *this = other; }

const CXRaySystem& CXRaySystem::operator=(const CXRaySystem& other) {
  if (this == &other) return *this;
  m_eModel = other.m_eModel;
  m_eStageType = other.m_eStageType;
  m_eStageOptions = other.m_eStageOptions;
  m_eDetectorType = other.m_eDetectorType;
  m_bHelium = other.m_bHelium;
  m_bVacuum = other.m_bVacuum;
  m_bServiceMode = other.m_bServiceMode;
  m_bHardwarePresent = other.m_bHardwarePresent;
  m_nDefaultRate = other.m_nDefaultRate;
  m_nMeasurements = other.m_nMeasurements;
  std::copy(std::begin(other.m_wSettings), std::end(other.m_wSettings), std::begin(m_wSettings));
  m_ecalCondition = other.m_ecalCondition;
  m_resolutionCondition = other.m_resolutionCondition;
  m_stabilityCondition = other.m_stabilityCondition;
  return *this;
}

bool CXRaySystem::operator==(const CXRaySystem& other) const {
  if (this == &other) return true;
  // The plain members are compared first, so the conditions, whose comparison makes copies, are
  // reached only when all of those agree.
  return std::equal(std::begin(m_wSettings), std::end(m_wSettings), std::begin(other.m_wSettings)) &&
         m_eModel == other.m_eModel && m_eStageType == other.m_eStageType &&
         m_eStageOptions == other.m_eStageOptions && m_eDetectorType == other.m_eDetectorType &&
         m_bHelium == other.m_bHelium && m_bVacuum == other.m_bVacuum && m_bServiceMode == other.m_bServiceMode &&
         m_bHardwarePresent == other.m_bHardwarePresent && m_nDefaultRate == other.m_nDefaultRate &&
         m_nMeasurements == other.m_nMeasurements && TestConditionsEqual(m_ecalCondition, other.m_ecalCondition) &&
         TestConditionsEqual(m_resolutionCondition, other.m_resolutionCondition) &&
         TestConditionsEqual(m_stabilityCondition, other.m_stabilityCondition);
}

UINT CXRaySystem::Fwhm() const {
  const DetectorRow* row = DetectorOf(m_eDetectorType);
  return row ? row->fwhm : 0;
}

UINT CXRaySystem::ZeroFWHM() const {
  const DetectorRow* row = DetectorOf(m_eDetectorType);
  return row ? row->zeroFwhm : 0;
}

int CXRaySystem::GetMaxTrayPositions() const { return StageTypeOf(m_eStageType).positions; }

// Text forms.

CString CXRaySystem::GetModel() const {
  switch (m_eModel) {
    case SM_CORVEX: return "Corvex";
    case SM_TAVRIN: return "TAVRIN";
  }
  // A model value outside the enumeration becomes an empty text, which the parsing overload reads
  // back as SM_TAVRIN.
  return CString();
}

SPECTROMETER_MODEL CXRaySystem::GetModel(const char* text) {
  return CString(text).CompareNoCase("Corvex") == 0 ? SM_CORVEX : SM_TAVRIN;
}

// An unknown type is written as the 20-position tray, so a save followed by a load changes it to
// ST_20_POSITION_TRAY.
CString CXRaySystem::GetStageType() const { return StageTypeOf(m_eStageType).text; }

STAGE_TYPE CXRaySystem::GetStageType(const char* text) {
  const CString stage(text);
  for (const auto& [prefix, type] : kStageTypePrefixes)
    if (BeginsNoCase(stage, prefix)) return type;
  return ST_20_POSITION_TRAY;
}

CString CXRaySystem::GetStageOptions() const {
  // Subtracting SO_NA (-1) shifts the value to a table index: SO_STAGE_DOESNT_MOVE, 3, gives 4.
  // Values outside the table give an empty text, which parses as SO_NA.
  const int index = m_eStageOptions - SO_NA;
  return index >= 0 && index < static_cast<int>(std::size(kStageOptionTexts)) ? kStageOptionTexts[index] : "";
}

STAGE_OPTIONS CXRaySystem::GetStageOptions(const char* text) {
  const CString options(text);
  for (const auto& [prefix, value] : kStageOptionPrefixes)
    if (BeginsNoCase(options, prefix)) return value;
  return SO_NA;
}

// Default diagnostic conditions.

namespace {

void Generate(CTestCondition& test, const TestDefaults& d, LONG lPosition) {
  const CFilterConfig config;
  const CCondition* base = config.GetDefaultCondition(d.baseKey);
  // Returns before anything is changed, so the condition keeps its former contents.
  if (!base) return;
  // The base is assigned first because it would otherwise overwrite the values set below.
  test = *base;
  test.m_strName = d.name;
  test.m_dwVoltage = d.kV;
  test.m_dCurrent = d.mA;
  test.m_dLiveTime = d.liveTime;
  test.m_dwCounts = 0;
  test.m_dwWarmUp = d.warmUp;
  test.m_dwRate = d.rate;
  test.m_dwRange = 2;
  test.m_bAutoCurrent = d.autoCurrent;
  test.m_dRoiLower = test.GetMinEnergyKeV();
  test.m_dRoiUpper = test.GetMaxEnergyKeV();
  test.m_dwEnergy = kTestEnergy;
  test.m_lPosition = lPosition;
  test.m_bSaveReport = true;
  test.m_strReportLocation = ReportLocation(d.name);
}

} // namespace

void CXRaySystem::GenerateDefaultECalCondition() {
  // The rate follows m_nDefaultRate, so LoadFromRegistry has to read that key before calling this.
  // The position is the last one of the current stage type, for example 10 for the 10-position
  // tray.
  Generate(m_ecalCondition,
           {"Pd Medium", kECalSection, 18, 0.08, 0.0, 20, static_cast<DWORD>(m_nDefaultRate), TRUE},
           GetMaxTrayPositions());
}

void CXRaySystem::GenerateDefaultResolutionCondition() {
  // True for DT_30MM_LN and DT_80MM_LN, the two lowest values, which get half the current: 0.04
  // instead of 0.08 mA. DT_SDD gets 0.08 mA and is the only type measured at rate 1 instead of 0.
  const bool bLN = m_eDetectorType <= DT_80MM_LN;
  Generate(m_resolutionCondition,
           {"Pd Medium", kResolutionSection, 18, bLN ? 0.04 : 0.08, 45.0, 5, m_eDetectorType == DT_SDD ? 1u : 0u, FALSE},
           GetMaxTrayPositions());
}

void CXRaySystem::GenerateDefaultStabilityCondition() {
  // The same split as for the resolution condition, here 0.2 against 0.4 mA; the rate is 1 for
  // every detector.
  const bool bLN = m_eDetectorType <= DT_80MM_LN;
  Generate(m_stabilityCondition, {"Cu Thin", kStabilitySection, 35, bLN ? 0.2 : 0.4, 300.0, 600, 1, FALSE},
           GetMaxTrayPositions());
}

// Settings form.

void CXRaySystem::SaveToRegistry(CObject*) const {
  m_reg.SetMachineValue(kSystemSection, "Model", GetModel().GetString());
  m_reg.SetMachineValue(kSystemSection, "Stage Type", GetStageType().GetString());
  m_reg.SetMachineValue(kSystemSection, "Stage Options", GetStageOptions().GetString());
  // Stored as a number, unlike model and stage, so a detector value without a name survives a save
  // and a load.
  m_reg.SetMachineValue(kSystemSection, "Detector Type", static_cast<int>(m_eDetectorType));
  m_reg.SetMachineValue(kSystemSection, "Helium", m_bHelium);
  m_reg.SetMachineValue(kSystemSection, "Vacuum", m_bVacuum);
  m_reg.SetMachineValue(kSystemSection, "Service Mode", m_bServiceMode);
  m_reg.SetMachineValue(kSystemSection, "Hardware Present", m_bHardwarePresent);
  m_reg.SetMachineValue(kECalSection, "Default Rate", m_nDefaultRate);
  for (int rate = 0; rate < 3; ++rate) m_reg.SetMachineValue(RateSection(rate), "Setting", m_wSettings[rate]);
  WriteTestCondition(m_reg, kECalSection, m_ecalCondition);
  m_reg.SetMachineValue(kResolutionSection, "Measurements", m_nMeasurements);
  WriteTestCondition(m_reg, kResolutionSection, m_resolutionCondition);
  WriteTestCondition(m_reg, kStabilitySection, m_stabilityCondition);
}

void CXRaySystem::LoadFromRegistry(CObject*) {
  // Without this section its eight keys are skipped and the members keep their values, but the
  // diagnostic sections below are still read.
  bool bComplete = m_reg.MachineSectionExists(kSystemSection);
  if (bComplete) {
    CString text;
    // The text is parsed only when the key was found; parsing an absent one could replace the
    // current model by the SM_TAVRIN fallback.
    if (m_reg.GetMachineValue(kSystemSection, "Model", text)) m_eModel = GetModel(text); else bComplete = false;
    if (m_reg.GetMachineValue(kSystemSection, "Stage Type", text)) m_eStageType = GetStageType(text); else bComplete = false;
    if (m_reg.GetMachineValue(kSystemSection, "Stage Options", text)) m_eStageOptions = GetStageOptions(text); else bComplete = false;
    bComplete &= m_reg.GetMachineValue(kSystemSection, "Vacuum", m_bVacuum);
    bComplete &= m_reg.GetMachineValue(kSystemSection, "Hardware Present", m_bHardwarePresent);
    // Read through an int because the stored form is a plain number; the cast back does no range
    // check, which DetectorOf allows for.
    int nDetector = m_eDetectorType;
    if (m_reg.GetMachineValue(kSystemSection, "Detector Type", nDetector)) m_eDetectorType = static_cast<DETECTOR_TYPE>(nDetector); else bComplete = false;
    bComplete &= m_reg.GetMachineValue(kSystemSection, "Helium", m_bHelium);
    bComplete &= m_reg.GetMachineValue(kSystemSection, "Service Mode", m_bServiceMode);
  }
  // Read before the conditions, as GenerateDefaultECalCondition uses the default rate. The &=
  // makes the call even when bComplete is already false.
  bComplete &= m_reg.GetMachineValue(kECalSection, "Default Rate", m_nDefaultRate);
  bComplete &= m_reg.GetMachineValue(kResolutionSection, "Measurements", m_nMeasurements);

  if (m_reg.MachineSectionExists(kECalSection)) {
    ReadTestCondition(m_reg, kECalSection, m_ecalCondition);
  } else {
    GenerateDefaultECalCondition();
    bComplete = false;
  }
  for (int rate = 0; rate < 3; ++rate) {
    // Read as a DWORD so that a value too large for the WORD member is noticed instead of cut:
    // 70000 would otherwise become 4464.
    DWORD dwSetting = m_wSettings[rate];
    if (!m_reg.GetMachineValue(RateSection(rate), "Setting", dwSetting)) {
      bComplete = false;
    } else if (dwSetting > 0xFFFF) {
      // The member keeps its former setting, and the save at the end writes that over the
      // out-of-range value.
      SetLastError(ERROR_INVALID_DATA);
      bComplete = false;
    } else {
      m_wSettings[rate] = static_cast<WORD>(dwSetting);
    }
  }
  if (m_reg.MachineSectionExists(kResolutionSection)) {
    ReadTestCondition(m_reg, kResolutionSection, m_resolutionCondition);
  } else {
    GenerateDefaultResolutionCondition();
    bComplete = false;
  }
  // Runs after the stage type is known: an R-Theta stage gives position 20, a single position
  // stage 1.
  if (m_resolutionCondition.m_lPosition == -1) m_resolutionCondition.m_lPosition = GetMaxTrayPositions();
  if (m_reg.MachineSectionExists(kStabilitySection)) {
    ReadTestCondition(m_reg, kStabilitySection, m_stabilityCondition);
  } else {
    GenerateDefaultStabilityCondition();
    bComplete = false;
  }
  if (m_stabilityCondition.m_lPosition == -1) m_stabilityCondition.m_lPosition = GetMaxTrayPositions();
  // Writes all sections, including those that were complete, from the values now in memory.
  if (!bComplete) SaveToRegistry(nullptr);
}

// Archive form.

void CXRaySystem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Reading must take the four in this same order. SO_NA, -1, is stored as 0xFFFFFFFF and
    // becomes -1 again through the cast on reading.
    ar << static_cast<DWORD>(m_eModel) << static_cast<DWORD>(m_eStageType) << static_cast<DWORD>(m_eStageOptions)
       << static_cast<DWORD>(m_eDetectorType);
    return;
  }
  const UINT nSchema = ar.GetObjectSchema();
  // kNoSchema is let through because it marks a body read without a class tag, which is handled as
  // the earliest layout.
  if (nSchema > 4 && nSchema != CArchive::kNoSchema) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  // Earlier systems derived from the former configuration base and archived its class first.
  if (nSchema <= 3 || nSchema == CArchive::kNoSchema) ar.ReadClass(RUNTIME_CLASS(CRegistryDataItem), nullptr);
  ReadSerialLegacy(ar, nSchema);
  // These forms end with three gain settings. Their values are dropped, but they must be read so
  // that the archive stands at whatever follows this object.
  if (nSchema < 3 || nSchema == CArchive::kNoSchema) {
    for (int i = 0; i < 3; ++i) {
      // The class tag precedes each body and has to be consumed before Serialize reads the gain.
      ar.ReadClass(RUNTIME_CLASS(CGainDacSetting));
      CGainDacSetting gain;
      gain.Serialize(ar);
    }
  }
}

namespace {

DWORD ReadDWord(CArchive& ar) {
  DWORD dw = 0;
  ar >> dw;
  return dw;
}

} // namespace

void CXRaySystem::ReadSerialLegacy(CArchive& ar, UINT nSchema) {
  // Schemas 1 to 4 share the four leading DWORDs, so the current schema is read here as well.
  // Schema 1 has three more and schema 2 four more, which are read and dropped; 3 and 4 have none.
  if (nSchema >= 1 && nSchema <= 4) {
    m_eModel = static_cast<SPECTROMETER_MODEL>(ReadDWord(ar));
    m_eStageType = static_cast<STAGE_TYPE>(ReadDWord(ar));
    m_eStageOptions = static_cast<STAGE_OPTIONS>(ReadDWord(ar));
    m_eDetectorType = static_cast<DETECTOR_TYPE>(ReadDWord(ar));
    const int nDiscarded = nSchema == 2 ? 4 : nSchema == 1 ? 3 : 0;
    for (int i = 0; i < nDiscarded; ++i) ReadDWord(ar);
    return;
  }
  // The earliest layout: schema 0, or a body read without a class tag.
  for (int i = 0; i < 3; ++i) ReadDWord(ar);
  // This layout is nine DWORDs and a string, read strictly in sequence, with unused ones skipped.
  // The fourth is a code of its own, not a STAGE_OPTIONS value: 5 means a stage that does not
  // move, and codes not listed give SO_NA.
  switch (ReadDWord(ar)) {
    case 1: m_eStageOptions = SO_USER_DEFINED_POSITIONS; break;
    case 2: m_eStageOptions = SO_CONTINUOUS_ROTATION; break;
    case 5: m_eStageOptions = SO_STAGE_DOESNT_MOVE; break;
    case 6: m_eStageOptions = SO_FIXED_SAMPLE_LOCATION; break;
    default: m_eStageOptions = SO_NA; break;
  }
  ReadDWord(ar);
  m_eDetectorType = static_cast<DETECTOR_TYPE>(ReadDWord(ar));
  // Holds a number of positions, from which the tray type follows. Any count not listed leaves the
  // stage type as it was.
  switch (ReadDWord(ar)) {
    case 0:
    case 1: m_eStageType = ST_SINGLE_POSITION; break;
    case 4: m_eStageType = ST_4_POSITION_DISK_TRAY; break;
    case 8: m_eStageType = ST_8_POSITION_DISK_TRAY; break;
    case 10: m_eStageType = ST_10_POSITION_TRAY; break;
    case 20: m_eStageType = ST_20_POSITION_TRAY; break;
    default: break;
  }
  // Must follow the position count, because codes 3 and 4 override the stage type derived from it:
  // count 20 with code 3 ends as ST_R_THETA, not as a 20-position tray. Other codes than 2 to 4
  // keep the present model.
  switch (ReadDWord(ar)) {
    case 2: m_eModel = SM_CORVEX; break;
    case 3: m_eStageType = ST_R_THETA; m_eModel = SM_CORVEX; break;
    case 4: m_eStageType = ST_Y_THETA; m_eModel = SM_CORVEX; break;
    default: break;
  }
  ReadDWord(ar);
  CString discarded;
  // Read only to move past the string; Serialize continues with the gain settings right behind it.
  ar >> discarded;
}

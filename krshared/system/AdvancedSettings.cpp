/*
 * Holds hardware settings that start from detector-dependent defaults and are then overwritten
 * from the machine settings. Four loaders each handle one group of keys and report whether it was
 * complete; a single incomplete group makes LoadFromRegistry save the whole current state. The
 * tube coefficient table maps voltages to heap arrays owned by the object, so copying, replacing
 * and clearing it must go through SetMap, SetTubeCorrCoeffs and EmptyMap. GetCorrectedCurrent
 * evaluates the entry that GetTubeCorrCoeffs selects, with entry 0 as the fallback.
 */
#include "krshared/system/AdvancedSettings.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "krshared/spectrum/Split.h"
#include "platform/LastError.h"

namespace {

// The loaders and SaveToRegistry share these section names, so a changed name makes settings
// already stored under the old one unreachable.
constexpr const char* kMainSection = "Advanced Settings";
constexpr const char* kLinearizationSection = "Advanced Settings\\Tube Linearization Coefficients";
constexpr const char* kLinkSection = "X-Ray System";
constexpr const char* kAcqHardwareSection = "Advanced Settings\\Logging\\AcqHardware";
constexpr const char* kAutoAcqSection = "Advanced Settings\\Logging\\AutoAcq";
constexpr const char* kTcpipSection = "Advanced Settings\\Logging\\TCPIP";
// The order matches the indices of m_nTimeConstant, and the words become part of the stored key
// names.
constexpr const char* kRateNames[3] = {"Low", "Medium", "High"};
// Magnitudes up to and including this limit count as zero: 5e-11 is zero, 2e-10 is not.
constexpr double kZeroCoefficient = 1e-10;
// The spectrometer's address as it leaves the factory.
constexpr const char* kDefaultIPAddress = "192.168.100.10";

constexpr double kDefaultCurrentCorrection[4] = {1.0463817828846, -0.696097790032364, 0.161219416764751,
                                                 -0.0128700497925416};
// Constant, linear and quadratic term of the fallback entry. A current of 1 becomes 0.00308 + 1 -
// 0.02064, about 0.9824.
constexpr double kDefaultLinearization[3] = {0.00308066873704575, 1.0, -0.0206448123839647};

// The part of the defaults that depends on the detector; timeConstants runs low, medium, high.
struct DetectorDefaults {
  LONG discriminator;
  LONG timeConstants[3];
  double targetDeadTime;
};

DetectorDefaults DefaultsFor(DETECTOR_TYPE detector) {
  switch (detector) {
    case DT_30MM_LN:
    case DT_ECD: return {100, {40, 20, 3}, 50.0};
    case DT_80MM_LN:
    case DT_PCD:
    case DT_PCD_ION_PUMP: return {100, {20, 8, 3}, 50.0};
    case DT_PIN_DIODE: return {200, {20, 8, 3}, 50.0};
    case DT_SDD: return {100, {2, 2, 2}, 30.0};
  }
  // Reached for a detector type that the switch does not list: discriminator and time constants
  // become 0, while the dead time keeps the common 50.
  return {0, {0, 0, 0}, 50.0};
}

// The rate must be 0 to 2, as it indexes kRateNames; 0 gives "Time Constant (Low)".
CString TimeConstantKey(int rate) {
  CString key;
  key.Format("Time Constant (%s)", kRateNames[rate]);
  return key;
}

// Stored names count from 1: index 0 gives "Current Correction Coefficient 1".
CString CorrectionKey(int index) {
  CString key;
  key.Format("Current Correction Coefficient %d", index + 1);
  return key;
}

// The number must come first, because LoadLinearization gets the voltage back by reading the
// leading digits: 40 gives "40 kV", which is read as 40.
CString LinearizationKey(WORD kV) {
  CString key;
  key.Format("%hu kV", kV);
  return key;
}

// False for an empty array too. The lookup and the save both rely on this test, so an entry that
// is ignored in memory is also left out of the settings.
bool HasNonZero(const CArray<double, double>& coeffs) {
  for (INT_PTR i = 0; i < coeffs.GetSize(); ++i)
    if (std::fabs(coeffs[i]) > kZeroCoefficient) return true;
  return false;
}

// The comparison is exact, without a tolerance, and a NaN makes two arrays differ even when both
// hold it at the same place.
bool SameCoefficients(const CArray<double, double>& a, const CArray<double, double>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

// These words must stay the ones LoadLogging recognises. Any type other than 1 or 2 is stored as
// "None".
const char* LogTypeText(int type) {
  switch (type) {
    case 1: return "Minimum";
    case 2: return "All";
  }
  return "None";
}

} // namespace

// All defaults are in place before loading, so a group whose section is missing keeps them. The
// discriminator, time constants, dead time and current correction have no initial value in the
// class and must be set here.
CAdvancedSettings::CAdvancedSettings(bool load, DETECTOR_TYPE detector) : m_strIPAddress(kDefaultIPAddress) {
  const DetectorDefaults defaults = DefaultsFor(detector);
  m_nDiscriminator = defaults.discriminator;
  std::copy(std::begin(defaults.timeConstants), std::end(defaults.timeConstants), std::begin(m_nTimeConstant));
  m_dTargetDeadTime = defaults.targetDeadTime;
  std::copy(std::begin(kDefaultCurrentCorrection), std::end(kDefaultCurrentCorrection), std::begin(m_dCurrentCorrection));
  CArray<double, double> linearization;
  for (double c : kDefaultLinearization) linearization.Add(c);
  SetTubeCorrCoeffs(0, linearization);
  // With load set, constructing an object can also write: LoadFromRegistry saves when a group is
  // incomplete. Within a constructor the virtual call reaches this class's version, even for a
  // derived object.
  if (load) LoadFromRegistry(nullptr);
}

// The members without an initial value in the class are zeroed first, then the assignment fills
// everything, starting from an empty table.
CAdvancedSettings::CAdvancedSettings(const CAdvancedSettings& other)
    : CConfigDataItem(other), m_nDiscriminator(0), m_nTimeConstant{}, m_dTargetDeadTime(0), m_dCurrentCorrection{} {
  *this = other;
}

// Members are copied one by one, so a new setting has to be added here and in operator== as well,
// and in the loaders and SaveToRegistry if it is to be stored.
const CAdvancedSettings& CAdvancedSettings::operator=(const CAdvancedSettings& other) {
  if (this == &other) return *this;
  m_dwHeliumFlushTime = other.m_dwHeliumFlushTime;
  m_nVacuumLevel = other.m_nVacuumLevel;
  m_dwMinTubeWarmup = other.m_dwMinTubeWarmup;
  m_bHomeAngleAfterMeasurement = other.m_bHomeAngleAfterMeasurement;
  m_nHomeOffset = other.m_nHomeOffset;
  m_nZeroCutoff = other.m_nZeroCutoff;
  m_nDiscriminator = other.m_nDiscriminator;
  std::copy(std::begin(other.m_nTimeConstant), std::end(other.m_nTimeConstant), std::begin(m_nTimeConstant));
  m_nTcpipLogType = other.m_nTcpipLogType;
  m_bTcpipTimeStamp = other.m_bTcpipTimeStamp;
  m_bTcpipShowDiagMessages = other.m_bTcpipShowDiagMessages;
  m_bTcpipLogDiagMessages = other.m_bTcpipLogDiagMessages;
  m_strIPAddress = other.m_strIPAddress;
  m_wSyncPort = other.m_wSyncPort;
  m_nTimeout = other.m_nTimeout;
  m_nRetries = other.m_nRetries;
  m_bAcqHardwareEnabled = other.m_bAcqHardwareEnabled;
  m_bAcqHardwareShowWindow = other.m_bAcqHardwareShowWindow;
  m_bAcqHardwareLogAllCalls = other.m_bAcqHardwareLogAllCalls;
  m_bAutoAcqEnabled = other.m_bAutoAcqEnabled;
  m_bAutoAcqShowWindow = other.m_bAutoAcqShowWindow;
  m_bAutoAcqLogAllCalls = other.m_bAutoAcqLogAllCalls;
  m_dTargetDeadTime = other.m_dTargetDeadTime;
  std::copy(std::begin(other.m_dCurrentCorrection), std::end(other.m_dCurrentCorrection),
            std::begin(m_dCurrentCorrection));
  // Copying the map's pointers instead would leave two objects owning the same arrays, and both
  // destructors would delete them.
  SetMap(other.m_mapTubeCorrCoeffs);
  return *this;
}

CAdvancedSettings::~CAdvancedSettings() { EmptyMap(); }

bool CAdvancedSettings::operator==(const CAdvancedSettings& other) const {
  if (this == &other) return true;
  if (!std::equal(std::begin(m_nTimeConstant), std::end(m_nTimeConstant), std::begin(other.m_nTimeConstant)) ||
      !std::equal(std::begin(m_dCurrentCorrection), std::end(m_dCurrentCorrection),
                  std::begin(other.m_dCurrentCorrection)))
    return false;
  // With equal counts and unique keys, finding each own entry in the other table is enough to show
  // that neither has an extra one.
  if (m_mapTubeCorrCoeffs.GetCount() != other.m_mapTubeCorrCoeffs.GetCount()) return false;
  for (POSITION pos = m_mapTubeCorrCoeffs.GetStartPosition(); pos;) {
    WORD kV = 0;
    CArray<double, double>* mine = nullptr;
    m_mapTubeCorrCoeffs.GetNextAssoc(pos, kV, mine);
    CArray<double, double>* theirs = nullptr;
    if (!other.m_mapTubeCorrCoeffs.Lookup(kV, theirs) || !SameCoefficients(*mine, *theirs)) return false;
  }
  return m_dwHeliumFlushTime == other.m_dwHeliumFlushTime && m_nVacuumLevel == other.m_nVacuumLevel &&
         m_dwMinTubeWarmup == other.m_dwMinTubeWarmup &&
         m_bHomeAngleAfterMeasurement == other.m_bHomeAngleAfterMeasurement &&
         m_nHomeOffset == other.m_nHomeOffset && m_nZeroCutoff == other.m_nZeroCutoff &&
         m_nDiscriminator == other.m_nDiscriminator && m_strIPAddress == other.m_strIPAddress &&
         m_wSyncPort == other.m_wSyncPort && m_nTimeout == other.m_nTimeout && m_nRetries == other.m_nRetries &&
         m_bAcqHardwareEnabled == other.m_bAcqHardwareEnabled &&
         m_bAcqHardwareShowWindow == other.m_bAcqHardwareShowWindow &&
         m_bAcqHardwareLogAllCalls == other.m_bAcqHardwareLogAllCalls &&
         m_bAutoAcqEnabled == other.m_bAutoAcqEnabled && m_bAutoAcqShowWindow == other.m_bAutoAcqShowWindow &&
         m_bAutoAcqLogAllCalls == other.m_bAutoAcqLogAllCalls && m_nTcpipLogType == other.m_nTcpipLogType &&
         m_bTcpipLogDiagMessages == other.m_bTcpipLogDiagMessages &&
         m_bTcpipShowDiagMessages == other.m_bTcpipShowDiagMessages &&
         m_bTcpipTimeStamp == other.m_bTcpipTimeStamp && m_dTargetDeadTime == other.m_dTargetDeadTime;
}

// The tube current linearisation table.

void CAdvancedSettings::GetTubeCorrCoeffs(WORD kV, CArray<double, double>& out) const {
  out.RemoveAll();
  CArray<double, double>* coeffs = nullptr;
  // An entry of three zeros is treated as absent: if 40 kV holds 0, 0, 0, the caller gets entry 0.
  // Entry 0 itself is handed out without the non-zero test. The result is a copy, so changing it
  // leaves the table alone.
  if (m_mapTubeCorrCoeffs.Lookup(kV, coeffs) && HasNonZero(*coeffs)) {
    out.Copy(*coeffs);
  } else if (m_mapTubeCorrCoeffs.Lookup(0, coeffs)) {
    out.Copy(*coeffs);
  }
}

void CAdvancedSettings::SetTubeCorrCoeffs(WORD kV, const CArray<double, double>& coeffs) {
  // Checked before the table is touched, so a refused call leaves it as it was.
  if (coeffs.GetSize() != kTubeCorrCoeffCount) AfxThrowInvalidArgException();
  CArray<double, double>* entry = nullptr;
  if (!m_mapTubeCorrCoeffs.Lookup(kV, entry)) {
    entry = new CArray<double, double>;
    m_mapTubeCorrCoeffs.SetAt(kV, entry);
  }
  // The caller may pass the stored array itself, reached through GetMap; copying it onto itself is
  // skipped.
  if (entry != &coeffs) entry->Copy(coeffs);
}

double CAdvancedSettings::GetCorrectedCurrent(WORD kV, double current) const {
  CArray<double, double> coeffs;
  GetTubeCorrCoeffs(kV, coeffs);
  if (coeffs.IsEmpty()) return current;
  double result = 0.0, power = 1.0;
  // The power starts at 1 and grows by one factor of the current after each term. Coefficients 1,
  // 2, 3 at a current of 2 give 1 + 4 + 12 = 17.
  for (INT_PTR i = 0; i < coeffs.GetSize(); ++i, power *= current) result += coeffs[i] * power;
  return result;
}

// Reports mere presence: an entry of zeros counts here, although GetTubeCorrCoeffs passes over it.
bool CAdvancedSettings::IsInMap(WORD kV) const {
  CArray<double, double>* coeffs = nullptr;
  return m_mapTubeCorrCoeffs.Lookup(kV, coeffs) != FALSE;
}

// The copies are made before the own entries go, so that an object may be handed its own table.
void CAdvancedSettings::SetMap(const TubeCorrMap& map) {
  // The copies belong to smart pointers until the end, so an exception on a bad entry frees those
  // already made.
  std::vector<std::pair<WORD, std::unique_ptr<CArray<double, double>>>> copies;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    WORD kV = 0;
    CArray<double, double>* coeffs = nullptr;
    map.GetNextAssoc(pos, kV, coeffs);
    // One missing or wrongly sized array refuses the whole map; the own table has not been emptied
    // at this point.
    if (!coeffs || coeffs->GetSize() != kTubeCorrCoeffCount) AfxThrowInvalidArgException();
    auto copy = std::make_unique<CArray<double, double>>();
    copy->Copy(*coeffs);
    copies.emplace_back(kV, std::move(copy));
  }
  EmptyMap();
  // Ownership passes from the smart pointer to the table, and EmptyMap deletes the array later.
  for (auto& [kV, copy] : copies) m_mapTubeCorrCoeffs.SetAt(kV, copy.release());
}

// The map stores bare pointers and does not free what they point to, so each array is deleted
// before RemoveAll drops the entries. GetNextAssoc has already moved on when the array goes, and
// the map's own nodes are untouched until the end.
void CAdvancedSettings::EmptyMap() {
  for (POSITION pos = m_mapTubeCorrCoeffs.GetStartPosition(); pos;) {
    WORD kV = 0;
    CArray<double, double>* coeffs = nullptr;
    m_mapTubeCorrCoeffs.GetNextAssoc(pos, kV, coeffs);
    delete coeffs;
  }
  m_mapTubeCorrCoeffs.RemoveAll();
}

// Settings form.

bool CAdvancedSettings::LoadMain() {
  if (!m_reg.MachineSectionExists(kMainSection)) return false;
  bool bComplete = m_reg.GetMachineValue(kMainSection, "Helium Flush Time (s)", m_dwHeliumFlushTime);
  // The &= evaluates its right side even when bComplete is already false, so one missing key does
  // not stop the others from being read. Replacing it with && would.
  bComplete &= m_reg.GetMachineValue(kMainSection, "Vacuum Level (mV)", m_nVacuumLevel);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Minimum Tube Warm-up (ms)", m_dwMinTubeWarmup);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Home Angle after Measurement", m_bHomeAngleAfterMeasurement);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Home Offset (mmx10)", m_nHomeOffset);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Zero Cutoff (eV)", m_nZeroCutoff);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Discriminator (eV)", m_nDiscriminator);
  for (int rate = 0; rate < 3; ++rate)
    bComplete &= m_reg.GetMachineValue(kMainSection, TimeConstantKey(rate), m_nTimeConstant[rate]);
  bComplete &= m_reg.GetMachineValue(kMainSection, "Target %DT", m_dTargetDeadTime);
  for (int i = 0; i < 4; ++i)
    bComplete &= m_reg.GetMachineValue(kMainSection, CorrectionKey(i), m_dCurrentCorrection[i]);
  return bComplete;
}

// Keys whose value is not three numbers are dropped; they leave the table complete.
bool CAdvancedSettings::LoadLinearization() {
  CStringArray keys;
  if (!m_reg.MachineSectionExists(kLinearizationSection) || !m_reg.GetMachineKeys(kLinearizationSection, keys))
    return false;
  // Emptied only once the keys are known to be available, so a missing section keeps the built-in
  // entry. Otherwise the stored keys replace the table entirely, entry 0 included; without a
  // stored 0 kV key there is no fallback.
  EmptyMap();
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    CString value;
    if (!m_reg.GetMachineValue(kLinearizationSection, keys[i], value)) continue;
    const std::vector<CString> tokens = SplitTokens(value, ",", true);
    // Skipping here also keeps SetTubeCorrCoeffs from throwing on a malformed value.
    if (static_cast<INT_PTR>(tokens.size()) != kTubeCorrCoeffCount) continue;
    // Conversion stops at the blank, so "40 kV" gives 40.
    const auto kV = static_cast<WORD>(std::strtoul(keys[i], nullptr, 10));
    CArray<double, double> coeffs;
    // The comma separates the coefficients, so the numbers themselves need a decimal point.
    for (const CString& token : tokens) coeffs.Add(StrToDoubleCLocale(token, nullptr));
    SetTubeCorrCoeffs(kV, coeffs);
  }
  return true;
}

bool CAdvancedSettings::LoadLink() {
  if (!m_reg.MachineSectionExists(kLinkSection)) return false;
  bool bComplete = m_reg.GetMachineValue(kLinkSection, "IPAddress", m_strIPAddress);
  // Read into a wider variable so that an oversized port is noticed instead of being cut: 70000
  // would become 4464 as a WORD.
  DWORD dwPort = m_wSyncPort;
  if (!m_reg.GetMachineValue(kLinkSection, "SyncPort", dwPort)) {
    bComplete = false;
  } else if (dwPort > 0xFFFF) {
    // The port in use stays, and the false result makes LoadFromRegistry write it over the stored
    // one.
    SetLastError(ERROR_INVALID_DATA);
    bComplete = false;
  } else {
    m_wSyncPort = static_cast<WORD>(dwPort);
  }
  bComplete &= m_reg.GetMachineValue(kLinkSection, "Timeout", m_nTimeout);
  bComplete &= m_reg.GetMachineValue(kLinkSection, "Retries", m_nRetries);
  return bComplete;
}

bool CAdvancedSettings::LoadLogging() {
  // The three subsections are independent: a missing one marks the group incomplete, but the
  // remaining ones are still read.
  bool bComplete = true;
  if (m_reg.MachineSectionExists(kAcqHardwareSection)) {
    bComplete &= m_reg.GetMachineValue(kAcqHardwareSection, "Enabled", m_bAcqHardwareEnabled);
    bComplete &= m_reg.GetMachineValue(kAcqHardwareSection, "Show Window", m_bAcqHardwareShowWindow);
    bComplete &= m_reg.GetMachineValue(kAcqHardwareSection, "Log all Calls", m_bAcqHardwareLogAllCalls);
  } else {
    bComplete = false;
  }
  if (m_reg.MachineSectionExists(kAutoAcqSection)) {
    bComplete &= m_reg.GetMachineValue(kAutoAcqSection, "Enabled", m_bAutoAcqEnabled);
    bComplete &= m_reg.GetMachineValue(kAutoAcqSection, "Show Window", m_bAutoAcqShowWindow);
  } else {
    bComplete = false;
  }
  if (m_reg.MachineSectionExists(kTcpipSection)) {
    CString type;
    bComplete &= m_reg.GetMachineValue(kTcpipSection, "Log Type", type);
    if (type.CompareNoCase("All") == 0) {
      m_nTcpipLogType = 2;
    } else if (type.CompareNoCase("Minimum") == 0) {
      m_nTcpipLogType = 1;
    } else {
      // Unknown text switches logging off and counts as incomplete, so the following save replaces
      // it with "None". The other two words match in any case, but this one is compared exactly:
      // "none" also gives 0 and is rewritten.
      m_nTcpipLogType = 0;
      bComplete &= type == "None";
    }
    bComplete &= m_reg.GetMachineValue(kTcpipSection, "Log Diag. Messages", m_bTcpipLogDiagMessages);
    bComplete &= m_reg.GetMachineValue(kTcpipSection, "Show Diag. Messages", m_bTcpipShowDiagMessages);
    bComplete &= m_reg.GetMachineValue(kTcpipSection, "Time Stamp", m_bTcpipTimeStamp);
  } else {
    bComplete = false;
  }
  return bComplete;
}

void CAdvancedSettings::LoadFromRegistry(CObject*) {
  // Each result is stored first so that all four loaders run; calling them inside the condition
  // would stop at the first false one.
  const bool bMain = LoadMain();
  const bool bLinearization = LoadLinearization();
  const bool bLink = LoadLink();
  const bool bLogging = LoadLogging();
  if (!(bMain && bLinearization && bLink && bLogging)) SaveToRegistry(nullptr);
}

void CAdvancedSettings::SaveToRegistry(CObject*) const {
  m_reg.SetMachineValue(kMainSection, "Helium Flush Time (s)", m_dwHeliumFlushTime);
  m_reg.SetMachineValue(kMainSection, "Vacuum Level (mV)", m_nVacuumLevel);
  m_reg.SetMachineValue(kMainSection, "Minimum Tube Warm-up (ms)", m_dwMinTubeWarmup);
  m_reg.SetMachineValue(kMainSection, "Home Angle after Measurement", m_bHomeAngleAfterMeasurement);
  m_reg.SetMachineValue(kMainSection, "Home Offset (mmx10)", m_nHomeOffset);
  m_reg.SetMachineValue(kMainSection, "Zero Cutoff (eV)", m_nZeroCutoff);
  m_reg.SetMachineValue(kMainSection, "Discriminator (eV)", m_nDiscriminator);
  for (int rate = 0; rate < 3; ++rate) m_reg.SetMachineValue(kMainSection, TimeConstantKey(rate), m_nTimeConstant[rate]);
  m_reg.SetMachineValue(kMainSection, "Target %DT", m_dTargetDeadTime);
  for (int i = 0; i < 4; ++i) m_reg.SetMachineValue(kMainSection, CorrectionKey(i), m_dCurrentCorrection[i]);

  // Removing the section first clears voltages that are no longer in the table; otherwise their
  // old keys would come back at the next load.
  m_reg.RemoveMachineSection(kLinearizationSection);
  for (POSITION pos = m_mapTubeCorrCoeffs.GetStartPosition(); pos;) {
    WORD kV = 0;
    CArray<double, double>* coeffs = nullptr;
    m_mapTubeCorrCoeffs.GetNextAssoc(pos, kV, coeffs);
    // Leaving out an entry of zeros changes no lookup: after a reload that voltage falls back to
    // entry 0, as it did before.
    if (!HasNonZero(*coeffs)) continue;
    CString value;
    // Twelve significant digits are kept, so a reloaded coefficient can differ slightly from the
    // one in memory: 0.00308066873704575 is stored as 0.00308066873705.
    for (INT_PTR i = 0; i < coeffs->GetSize(); ++i) value.AppendFormat("%.12g, ", (*coeffs)[i]);
    // Strips the separator after the last number: "0.5, 1, -0.25, " becomes "0.5, 1, -0.25".
    value.TrimRight(", ");
    m_reg.SetMachineValue(kLinearizationSection, LinearizationKey(kV), value.GetString());
  }

  m_reg.SetMachineValue(kLinkSection, "IPAddress", m_strIPAddress.GetString());
  m_reg.SetMachineValue(kLinkSection, "SyncPort", m_wSyncPort);
  m_reg.SetMachineValue(kLinkSection, "Timeout", m_nTimeout);
  m_reg.SetMachineValue(kLinkSection, "Retries", m_nRetries);

  m_reg.SetMachineValue(kAcqHardwareSection, "Enabled", m_bAcqHardwareEnabled);
  m_reg.SetMachineValue(kAcqHardwareSection, "Show Window", m_bAcqHardwareShowWindow);
  m_reg.SetMachineValue(kAcqHardwareSection, "Log all Calls", m_bAcqHardwareLogAllCalls);
  m_reg.SetMachineValue(kAutoAcqSection, "Enabled", m_bAutoAcqEnabled);
  m_reg.SetMachineValue(kAutoAcqSection, "Show Window", m_bAutoAcqShowWindow);
  // Stored as a word, not as the number, because LoadLogging reads this key as text.
  m_reg.SetMachineValue(kTcpipSection, "Log Type", LogTypeText(m_nTcpipLogType));
  m_reg.SetMachineValue(kTcpipSection, "Log Diag. Messages", m_bTcpipLogDiagMessages);
  m_reg.SetMachineValue(kTcpipSection, "Show Diag. Messages", m_bTcpipShowDiagMessages);
  m_reg.SetMachineValue(kTcpipSection, "Time Stamp", m_bTcpipTimeStamp);
}

// CAdvancedSettings: hardware tuning kept by service staff: helium flush, vacuum level, tube
// warm-up, stage homing, energy cut-offs, time constant per count rate, target dead time, tube
// current correction and linearisation, the network link to the spectrometer, and the logging
// switches of three hardware-communication components. Kept in the machine settings file in
// "Advanced Settings" and its subsections, and in "X-Ray System"; not archived.
#pragma once

#include "krshared/settings/ConfigDataItem.h"
#include "krshared/system/SystemTypes.h"
#include "platform/Array.h"
#include "platform/Map.h"

class CAdvancedSettings : public CConfigDataItem {
public:
  // Tube voltage in kV -> polynomial coefficients in rising powers of the current (owned arrays).
  using TubeCorrMap = CTypedPtrMap<CMapWordToOb, WORD, CArray<double, double>*>;
  static constexpr INT_PTR kTubeCorrCoeffCount = 3;  // every entry is a quadratic

  // Discriminator, time constants and target dead time follow the detector type.
  explicit CAdvancedSettings(bool load = true, DETECTOR_TYPE detector = DT_PCD);
  CAdvancedSettings(const CAdvancedSettings& other);
  const CAdvancedSettings& operator=(const CAdvancedSettings& other);
  ~CAdvancedSettings() override;

  bool operator==(const CAdvancedSettings& other) const;
  bool operator!=(const CAdvancedSettings& other) const { return !(*this == other); }

  // The entry of that voltage when it has a coefficient above 1e-10 in magnitude, else the 0 kV
  // entry (empty when there is none).
  void GetTubeCorrCoeffs(WORD kV, CArray<double, double>& out) const;
  // An entry of other than three coefficients raises the invalid-argument exception: the
  // settings file keeps only entries of three.
  void SetTubeCorrCoeffs(WORD kV, const CArray<double, double>& coeffs);
  // The linearised current; without any coefficients, the current itself.
  double GetCorrectedCurrent(WORD kV, double current) const;
  bool IsInMap(WORD kV) const;
  const TubeCorrMap& GetMap() const { return m_mapTubeCorrCoeffs; }
  void SetMap(const TubeCorrMap& map);  // copies; refused as a whole like SetTubeCorrCoeffs

  // The hint is not used. Loading ends with a save when any group of keys was incomplete.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

  DWORD m_dwHeliumFlushTime = 120;  // s
  LONG m_nVacuumLevel = 250;        // mV
  DWORD m_dwMinTubeWarmup = 1500;   // ms
  bool m_bHomeAngleAfterMeasurement = false;
  LONG m_nHomeOffset = 0;           // tenths of a millimetre
  LONG m_nZeroCutoff = 400;         // eV
  LONG m_nDiscriminator;            // eV
  LONG m_nTimeConstant[3];          // per count rate: low, medium, high
  int m_nTcpipLogType = 0;          // 0 none, 1 minimum, 2 all
  bool m_bTcpipTimeStamp = false;
  bool m_bTcpipShowDiagMessages = false;
  bool m_bTcpipLogDiagMessages = false;
  CString m_strIPAddress;           // of the spectrometer
  WORD m_wSyncPort = 5001;
  LONG m_nTimeout = 5;
  LONG m_nRetries = 3;
  bool m_bAcqHardwareEnabled = false;
  bool m_bAcqHardwareShowWindow = false;
  bool m_bAcqHardwareLogAllCalls = false;
  bool m_bAutoAcqEnabled = false;
  bool m_bAutoAcqShowWindow = false;
  bool m_bAutoAcqLogAllCalls = false;  // in memory only: never loaded or saved
  double m_dTargetDeadTime;            // percent
  double m_dCurrentCorrection[4];      // kept for the applications, not evaluated here

protected:
  void EmptyMap();

  TubeCorrMap m_mapTubeCorrCoeffs;  // entry 0 serves every voltage without one of its own

private:
  bool LoadMain();
  bool LoadLinearization();
  bool LoadLink();
  bool LoadLogging();
};

// CXRaySystem: the spectrometer hardware at hand: model, sample stage, detector, atmospheres,
// service mode, the energy-adjustment setting per count rate and three diagnostic conditions with
// their reports. Kept in the machine settings file ("X-Ray System", "Energy Adjustment",
// "Resolution Test", "Stability Test"); archived as class "CXRaySystem", schema 4 (versionable):
// model, stage type, stage options and detector type as four DWORDs. Schemas 0 to 3 are read.
#pragma once

#include "krshared/conditions/TestCondition.h"
#include "krshared/settings/ConfigDataItem.h"
#include "krshared/system/PowerSupply.h"
#include "krshared/system/SystemTypes.h"

class CXRaySystem : public CConfigDataItem {
  DECLARE_SERIAL(CXRaySystem)
public:
  explicit CXRaySystem(int load = TRUE);
  CXRaySystem(const CXRaySystem& other);
  const CXRaySystem& operator=(const CXRaySystem& other);
  ~CXRaySystem() override = default;

  bool operator==(const CXRaySystem& other) const;
  bool operator!=(const CXRaySystem& other) const { return !(*this == other); }

  UINT Fwhm() const;      // expected resolution of the detector, eV; 0 for an unknown type
  UINT ZeroFWHM() const;  // expected width of the zero peak, eV
  int GetMaxTrayPositions() const;
  const POWER_SUPPLY_DATA& GetPSD() const { return ::GetPSD(3); }

  void Serialize(CArchive& ar) override;
  // Loading ends with a save when any key was missing. The hint is not used by either.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

  SPECTROMETER_MODEL m_eModel = SM_TAVRIN;
  STAGE_TYPE m_eStageType = ST_10_POSITION_TRAY;
  STAGE_OPTIONS m_eStageOptions = SO_NA;
  DETECTOR_TYPE m_eDetectorType = DT_PCD;
  bool m_bHelium = false;
  bool m_bVacuum = false;
  bool m_bServiceMode = false;
  bool m_bHardwarePresent = true;
  int m_nDefaultRate = 1;    // count rate of the energy adjustment: 0 low, 1 medium, 2 high
  int m_nMeasurements = 15;  // of the resolution test
  WORD m_wSettings[3];       // energy-adjustment setting per count rate: low, medium, high
  CTestCondition m_ecalCondition;
  CTestCondition m_resolutionCondition;
  CTestCondition m_stabilityCondition;

protected:
  // Text forms as the settings file holds them; parsing takes the leading characters, any case.
  CString GetModel() const;
  static SPECTROMETER_MODEL GetModel(const char* text);
  CString GetStageType() const;
  static STAGE_TYPE GetStageType(const char* text);
  CString GetStageOptions() const;
  static STAGE_OPTIONS GetStageOptions(const char* text);

  // The diagnostic conditions built from the filter configuration's "Pd Medium" and "Cu Thin"
  // positions; without that position the condition stays as it was.
  void GenerateDefaultECalCondition();
  void GenerateDefaultResolutionCondition();
  void GenerateDefaultStabilityCondition();

private:
  void ReadSerialLegacy(CArchive& ar, UINT nSchema);
};

// CSystemGeometry: the excitation and detection geometry of one spectrometer model: tube anode,
// window thicknesses and four angles. Kept in the machine settings file in "Geometry\Corvex" or
// "Geometry\TAVRIN" (by the "Model" of "X-Ray System"), or the section of a CRegPathHint; archived
// as class "CSystemGeometry", schema 0 (versionable): the anode (DWORD), then the six doubles.
#pragma once

#include "krshared/settings/ConfigDataItem.h"
#include "krshared/system/SystemTypes.h"

class CSystemGeometry : public CConfigDataItem {
  DECLARE_SERIAL(CSystemGeometry)
public:
  // The detector window is 12.5 for an SDD, else 7.62.
  explicit CSystemGeometry(bool load = true, DETECTOR_TYPE detector = DT_PCD);
  CSystemGeometry(const CSystemGeometry& other);
  CSystemGeometry& operator=(const CSystemGeometry& other);
  ~CSystemGeometry() override = default;

  void Serialize(CArchive& ar) override;
  // The hint is null or a CRegPathHint. Loading ends with a save when any key was missing.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

  DWORD m_dwAnode = 45;                    // atomic number of the tube anode
  double m_dDetectorWindow;                // thickness of the detector window
  double m_dTubeWindow = 76.0;             // thickness of the tube window
  double m_dElectronIncidentAngle = 70.0;  // degrees, as all angles
  double m_dDetectorTakeoffAngle = 45.0;
  double m_dTubeIncidentAngle = 55.0;
  double m_dTubeTakeoffAngle = 20.0;

protected:
  CString GetSection(const CObject* pHint) const;
};

// Same object, or equal anode and all six doubles exactly equal.
bool operator==(const CSystemGeometry& a, const CSystemGeometry& b);

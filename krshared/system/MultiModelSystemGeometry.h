// CMultiModelSystemGeometry: the geometries of both spectrometer models side by side: index 0 the
// Corvex ("Geometry\Corvex"), index 1 the TAVRIN ("Geometry\Tavrin").
#pragma once

#include "krshared/system/SystemGeometry.h"
#include "platform/Array.h"

class CMultiModelSystemGeometry : public CConfigDataItem {
public:
  explicit CMultiModelSystemGeometry(int load = TRUE);  // two default geometries
  CMultiModelSystemGeometry(const CMultiModelSystemGeometry& other);
  const CMultiModelSystemGeometry& operator=(const CMultiModelSystemGeometry& other);
  ~CMultiModelSystemGeometry() override;

  bool operator==(const CMultiModelSystemGeometry& other) const;
  bool operator!=(const CMultiModelSystemGeometry& other) const { return !(*this == other); }

  // Another index than the array has raises the invalid-argument exception.
  CSystemGeometry* GetGeometry(int index) const { return m_geometries.GetAt(index); }

  // Each geometry in its model's section; the hint is not used.
  void LoadFromRegistry(CObject* pHint) override;
  void SaveToRegistry(CObject* pHint) const override;

  CTypedPtrArray<CObArray, CSystemGeometry*> m_geometries;  // owned

  static constexpr const char* kModelSections[2] = {"Geometry\\Corvex", "Geometry\\Tavrin"};

private:
  void RemoveAll();
};

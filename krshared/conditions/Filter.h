// A primary-beam filter of the spectrometer: name, material formula and mass thickness, with the
// process-wide table of filter identifiers. Archived as an object of class "CFilter", schema 2
// (versionable): name and material as strings, then the thickness as a double.
#pragma once

#include "platform/Map.h"
#include "platform/Object.h"
#include "platform/String.h"

class CArchive;

class CFilter : public CObject {
  DECLARE_SERIAL(CFilter)
public:
  explicit CFilter(const char* name = nullptr);  // a non-null name is registered
  explicit CFilter(UINT nNameID);                // name from the string table, registered even when empty
  CFilter(const CFilter& other);
  const CFilter& operator=(const CFilter& other);
  ~CFilter() override = default;

  void Empty();
  bool IsEmpty() const;     // no name, no material and a thickness of exactly 0
  bool IsNoFilter() const;  // no material, or a thickness of exactly 0: nothing in the beam
  DWORD GetID() const;      // the name's identifier, 0xFFFFFFFF when the name is not registered

  bool operator==(const CFilter& other) const;  // names, materials (case-sensitive), thicknesses
  bool operator<(const CFilter& other) const;   // by name, as strcmp orders them
  // True when both filters act the same on X-rays: equal thickness and the same composition.
  bool XRFCompare(const CFilter& other) const;

  void Serialize(CArchive& ar) override;
  // Reads a filter pointer (null, a new filter or a reference) whose result the caller owns: a
  // filter the archive had read before, and so belongs to someone else, comes back as a copy.
  static CFilter* ReadOwned(CArchive& ar);
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

  CString m_strName;      // shown to users; the key of the identifier table
  CString m_strMaterial;  // chemical formula, "C6H12O6"
  double m_dThickness;    // mass thickness, g/cm²

  // Filter name (case-sensitive) to identifier: 101 for the first name seen, then 102, ...
  static CMap<CString, LPCSTR, DWORD, DWORD> m_mapID;

private:
  void Register() const;  // adds the name to m_mapID when it is not there
};

// A filter in the machine settings file under the key prefix `prefix` of a section: the presence
// key `prefix` and the keys "<prefix> Name", "<prefix> Material", "<prefix> Thickness".
// Reading may create the filter behind pFilter (when present and null) or destroy it (when absent).
void ReadFromRegistry(const char* section, CFilter*& pFilter, const char* prefix);
// A null filter writes only the presence key as false; the other keys keep what they held.
void WriteToRegistry(const char* section, const CFilter* pFilter, const char* prefix);

// The document of a standards library file: many standards, the unit configuration they were
// made with and a default FP window. It keeps the current standard, makes new standards' names
// unique, brings component units in line with the configuration and shows unsaved changes as a
// "*" at the end of its title. Archived as the FP minimum and maximum (CDouble), the standards as
// an object array, then the unit configuration's own fields (no class record).
#pragma once

#include "krshared/standards/Standard.h"
#include "krshared/units/Double.h"
#include "krshared/units/UnitConfig.h"
#include "platform/doc/Document.h"

using CStandardArray = CTypedPtrArray<CObArray, CStandard*>;

class CStanLibDoc : public CDocument {
  DECLARE_DYNCREATE(CStanLibDoc)
public:
  CStanLibDoc();
  ~CStanLibDoc() override;
  CStanLibDoc(const CStanLibDoc&) = delete;
  CStanLibDoc& operator=(const CStanLibDoc&) = delete;

  // Nonzero: "Added" amounts are held in memory as the ratio of the added amount to the sample
  // before the addition ("ASratio"), and in the file as fractions of the mixture.
  int GetAddedRatioConversion() const { return m_bAddedRatioConversion; }
  void SetAddedRatioConversion(int convert) { m_bAddedRatioConversion = convert; }

  // Standards; an index out of range raises the invalid-argument exception.
  const CStandardArray& GetStandards() const { return m_Standards; }
  int GetStandardCount() const { return static_cast<int>(m_Standards.GetSize()); }
  CStandard* GetStandard(int index) const { return m_Standards.GetAt(index); }
  // Takes ownership; "<New>" is appended to the name while a standard of the library has it.
  // Marks the document modified; true.
  int AddNewStandard(CStandard* standard);
  int FindStandard(CStandard* standard) const;  // its index, or -1
  // True, and the standard current, when it belongs to the library; else false and no change.
  int SetCurrentStandard(CStandard* standard);
  CStandard* GetCurrentStandard() const { return m_pCurrentStandard; }
  int IsStandardNameDuplicated(const char* name) const;  // case-sensitive

  // The configured unit of that name, ignoring case, copied into unit; false when there is none.
  bool FindUnit(const char* name, CUnit* unit);
  const CUnitConfig& GetUnitConfig() const { return m_UnitConfig; }
  CUnitConfig& GetUnitConfig() { return m_UnitConfig; }
  // Components whose unit has a configured unit's name but another factor take the configured
  // unit, after one question per such unit.
  void CheckUnitConformity() const;

  const CDouble& GetFPMin() const { return m_FPMin; }
  const CDouble& GetFPMax() const { return m_FPMax; }

  void Serialize(CArchive& ar) override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;

protected:
  // "FP Min" and "FP Max" of section "Standards Library" of the user settings, else 0.99 and 1.01.
  void InitMinMax();

private:
  void DeleteAllStandards();
  template <class F>
  void ForEachComponentOwner(F&& f);  // each bulk standard, and each layer of the thin-film ones
  void ToFileForm();
  void ToMemoryForm();
  void CheckAddedFractions(const CArchive& ar);  // badIndex for an "Added" fraction not below 1

  int m_bAddedRatioConversion = 0;
  CStandardArray m_Standards;  // owned
  CUnitConfig m_UnitConfig{1};
  CStandard* m_pCurrentStandard = nullptr;  // one of m_Standards, or null
  CDouble m_FPMin;
  CDouble m_FPMax;
};

// A reference standard: a named sample of known composition with the date of its last change,
// its components (for a thin-film standard, its layers, CThinFilmLayer) and the window of total
// amount within which it serves fundamental-parameter work. Class "CStandard", schema 2
// (versionable): name, date (COleDateTime), FP maximum, FP minimum, the thin-film flag (schema 1:
// int, 2: byte), then the components as an object array; schema 0 has one more string after the
// date and no flag. CThinFilmStandard names a class of older archives and reads as a CStandard.
#pragma once

#include "krshared/standards/ThinFilmLayer.h"
#include "platform/Time.h"

using CComponentArray = CTypedPtrArray<CObArray, CComponent*>;

class CStandard : public CObject {
  DECLARE_SERIAL(CStandard)
public:
  explicit CStandard(bool thinFilm = false);  // "New Standard", FP window 0.99 to 1.01, dated now
  CStandard(const char* name, bool thinFilm, double fpMin, double fpMax);  // null: "New Standard"
  CStandard(const CStandard& other);
  CStandard& operator=(const CStandard& other);
  ~CStandard() override;

  const CString& GetName() const { return m_strName; }
  void SetName(const char* name) { m_strName = name; }
  bool HasSameName(const char* name) const { return m_strName == name; }

  bool IsThinFilm() const { return m_bThinFilm; }
  void IsThinFilm(bool thinFilm) { m_bThinFilm = thinFilm; }  // the components stay as they are
  void GetMinMax(double& fpMin, double& fpMax) const;
  void SetMinMax(double fpMin, double fpMax);
  // The total amount lies within the FP window, both ends included.
  virtual bool IsFPCompatible() const;

  // The date as the locale shows date, time and weekday ("%c %A").
  CString GetDateModified() const;
  void SetDateModified(const char* text);  // a text that is no date leaves the date invalid
  void SetDateModified();                  // now, local time
  const COleDateTime& GetDate() const { return m_DateModified; }

  // Components; every index out of range raises the invalid-argument exception. Insertions store
  // a new copy: of the plain component for a CComponent argument (even when it is a layer), of
  // the whole layer for a CThinFilmLayer argument.
  const CComponentArray& GetComponents() const { return m_Components; }
  int GetComponentCount() const { return static_cast<int>(m_Components.GetSize()); }
  const CComponent& GetComponent(int index) const { return *m_Components.GetAt(index); }
  CComponent& GetComponent(int index) { return *m_Components.GetAt(index); }
  const CComponent* GetComponentPtr(int index) const { return m_Components.GetAt(index); }
  CComponent* GetComponentPtr(int index) { return m_Components.GetAt(index); }
  const CUnit& GetComponentUnit(int index) const { return GetComponent(index).GetAmount().GetUnit(); }
  void SetComponentUnit(int index, const CUnit& unit) { GetComponent(index).SetUnit(unit); }
  int AddComponent(const CComponent& component);
  int AddComponent(const CThinFilmLayer& layer);
  void InsertComponent(int index, const CComponent& component);  // index == count appends
  void InsertComponent(int index, const CThinFilmLayer& layer);
  // Amount, name and certification into the element, which keeps its class (a layer stays one).
  void SetComponent(int index, const CComponent& component);
  void RemoveComponent(int first, int count = 1);
  void RemoveAll();

  // Layers: the element as a layer. The pointer forms give null for an element that is no layer;
  // the reference forms raise the invalid-argument exception for it.
  const CThinFilmLayer& GetLayer(int index) const;
  CThinFilmLayer& GetLayer(int index);
  const CThinFilmLayer* GetLayerPtr(int index) const;
  CThinFilmLayer* GetLayerPtr(int index);
  bool ContainsSubstrate() const;  // some layer is named "Substrate"

  // Totals on base amounts ("ASratio" amounts left out): the sum of the components, or of the
  // layers' totals for a thin-film standard.
  double GetTotalComponentAmount() const;
  // Percent missing to 100 %, 0 when over. Thin film: the largest balance of its layers, so that
  // the standard is complete only when each of its layers is.
  double GetBalance() const;
  // Elemental weight fractions; false at the first name that does not parse.
  bool GetStoichiometry(CStoichioMap& result) const;

  // Set by the owner of the standard (the added-ratio conversion of a standards library).
  int GetAddedIndex() const { return m_nAddedIndex; }
  void SetAddedIndex(int index) { m_nAddedIndex = index; }
  int GetDifferenceIndex() const { return m_nDifferenceIndex; }
  void SetDifferenceIndex(int index) { m_nDifferenceIndex = index; }

  void Serialize(CArchive& ar) override;
  void AssertValid() const override {}
  void Dump(CDumpContext&) const override {}

protected:
  // Replaces the components by copies of the source's: layers copied whole into a thin-film
  // standard, everything else as a plain component.
  virtual void CopyComponents(const CComponentArray& source);
  bool GetFilmStoichiometry(CStoichioMap& result) const;
  bool GetBulkStoichiometry(CStoichioMap& result) const;

private:
  void InsertOwned(int index, CComponent* component);

  int m_nAddedIndex = -1;       // of the component certified "Added"; never archived
  int m_nDifferenceIndex = -1;  // of the component certified "Difference"; never archived
  COleDateTime m_DateModified;
  CString m_strName;
  CComponentArray m_Components;  // owned
  bool m_bThinFilm;
  double m_dFPMin = 0.99;
  double m_dFPMax = 1.01;
};

// The class name of thin-film standards in older archives. Created by that name it is a plain
// CStandard, read by CStandard::Serialize with the stored schema (1: the flag as an int), so that
// it is written back as a CStandard of the current schema.
class CThinFilmStandard : public CStandard {
  DECLARE_SERIAL(CThinFilmStandard)
private:
  CThinFilmStandard() = default;
};

/*
 * Keeps a library of standards in memory and moves it to and from an archive, converting added
 * amounts on the way when that conversion is switched on. Saving turns the standards themselves
 * into the file form, writes them and turns them back; loading replaces them, checks the added
 * fractions and then converts. One walker hands bulk standards and film layers alike to the
 * conversion helpers, which are templates for that reason. The current standard points into the
 * owned array, so both are cleared together.
 */
#include "krshared/standards/StanLibDoc.h"

#include "krshared/settings/RegReplacement.h"
#include "krshared/standards/StandardResources.h"
#include "platform/MessageBox.h"
#include "platform/OwnedArray.h"
#include "platform/Resources.h"

IMPLEMENT_DYNCREATE(CStanLibDoc, CDocument)

namespace {

constexpr const char* kSettingsSection = "Standards Library";

// The last component of the owner (a standard or a layer) certified with the word, ignoring case.
template <class Owner>
int LastCertified(Owner& owner, const char* word) {
  // With several matches the last one wins: matches at 1 and 3 give 3. The conversions then treat
  // the component at 1 like any other.
  int found = -1;
  for (int i = 0; i < owner.GetComponentCount(); ++i)
    if (owner.GetComponent(i).GetCertification().CompareNoCase(word) == 0) found = i;
  return found;
}

// Every component but the added one takes its base amount times factor, in its own unit.
template <class Owner>
void ScaleOthers(Owner& owner, int added, double factor) {
  for (int i = 0; i < owner.GetComponentCount(); ++i) {
    if (i == added) continue;
    CComponent& component = owner.GetComponent(i);
    // Copied before SetAmount, which replaces the amount that the unit is read from.
    const CUnit unit = component.GetAmount().GetUnit();
    component.SetAmount(component.GetAmount().GetBaseData() * factor, unit.GetConversion(), unit.GetName(), 1);
  }
}

// Ratio a of the added amount to the sample: the added component becomes a / (1 + a) in "%",
// the others their amount / (1 + a).
template <class Owner>
void OwnerToFileForm(Owner& owner) {
  // With a = 0.25 the added component becomes 0.25 / 1.25 = 0.2 and the others shrink by 0.8: 0.6
  // and 0.4 turn into 0.48 and 0.32, so that the mixture adds up to 1.
  const int added = LastCertified(owner, kCertificationAdded);
  owner.SetAddedIndex(added);
  // Without an added component both forms are the same, and the amounts stay untouched.
  if (added < 0) return;
  CComponent& component = owner.GetComponent(added);
  const double a = component.GetAmount().GetBaseData();
  component.SetAmount(a / (1 + a), 100, "%", 1);
  ScaleOthers(owner, added, 1 / (1 + a));
}

// Fraction b of the mixture: the added component becomes r = b / (1 − b) in "ASratio", the others
// their amount × (1 + r).
template <class Owner>
void OwnerToMemoryForm(Owner& owner) {
  // Set before the early return below, so that an owner without an added component gets its
  // difference index too.
  owner.SetDifferenceIndex(LastCertified(owner, kCertificationDifference));
  const int added = LastCertified(owner, kCertificationAdded);
  owner.SetAddedIndex(added);
  if (added < 0) return;
  CComponent& component = owner.GetComponent(added);
  const double b = component.GetAmount().GetBaseData();
  // Undoes the file form: b = 0.2 gives r = 0.2 / 0.8 = 0.25, and the others grow by 1.25, 0.48
  // back to 0.6. A b of 1 would divide by zero, so b has to be below 1 here.
  const double r = b / (1 - b);
  component.SetAmount(r, 1, kAddedRatioUnit, 1);
  ScaleOthers(owner, added, 1 + r);
}

} // namespace

CStanLibDoc::CStanLibDoc() { InitMinMax(); }

CStanLibDoc::~CStanLibDoc() { DeleteAllStandards(); }

void CStanLibDoc::InitMinMax() {
  const CRegReplacement settings;
  double fpMin = 0.99;
  double fpMax = 1.01;
  // The default stays in force when the setting can't be read; each limit falls back on its own.
  if (double value; settings.GetUserValue(kSettingsSection, "FP Min", value)) fpMin = value;
  if (double value; settings.GetUserValue(kSettingsSection, "FP Max", value)) fpMax = value;
  m_FPMin.SetData(fpMin);
  m_FPMax.SetData(fpMax);
}

void CStanLibDoc::DeleteAllStandards() {
  // Cleared along with the objects, or it would point to a deleted standard.
  m_pCurrentStandard = nullptr;
  GXDeleteAllObjects(m_Standards);
}

// ---- standards -------------------------------------------------------------------------------

int CStanLibDoc::AddNewStandard(CStandard* standard) {
  CString suffix;
  suffix.LoadString(IDS_NEW_NAME_SUFFIX);
  while (IsStandardNameDuplicated(standard->GetName())) standard->SetName(standard->GetName() + suffix);
  // Added after the name is settled: once in the array, the standard would match its own name and
  // the loop above would not end. A second "Steel" becomes "Steel<New>", a third
  // "Steel<New><New>".
  m_Standards.Add(standard);
  SetModifiedFlag(TRUE);
  return TRUE;
}

int CStanLibDoc::FindStandard(CStandard* standard) const {
  for (int i = 0; i < GetStandardCount(); ++i)
    if (m_Standards[i] == standard) return i;
  return -1;
}

int CStanLibDoc::SetCurrentStandard(CStandard* standard) {
  // Compares pointers, not names, so a copy of a library standard is refused.
  if (FindStandard(standard) < 0) return FALSE;
  m_pCurrentStandard = standard;
  return TRUE;
}

int CStanLibDoc::IsStandardNameDuplicated(const char* name) const {
  for (int i = 0; i < GetStandardCount(); ++i)
    if (m_Standards[i]->HasSameName(name)) return TRUE;
  return FALSE;
}

// ---- units -----------------------------------------------------------------------------------

bool CStanLibDoc::FindUnit(const char* name, CUnit* unit) {
  for (int i = 0; i < m_UnitConfig.GetSize(); ++i) {
    const CUnit* configured = m_UnitConfig.GetAt(i);
    if (configured->GetName().CompareNoCase(name) != 0) continue;
    // A null unit just asks whether the name exists. The second test avoids copying a configured
    // unit onto itself.
    if (unit && unit != configured) *unit = *configured;
    return true;
  }
  return false;
}

void CStanLibDoc::CheckUnitConformity() const {
  for (int u = 0; u < m_UnitConfig.GetSize(); ++u) {
    const CUnit& configured = *m_UnitConfig.GetAt(u);
    // Starts afresh for each configured unit, so one message covers all the components that differ
    // from that unit.
    bool asked = false;
    for (int s = 0; s < GetStandardCount(); ++s) {
      CStandard& standard = *m_Standards[s];
      for (int c = 0; c < standard.GetComponentCount(); ++c) {
        const CUnit& unit = standard.GetComponentUnit(c);
        // The names must match exactly here, unlike in FindUnit, which ignores case.
        if (unit.GetName() != configured.GetName() || unit.GetConversion() == configured.GetConversion()) continue;
        if (!asked) {
          CString question;
          AfxFormatString1(question, IDS_REPLACE_UNIT, configured.GetName());
          AfxMessageBox(question, MB_OK);
          asked = true;
        }
        standard.SetComponentUnit(c, configured);
      }
    }
  }
}

// ---- added-ratio conversion ------------------------------------------------------------------

template <class F>
void CStanLibDoc::ForEachComponentOwner(F&& f) {
  for (int s = 0; s < GetStandardCount(); ++s) {
    CStandard& standard = *m_Standards[s];
    // A bulk standard holds its components itself. In a thin-film one the elements are layers, and
    // the components to convert lie one level down; elements that are no layer are passed over.
    if (!standard.IsThinFilm()) {
      f(standard);
      continue;
    }
    for (int i = 0; i < standard.GetComponentCount(); ++i)
      if (CThinFilmLayer* layer = standard.GetLayerPtr(i)) f(*layer);
  }
}

void CStanLibDoc::ToFileForm() {
  ForEachComponentOwner([](auto& owner) { OwnerToFileForm(owner); });
}

void CStanLibDoc::ToMemoryForm() {
  ForEachComponentOwner([](auto& owner) { OwnerToMemoryForm(owner); });
}

// A fraction of the mixture of 1 or more (or no number) has no ratio: the file is refused.
void CStanLibDoc::CheckAddedFractions(const CArchive& ar) {
  ForEachComponentOwner([&](auto& owner) {
    const int added = LastCertified(owner, kCertificationAdded);
    // Negated so that NaN, which fails every comparison, is refused along with 1 and above.
    if (added >= 0 && !(owner.GetComponent(added).GetAmount().GetBaseData() < 1))
      AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  });
}

// ---- archive ---------------------------------------------------------------------------------

void CStanLibDoc::Serialize(CArchive& ar) {
  // The same order serves writing and reading; moving a field changes the file format.
  m_FPMin.Serialize(ar);
  m_FPMax.Serialize(ar);
  if (ar.IsStoring()) {
    if (m_bAddedRatioConversion) {
      // Whatever happens to the write, the standards go back to the form the caller had.
      ToFileForm();
      try {
        m_Standards.Serialize(ar);
      } catch (...) {
        ToMemoryForm();
        throw;
      }
      ToMemoryForm();
    } else {
      m_Standards.Serialize(ar);
    }
  } else {
    DeleteAllStandards();
    LoadOwnedObjects(ar, m_Standards, RUNTIME_CLASS(CStandard));
    if (m_bAddedRatioConversion) {
      // Has to come before ToMemoryForm, which divides by 1 − b.
      CheckAddedFractions(ar);
      ToMemoryForm();
    }
    // Replaces whatever schema reading the standards left in the archive, as the unit
    // configuration that follows has no class record to set one.
    ar.SetObjectSchema(0);
  }
  m_UnitConfig.Serialize(ar);
}

// ---- document life ---------------------------------------------------------------------------

void CStanLibDoc::DeleteContents() {
  // The unit configuration and the conversion switch are left as they are; the standards go and
  // the FP window is read from the settings again.
  DeleteAllStandards();
  InitMinMax();
  CDocument::DeleteContents();
}

BOOL CStanLibDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  UpdateAllViews(nullptr, 0, nullptr);
  return TRUE;
}

BOOL CStanLibDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  if (!CDocument::OnOpenDocument(lpszPathName)) return FALSE;
  UpdateAllViews(nullptr, 0, nullptr);
  return TRUE;
}

void CStanLibDoc::SetModifiedFlag(BOOL bModified) {
  CString title = GetTitle();
  const bool marked = !title.IsEmpty() && title[title.GetLength() - 1] == '*';
  // Read before the base class call below changes it: the marker is added or removed when the
  // state changes, so repeated calls don't pile up stars.
  const bool modified = IsModified() != FALSE;
  if (!modified && bModified && !marked)
    title += "*";
  else if (modified && !bModified && marked)
    title = title.Left(title.GetLength() - 1);
  SetTitle(title);
  CDocument::SetModifiedFlag(bModified);
}

BOOL CStanLibDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  // Save As proposes the title as the file name, which must not carry the marker.
  const bool cleared = (!lpszPathName || !*lpszPathName) && GetPathName().IsEmpty() && bReplace && IsModified();
  if (cleared) SetModifiedFlag(FALSE);
  if (CDocument::DoSave(lpszPathName, bReplace)) return TRUE;
  // The save failed or was cancelled, so flag and marker come back; cleared implies that the
  // document was modified before.
  if (cleared) SetModifiedFlag(TRUE);
  return FALSE;
}

/*
 * Builds, changes, archives and compares one constituent of a standard. The name and certification
 * are handled here as plain strings, while the value, its unit and its text are left to CDouble,
 * which construction, SetAmount, Serialize and the equality test all rely on.
 */
#include "krshared/standards/Component.h"

#include <cstring>

#include "krshared/standards/StandardResources.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CComponent, CObject, 0)

namespace {

constexpr double kPercent = 100.0;

CString Certified() {
  CString text;
  text.LoadString(IDS_CERTIFIED);
  return text;
}

// The text of a record field, which need not be terminated within it.
template <size_t N>
CString FieldText(const char (&field)[N]) {
  return CString(field, static_cast<int>(strnlen(field, N)));
}

bool SameAmount(const CDouble& a, const CDouble& b) {
  // Base values compare exactly, without tolerance, and amounts whose text flags differ are
  // unequal even at the same base value. The identity test lets an amount equal itself even if its
  // base value is NaN.
  return &a == &b || (a.GetBaseData() == b.GetBaseData() && a.GetUnit() == b.GetUnit() &&
                      a.UsesDataString() == b.UsesDataString() && a.GetDataString() == b.GetDataString());
}

} // namespace

CComponent::CComponent() : m_Amount(0.0, kPercent, "%"), m_strCertification(Certified()) {}

CComponent::CComponent(const tagCOMPONENTDATA& data)
    : m_strName(FieldText(data.szName)),
      m_Amount(data.dAmount, data.dConversion, FieldText(data.szUnit)),
      m_strCertification(FieldText(data.szCertification)) {}

CComponent::CComponent(const CDouble& amount, const char* name, const char* certification)
    : m_strName(name), m_Amount(amount), m_strCertification(certification) {}

CComponent::CComponent(const CComponent& other)
    : CObject(), m_strName(other.m_strName), m_Amount(other.m_Amount), m_strCertification(other.m_strCertification) {}

CComponent& CComponent::operator=(const CComponent& other) {
  m_Amount = other.m_Amount;
  m_strName = other.m_strName;
  m_strCertification = other.m_strCertification;
  return *this;
}

void CComponent::SetAmount(double value, double conversion, const char* unitName, int base) {
  // The unit goes first because SetData takes the value in the unit then current.
  m_Amount.SetUnit(conversion, unitName);
  if (base)
    m_Amount.SetBaseData(value);
  else
    m_Amount.SetData(value);
}

void CComponent::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strName << m_strCertification;
  else
    ar >> m_strName >> m_strCertification;
  // The amount follows the two strings in both directions; moving it on one side only would make
  // stored components unreadable.
  m_Amount.Serialize(ar);
}

bool operator==(const CComponent& a, const CComponent& b) {
  return &a == &b || (SameAmount(a.GetAmount(), b.GetAmount()) && a.GetName() == b.GetName() &&
                      a.GetCertification() == b.GetCertification());
}

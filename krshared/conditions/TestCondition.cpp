/*
 * Builds, assigns and prints a condition with four extra test fields. Assigning a plain CCondition
 * replaces the inherited part and leaves those four as they were; a new object starts with no
 * sample position and report saving off.
 */
#include "krshared/conditions/TestCondition.h"

#include "platform/Debug.h"

IMPLEMENT_DYNAMIC(CTestCondition, CCondition)

CTestCondition::CTestCondition(const char* regular, const char* fixed, const char* hull)
    : CCondition(regular, fixed, hull), m_dwEnergy(8041), m_lPosition(-1), m_bSaveReport(false) {}

CTestCondition& CTestCondition::operator=(const CCondition& other) {
  CCondition::operator=(other);
  return *this;
}

void CTestCondition::Dump(CDumpContext& dc) const {
  dc << "Energy = " << static_cast<long long>(m_dwEnergy) << "\n";
  dc << "Position = " << static_cast<long long>(m_lPosition) << "\n";
  dc << "SaveReport = " << (m_bSaveReport ? "true" : "false") << "\n";
  dc << "ReportLocation = \"" << m_strReportLocation.GetString() << "\"\n";
}

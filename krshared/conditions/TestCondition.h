// A diagnostic condition of the X-ray system: a condition with a test energy, a sample position
// and where to save the test report. Archived as its condition part only.
#pragma once

#include "krshared/conditions/Condition.h"

class CTestCondition : public CCondition {
  DECLARE_DYNAMIC(CTestCondition)
public:
  explicit CTestCondition(const char* regular = nullptr, const char* fixed = nullptr, const char* hull = nullptr);
  CTestCondition(const CTestCondition& other) = default;
  CTestCondition& operator=(const CTestCondition& other) = default;
  CTestCondition& operator=(const CCondition& other);  // the condition part only

  void Dump(CDumpContext& dc) const override;  // the four added fields, one line each

  DWORD m_dwEnergy;   // test energy, eV
  LONG m_lPosition;   // sample position to measure at; -1 for none
  bool m_bSaveReport;
  CString m_strReportLocation;
};

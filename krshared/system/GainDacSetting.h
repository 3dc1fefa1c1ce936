// CGainDacSetting: a diagnostic condition with a gain word, as archives of earlier X-ray systems
// hold three of them. Only read: class "CGainDacSetting", schema 2 (versionable); schema 1 has the
// condition (class tag and condition form) before the WORD, schema 2 the WORD alone.
#pragma once

#include "krshared/conditions/TestCondition.h"

class CGainDacSetting : public CTestCondition {
  DECLARE_SERIAL(CGainDacSetting)
public:
  CGainDacSetting() = default;
  CGainDacSetting(const CGainDacSetting& other) = default;
  CGainDacSetting& operator=(const CGainDacSetting& other) = default;

  void Serialize(CArchive& ar) override;  // storing writes nothing

  WORD m_wGainDac = 0;
};

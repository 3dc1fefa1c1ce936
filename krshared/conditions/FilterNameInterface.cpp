#include "krshared/conditions/FilterNameInterface.h"

#include "krshared/conditions/ConditionNames.h"

void CFilterNameInterface::GetConditionNames(CGXStyle&) const {}

void CFilterNameInterface::GetConditionNames(CStringArray& names, const char*) const { names.RemoveAll(); }

void CFilterNameInterface::GetFilterNames(CStringArray& names, const char*) const { names.RemoveAll(); }

void CFilterNameInterface::GetFilterNames(CListBox&) const { ConditionNames::FillUnavailableControl(); }

void CFilterNameInterface::GetFilterNames(CComboBox&) const { ConditionNames::FillUnavailableControl(); }

/*
 * Default bodies for collections that override only some of the queries: string arrays and list
 * controls come back empty, whereas a grid cell style keeps whatever it already held.
 */
#include "krshared/conditions/FilterNameInterface.h"

#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/ListBox.h"

void CFilterNameInterface::GetConditionNames(CGXStyle&) const {}

void CFilterNameInterface::GetConditionNames(CStringArray& names, const char*) const { names.RemoveAll(); }

void CFilterNameInterface::GetFilterNames(CStringArray& names, const char*) const { names.RemoveAll(); }

void CFilterNameInterface::GetFilterNames(CListBox& list) const { list.ResetContent(); }

void CFilterNameInterface::GetFilterNames(CComboBox& combo) const { combo.ResetContent(); }

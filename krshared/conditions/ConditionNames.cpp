#include "krshared/conditions/ConditionNames.h"

#include "platform/Exceptions.h"

namespace ConditionNames {
namespace {

template <class NameOf>
void List(const Conditions& conditions, CStringArray& names, const char* exclude, NameOf nameOf) {
  names.RemoveAll();
  for (const CCondition* condition : conditions) {
    const CString name = nameOf(*condition);
    if (!exclude || !(name == exclude)) names.Add(name);
  }
}

} // namespace

void ListConditionNames(const Conditions& conditions, CStringArray& names, const char* exclude) {
  List(conditions, names, exclude, [](const CCondition& c) { return c.m_strName; });
}

void ListFilterNames(const Conditions& conditions, CStringArray& names, const char* exclude) {
  List(conditions, names, exclude, [](const CCondition& c) { return c.GetFilterName(REGULAR_FILTER); });
}

void FillUnavailableControl() { AfxThrowNotSupportedException(); }

} // namespace ConditionNames

/*
 * Turns a sequence of conditions into name arrays, list or combo box items and a grid choice list,
 * with one template doing the walk for the two array forms and another for the two controls.
 */
#include "krshared/conditions/ConditionNames.h"

#include "platform/ctrl/ComboBox.h"
#include "platform/ctrl/ListBox.h"
#include "platform/grid/Style.h"

namespace ConditionNames {
namespace {

// Takes the name through nameOf, so both array forms share the emptying, the order and the
// exclusion. Duplicates are kept, and an excluded name is dropped at each place it occurs.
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

template <class List>
void Fill(const Conditions& conditions, List& list) {
  list.ResetContent();
  for (const CCondition* condition : conditions) {
    const int index = list.AddString(condition->GetFilterName(REGULAR_FILTER));
    // AddString returns where the item landed, which in a sorted control need not be the end, so
    // the data goes to that index.
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(condition));
  }
}

void FillFilterNames(const Conditions& conditions, CListBox& list) { Fill(conditions, list); }
void FillFilterNames(const Conditions& conditions, CComboBox& combo) { Fill(conditions, combo); }

void SetConditionChoices(const Conditions& conditions, CGXStyle& style) {
  CString choices;
  for (const CCondition* condition : conditions) {
    if (!choices.IsEmpty()) choices += "\n";
    choices += condition->m_strName;
  }
  style.SetChoiceList(choices);
}

} // namespace ConditionNames

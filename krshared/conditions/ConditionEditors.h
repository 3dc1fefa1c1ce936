// The two condition editors, each a modal sheet over a copy of the condition that is copied back
// only after OK: the condition editor (name, filter position, acquisition settings) and the
// filter editor (a filter and its default condition). Both answer with flags of what changed.
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/conditions/FilterNameInterface.h"
#include "krshared/system/XRaySystem.h"
#include "platform/Array.h"

class CWnd;

// Result flags; 0 when the user cancelled or nothing changed.
constexpr int CONDITION_CHANGED = 1;          // the condition was changed and has been updated
constexpr int CONDITION_NAME_CHANGED = 2;     // its name changed (case-sensitive)
constexpr int CONDITION_ANALYSIS_CHANGED = 4;  // it differs for analysis (CCondition::XRFCompare)

// hasSpectra: data depend on the condition, so a change that matters asks first. filters must be
// given (else the invalid-argument exception); names, when given, lists the other conditions.
// elements: atomic numbers to highlight, may be null. restrictEditing: see CConditionPage.
int CPSEditCondition(CCondition& condition, int hasSpectra, const CXRaySystem& system, const CFilterConfig* filters,
                     const CFilterNameInterface* names, CWnd* parent, const CDWordArray* elements,
                     int restrictEditing);
// names must be given (else the invalid-argument exception); allowFilterNameEdit: the filter's
// name may be changed.
int CPSEditFilter(CCondition& condition, const CXRaySystem& system, const CFilterNameInterface* names, CWnd* parent,
                  const CDWordArray* elements, int allowFilterNameEdit);

/*
 * Defines the run-time class data by which IsKindOf recognises hints.
 */
#include "krshared/settings/RegPathHint.h"

IMPLEMENT_DYNAMIC(CRegPathHint, CObject)
IMPLEMENT_DYNAMIC(CFilterHint, CRegPathHint)

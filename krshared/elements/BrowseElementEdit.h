// The element edit: a browse edit whose button opens the element selection with the element the
// text names (a symbol, or an atomic number) and writes the chosen element's symbol back.
#pragma once

#include "companions/stoichiometry/ElementLookup.h"
#include "platform/toolkit/BrowseEdit.h"

class CBrowseElementEdit : public SECBrowseEditBase {
public:
  void OnBrowse() override;

  CElementLookup m_lookup;
};

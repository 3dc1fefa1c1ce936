// A file-browse edit that tells its parent after a browse that changed the text, as if the edit
// had lost the focus (EN_KILLFOCUS), so that a parent validating the field on leaving it also
// does so after a file was chosen.
#pragma once

#include "platform/toolkit/BrowseFileEdit.h"

class CSECBrowseFileEditRefocus : public SECBrowseFileEdit {
public:
  void OnBrowse() override;
};

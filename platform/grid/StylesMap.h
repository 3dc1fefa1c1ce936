// The styles map: named styles that cells take as their base style (SetBaseStyle), among them
// the standard styles every grid has: "Standard" (what every cell starts from), "Row Header" and
// "Column Header". Names match ignoring case; registering a name again replaces its style.
#pragma once

#include <map>

#include "platform/grid/Style.h"

class CGXStylesMap {
public:
  CGXStylesMap() = default;

  // The standard styles, drawn in the system colours with the dialog font.
  void CreateStandardStyles();
  // The style's id (a new one for a new name).
  WORD RegisterStyle(LPCTSTR lpszName, const CGXStyle& style);
  WORD GetBaseStyleId(LPCTSTR lpszName) const;  // 0 when no style has that name
  const CGXStyle* LookupStyle(WORD wStyleId) const;  // null for an unknown id
  CGXStyle* LookupStyle(WORD wStyleId);
  CString GetStyleName(WORD wStyleId) const;

  CGXStyle& StandardStyle() { return Entry(GX_IDS_STYLE_STANDARD); }
  CGXStyle& RowHeaderStyle() { return Entry(GX_IDS_STYLE_ROWHEADER); }
  CGXStyle& ColHeaderStyle() { return Entry(GX_IDS_STYLE_COLHEADER); }

private:
  CGXStyle& Entry(WORD wStyleId);  // created empty when absent

  struct Named {
    CString strName;
    CGXStyle style;
  };
  std::map<WORD, Named> m_styles;
  WORD m_nNextId = GX_IDS_STYLE_COLHEADER + 1;
};

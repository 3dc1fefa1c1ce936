/*
 * Keeps named styles in one map keyed by numeric id and finds them by id or by name.
 * CreateStandardStyles fills the three standard ids, while RegisterStyle hands out ids that start
 * just after the column header's. Id 0 stands for "no such name", which RegisterStyle relies on to
 * tell a new name from a known one.
 */
#include "platform/grid/StylesMap.h"

#include "platform/gdi/SysColor.h"

void CGXStylesMap::CreateStandardStyles() {
  CGXStyle standard;
  standard.SetValue("")
      .SetControl(GX_IDS_CTRL_EDIT)
      .SetReadOnly(FALSE)
      .SetEnabled(TRUE)
      .SetHorizontalAlignment(DT_LEFT)
      .SetVerticalAlignment(DT_TOP)
      .SetWrapText(FALSE)
      .SetTextColor(GetSysColor(COLOR_WINDOWTEXT))
      .SetInterior(GetSysColor(COLOR_WINDOW))
      .SetChoiceList("")
      .SetFont(CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetBold(FALSE).SetItalic(FALSE));
  m_styles[GX_IDS_STYLE_STANDARD] = {"Standard", standard};

  CGXStyle header;
  header.SetControl(GX_IDS_CTRL_HEADER)
      .SetReadOnly(TRUE)
      .SetHorizontalAlignment(DT_CENTER)
      .SetVerticalAlignment(DT_VCENTER)
      .SetTextColor(GetSysColor(COLOR_BTNTEXT))
      .SetInterior(GetSysColor(COLOR_BTNFACE));
  m_styles[GX_IDS_STYLE_ROWHEADER] = {"Row Header", header};
  m_styles[GX_IDS_STYLE_COLHEADER] = {"Column Header", header};
}

WORD CGXStylesMap::RegisterStyle(LPCTSTR lpszName, const CGXStyle& style) {
  // A known name keeps its id, so cells that refer to it take on the new style; the stored
  // spelling of the name is replaced too.
  WORD id = GetBaseStyleId(lpszName);
  if (id == 0) id = m_nNextId++;
  m_styles[id] = {CString(lpszName), style};
  return id;
}

WORD CGXStylesMap::GetBaseStyleId(LPCTSTR lpszName) const {
  for (const auto& [id, named] : m_styles)
    if (named.strName.CompareNoCase(lpszName) == 0) return id;
  return 0;
}

const CGXStyle* CGXStylesMap::LookupStyle(WORD wStyleId) const {
  // The pointer leads into a map node, which stays in place when other styles are added.
  auto it = m_styles.find(wStyleId);
  return it == m_styles.end() ? nullptr : &it->second.style;
}

CGXStyle* CGXStylesMap::LookupStyle(WORD wStyleId) {
  auto it = m_styles.find(wStyleId);
  return it == m_styles.end() ? nullptr : &it->second.style;
}

CString CGXStylesMap::GetStyleName(WORD wStyleId) const {
  auto it = m_styles.find(wStyleId);
  return it == m_styles.end() ? CString() : it->second.strName;
}

// Indexing inserts an unnamed default style for an absent id, so StandardStyle and its siblings
// can be used before CreateStandardStyles, which then overwrites that entry.
CGXStyle& CGXStylesMap::Entry(WORD wStyleId) { return m_styles[wStyleId].style; }

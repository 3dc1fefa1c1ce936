/*
 * Sets up a grid whose cells use four user styles, each tied by a control id to an edit control
 * registered with the grid. Initialize attaches the window and starts the set-up, and
 * OnInitialUpdate builds the parameters, styles and controls. Afterwards cell changes travel
 * through the owner page and its view to the document, and printing swaps the unit combo box for
 * the time of the print.
 */
#include "krshared/standards/ThinFilmGrid.h"

#include "krshared/elements/CellControlResources.h"
#include "krshared/elements/CheckedEditCells.h"
#include "krshared/standards/ThinFilmBaseWnd.h"
#include "krshared/standards/ThinFilmView.h"
#include "krshared/units/UnitComboBox.h"
#include "krshared/units/UnitResources.h"
#include "platform/doc/Document.h"
#include "platform/grid/GridParam.h"
#include "platform/grid/StylesMap.h"
#include "platform/Resources.h"

IMPLEMENT_DYNAMIC(CThinFilmGrid, CGXGridWnd)

CThinFilmGrid::CThinFilmGrid() = default;

BOOL CThinFilmGrid::Initialize(CWnd* pOwner, UINT nID) {
  // A grid that already has a window is accepted as it is, even with a null owner; otherwise the
  // owner's child window nID is subclassed.
  if (!m_hWnd && (!pOwner || !SubclassDlgItem(nID, pOwner))) return FALSE;
  m_pOwner = pOwner;
  EnableIntelliMouse();
  Initialize();
  return TRUE;
}

void CThinFilmGrid::OnInitialUpdate() {
  auto* pParam = new CGXGridParam;
  // TRUE hands the parameter object to the grid, which then deletes it; the styles map passes to
  // the parameter object in the same way below.
  SetParam(pParam, TRUE);
  auto* pStyles = new CGXStylesMap;
  pStyles->CreateStandardStyles();
  auto style = [](WORD nControl, bool bCentred) {
    CGXStyle s;
    s.SetControl(nControl);
    if (bCentred) s.SetVerticalAlignment(DT_VCENTER);
    return s;
  };
  // The control id in each style must be the one registered below, since a cell finds its control
  // through it.
  m_wNumberStyle = pStyles->RegisterStyle(AfxLoadString(IDS_NUMBER_STYLE), style(IDS_NUMERIC_EDIT_CONTROL, true));
  m_wFormulaStyle = pStyles->RegisterStyle(AfxLoadString(IDS_CHEM_FORMULA_STYLE), style(IDS_CHEM_FORMULA_CONTROL, true));
  m_wUnitStyle = pStyles->RegisterStyle(AfxLoadString(IDS_UNIT_COMBO_STYLE), style(IDS_UNIT_COMBO_CONTROL, true));
  m_wElementStyle = pStyles->RegisterStyle(AfxLoadString(IDS_CHEM_ELEMENT_STYLE), style(IDS_CHEM_ELEMENT_CONTROL, false));
  pParam->SetStylesMap(pStyles, TRUE);
  CGXGridWnd::OnInitialUpdate();

  RegisterControl(IDS_NUMERIC_EDIT_CONTROL, new CNumericEditControl(this, IDS_NUMERIC_EDIT_CONTROL, true));
  RegisterControl(IDS_CHEM_FORMULA_CONTROL, new CChemFormulaEditControl(this, IDS_CHEM_FORMULA_CONTROL));
  RegisterUnitComboBox(TRUE);
  RegisterControl(IDS_CHEM_ELEMENT_CONTROL, new CChemElementEditControl(this, IDS_CHEM_ELEMENT_CONTROL));

  pStyles->RowHeaderStyle().SetControl(GX_IDS_CTRL_HEADER);
  pStyles->ColHeaderStyle().SetControl(GX_IDS_CTRL_HEADER);
  // Undo is switched off and the list emptied at the end, so nothing recorded during the set-up
  // remains.
  pParam->EnableUndo(FALSE);
  pParam->EmptyUndoList();
  pParam->EnableMoveCols(FALSE);
  pParam->EnableMoveRows(FALSE);
  pParam->EnableTrackColWidth(FALSE);
  pParam->EnableTrackRowHeight(FALSE);
}

void CThinFilmGrid::RegisterUnitComboBox(BOOL bShowButtons) {
  // Registering under the same id replaces the earlier combo box, which is how printing turns the
  // arrows off and on again.
  auto* pCombo = new CUnitComboBox(this, IDS_UNIT_COMBO_CONTROL, IDS_UNIT_COMBO_LISTBOX, GXCOMBO_TEXTFIT);
  pCombo->m_bShowButtonAlways = bShowButtons;
  RegisterControl(IDS_UNIT_COMBO_CONTROL, pCombo);
}

int CThinFilmGrid::GetDefaultColWidth(ROWCOL nCol) {
  // The core's own width of column 0 is its default once no width is stored (GetColWidth would
  // come back here).
  if (nCol == 0) return CGXGridWnd::GetDefaultColWidth(0);
  if (IsColHidden(nCol)) return 0;
  return Width_LPtoDP(10000);
}

void CThinFilmGrid::OnModifyCell(ROWCOL nRow, ROWCOL nCol) {
  CGXGridWnd::OnModifyCell(nRow, nCol);
  const auto* pPage = dynamic_cast<CThinFilmBaseWnd*>(m_pOwner);
  CThinFilmView* pView = pPage ? pPage->GetView() : nullptr;
  // An owner that is null or no thin-film page, or a page without a view or document, ends the
  // chain quietly and the cell change itself still stands.
  if (CDocument* pDoc = pView ? pView->GetDocument() : nullptr) pDoc->SetModifiedFlag(TRUE);
}

void CThinFilmGrid::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  TransferCurrentCell();  // an edit in a unit cell is stored before its control is replaced
  RegisterUnitComboBox(FALSE);
  CGXGridWnd::OnGridBeginPrinting(pDC, pInfo);
}

void CThinFilmGrid::OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // The combo box with arrows is restored before the base ends printing, so any redraw from there
  // on uses it.
  RegisterUnitComboBox(TRUE);
  CGXGridWnd::OnGridEndPrinting(pDC, pInfo);
}

// The thin-film grid: the grid in which the layers and components of a thin-film standard are
// edited, with user styles for numbers (a sign allowed), chemical formulas, units (the unit combo
// box) and chemical elements, each with its checked cell control. Row and column order and sizes
// are fixed and there is no undo. Every change of a cell marks the owner page's document
// modified. Printed unit cells show no combo arrows.
#pragma once

#include "platform/grid/GridWnd.h"

class CThinFilmGrid : public CGXGridWnd {
  DECLARE_DYNAMIC(CThinFilmGrid)
public:
  CThinFilmGrid();

  // Sets the grid up for its page pOwner (a thin-film page), taking over pOwner's child window nID
  // when the grid has no window yet; FALSE when there is none to take over.
  BOOL Initialize(CWnd* pOwner, UINT nID);
  using CGXGridWnd::Initialize;
  CWnd* GetOwnerPage() const { return m_pOwner; }

  // The user styles, for the page to give its cells.
  WORD GetNumberStyle() const { return m_wNumberStyle; }
  WORD GetFormulaStyle() const { return m_wFormulaStyle; }
  WORD GetUnitStyle() const { return m_wUnitStyle; }
  WORD GetElementStyle() const { return m_wElementStyle; }

  void OnInitialUpdate() override;
  // The row headers as wide as the grid keeps them, hidden columns 0, others 10 characters.
  int GetDefaultColWidth(ROWCOL nCol) override;
  void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
  void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
  void RegisterUnitComboBox(BOOL bShowButtons);

  CWnd* m_pOwner = nullptr;
  WORD m_wNumberStyle = 0;
  WORD m_wFormulaStyle = 0;
  WORD m_wUnitStyle = 0;
  WORD m_wElementStyle = 0;
};

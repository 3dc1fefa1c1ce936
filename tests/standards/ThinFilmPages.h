// The thin-film view of the thin-film tests: a document, a view that makes its pages after its
// initial update (a layers grid page, a page without a grid of its own and a plain window that
// is no thin-film page), and the grid page with one row of each cell kind.
#pragma once

#include <vector>

#include "krshared/standards/ThinFilmBaseWnd.h"
#include "krshared/standards/ThinFilmGrid.h"
#include "krshared/standards/ThinFilmView.h"
#include "krshared/units/UnitComboBox.h"
#include "platform/ctrl/Static.h"
#include "platform/doc/Document.h"

namespace thinfilmtest {

constexpr UINT IDC_LAYERS = 1601;
constexpr WORD kUnitControl = 24897;
enum Column : ROWCOL { kElement = 1, kFormula, kThickness, kUnit };

class CFilmDoc : public CDocument {
  DECLARE_DYNCREATE(CFilmDoc)
};

// Layers: element, formula, thickness and unit columns, the grid kept 8 pixels inside the page.
class CLayersPage : public CThinFilmBaseGridWnd {
public:
  using CThinFilmBaseGridWnd::CThinFilmBaseGridWnd;
  std::vector<BOOL> m_printedFlags;  // the unit control's display flag on each printed page

  void Initialize() override {
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(8, 8);
    m_pGrid = std::make_unique<CThinFilmGrid>();
    if (!m_pGrid->Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_LAYERS) || !m_pGrid->Initialize(this, IDC_LAYERS)) return;
    m_layout.Attach(this);
    m_layout.AddChild(IDC_LAYERS);
    for (int side : {OX_LMS_LEFT, OX_LMS_TOP, OX_LMS_RIGHT, OX_LMS_BOTTOM}) m_layout.SetConstraint(IDC_LAYERS, side, OX_LMT_SAME, 8);
    CThinFilmGrid& g = *m_pGrid;
    g.SetRowCount(3);
    g.SetColCount(4);
    const char* headers[] = {"Element", "Formula", "Thickness", "Unit"};
    const WORD styles[] = {g.GetElementStyle(), g.GetFormulaStyle(), g.GetNumberStyle(), g.GetUnitStyle()};
    for (ROWCOL c = kElement; c <= kUnit; ++c) {
      g.SetValueRange(CGXRange(0, c), headers[c - 1]);
      g.SetStyleRange(CGXRange().SetCols(c, c), CGXStyle().SetBaseStyle(styles[c - 1]));
    }
    g.SetStyleRange(CGXRange().SetCols(kUnit, kUnit), CGXStyle().SetChoiceList("%\nppm\nwtfrac"));
    const char* first[] = {"Fe Ni", "Fe2O3", "12.5", "ppm"};
    for (ROWCOL c = kElement; c <= kUnit; ++c) g.SetValueRange(CGXRange(1, c), first[c - 1]);
  }
  void UpdatePage() override {}
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    const auto* combo = dynamic_cast<CUnitComboBox*>(m_pGrid->GetRegisteredControl(kUnitControl));
    m_printedFlags.push_back(combo && combo->m_bShowButtonAlways);
    CThinFilmBaseGridWnd::OnPrint(pDC, pInfo);
  }
};

// A page that prints nothing of its own and sets no page count.
class CBlankPage : public CThinFilmBaseWnd {
public:
  using CThinFilmBaseWnd::CThinFilmBaseWnd;
  void Initialize() override {}
  void UpdatePage() override {}
};

class CFilmView : public CThinFilmView {
  DECLARE_DYNCREATE(CFilmView)
public:
  CStatic m_notes;  // a tab whose window is no thin-film page
  CLayersPage* m_pLayers = nullptr;
  int m_nInitialUpdates = 0;

  void OnInitialUpdate() override {
    ++m_nInitialUpdates;
    CThinFilmView::OnInitialUpdate();
    if (!IsTabWndCreated() || !GetPages().empty()) return;
    const CRect page = GetTabWnd().GetPageRect();
    m_pLayers = new CLayersPage(this);
    m_pLayers->Create(nullptr, "", WS_CHILD | WS_VISIBLE, page, &GetTabWnd(), 1);
    m_pLayers->Initialize();
    AddPage(m_pLayers, "Layers");
    auto* blank = new CBlankPage(this);
    blank->Create(nullptr, "", WS_CHILD, page, &GetTabWnd(), 2);
    AddPage(blank, "Blank");
    m_notes.Create("Notes on the standard.", WS_CHILD | SS_LEFT, page, &GetTabWnd(), 3);
    GetTabWnd().AddTab(&m_notes, "Notes");
  }
};

} // namespace thinfilmtest

// The thin-film windows driven as messages: the tab view made once, copying and printing going to
// the active page (and refused without a thin-film page), the document marked on every cell
// change, the grid's cells and their checks for typed and pasted text, printing to a PDF file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ThinFilmPages.h"
#include "grid/GridFixture.h"
#include "platform/Resources.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/FrameWnd.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/Clipboard.h"
#include "platform/wnd/CmdUI.h"
#include "platform/wnd/Presenter.h"

using namespace gridtest;
using namespace thinfilmtest;

namespace {

// Links the template to its string resource; SetUp must register the string under this same
// number.
constexpr UINT IDR_FILM = 31601;

void SetClipboardText(const char* text) {
  CClipboard clipboard;
  ASSERT_TRUE(clipboard.Empty());
  ASSERT_TRUE(clipboard.SetText(text));
}

CString ClipboardText() {
  CString text;
  CClipboard().GetText(text);
  return text;
}

// Runs each test on a real document, frame and view made through a document template, with a
// private resource module and document manager in place of the global ones. SetUp leaves the
// document unmodified; TearDown puts the former manager back.
class ThinFilmView : public GridTest {
protected:
  CResourceModule m_module{"thin-film tests"};
  CDocManager m_manager;
  CDocManager* m_previous = nullptr;
  CFilmDoc* m_doc = nullptr;
  CFilmView* m_view = nullptr;
  testkit::TempDir m_dir;

  void SetUp() override {
    GridTest::SetUp();
    // The template's seven text fields are separated by line feeds, so their order and number
    // matter. The fourth and fifth are the file filter and the extension.
    m_module.AddString(IDR_FILM, "Films\nFilm\nFilm\nFilm Files (*.film)\n.film\nFilm.Document\nFilm Document");
    AfxAddResourceModule(&m_module);
    m_previous = AfxSetDocManager(&m_manager);
    m_manager.AddDocTemplate(
        new CSingleDocTemplate(IDR_FILM, RUNTIME_CLASS(CFilmDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CFilmView)));
    // Creates the document with its frame and view. The view's initial update builds the pages,
    // which is why the grid can be asserted a few lines below.
    m_manager.OnFileNew();
    // Walks from the manager to its first template, then to that template's document and the
    // document's view.
    POSITION tpos = m_manager.GetFirstDocTemplatePosition();
    CDocTemplate* t = m_manager.GetNextDocTemplate(tpos);
    POSITION dpos = t->GetFirstDocPosition();
    ASSERT_TRUE(dpos);
    m_doc = static_cast<CFilmDoc*>(t->GetNextDoc(dpos));
    POSITION vpos = m_doc->GetFirstViewPosition();
    m_view = static_cast<CFilmView*>(m_doc->GetNextView(vpos));
    ASSERT_TRUE(m_view && m_view->m_pLayers && Grid().GetSafeHwnd());
    m_view->GetParentFrame()->MoveWindow(0, 0, 560, 360);
    testkit::PumpMessages();
    // Whatever the setup did to the flag is wiped, so a modified document later can only come from
    // the test's own steps.
    m_doc->SetModifiedFlag(FALSE);
  }
  void TearDown() override {
    // The documents close first, while the manager and the resource module they were made with are
    // still installed.
    m_manager.CloseAllDocuments(TRUE);
    AfxSetDocManager(m_previous);
    AfxRemoveResourceModule(&m_module);
    GridTest::TearDown();
  }
  CThinFilmGrid& Grid() { return *m_view->m_pLayers->GetGridWnd(); }
  HWND Top() { return m_view->GetParentFrame()->m_hWnd; }
  // Converts a point from the window's client area to the frame's.
  CPoint InFrame(CWnd& wnd, CPoint pt) {
    wnd.ClientToScreen(&pt);
    m_view->GetParentFrame()->ScreenToClient(&pt);
    return pt;
  }
  void TypeInto(ROWCOL nRow, ROWCOL nCol, const char* text) {
    ASSERT_TRUE(Grid().SetCurrentCell(nRow, nCol));
    Grid().SetFocus();
    Key(Top(), VK_F2);
    // F2 opens the cell with its old text. Clearing it makes the typed text replace the value
    // instead of adding to it, and Return then tries to store it.
    Grid().GetCurrentCellControl()->SetCurrentText("");
    Type(Top(), text);
    Key(Top(), VK_RETURN);
  }
};

} // namespace

TEST_F(ThinFilmView, TheTabWindowIsMadeOnceAndKeptOnTheViewsEdges) {
  SEC3DTabWnd& tabs = m_view->GetTabWnd();
  ASSERT_TRUE(tabs.m_hWnd);
  EXPECT_EQ(tabs.GetParent(), m_view);
  EXPECT_EQ(tabs.GetDlgCtrlID(), static_cast<int>(C3DTabView::kTabWndID));
  EXPECT_EQ(tabs.GetTabCount(), 3);
  CRect margin(0, 0, 5, 5), view, placed;
  m_view->MapDialogRect(&margin);
  m_view->GetClientRect(&view);
  tabs.GetWindowRect(&placed);
  m_view->ScreenToClient(&placed);
  // The margin is 5 by 5 dialog units turned into pixels. It applies on the left, top and right,
  // while the bottom edge lies on the view's own.
  EXPECT_EQ(placed, CRect(margin.Width(), margin.Height(), view.right - margin.Width(), view.bottom));

  // A second initial update makes no second tab window and does not lay it out again.
  const HWND first = tabs.m_hWnd;
  // A position that no layout would choose: if the second initial update laid the tabs out again,
  // this rectangle would be lost.
  tabs.MoveWindow(1, 2, 100, 80);
  m_view->OnInitialUpdate();
  EXPECT_EQ(tabs.m_hWnd, first);
  EXPECT_EQ(m_view->GetWindow(GW_CHILD), &tabs);
  // The tab window is the view's first child and has no sibling after it, so no second one was
  // made.
  EXPECT_EQ(tabs.GetWindow(GW_HWNDNEXT), nullptr);
  tabs.GetWindowRect(&placed);
  m_view->ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(1, 2, 101, 82));
  // Two pages against three tabs: the notes window has a tab but isn't a thin-film page. The count
  // also shows that the second update added nothing.
  EXPECT_EQ(m_view->GetPages().size(), 2u);

  // An update with a hint object is ignored; one without repaints.
  struct CHint : CObject {} hint;
  // Clears any pending repaint, so the update region afterwards depends on the OnUpdate call
  // alone.
  m_view->ValidateRect(nullptr);
  m_view->OnUpdate(nullptr, 0, &hint);
  EXPECT_FALSE(m_view->GetUpdateRect(nullptr));
  m_view->OnUpdate(nullptr, 0, nullptr);
  EXPECT_TRUE(m_view->GetUpdateRect(nullptr));
}

TEST_F(ThinFilmView, AViewWhoseTabWindowCannotBeMadeHasNoPageToPrintOrCopy) {
  auto* orphan = new CFilmView;  // no window: its tab window has no parent to be made in
  orphan->OnInitialUpdate();
  EXPECT_FALSE(orphan->IsTabWndCreated());
  EXPECT_EQ(orphan->GetActivePage(), nullptr);
  CPrintInfo info;
  EXPECT_FALSE(orphan->OnPreparePrinting(&info));
  CCmdUI ui(ID_EDIT_COPY);
  EXPECT_TRUE(ui.DoUpdate(orphan));  // answered by the view, the state left alone
  EXPECT_FALSE(ui.m_bEnableChanged);
  // The view never had a window that could take it down, so the test deletes it.
  delete orphan;
}

TEST_F(ThinFilmView, PrintsTheActiveGridPageToAPdfWithPlainUnitCells) {
  const std::string pdf = (testkit::OutputDir() / "thin-film-view.pdf").string();
  // A file left from an earlier run would make the existence check pass without any printing.
  std::filesystem::remove(pdf);
  ASSERT_TRUE(m_view->PrintToFile(pdf.c_str()));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The page records the flag in its OnPrint just before the base class draws, so this is the
  // state the printed page was drawn with.
  EXPECT_EQ(m_view->m_pLayers->m_printedFlags, std::vector<BOOL>{FALSE});  // one page, no combo arrows on it
  const auto* after = dynamic_cast<const CUnitComboBox*>(Grid().GetRegisteredControl(kUnitControl));
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->m_bShowButtonAlways);  // on again after printing
  // The text is checked only where the pdftotext tool is installed; the other checks run either
  // way.
  if (!testkit::Output("command -v pdftotext").empty()) {
    const std::string text = testkit::Output("pdftotext -layout '" + pdf + "' -");
    for (const char* word : {"Element", "Formula", "Thickness", "Unit", "Fe Ni", "Fe2O3", "12.5", "ppm"})
      EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    // pdftotext ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
  }
  CPreviewDC preview;
  ASSERT_TRUE(m_view->PrintPreview(preview));
  EXPECT_EQ(preview.GetPageCount(), 1);
  EXPECT_TRUE(preview.WritePagePng(0, (testkit::OutputDir() / "thin-film-view-page1.png").c_str()));
}

TEST_F(ThinFilmView, PrintingAndCopyingFollowTheActiveTab) {
  SEC3DTabWnd& tabs = m_view->GetTabWnd();
  // A page without a page count of its own prints one page.
  ASSERT_TRUE(tabs.ActivateTab(1));
  CPreviewDC blank;
  ASSERT_TRUE(m_view->PrintPreview(blank));
  EXPECT_EQ(blank.GetPageCount(), 1);

  // A window that is no thin-film page: printing is refused and copying does nothing.
  ASSERT_TRUE(tabs.ActivateTab(2));
  const std::string pdf = (m_dir.path() / "notes.pdf").string();
  EXPECT_FALSE(m_view->PrintToFile(pdf.c_str()));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // Known text on the clipboard: if it is still there after the command, nothing was copied.
  SetClipboardText("before");
  m_view->GetParentFrame()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_EQ(ClipboardText(), "before");
  // An untouched enable state shows that the view left the command alone, neither enabling nor
  // disabling it.
  CCmdUI ui(ID_EDIT_COPY);
  ui.DoUpdate(m_view);
  EXPECT_FALSE(ui.m_bEnableChanged);

  // The grid page: the copy command copies the current cell, and is enabled.
  ASSERT_TRUE(tabs.ActivateTab(0));
  // Row 1 was filled when the page was made, and its formula cell holds Fe2O3.
  ASSERT_TRUE(Grid().SetCurrentCell(1, kFormula));
  m_view->GetParentFrame()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_EQ(ClipboardText(), "Fe2O3");
  CCmdUI enabled(ID_EDIT_COPY);
  EXPECT_TRUE(enabled.DoUpdate(m_view));
  EXPECT_TRUE(enabled.m_bEnableChanged);
  EXPECT_TRUE(enabled.m_bEnabled);
}

TEST_F(ThinFilmView, EveryCellChangeMarksTheDocumentAndTheCellsCheckWhatIsTyped) {
  // In the thickness cell a misplaced minus is dropped and the rest kept, so "1-2" becomes "12".
  // An emptied unit cell falls back to "%", the first entry of its choice list.
  struct Case {
    ROWCOL col;
    const char* typed;
    const char* stored;  // null: the cell refuses it and keeps the user in it
  } cases[] = {
      {kElement, "Cr Mn", "Cr Mn"}, {kElement, "Xx", nullptr},
      {kFormula, "SiO2", "SiO2"},   {kFormula, "Si(O2", nullptr},
      {kThickness, "-3.5", "-3.5"}, {kThickness, "1-2", "12"},  // a sign only first
      {kUnit, "wtfrac", "wtfrac"},  {kUnit, "", "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one document and one row, so the flag must be cleared before each.
    m_doc->SetModifiedFlag(FALSE);
    // Earlier cases leave their values behind: "Xx" is refused while the cell holds "Cr Mn", and
    // that text has to be back after Escape.
    const CString old = Grid().GetValueRowCol(2, c.col);
    TypeInto(2, c.col, c.typed);
    if (c.stored) {
      EXPECT_EQ(Grid().GetValueRowCol(2, c.col), c.stored);
      EXPECT_TRUE(m_doc->IsModified());
    } else {
      // A refused entry keeps the cell open for editing; Escape drops the text without marking the
      // document.
      EXPECT_TRUE(Grid().IsActiveCurrentCell());
      Key(Top(), VK_ESCAPE);
      EXPECT_EQ(Grid().GetValueRowCol(2, c.col), old);
      EXPECT_FALSE(m_doc->IsModified());
    }
  }
}

TEST_F(ThinFilmView, PastedTextMeetsTheCellChecksAndMarksTheDocument) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<const char*> row2;  // the four cells of row 2 afterwards
    bool modified;
  } cases[] = {
      {"every kind", "Fe Ni\tSiO2\t-2\t", {"Fe Ni", "SiO2", "-2", "%"}, true},
      {"an unknown element refuses it all", "Qq\tSiO2\t1\tppm", {"", "", "", ""}, false},
      {"a letter in a number refuses it all", "Fe\tSiO2\t1e3\tppm", {"", "", "", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds a fresh grid for each case, because a refused paste is recognised by row 2 being
    // entirely empty.
    TearDown();
    SetUp();
    SetClipboardText(c.text);
    ASSERT_TRUE(Grid().SetCurrentCell(2, kElement));
    Grid().SetFocus();
    // Sends Ctrl+V. The tabs in the text spread it over the four cells from the current one.
    Key(Top(), 'V', false, true);
    // A paste is all or nothing: a single bad cell, such as "1e3" with its letter, keeps the three
    // good ones out as well.
    for (ROWCOL col = kElement; col <= kUnit; ++col) EXPECT_EQ(Grid().GetValueRowCol(2, col), c.row2[col - 1]) << col;
    EXPECT_EQ(m_doc->IsModified(), c.modified);
    // The beep is the opposite of success: it sounds when the paste is refused and stays silent
    // when it is stored.
    EXPECT_EQ(BeepService::Sounded().empty(), c.modified);
  }
}

TEST_F(ThinFilmView, AnOpenUnitEditIsStoredBeforePrintingReplacesItsControl) {
  ASSERT_TRUE(Grid().SetCurrentCell(2, kUnit));
  Grid().SetFocus();
  // No Return follows, so the text exists only in the open edit control. Printing swaps that
  // control and must store the text first, or it would be lost.
  Type(Top(), "ppm");
  ASSERT_TRUE(Grid().IsActiveCurrentCell());
  CPreviewDC preview;
  ASSERT_TRUE(m_view->PrintPreview(preview));
  EXPECT_EQ(Grid().GetValueRowCol(2, kUnit), "ppm");
  EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ThinFilmView, ColumnWidthsAndThePageBackground) {
  CThinFilmGrid& g = Grid();
  EXPECT_EQ(g.GetColWidth(0), g.GetParam()->m_nRowHeaderWidth);  // no width stored: no endless call
  // A column without a stored width gets 10000 logical units, converted to pixels for the current
  // device.
  EXPECT_EQ(g.GetColWidth(kFormula), g.Width_LPtoDP(10000));
  EXPECT_GT(g.GetColWidth(kFormula), 40);
  g.HideCols(kFormula, kFormula);
  // Hiding wins over the default width, so a hidden column reports zero.
  EXPECT_EQ(g.GetDefaultColWidth(kFormula), 0);
  g.HideCols(kFormula, kFormula, FALSE);

  CairoSurfacePtr page = AfxRenderWindow(m_view->m_pLayers->m_hWnd);
  ASSERT_TRUE(page);
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(page.get());
  std::uint32_t px;
  // Reads the pixel at column 2, row 2, with four bytes to a pixel. The grid starts 8 pixels in
  // from the page's edge, so this spot shows the bare page.
  std::memcpy(&px, cairo_image_surface_get_data(page.get()) + 2 * cairo_image_surface_get_stride(page.get()) + 4 * 2, 4);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF keeps red in its lowest byte and the surface keeps it in the third, so the channels
  // are put in the surface's order. The mask drops the top byte.
  EXPECT_EQ(px & 0xFFFFFF, (std::uint32_t(GetRValue(face)) << 16) | (GetGValue(face) << 8) | GetBValue(face));
  WriteSurfacePng(AfxRenderWindow(Top()).get(), (testkit::OutputDir() / "thin-film-view.png").c_str());
}

// A grid must work under owners that lead to no document: a plain window, a page without a view
// and a page whose view has none. Each owner takes a typed value through to storage, with no
// document to mark.
TEST(ThinFilmGrid, AnOwnerThatIsNoThinFilmPageWithADocumentMarksNothing) {
  GXRegisterGridClass();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  auto* docless = new CFilmView;  // a view without a document
  ASSERT_TRUE(docless->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, 9));
  struct Case {
    const char* name;
    std::unique_ptr<CWnd> owner;
  };
  Case cases[3];
  cases[0] = {"a plain window", std::make_unique<CWnd>()};
  cases[1] = {"a page without a view", std::make_unique<CBlankPage>(nullptr)};
  cases[2] = {"a page whose view has no document", std::make_unique<CBlankPage>(docless)};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.owner->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &host, 5));
    CThinFilmGrid grid;
    // Initialize needs an existing child with this id, so it fails before Create and succeeds
    // after it.
    EXPECT_FALSE(grid.Initialize(c.owner.get(), 77));  // no such child to take over
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), c.owner.get(), 77));
    ASSERT_TRUE(grid.Initialize(c.owner.get(), 77));
    EXPECT_EQ(grid.GetOwnerPage(), c.owner.get());
    grid.SetRowCount(2);
    grid.SetColCount(1);
    grid.SetStyleRange(CGXRange().SetCols(1, 1), CGXStyle().SetBaseStyle(grid.GetNumberStyle()));
    ASSERT_TRUE(grid.SetCurrentCell(1, 1));
    grid.SetFocus();
    Type(host.m_hWnd, "-7");
    Key(host.m_hWnd, VK_RETURN);
    EXPECT_EQ(grid.GetValueRowCol(1, 1), "-7");
    // The grid's window goes before its owner's, and both before the next case reuses the same ids
    // under the host.
    grid.DestroyWindow();
    c.owner->DestroyWindow();
  }
  host.DestroyWindow();
}

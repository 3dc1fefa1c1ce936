/*
 * Draws a document in a window, on paper or in a preview, and adds scrolling and dialog-template
 * forms on top of that. Painting and printing meet in OnDraw: OnPaint prepares the device context
 * first, while PrintToFile and PrintPreview hand the view to AfxPrintDocument with a PDF or
 * preview target. A view joins its document in OnCreate and leaves it in its destructor, which can
 * end an auto-deleted document. Scrolling of every kind goes through ScrollToPosition, the one
 * place that limits and stores the offset. The print folder and the printer list are shared by the
 * whole process and are reached through accessor functions.
 */
#include "platform/doc/View.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "platform/CommandLineInfo.h"
#include "platform/ShellFolders.h"
#include "platform/dlg/Dialog.h"
#include "platform/dlg/FileDialog.h"
#include "platform/doc/DocTemplate.h"
#include "platform/doc/Document.h"
#include "platform/doc/FrameWnd.h"
#include "platform/doc/WinApp.h"
#include "platform/gdi/SysColor.h"
#include "platform/wnd/PaintDC.h"
#include "platform/wnd/WindowClass.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
  ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_MOUSEWHEEL, &CScrollView::OnMouseWheelMessage)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// A function-local static is built on first use, so calls made during the start-up of other files
// find it ready.
CString& PrintFolder() {
  static CString folder;
  return folder;
}

// This name is reserved: it stands for the print folder, can't be added to the list and is
// compared without regard to case.
constexpr const char* kDefaultPrinter = "PDF";

// The added printers: name and folder.
std::vector<std::pair<CString, CString>>& Printers() {
  static std::vector<std::pair<CString, CString>> printers;
  return printers;
}

// Names match without regard to case, and null is looked up as an empty name. The iterator is good
// only until the list next changes.
auto FindPrinter(LPCTSTR lpszName) {
  return std::find_if(Printers().begin(), Printers().end(),
                      [&](const auto& p) { return p.first.CompareNoCase(lpszName ? lpszName : "") == 0; });
}

// A window that shows the pages of a preview, one at a time, scaled to fit: Page Down and Page Up
// turn them, Esc closes it. It owns its pages and deletes itself when it is closed.
class CPreviewWnd : public CWnd {
public:
  explicit CPreviewWnd(std::unique_ptr<CPreviewDC> pages) : m_pages(std::move(pages)) {}
  std::unique_ptr<CPreviewDC> m_pages;
  int m_nPage = 0;

  void OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, GetSysColor(COLOR_APPWORKSPACE));
    cairo_surface_t* page = m_pages->GetPage(m_nPage);
    if (!page) return;
    const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    // The smaller ratio keeps the whole page visible with at least 10 pixels around it. A 1200 x
    // 1600 page in a 620 x 820 client area gives min(600/1200, 800/1600) = 0.5, so it is drawn 600
    // x 800 at offset 10, 10.
    const double scale = std::min((rc.Width() - 20.0) / w, (rc.Height() - 20.0) / h);
    cairo_t* cr = cairo_create(dc.GetSurface());
    // The translation comes before the scaling so that the offsets stay in window pixels.
    cairo_translate(cr, (rc.Width() - w * scale) / 2, (rc.Height() - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  void OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_ESCAPE) {
      // Destroying the window leads to PostNcDestroy, which deletes this object, so the method
      // must return at once.
      DestroyWindow();
      return;
    }
    // Stops at the last page: with 3 pages the index goes no higher than 2.
    if (nChar == VK_NEXT) m_nPage = std::min(m_nPage + 1, m_pages->GetPageCount() - 1);
    if (nChar == VK_PRIOR) m_nPage = std::max(m_nPage - 1, 0);
    Invalidate();
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

} // namespace

CString AfxGetPrintFolder() { return PrintFolder().IsEmpty() ? GetUserDataFolder(true) : PrintFolder(); }
void AfxSetPrintFolder(LPCTSTR lpszFolder) { PrintFolder() = lpszFolder; }

BOOL AfxAddPrinter(LPCTSTR lpszName, LPCTSTR lpszFolder) {
  if (!lpszName || !*lpszName || CString(lpszName).CompareNoCase(kDefaultPrinter) == 0) return FALSE;
  // Adding a name that is already listed replaces its folder, so a name never appears twice.
  if (auto it = FindPrinter(lpszName); it != Printers().end()) it->second = lpszFolder;
  else Printers().emplace_back(lpszName, lpszFolder);
  return TRUE;
}

BOOL AfxRemovePrinter(LPCTSTR lpszName) {
  const auto it = FindPrinter(lpszName);
  if (it == Printers().end()) return FALSE;
  Printers().erase(it);
  return TRUE;
}

CString AfxGetPrinterFolder(LPCTSTR lpszName) {
  if (lpszName && CString(lpszName).CompareNoCase(kDefaultPrinter) == 0) return AfxGetPrintFolder();
  const auto it = FindPrinter(lpszName);
  // An empty result means that the printer is unknown; OnFilePrint relies on this to give up.
  return it == Printers().end() ? CString() : it->second;
}

// ---- CView --------------------------------------------------------------------------------------

CView::~CView() {
  // RemoveView can close and delete the document when this was its last view, so the document must
  // not be used after it.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  // Joins the document before the base class sets the window up, so GetDocument already works
  // there.
  if (auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams); context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return CWnd::OnCreate(lpcs);  // a view over a control lets the control set itself up
}

void CView::OnDestroy() {
  // The frame must not keep a pointer to a view that is about to be deleted. The change goes
  // unannounced, as the view is already on its way out.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  Default();
}

void CView::PostNcDestroy() { delete this; }

// Climbs the parent chain, so a view nested inside other windows still finds its frame. The answer
// is null when there is none, and callers test for that.
CFrameWnd* CView::GetParentFrame() const {
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}
LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // Must come before OnDraw: this is where a scrolling view sets its map mode and shifts the
  // origin.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pInfo) CPrintClient::OnPrepareDC(pDC, pInfo);
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
BOOL CView::DoPreparePrinting(CPrintInfo*) { return TRUE; }

BOOL CView::PrintToFile(LPCTSTR lpszPath, BOOL bDirect) {
  CPrintInfo info;
  info.m_bDirect = bDirect;
  // Asked before the target is made, so a view that refuses to print never gets as far as creating
  // the PDF context.
  if (!OnPreparePrinting(&info)) return FALSE;
  CPdfDC dc(lpszPath);
  return AfxPrintDocument(*this, dc, info, m_pDocument ? m_pDocument->GetTitle().GetString() : "");
}

BOOL CView::PrintPreview(CPreviewDC& dc) {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!OnPreparePrinting(&info)) return FALSE;
  return AfxPrintDocument(*this, dc, info, m_pDocument ? m_pDocument->GetTitle().GetString() : "");
}

void CView::OnFilePrint() {
  const MSG* msg = GetCurrentMessage();
  // Both print commands share this handler, so the command id is read back from the message being
  // handled.
  const bool direct = msg && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT;
  CString name = m_pDocument && !m_pDocument->GetTitle().IsEmpty() ? m_pDocument->GetTitle() : CString("print");
  const int dot = name.ReverseFind('.');
  // "report.txt" becomes "report". A dot in first place is kept, so ".profile" doesn't turn into
  // an empty name.
  if (dot > 0) name = name.Left(dot);
  CString folder = AfxGetPrintFolder();
  const CWinApp* app = AfxGetApp();
  if (const CCommandLineInfo* cmd = app ? app->m_pCmdInfo : nullptr;
      direct && cmd && cmd->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
    // A command-line print to a named printer uses that printer's folder instead of the default
    // one, and quietly does nothing when the name is unknown.
    folder = AfxGetPrinterFolder(cmd->m_strPrinterName);
    if (folder.IsEmpty()) return;
  }
  CString path = folder + "/" + name + ".pdf";
  if (!direct) {
    CFileDialog dlg(FALSE, "pdf", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF Files (*.pdf)|*.pdf||", this);
    dlg.m_ofn.lpstrTitle = "Print";
    if (dlg.DoModal() != IDOK) return;
    path = dlg.GetPathName();
  }
  PrintToFile(path, direct);
}

void CView::OnFilePrintPreview() {
  auto pages = std::make_unique<CPreviewDC>();
  // The pages are all produced before the window exists, so the preview afterwards only picks from
  // finished pages and never calls back into the view.
  if (!PrintPreview(*pages)) return;
  auto* wnd = new CPreviewWnd(std::move(pages));
  if (!wnd->CreateEx(0, nullptr, "Print Preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 800, nullptr, nullptr))
    delete wnd;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The view's own handlers come first and the document gets what they leave. A handled command
  // may have destroyed the view, so nothing is touched after a TRUE.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}

// ---- CScrollView --------------------------------------------------------------------------------

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = sizeTotal;
  // When both parts of a size are zero a tenth is taken: a total of 1000 x 2000 gives a page of
  // 100 x 200 and, from that, a line of 10 x 20.
  m_pageDev = sizePage.cx || sizePage.cy ? CSize(sizePage) : CSize(sizeTotal.cx / 10, sizeTotal.cy / 10);
  m_lineDev = sizeLine.cx || sizeLine.cy ? CSize(sizeLine) : CSize(m_pageDev.cx / 10, m_pageDev.cy / 10);
  // Going to the present position again limits it to the new total, which may have shrunk.
  ScrollToPosition(m_ptScroll);
}

void CScrollView::ScrollToPosition(POINT pt) {
  CRect rc(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&rc);
  const CPoint old = m_ptScroll;
  // The offset runs from 0 to the total less the client size. A total height of 1000 in a 300 high
  // client area allows 0 to 700; contents smaller than the window stay at 0.
  m_ptScroll.x = std::clamp(static_cast<int>(pt.x), 0, std::max(0, m_totalLog.cx - rc.Width()));
  m_ptScroll.y = std::clamp(static_cast<int>(pt.y), 0, std::max(0, m_totalLog.cy - rc.Height()));
  if (!m_hWnd || old == m_ptScroll) return;
  // As the system's window scrolling does, the child windows move with the contents.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect r;
    child->GetWindowRect(&r);
    ScreenToClient(&r);
    // Scrolling down from 0 to 40 gives 0 - 40, so the children move up by 40. They are moved
    // without repainting, as the Invalidate below covers the whole view.
    r.OffsetRect(old.x - m_ptScroll.x, old.y - m_ptScroll.y);
    child->MoveWindow(&r, FALSE);
  }
  Invalidate();
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  pDC->SetMapMode(m_nMapMode);
  // The scroll offset belongs to the screen only; applied to a printed page it would shift the
  // output by however far the user had scrolled.
  if (!pDC->IsPrinting()) pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::Scroll(bool bVertical, UINT nSBCode, UINT nPos) {
  // At least 1, so that a very small document, whose tenth of a tenth rounds to 0, still scrolls.
  const int line = std::max(1, static_cast<int>(bVertical ? m_lineDev.cy : m_lineDev.cx));
  const int page = std::max(1, static_cast<int>(bVertical ? m_pageDev.cy : m_pageDev.cx));
  int at = bVertical ? m_ptScroll.y : m_ptScroll.x;
  switch (nSBCode) {
  case SB_LINEUP: at -= line; break;
  case SB_LINEDOWN: at += line; break;
  case SB_PAGEUP: at -= page; break;
  case SB_PAGEDOWN: at += page; break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: at = static_cast<int>(nPos); break;
  case SB_TOP: at = 0; break;
  // Deliberately past the end: ScrollToPosition cuts it back to the last valid offset.
  case SB_BOTTOM: at = bVertical ? m_totalLog.cy : m_totalLog.cx; break;
  default: return;
  }
  ScrollToPosition(bVertical ? CPoint(m_ptScroll.x, at) : CPoint(at, m_ptScroll.y));
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar) return;  // a control's scrolling is the view's own affair
  Scroll(false, nSBCode, nPos);
}
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
  if (pScrollBar) return;
  Scroll(true, nSBCode, nPos);
}
LRESULT CScrollView::OnMouseWheelMessage(WPARAM wParam, LPARAM) {
  // The wheel delta is signed and counts 120 per notch. -240 gives -2 notches, which with a line
  // of 20 moves the contents on by 2 * 3 * 20 = 120.
  const int notches = static_cast<short>(HIWORD(wParam)) / 120;
  ScrollToPosition(CPoint(m_ptScroll.x, m_ptScroll.y - notches * 3 * std::max(1, static_cast<int>(m_lineDev.cy))));
  return 0;
}

// ---- CFormView ----------------------------------------------------------------------------------

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

BOOL CFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  const std::optional<DLGTEMPLATE> t = DLGTEMPLATE::Load(m_nIDTemplate);
  if (!t) return FALSE;
  m_font.DeleteObject();
  // CreatePointFont takes tenths of a point, so a 9 point template asks for 90.
  m_font.CreatePointFont(t->nPointSize * 10, t->strFont);
  // Measured from the form's own font and needed before the controls are created, since their
  // template positions are scaled by it.
  m_sizeBaseUnits = AfxGetDialogBaseUnits(&m_font);
  if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  SetFont(&m_font, FALSE);
  if (!AfxCreateDlgItems(this, *t, &m_font, m_sizeBaseUnits)) {
    DestroyWindow();
    return FALSE;
  }
  CRect size = t->rect;
  // Turns the template's size from dialog units into pixels, so that the scroll range covers the
  // whole form however small the window is.
  MapDialogRect(&size);
  SetScrollSizes(1, size.Size());
  return TRUE;
}

void CFormView::MapDialogRect(LPRECT lpRect) const { AfxMapDialogRect(lpRect, m_sizeBaseUnits); }

void CFormView::OnInitialUpdate() {
  // Fills the controls from the form's data before the first OnUpdate, so an override of that sees
  // them filled.
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

// The form's contents are child windows that paint themselves, so there is nothing to draw here.
void CFormView::OnDraw(CDC*) {}

BOOL CFormView::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // TRUE says that the background is done, so no default erasing follows.
  return TRUE;
}

// Gives the form a dialog's keyboard handling, such as Tab moving between controls, before the
// message is dispatched.
BOOL CFormView::PreTranslateMessage(MSG* pMsg) { return IsDialogMessage(pMsg); }

/*
 * Runs a rich edit control as a report page: it lays text out to the paper width less the margins,
 * moves RTF in and out through stream callbacks, inserts pictures and prints. The margins are
 * shared state: SetRTF reads them from the text, GetRTF writes them back, and layout and printing
 * both use them. Printing has a fixed order: OnBeginPrinting measures the pages and records where
 * each starts, OnPrint looks its page up in that list, and OnEndPrinting clears it.
 */
#include "krshared/reports/RichEditCtrlEx.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/LastError.h"
#include "platform/gdi/Picture.h"

BEGIN_MESSAGE_MAP(CRichEditCtrlEx, CRichEditCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CRichEditCtrlEx::CRichEditCtrlEx() = default;
CRichEditCtrlEx::~CRichEditCtrlEx() = default;

BOOL CRichEditCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The rich edit library registers the "RichEdit20A" class, so it has to be loaded before the
  // window is created.
  if (!AfxInitRichEdit2()) return FALSE;
  return CWnd::Create("RichEdit20A", "", dwStyle, rect, pParentWnd, nID);
}

int CRichEditCtrlEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  SetTarget();
  LimitText(-1);
  return 0;
}

// The line width is in twips: with the default paper and margins, 12240 - 720 - 720 = 10800.
void CRichEditCtrlEx::SetTarget() { SetTargetDevice(m_dcTarget, m_szPaper.cx - m_rcMargins.right - m_rcMargins.left); }

void CRichEditCtrlEx::SetPaperSize(const SIZE& size) {
  m_szPaper = size;
  // Before the window exists the size is only stored; OnCreate applies it.
  if (m_hWnd) SetTarget();
}

CRect CRichEditCtrlEx::GetPageRect() const { return CRect(0, 0, m_szPaper.cx, m_szPaper.cy); }
CRect CRichEditCtrlEx::GetPrintRect() const {
  // With the defaults this is 720, 720, 11520, 15120.
  return CRect(m_rcMargins.left, m_rcMargins.top, m_szPaper.cx - m_rcMargins.right, m_szPaper.cy - m_rcMargins.bottom);
}

void CRichEditCtrlEx::Enable(int bEnable) { ModifyStyle(bEnable ? WS_DISABLED : 0, bEnable ? 0 : WS_DISABLED); }
void CRichEditCtrlEx::Disable(int bEnable) { Enable(bEnable); }
void CRichEditCtrlEx::ReadOnly(int bReadOnly) { SetReadOnly(bReadOnly != 0); }
void CRichEditCtrlEx::Writable(int bWritable) { SetReadOnly(bWritable == 0); }

void CRichEditCtrlEx::DeleteContents() {
  if (!m_hWnd) return;
  SetWindowText("");
  // Keeps undo from bringing the deleted text back.
  EmptyUndoBuffer();
}

// The control calls this repeatedly until it gets 0 bytes. For 10000 characters and a 4096-byte
// buffer the calls hand out 4096, 4096, 1808 and then 0. A negative cb counts as 0, as it would
// otherwise turn into a huge size.
DWORD CRichEditCtrlEx::CBStreamIn(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb) {
  auto* source = reinterpret_cast<StreamSource*>(dwCookie);
  const size_t left = static_cast<size_t>(source->text.GetLength()) - source->nOffset;
  const size_t n = std::min(left, static_cast<size_t>(std::max<LONG>(cb, 0)));
  std::memcpy(pbBuff, source->text.GetString() + source->nOffset, n);
  source->nOffset += n;
  *pcb = static_cast<LONG>(n);
  return 0;
}

// Each call appends one block to the CString behind the cookie. The length is passed along because
// the block is not null-terminated.
DWORD CRichEditCtrlEx::CBStreamOut(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb) {
  *reinterpret_cast<CString*>(dwCookie) += CString(reinterpret_cast<const char*>(pbBuff), cb);
  *pcb = cb;
  return 0;
}

long CRichEditCtrlEx::StreamText(CRichEditCtrl& ctrl, const CString& text, int nFormat) {
  // The source only refers to the text and lives on the stack; that is enough because StreamIn
  // finishes before it returns.
  StreamSource source{text, 0};
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  es.pfnCallback = &CBStreamIn;
  return ctrl.StreamIn(nFormat, es);
}

CString AddMarginWords(const CString& rtf, const CRect& margins) {
  if (rtf.Find("\\margl") >= 0) return rtf;
  CString words;
  words.Format("\\margl%d\\margr%d\\margt%d\\margb%d", margins.left, margins.right, margins.top, margins.bottom);
  int at = rtf.Find("\\deff0");
  if (at >= 0) {
    // Steps over the six characters of "\deff0": in "{\rtf1\ansi\deff0" it is found at 11 and the
    // words go in at 17.
    at += 6;
  } else {
    // After the header's first word ("{\rtf1"), never inside it.
    at = rtf.Find("{\\rtf");
    // Text without an RTF header comes back unchanged.
    if (at < 0) return rtf;
    at += 2;
    while (at < rtf.GetLength() && std::isalnum(static_cast<unsigned char>(rtf[at]))) ++at;
  }
  return rtf.Left(at) + words + rtf.Mid(at);
}

CString CRichEditCtrlEx::GetRTF() {
  CString text;
  EDITSTREAM es;
  es.dwCookie = reinterpret_cast<DWORD_PTR>(&text);
  es.pfnCallback = &CBStreamOut;
  StreamOut(SF_RTF, es);
  return AddMarginWords(text, m_rcMargins);
}

// Takes over the margins found in the text, then streams the text in. A margin whose word is
// missing keeps its value. The number runs from behind the six-letter keyword to the next
// backslash: "\margl1440\margr720" gives 1440 for the left margin.
void CRichEditCtrlEx::SetRTF(const CString& text) {
  // Same order as the keywords below; the loop pairs the two by index.
  LONG* fields[] = {&m_rcMargins.left, &m_rcMargins.right, &m_rcMargins.top, &m_rcMargins.bottom};
  const char* keywords[] = {"\\margl", "\\margr", "\\margt", "\\margb"};
  for (int i = 0; i < 4; ++i) {
    const int at = text.Find(keywords[i]);
    if (at < 0) continue;
    int end = text.Find('\\', at + 1);
    if (end < 0) end = text.Find('{', at + 1);
    *fields[i] = end < 0 ? 0 : std::atol(text.Mid(at + 6, std::max(0, end - (at + 6))));
  }
  StreamText(*this, text, SF_RTF);
}

void CRichEditCtrlEx::InsertPictureOrThrow(const RichPicturePtr& picture) {
  if (!picture) AfxThrowOleException(E_INVALIDARG);
  if (!InsertPicture(picture)) AfxThrowOleException(E_FAIL);
}

void CRichEditCtrlEx::InsertBitmap(HBITMAP hBitmap) {
  if (!m_hWnd) AfxThrowOleException(E_UNEXPECTED);
  InsertPictureOrThrow(CRichPicture::Create(hBitmap));
}

namespace {

// Reduces the file exception's cause to the storage codes callers receive; causes not listed count
// as a read fault.
HRESULT ReadFailure(const CFileException& e) {
  switch (e.m_cause) {
  case CFileException::fileNotFound:
  case CFileException::badPath: return STG_E_FILENOTFOUND;
  case CFileException::accessDenied:
  case CFileException::sharingViolation:
  case CFileException::lockViolation: return STG_E_ACCESSDENIED;
  default: return STG_E_READFAULT;
  }
}

// The bytes of a picture file: only a regular file with something in it and within the picture
// limits is read; a folder, a pipe or a device, which have no size, never is.
std::vector<BYTE> ReadPictureFile(const char* path) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) AfxThrowOleException(STG_E_FILENOTFOUND);
  if ((status.m_attribute & CFile::directory) || status.m_size == 0) AfxThrowOleException(DV_E_FORMATETC);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (status.m_size > kMaxPictureBytes) AfxThrowOleException(E_OUTOFMEMORY);
  std::vector<BYTE> data(static_cast<size_t>(status.m_size));
  HRESULT failure = S_OK;
  try {
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    // Cuts the buffer to the bytes actually read, in case the file yields fewer than its reported
    // size.
    data.resize(file.Read(data.data(), static_cast<UINT>(data.size())));
  } catch (CFileException* e) {
    failure = ReadFailure(*e);
    e->Delete();
  }
  // Thrown only here, after the file exception has been caught and deleted.
  if (FAILED(failure)) AfxThrowOleException(failure);
  return data;
}

} // namespace

void CRichEditCtrlEx::InsertImageFromDisk(const char* path) {
  if (!m_hWnd) AfxThrowOleException(E_UNEXPECTED);
  if (!path || !*path) AfxThrowOleException(STG_E_FILENOTFOUND);
  const std::vector<BYTE> data = ReadPictureFile(path);
  CBitmap bitmap;
  // Results other than ok throw, so those cases need no break and only a decoded bitmap reaches
  // the insertion.
  switch (DecodePicture(data, bitmap)) {
  case PictureResult::ok: break;
  case PictureResult::notPicture: AfxThrowOleException(DV_E_FORMATETC);
  case PictureResult::damaged: AfxThrowOleException(E_FAIL);
  case PictureResult::tooLarge: AfxThrowOleException(E_OUTOFMEMORY);
  }
  InsertPictureOrThrow(CRichPicture::Create(bitmap.GetSafeHandle()));
}

void CRichEditCtrlEx::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // A null range makes the control drop formatting data cached for an earlier device.
  FormatRange(nullptr, FALSE);
  if (!pInfo) return;
  Paginate(pDC, pInfo);
  pInfo->SetMaxPage(static_cast<UINT>(m_arPageStarts.GetSize()));
}

// Finds the page starts by formatting page after page without drawing; each FormatPage returns the
// position where the next page begins. An empty text gives no pages. The caller's drawing
// rectangle is put back at the end and the page number is set to 1.
void CRichEditCtrlEx::Paginate(CDC* pDC, CPrintInfo* pInfo) {
  if (!pInfo->m_bContinuePrinting) return;
  const CRect rectDraw = pInfo->m_rectDraw;
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(0, 0, 0, 0);  // pages are measured, not drawn
  const long length = GetTextLength();
  m_arPageStarts.RemoveAll();
  pInfo->m_nCurPage = 1;
  for (long start = 0; start < length; ++pInfo->m_nCurPage) {
    // Called for each page, as in real printing, so that an override's mapping also applies while
    // measuring.
    OnPrepareDC(pDC, pInfo);
    pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&pInfo->m_rectDraw);
    m_arPageStarts.Add(static_cast<DWORD>(start));
    start = FormatPage(pDC, start, -1, false);
  }
  // Undoes the empty clip region, which would otherwise blank the printed pages, along with the
  // mapping changes.
  pDC->RestoreDC(saved);
  pInfo->m_rectDraw = rectDraw;
  pInfo->m_nCurPage = 1;
}

void CRichEditCtrlEx::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pInfo) pDC->SetMapMode(MM_TEXT);
}

void CRichEditCtrlEx::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  const UINT page = pInfo->m_nCurPage;
  // Pages count from 1 and the array from 0; a page that Paginate did not record is refused.
  if (page < 1 || page > static_cast<UINT>(m_arPageStarts.GetSize())) AfxThrowInvalidArgException();
  PrintPage(pDC, static_cast<long>(m_arPageStarts[static_cast<INT_PTR>(page - 1)]), -1);
}

long CRichEditCtrlEx::PrintPage(CDC* pDC, long nFirst, long nLast) { return FormatPage(pDC, nFirst, nLast, true); }

long CRichEditCtrlEx::FormatPage(CDC* pDC, long nFirst, long nLast, bool bRender) {
  // Moves the origin from the printable area to the corner of the sheet, so that margins count
  // from the paper's edge.
  pDC->SetViewportOrg(-pDC->GetDeviceCaps(PHYSICALOFFSETX), -pDC->GetDeviceCaps(PHYSICALOFFSETY));
  FORMATRANGE fr;
  fr.hdc = fr.hdcTarget = pDC;
  fr.rc = GetPrintRect();
  fr.rcPage = GetPageRect();
  // A last position of -1 means to the end of the text; the control stops at what fits in the
  // rectangle.
  fr.chrg = {static_cast<LONG>(nFirst), static_cast<LONG>(nLast)};
  return FormatRange(&fr, bRender);
}

void CRichEditCtrlEx::OnEndPrinting(CDC*, CPrintInfo*) {
  FormatRange(nullptr, FALSE);
  m_arPageStarts.RemoveAll();
}

// CRichEditCtrlEx: the window that shows, edits, saves and prints the reports of CRTFBuilder. A
// rich edit control with a page geometry (paper size and margins in twips) that it carries into
// and out of the RTF text, string streams in and out, and page-by-page printing through the
// print protocol of a view, and pictures inserted from bitmaps and picture files.
#pragma once

#include "platform/Array.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/ctrl/RichEdit.h"
#include "platform/gdi/PrintInfo.h"
#include "platform/wnd/MessageMap.h"

class CRichEditCtrlEx : public CRichEditCtrl, public CPrintClient {
public:
  CRichEditCtrlEx();
  ~CRichEditCtrlEx() override;

  // Only the newer systems had the paragraph formatting FormatToControl relies on; this platform
  // has it always.
  bool IsWindows2000orXP() const { return m_bWindows2000orXP; }

  void SetPaperSize(const SIZE& size);  // re-targets the layout when the window exists
  CSize GetPaperSize() const { return m_szPaper; }
  void SetMargins(const CRect& margins) { m_rcMargins = margins; }
  CRect GetMargins() const { return m_rcMargins; }
  CRect GetPageRect() const;
  CRect GetPrintRect() const;

  void Enable(int bEnable);
  void Disable(int bEnable);  // the same as Enable, as callers have always used it
  void ReadOnly(int bReadOnly);
  void Writable(int bWritable);
  void DeleteContents();

  // The content as RTF with the margins in it ("\margl" and the others), and back.
  CString GetRTF();
  void SetRTF(const CString& text);

  // A picture at the selection, which it replaces; undo takes it back, and GetRTF writes it as a
  // PNG picture. InsertBitmap copies the bitmap's pixels (E_INVALIDARG when the handle is not a
  // bitmap with pixels or has more than 8192 on a side). InsertImageFromDisk takes a PNG, JPEG, GIF or BMP file and nothing else:
  // STG_E_FILENOTFOUND for a missing file, STG_E_ACCESSDENIED or STG_E_READFAULT when it cannot
  // be read, DV_E_FORMATETC for a file that is not such a picture, E_FAIL for a damaged one,
  // E_OUTOFMEMORY for one beyond the picture limits. Each failure throws COleException with that
  // code and inserts nothing; without a window both throw E_UNEXPECTED.
  void InsertBitmap(HBITMAP hBitmap);
  void InsertImageFromDisk(const char* path);

  // Streams RTF (or with SF_TEXT plain) text into a rich edit control, handed out by the stream-in
  // callback; the text itself is not changed.
  static long StreamText(CRichEditCtrl& ctrl, const CString& text, int nFormat);

  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  const CDWordArray& GetPageStarts() const { return m_arPageStarts; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  long PrintPage(CDC* pDC, long nFirst, long nLast);
  DECLARE_MESSAGE_MAP()

private:
  // What the stream-in callback reads: the text and how much of it was handed out.
  struct StreamSource {
    const CString& text;
    size_t nOffset;
  };
  static DWORD CBStreamIn(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
  static DWORD CBStreamOut(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
  void Paginate(CDC* pDC, CPrintInfo* pInfo);
  long FormatPage(CDC* pDC, long nFirst, long nLast, bool bRender);
  void SetTarget();
  void InsertPictureOrThrow(const RichPicturePtr& picture);

  bool m_bWindows2000orXP = true;
  CSize m_szPaper{12240, 15840};
  CRect m_rcMargins{720, 720, 720, 720};
  CDWordArray m_arPageStarts;
  CDC m_dcTarget;  // the display: no printer is chosen for the layout
};

// The RTF text with the margin words "\margl%d\margr%d\margt%d\margb%d" after its "\deff0" (or
// after its first word when it has none), unless it has margins already.
CString AddMarginWords(const CString& rtf, const CRect& margins);

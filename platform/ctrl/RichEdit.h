// The rich edit control (class "RichEdit20A"): formatted text in runs of character formats and in
// paragraphs with indents, alignment and tab stops, with pictures that are one character each;
// the user edits and selects it with keys and mouse. Read-only, one level of undo, RTF or plain
// text in and out through stream callbacks, and a range of characters formatted page by page
// onto any DC. CRichEditCtrl is its wrapper.
#pragma once

#include "platform/Messages.h"
#include "platform/ctrl/Edit.h"
#include "platform/ctrl/RichText.h"
#include "platform/gdi/DC.h"

// Character formats; a CHARFORMAT2 also carries the background colour.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_AUTOBACKCOLOR = 0x04000000;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

struct CHARFORMAT2 {
  UINT cbSize = sizeof(CHARFORMAT2);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  char szFaceName[32] = {};
  COLORREF crBackColor = 0;
};
using CHARFORMAT = CHARFORMAT2;

constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_TABSTOPS = 0x00000010;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
constexpr int MAX_TAB_STOPS = kMaxRichTabStops;

struct PARAFORMAT {
  UINT cbSize = sizeof(PARAFORMAT);
  DWORD dwMask = 0;
  WORD wNumbering = 0;
  WORD wReserved = 0;
  LONG dxStartIndent = 0;  // twips
  LONG dxRightIndent = 0;
  LONG dxOffset = 0;
  WORD wAlignment = 0;
  SHORT cTabCount = 0;
  LONG rgxTabs[MAX_TAB_STOPS] = {};
};

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;  // -1 with cpMin 0: everything
};

// Stream callback: cookie, buffer, its size, bytes moved; nonzero stops the stream.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;  // the callback's answer when it stopped the stream, or a reader's error
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};

struct FORMATRANGE {
  HDC hdc = nullptr;        // drawn on
  HDC hdcTarget = nullptr;  // laid out for
  RECT rc{};                // the text area, twips
  RECT rcPage{};            // the whole page, twips
  CHARRANGE chrg{0, -1};
};

constexpr UINT SF_TEXT = 0x0001;
constexpr UINT SF_RTF = 0x0002;
constexpr UINT SFF_SELECTION = 0x8000;
constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_ALL = 0x0004;
constexpr DWORD kStreamReadError = 0xFFFFFFFF;  // EDITSTREAM::dwError of a broken-off RTF text

constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
// This platform's own: replaces the selection by a picture (lParam: const RichPicturePtr*), one
// character that undo takes back; FALSE for no picture. Program-made, so also when read-only.
constexpr UINT EM_INSERTPICTURE = WM_USER + 0x300;

class CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void GetSel(CHARRANGE& cr) const;
  void GetSel(long& nStartChar, long& nEndChar) const;
  void SetSel(CHARRANGE& cr);
  void SetSel(long nStartChar, long nEndChar);  // (0, -1): all
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  long GetTextLength() const;  // characters; a paragraph mark counts one
  CString GetSelText() const;
  void LimitText(long nChars = 0);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  DWORD GetSelectionCharFormat(CHARFORMAT2& cf) const;
  BOOL SetSelectionCharFormat(CHARFORMAT2& cf);
  BOOL SetDefaultCharFormat(CHARFORMAT2& cf);
  DWORD GetParaFormat(PARAFORMAT& pf) const;
  BOOL SetParaFormat(PARAFORMAT& pf);
  BOOL SetTargetDevice(CDC& dc, long lLineWidth);
  long StreamIn(int nFormat, EDITSTREAM& es);
  long StreamOut(int nFormat, EDITSTREAM& es);
  // Formats pfr's range onto its DC (draws when bDisplay); the first character not formatted.
  // Null releases the cached formatting.
  long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE);
  BOOL InsertPicture(const RichPicturePtr& picture);  // at the selection, see EM_INSERTPICTURE
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};

// Registers the "RichEdit20A" class; false when it cannot.
BOOL AfxInitRichEdit2();

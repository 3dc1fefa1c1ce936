// The clipboard of the process: text (CF_TEXT, in the system code page) and pictures (CF_BITMAP).
// CClipboard opens it for an owner window for its lifetime; while one is open no other can be.
// Data put on the clipboard is copied, so the caller keeps what it passed.
#pragma once

#include "platform/String.h"
#include "platform/wnd/Presenter.h"

class CBitmap;
class CWnd;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;

class CClipboard {
public:
  explicit CClipboard(CWnd* pOwner = nullptr);
  ~CClipboard();
  CClipboard(const CClipboard&) = delete;
  CClipboard& operator=(const CClipboard&) = delete;

  bool IsOpen() const { return m_bOpen; }
  bool Empty();                        // removes every format; the owner becomes the clipboard's owner
  bool SetText(const CString& text);
  bool GetText(CString& text) const;   // false when there is no text
  bool SetBitmap(const CBitmap& bitmap);  // a copy of its pixels
  CairoSurfacePtr GetBitmap() const;   // a copy of the picture, or null

  static bool IsFormatAvailable(UINT nFormat);
  static CWnd* GetOwner();

private:
  bool m_bOpen;
};

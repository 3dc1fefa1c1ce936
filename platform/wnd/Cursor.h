// Mouse cursors: the standard cursors (IDC_*) and cursor resources of the resource chain, stored as
// Windows cursor files (".cur": a header with the hot spot, then a device-independent bitmap of
// 1 or 32 bits per pixel followed by its transparency mask).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/wnd/WindowDefs.h"

// The picture of a cursor, as a presenter makes it visible.
struct CursorImage {
  UINT nID = 0;           // resource id, or the IDC_* number of a standard cursor
  bool bStandard = false;
  POINT ptHotSpot{0, 0};
  int cx = 0;
  int cy = 0;
  std::vector<DWORD> pixels;  // cx * cy premultiplied ARGB, top row first; empty for standard cursors
};

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// The picture of a cursor file (".cur") or an icon file (".ico", no hot spot): its first image, 1
// or 32 bits a pixel, at most 256 pixels a side; nothing when the data are not such a file.
std::optional<CursorImage> AfxDecodeIconFile(std::span<const BYTE> data);

// A standard cursor (hInstance null and an IDC_* name); null for an unknown name.
HCURSOR LoadCursor(const void* hInstance, LPCTSTR lpCursorName);
// A cursor resource from the resource chain, loaded once and kept for the process; null (last
// error ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_INVALID_DATA) when absent or malformed.
HCURSOR AfxLoadCursor(UINT nIDResource);
HCURSOR SetCursor(HCURSOR hCursor);  // the previous cursor
HCURSOR GetCursor();
const CursorImage* AfxGetCursorImage(HCURSOR hCursor);  // null for a null cursor

// Shows the wait cursor for its lifetime and then the cursor that was current before it.
class CWaitCursor {
public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();  // the wait cursor again, after something else changed the cursor

private:
  HCURSOR m_hPrevious;
};

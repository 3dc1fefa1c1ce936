/*
 * Makes cursor handles, decodes cursor pictures and tracks the current cursor. A handle is the
 * address of a CursorImage held in one of two static maps, one for the standard ids and one for
 * resources, so loading the same id again gives the same handle. SetCursor stores the current
 * handle and tells the presenter about changes, and CWaitCursor uses it to show the wait cursor
 * for its own lifetime.
 */
#include "platform/wnd/Cursor.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "platform/LastError.h"
#include "platform/Resources.h"
#include "platform/wnd/Presenter.h"

namespace {

struct Cursors {
  std::map<UINT, std::unique_ptr<CursorImage>> standard;
  std::map<UINT, std::unique_ptr<CursorImage>> resources;
  HCURSOR current = nullptr;
};

Cursors& TheCursors() {
  static Cursors c;
  return c;
}

HCURSOR Handle(CursorImage* image) { return reinterpret_cast<HCURSOR>(image); }

// Little-endian reads that fail instead of reading past the end.
struct Reader {
  std::span<const BYTE> data;
  std::optional<DWORD> U(size_t at, size_t n) const {
    // The first test keeps data.size() - at from wrapping round, and comparing n with the
    // remainder avoids an overflow in at + n.
    if (at > data.size() || n > data.size() - at) return std::nullopt;
    DWORD v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<DWORD>(data[at + i]) << (8 * i);
    return v;
  }
};

} // namespace

// A ".cur" or ".ico" file: ICONDIR (reserved, type 2 or 1, count), the first entry's hot spot
// (cursors) and image offset, then BITMAPINFOHEADER with a doubled height (colour rows, then mask
// rows), bottom row first.
std::optional<CursorImage> AfxDecodeIconFile(std::span<const BYTE> data) {
  const Reader r{data};
  // The directory header takes 6 bytes, so the first entry's fields at 4, 6 and 12 are found at
  // 10, 12 and 18. For type 1 the middle two are not a hot spot, and they are not used as one
  // below.
  const auto type = r.U(2, 2), count = r.U(4, 2), hotX = r.U(10, 2), hotY = r.U(12, 2), offset = r.U(18, 4);
  if (!type || (*type != 1 && *type != 2) || !count || *count < 1 || !hotX || !hotY || !offset) return std::nullopt;
  const size_t at = *offset;
  const auto hdrSize = r.U(at, 4), width = r.U(at + 4, 4), height2 = r.U(at + 8, 4), bits = r.U(at + 14, 2),
             compression = r.U(at + 16, 4), usedColours = r.U(at + 32, 4);
  if (!hdrSize || *hdrSize < 40 || !width || !height2 || !bits || !compression || *compression != 0) return std::nullopt;
  // A stored height of 64 means 32 rows of colour and 32 of mask. A negative, top-down height
  // reads as a huge unsigned number and fails the limit of 256.
  const int cx = static_cast<int>(*width), cy = static_cast<int>(*height2 / 2);
  if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256 || (*bits != 1 && *bits != 32)) return std::nullopt;
  // The palette is skipped, not read: one-bit pictures are drawn in black and white whatever it
  // holds. A count of zero means the full two entries, 8 bytes.
  const size_t paletteSize = *bits == 1 ? 4 * (usedColours && *usedColours ? *usedColours : 2) : 0;
  const size_t colourAt = at + *hdrSize + paletteSize;
  // Rows are padded to 4 bytes: a one-bit row takes 4 bytes at 32 pixels and 8 at 33.
  const size_t colourStride = ((static_cast<size_t>(cx) * *bits + 31) / 32) * 4;
  const size_t maskAt = colourAt + colourStride * static_cast<size_t>(cy);
  const size_t maskStride = ((static_cast<size_t>(cx) + 31) / 32) * 4;
  // The mask comes last, so if its final byte exists, all the colour and mask rows do too. The
  // unchecked reads in the loop rely on this.
  if (!r.U(maskAt + maskStride * static_cast<size_t>(cy) - 1, 1)) return std::nullopt;

  CursorImage image;
  if (*type == 2) image.ptHotSpot = {static_cast<LONG>(*hotX), static_cast<LONG>(*hotY)};
  image.cx = cx;
  image.cy = cy;
  image.pixels.resize(static_cast<size_t>(cx) * static_cast<size_t>(cy));
  // The leftmost pixel is the highest bit: x = 10 is bit 5 of the row's second byte.
  auto bit = [&](size_t rowAt, int x) { return (data[rowAt + static_cast<size_t>(x) / 8] >> (7 - x % 8)) & 1; };
  for (int y = 0; y < cy; ++y) {
    const size_t row = static_cast<size_t>(cy - 1 - y);  // stored bottom row first
    for (int x = 0; x < cx; ++x) {
      const bool transparent = bit(maskAt + row * maskStride, x);
      DWORD argb;
      if (*bits == 32) {
        argb = *r.U(colourAt + row * colourStride + static_cast<size_t>(x) * 4, 4);
        const DWORD a = argb >> 24;
        // Premultiply; a picture with no alpha at all takes its transparency from the mask.
        const DWORD alpha = a ? a : (transparent ? 0 : 255);
        // Scales one channel in place: 200 at alpha 128 becomes 200 * 128 / 255 = 100.
        auto pm = [&](int shift) { return (((argb >> shift) & 0xFF) * alpha / 255) << shift; };
        argb = (alpha << 24) | pm(16) | pm(8) | pm(0);
      } else {
        // Mask 0: black or white as the colour bit says; mask 1 over colour 1 inverts, shown black.
        const int c = bit(colourAt + row * colourStride, x);
        argb = transparent ? (c ? 0xFF000000u : 0u) : (c ? 0xFFFFFFFFu : 0xFF000000u);
      }
      image.pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] = argb;
    }
  }
  return image;
}

// Serves only the listed standard ids, and only without an instance. The entry made for one
// records its id and the standard mark; no picture is decoded.
HCURSOR LoadCursor(const void* hInstance, LPCTSTR lpCursorName) {
  if (hInstance || !IS_INTRESOURCE(lpCursorName)) return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpCursorName));
  static constexpr UINT kKnown[] = {32512, 32513, 32514, 32515, 32642, 32643, 32644, 32645, 32646, 32648, 32649};
  if (std::find(std::begin(kKnown), std::end(kKnown), id) == std::end(kKnown)) return nullptr;
  auto& slot = TheCursors().standard[id];
  if (!slot) {
    slot = std::make_unique<CursorImage>();
    slot->nID = id;
    slot->bStandard = true;
  }
  return Handle(slot.get());
}

// Failures set the last error and are not cached, so a later call tries again.
HCURSOR AfxLoadCursor(UINT nIDResource) {
  auto& cursors = TheCursors().resources;
  if (const auto it = cursors.find(nIDResource); it != cursors.end()) return Handle(it->second.get());
  const std::span<const BYTE> data = AfxFindResource(RT_CURSOR, nIDResource);
  if (data.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::optional<CursorImage> image = AfxDecodeIconFile(data);
  if (!image) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  image->nID = nIDResource;
  auto& slot = cursors[nIDResource];
  // The map holds pointers, so a handle stays valid when more cursors are added.
  slot = std::make_unique<CursorImage>(std::move(*image));
  return Handle(slot.get());
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR old = TheCursors().current;
  TheCursors().current = hCursor;
  // The presenter is called only when the handle differs, so setting the same cursor again costs
  // nothing.
  if (hCursor != old)
    if (CWindowPresenter* p = AfxGetWindowPresenter()) p->SetCursor(hCursor);
  return old;
}

HCURSOR GetCursor() { return TheCursors().current; }

const CursorImage* AfxGetCursorImage(HCURSOR hCursor) { return reinterpret_cast<const CursorImage*>(hCursor); }

// Wait cursors can be nested: the inner one saves the wait cursor and puts it back, and the outer
// one then restores the original.
CWaitCursor::CWaitCursor() : m_hPrevious(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

CWaitCursor::~CWaitCursor() { SetCursor(m_hPrevious); }

// m_hPrevious is left alone, so the destructor still returns to the cursor from before the wait.
void CWaitCursor::Restore() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }

#include "krshared/resources/CursorPicture.h"

namespace KRShared {

std::vector<BYTE> MakeCursorFile(const CursorRows& rows, WORD xHotSpot, WORD yHotSpot) {
  constexpr DWORD kSize = 32, kStride = 4, kImageOffset = 22, kHeader = 40, kPalette = 8;
  std::vector<BYTE> d;
  const auto u16 = [&](DWORD v) { d.push_back(static_cast<BYTE>(v)); d.push_back(static_cast<BYTE>(v >> 8)); };
  const auto u32 = [&](DWORD v) { u16(v & 0xFFFF); u16(v >> 16); };
  const DWORD nImage = kHeader + kPalette + 2 * kStride * kSize;
  // ICONDIR and its one entry.
  u16(0); u16(2); u16(1);
  d.push_back(kSize); d.push_back(kSize); d.push_back(2); d.push_back(0);
  u16(xHotSpot); u16(yHotSpot); u32(nImage); u32(kImageOffset);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
  u32(kHeader); u32(kSize); u32(2 * kSize); u16(1); u16(1); u32(0); u32(2 * kStride * kSize);
  u32(0); u32(0); u32(2); u32(0);
  u32(0x000000); u32(0xFFFFFF);  // palette: black, white
  // Colour rows, then mask rows, each bottom row first, most significant bit leftmost.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = static_cast<int>(kSize) - 1; y >= 0; --y)
      for (DWORD byte = 0; byte < kStride; ++byte) {
        BYTE bits = 0;
        for (DWORD bit = 0; bit < 8; ++bit) {
          const char c = rows[static_cast<size_t>(y)][byte * 8 + bit];
          const bool on = pass == 0 ? c == 'o' : c != '#' && c != 'o';
          if (on) bits |= static_cast<BYTE>(0x80 >> bit);
        }
        d.push_back(bits);
      }
  return d;
}

} // namespace KRShared

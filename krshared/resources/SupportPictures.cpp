// Pictures of the application-support subsystem: the link control's hand cursor and the splash
// screen's bitmap, a spectrum with a few fluorescence peaks over a dark blue gradient, drawn here
// as a 24-bit device-independent bitmap.
#include <cmath>
#include <vector>

#include "krshared/resources/CursorPicture.h"
#include "krshared/resources/LibraryResources.h"
#include "krshared/support/SupportResources.h"

namespace KRShared {
namespace {

constexpr CursorRows kHand = {
    ".....oo.........................", "....o##o........................", "....o##o........................",
    "....o##o........................", "....o##o........................", "....o##ooo......................",
    "....o##o##ooo...................", "....o##o##o##oo.................", "....o##o##o##o#o................",
    "oo..o##o##o##o##o...............", "o#o.o########o##o...............", "o##oo###########o...............",
    ".o#o############o...............", "..o#############o...............", "..o#############o...............",
    "...o###########o................", "...o###########o................", "....o#########o.................",
    "....o#########o.................", ".....o#######o..................", ".....ooooooooo..................",
    "................................", "................................", "................................",
    "................................", "................................", "................................",
    "................................", "................................", "................................",
    "................................", "................................",
};

constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 240;

// The counts of the drawn spectrum at x (0 to 1): a falling background and Gaussian peaks.
double Spectrum(double x) {
  struct Peak {
    double at, height, width;
  };
  constexpr Peak kPeaks[] = {{0.16, 0.55, 0.012}, {0.30, 0.85, 0.010}, {0.34, 0.30, 0.010},
                             {0.52, 0.62, 0.014}, {0.58, 0.20, 0.014}, {0.78, 0.40, 0.018}};
  double y = 0.08 * std::exp(-3.0 * x) + 0.03;
  for (const Peak& p : kPeaks) y += p.height * std::exp(-0.5 * std::pow((x - p.at) / p.width, 2));
  return y;
}

std::vector<BYTE> MakeSplashBitmap() {
  constexpr int kStride = (kSplashWidth * 3 + 3) & ~3;
  std::vector<BYTE> d;
  const auto u16 = [&](DWORD v) { d.push_back(static_cast<BYTE>(v)); d.push_back(static_cast<BYTE>(v >> 8)); };
  const auto u32 = [&](DWORD v) { u16(v & 0xFFFF); u16(v >> 16); };
  // BITMAPINFOHEADER of a bottom-up 24-bit picture.
  u32(40); u32(kSplashWidth); u32(kSplashHeight); u16(1); u16(24); u32(0); u32(kStride * kSplashHeight);
  u32(2835); u32(2835); u32(0); u32(0);
  const int baseline = kSplashHeight - 30;
  for (int row = 0; row < kSplashHeight; ++row) {
    const int y = kSplashHeight - 1 - row;  // rows are stored bottom first
    for (int x = 0; x < kSplashWidth; ++x) {
      const double top = baseline - Spectrum(static_cast<double>(x) / kSplashWidth) * (baseline - 20);
      BYTE r = static_cast<BYTE>(10 + 30 * y / kSplashHeight), g = static_cast<BYTE>(30 + 50 * y / kSplashHeight),
           b = static_cast<BYTE>(90 + 100 * y / kSplashHeight);
      if (y == baseline) r = g = b = 200;                       // the energy axis
      else if (y < baseline && y >= top) r = 250, g = 170, b = 40;  // the filled spectrum
      else if (y < baseline && y >= top - 2) r = g = b = 255;       // its outline
      d.push_back(b); d.push_back(g); d.push_back(r);
    }
    d.resize(d.size() + static_cast<size_t>(kStride - kSplashWidth * 3), 0);
  }
  return d;
}

struct SupportPictures {
  SupportPictures() {
    LibraryResources().AddResource(RT_CURSOR, IDC_KR_HAND, MakeCursorFile(kHand, 5, 0));
    LibraryResources().AddResource(RT_BITMAP, IDB_KR_SPLASH, MakeSplashBitmap());
  }
} const g_supportPictures;

} // namespace
} // namespace KRShared

// One frame of the spectrum window, 800 x 400 pixels with the main spectrum and ten overlaps of
// 2048 channels, on an image surface; beside it the same eleven outlines drawn with plain cairo
// calls on the same surface, the least such a frame can cost.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "krshared/display/SpectrumWnd.h"
#include "platform/gdi/ImageDC.h"

namespace {

constexpr int kWidth = 800, kHeight = 400, kChannels = 2048, kOverlaps = 10;

// Counts of a few peaks on a falling background, each spectrum a little different.
std::vector<LONG> Counts(int k) {
  std::vector<LONG> counts(kChannels);
  for (int i = 0; i < kChannels; ++i) {
    double v = 200.0 * std::exp(-i / 600.0) + 10.0;
    for (int p = 1; p <= 6; ++p) v += (3000.0 / (p + k)) * std::exp(-0.5 * std::pow((i - 150.0 * p - 7 * k) / 4.0, 2));
    counts[static_cast<size_t>(i)] = static_cast<LONG>(v);
  }
  return counts;
}

Kestrava::CSpectrum Spectrum(int k) {
  Kestrava::CSpectrum s;
  s.m_strTitle.Format("spectrum %d", k);
  const std::vector<LONG> counts = Counts(k);
  s.m_ChannelData.SetSize(kChannels);
  std::copy(counts.begin(), counts.end(), s.m_ChannelData.GetData());
  return s;
}

// The settings files the window reads and writes go to a folder of their own, not the user's.
void UseScratchSettings() {
  static const std::string folder = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "krs-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    for (const char* name : {"SystemDrive", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) setenv(name, dir.c_str(), 1);
    return dir;
  }();
}

// The window's state without a window on the screen: its size as WM_SIZE gives it.
class CBenchWnd : public CSpectrumWnd {
public:
  CBenchWnd() {
    m_nWidth = kWidth;
    m_nHeight = kHeight;
  }
};

void BM_SpectrumWindowFrame(benchmark::State& state) {
  UseScratchSettings();
  CBenchWnd wnd;
  const Kestrava::CSpectrum main = Spectrum(0);
  wnd.SetSpectrum(&main);
  std::vector<Kestrava::CSpectrum> overlaps;
  for (int k = 1; k <= kOverlaps; ++k) overlaps.push_back(Spectrum(k));
  for (int k = 1; k <= kOverlaps; ++k) wnd.AddOverlap(k, &overlaps[static_cast<size_t>(k - 1)], RGB(25 * k, 255 - 20 * k, 128), "overlap");
  CImageDC dc(kWidth, kHeight, RGB(0, 0, 160));
  for (auto _ : state) {
    dc.FillSolidRect(0, 0, kWidth, kHeight, wnd.GetViewBkColor());
    wnd.SpectrumDisplay(&dc);
    benchmark::DoNotOptimize(dc.GetSurface());
  }
}
BENCHMARK(BM_SpectrumWindowFrame)->Unit(benchmark::kMillisecond);

// The same eleven histograms as one path each, stepped through 800 columns of averaged channels.
void BM_PlainCairoOutlines(benchmark::State& state) {
  std::vector<std::vector<LONG>> spectra;
  for (int k = 0; k <= kOverlaps; ++k) spectra.push_back(Counts(k));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1.0);
  const double y = kHeight / 4096.0;
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 0.63);
    cairo_paint(cr);
    for (size_t k = 0; k < spectra.size(); ++k) {
      const std::vector<LONG>& c = spectra[k];
      cairo_set_source_rgb(cr, 0.1 * static_cast<double>(k), 1.0 - 0.08 * static_cast<double>(k), 0.5);
      cairo_move_to(cr, 0.5, kHeight + 0.5);
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = static_cast<size_t>(x) * kChannels / kWidth;
        const double top = kHeight - (c[i] + c[i + 1] + c[i + 2]) / 3.0 * y + 0.5;
        cairo_line_to(cr, x + 0.5, top);
        cairo_line_to(cr, x + 1.5, top);
      }
      cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PlainCairoOutlines)->Unit(benchmark::kMillisecond);

} // namespace

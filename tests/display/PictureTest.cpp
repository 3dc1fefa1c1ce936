// The spectrum window's picture with the embedded sample: its peaks identified, the markers of
// iron and a region of interest round Fe K alpha, written to the test output folder for a person
// to look at and checked at the pixels that tell each part.
#include "SpectrumTesting.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"
#include "platform/gdi/ImageDC.h"
#include "platform/wnd/Presenter.h"

using spectest::SpectrumWndTest;

namespace {

COLORREF Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
}

} // namespace

TEST_F(SpectrumWndTest, ThePictureOfTheEmbeddedSampleWithMarkersLabelsAndAnROI) {
  CMemFile file;
  ASSERT_TRUE(AfxOpenResourceFile(file, RT_SPECTRUM, IDR_SPECTRUM_2048));
  Kestrava::CSpectrum s;
  s.ReadNative(file);
  m_wnd.SetSpectrum(&s);
  m_wnd.SetKLMElement(26);
  m_wnd.SetROILow(6200);
  m_wnd.SetROIHigh(6600);
  m_wnd.PeakID();
  Pump();
  CairoSurfacePtr picture = AfxRenderWindow(m_wnd.m_hWnd);
  ASSERT_TRUE(WriteSurfacePng(picture.get(), (testkit::OutputDir() / "spectrum-window.png").string().c_str()));

  EXPECT_EQ(Pixel(picture.get(), 700, 20), RGB(0, 0, 160));                           // background
  const int roiLow = static_cast<int>(m_wnd.EnergyToCursor(6200));
  EXPECT_EQ(Pixel(picture.get(), roiLow, 5), RGB(255, 0, 0));                          // ROI edge
  EXPECT_EQ(Pixel(picture.get(), static_cast<int>(m_wnd.EnergyToCursor(6300)), 399), RGB(255, 0, 0));  // ROI fill
  EXPECT_EQ(Pixel(picture.get(), static_cast<int>(m_wnd.EnergyToCursor(7058)), 398), RGB(255, 255, 0));  // Fe Kb marker
  EXPECT_EQ(Pixel(picture.get(), static_cast<int>(m_wnd.EnergyToCursor(3690)), 398), RGB(77, 166, 255));  // Ca K alpha
  // Some label text in yellow above the calcium peak.
  bool bLabel = false;
  const int ca = static_cast<int>(m_wnd.EnergyToCursor(3690));
  for (int y = 0; y < 380 && !bLabel; ++y)
    for (int x = ca - 12; x <= ca + 12; ++x) bLabel = bLabel || Pixel(picture.get(), x, y) == RGB(255, 255, 0);
  EXPECT_TRUE(bLabel);
  CString text;
  EXPECT_TRUE(m_wnd.GetLabels().Lookup(3692, text) || m_wnd.GetLabels().Lookup(3691, text));
  EXPECT_EQ(text, "Ca");
}

/*
 * Measures peaks in a spectrum, taking every channel as 20 eV wide with channel 0 starting at 0
 * keV. Energies become channels through one clamped conversion. Centroid and width both work on
 * counts net of a straight background, while prominence uses raw counts.
 */
#include "testkit/SpectrumPeaks.h"

#include <algorithm>

namespace testkit {

namespace {

constexpr double kChannelKeV = 0.02;

int Channel(const Kestrava::CSpectrum& s, double keV) {
  // Truncates to the channel holding the energy: 4.01 keV / 0.02 is 200.5, so channel 200.
  // Clamping keeps windows near the ends inside the data.
  return std::clamp(static_cast<int>(keV / kChannelKeV), 0, s.GetNumChannels() - 1);
}
double Count(const Kestrava::CSpectrum& s, int channel) { return s.GetChannelDataPtr()[channel]; }

// Counts above the straight line through the channels first and last.
struct NetPeak {
  NetPeak(const Kestrava::CSpectrum& s, double keV, double halfWidthKeV)
      : s(s), first(Channel(s, keV - halfWidthKeV)), last(Channel(s, keV + halfWidthKeV)) {}
  double operator()(int channel) const {
    // t runs from 0 at first to 1 at last, so both ends net to zero. With end counts 10 and 20, a
    // count of 50 halfway nets 35.
    double t = static_cast<double>(channel - first) / (last - first);
    return Count(s, channel) - ((1 - t) * Count(s, first) + t * Count(s, last));
  }
  const Kestrava::CSpectrum& s;
  int first, last;
};

int Top(const Kestrava::CSpectrum& s, double keV) {
  int top = Channel(s, keV - 0.06);
  // The strict comparison keeps the lowest channel among equal counts.
  for (int i = top; i <= Channel(s, keV + 0.06); ++i)
    if (Count(s, i) > Count(s, top)) top = i;
  return top;
}

} // namespace

double PeakProminence(const Kestrava::CSpectrum& s, double keV) {
  double around = 0.0;
  int n = 0;
  for (double d = 0.3; d <= 0.5; d += kChannelKeV) {
    around += Count(s, Channel(s, keV - d)) + Count(s, Channel(s, keV + d));
    n += 2;
  }
  // The floor of 1.0 avoids dividing by zero over empty surroundings: a top of 40 there gives 40.
  return Count(s, Top(s, keV)) / std::max(around / n, 1.0);
}

double PeakCentroid(const Kestrava::CSpectrum& s, double keV, double halfWidthKeV) {
  const NetPeak net(s, keV, halfWidthKeV);
  double sum = 0.0, moment = 0.0;
  for (int i = net.first; i <= net.last; ++i) {
    // Channels below the line count as zero, so they cannot carry negative weight.
    double c = std::max(net(i), 0.0);
    sum += c;
    // Uses the channel's middle: channel 200 stands for 4.01 keV.
    moment += c * (i + 0.5) * kChannelKeV;
  }
  return sum > 0 ? moment / sum : 0.0;
}

double PeakFwhm(const Kestrava::CSpectrum& s, double keV, double halfWidthKeV) {
  const NetPeak net(s, keV, halfWidthKeV);
  const int top = Top(s, keV);
  const double half = net(top) / 2;
  int lo = top, hi = top;
  while (lo > net.first && net(lo - 1) > half) --lo;
  while (hi < net.last && net(hi + 1) > half) ++hi;
  // Channels lo and hi are the outermost above half; interpolate to the crossings beyond them.
  double left = lo - (net(lo) - half) / (net(lo) - net(lo - 1));
  // With half at 50, net(hi) 60 and net(hi + 1) 40, the crossing lies at hi + 0.5.
  double right = hi + (net(hi) - half) / (net(hi) - net(hi + 1));
  return (right - left) * kChannelKeV * 1000.0;
}

} // namespace testkit

// The numeric kernels of the peak search: detector resolution, the top-hat filter with its
// variance, peak maxima, non-negative least squares on normal equations.
#pragma once

#include <span>
#include <vector>

namespace peaksearch {

constexpr double kFanoFactor = 0.114;
constexpr double kPairEnergyEV = 3.76;       // eV per electron-hole pair in silicon
constexpr double kFwhmPerSigma = 2.3548200450309493;

// FWHM in eV of a line at eV: sqrt(zero² + 2.3548² · F · ε · E) (Fano statistics beside the
// detector's zero width).
double Fwhm(double zeroFwhmEV, double eV);

// The top-hat filter: at channel i a centre window of 2 m_i + 1 channels weighted 1 / (2 m_i + 1)
// between two side windows of m_i + 1 channels each weighted -1 / (2 (m_i + 1)); it answers 0 to a
// straight background. Channels whose windows leave the spectrum give 0. Exact in O(n).
void TopHat(std::span<const double> y, std::span<const int> halfWidths, std::span<double> out);
// The variance of the filtered value for Poisson counts y (each taken as at least 1).
void TopHatVariance(std::span<const double> y, std::span<const int> halfWidths, std::span<double> out);

// Channels where the filtered value has a local maximum at least `threshold` standard deviations
// above zero.
std::vector<int> SignificantMaxima(std::span<const double> filtered, std::span<const double> variance, double threshold);

// Counts of a unit-area Gaussian (centre and sigma in eV) in the channel from lo to hi eV.
double GaussianInChannel(double centreEV, double sigmaEV, double loEV, double hiEV);

// Minimises a' G a - 2 b' a over a >= 0 for the symmetric positive semi-definite n x n matrix G
// (row-major) by the active-set method of Lawson and Hanson; returns a.
std::vector<double> NonNegativeLeastSquares(std::span<const double> gram, std::span<const double> b, int n);

} // namespace peaksearch

/*
 * Updates running statistics value by value from accumulated sums, without storing the
 * measurements.
 */
#include "krshared/spectrum/Statistics.h"

#include <cmath>
#include <limits>

double SampleStdDev(DWORD n, double sum, double sumSquares) {
  if (n < 2) return 0.0;
  // For the values 2 and 4 the sum is 6 and the sum of squares 20, so q = 20 - 18 = 2 and the
  // result is about 1.414.
  const double q = sumSquares - sum * sum / n;
  return q > 0.0 ? std::sqrt(q / (n - 1)) : 0.0;
}

double PercentRSD(double stdDev, double mean) {
  const double magnitude = std::fabs(mean);
  return magnitude > std::numeric_limits<double>::min() ? stdDev * 100.0 / magnitude : 0.0;
}

void CStatistics::AddMeasurement(double value) {
  const DWORD n = ++m_dwCount;
  if (value < m_dMin) m_dMin = value;
  if (value > m_dMax) m_dMax = value;
  // At n = 1 the old mean has weight 0.
  m_dMean = ((n - 1) * m_dMean + value) / n;
  m_dSumSquares += value * value;
  m_dSum += value;
  // A single value keeps the deviation of an empty set (0 after construction or Reset).
  if (n == 1) return;
  m_dStdDev = SampleStdDev(n, m_dSum, m_dSumSquares);
  m_dPctRSD = ::PercentRSD(m_dStdDev, m_dMean);
}

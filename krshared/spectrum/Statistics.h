// CStatistics: running statistics of repeated measurements (minimum, maximum, mean, sample standard
// deviation and percent relative standard deviation), kept up to date after every value. The
// formulas are the kernels below, which the class applies after each measurement.
#pragma once

#include "platform/Types.h"

// Sample standard deviation of n values from their sum and sum of squares: sqrt(q / (n - 1)) with
// q = sumSquares - sum² / n; 0 when q is not positive (rounding can make it slightly negative) or n < 2.
double SampleStdDev(DWORD n, double sum, double sumSquares);
// Percent relative standard deviation, stdDev·100 / |mean|; 0 when |mean| is not above the
// smallest normal double.
double PercentRSD(double stdDev, double mean);

class CStatistics {
public:
  CStatistics() = default;
  CStatistics(const CStatistics&) = default;
  CStatistics& operator=(const CStatistics&) = default;
  virtual ~CStatistics() = default;

  void AddMeasurement(double value);
  CStatistics& operator+=(double value) { AddMeasurement(value); return *this; }
  void Reset() { *this = CStatistics(); }

  double Min() const { return m_dMin; }          // largest double while empty
  double Max() const { return m_dMax; }          // lowest double while empty
  double Mean() const { return m_dMean; }
  double StdDev() const { return m_dStdDev; }
  double PercentRSD() const { return m_dPctRSD; }
  DWORD NumMeasurements() const { return m_dwCount; }

private:
  DWORD m_dwCount = 0;
  double m_dMin = 1.7976931348623157e308;
  double m_dMax = -1.7976931348623157e308;
  double m_dMean = 0.0;
  double m_dStdDev = 0.0;
  double m_dPctRSD = 0.0;
  double m_dSumSquares = 0.0;
  double m_dSum = 0.0;
};

/*
 * Manages a spectrum's counts together with the condition and final values they were acquired
 * under, and derives averages, extremes and the corrected tube current from them. The channel
 * count follows from the condition, but only ResetChannelData applies it. After a change of the
 * condition's range, call that method to resize the array; it discards the counts.
 */
#include "krshared/spectrum/Spectrum.h"

#include <algorithm>
#include <climits>
#include <span>

#include "platform/Exceptions.h"

namespace Kestrava {

IMPLEMENT_SERIAL_AS(CSpectrum, CSpectrumHeader, VERSIONABLE_SCHEMA | 5, "CSpectrum")

namespace {

// base^exponent by repeated squaring.
double IntegerPower(double base, std::size_t exponent) {
  // For exponent 5, binary 101, the result takes base, skips base^2 and takes base^4. Exponent 0
  // gives 1 even for base 0, so coefficient 0 stays a plain constant.
  double result = 1.0;
  for (; exponent; exponent >>= 1, base *= base)
    if (exponent & 1) result *= base;
  return result;
}

// Sum of c[i]·x^i, each power formed by repeated squaring.
double PolynomialByPowers(std::span<const double> c, double x) {
  double sum = 0.0;
  for (std::size_t i = 0; i < c.size(); ++i) sum += c[i] * IntegerPower(x, i);
  return sum;
}

std::span<const LONG> Counts(const CLongArray& a) {
  return {a.GetData(), static_cast<std::size_t>(a.GetSize())};
}

} // namespace

CSpectrum::CSpectrum() {
  // The default correction is close to identity: a current of 1.0 gives about 0.98244.
  m_Coeffs.Add(0.00308066873704575);
  m_Coeffs.Add(1.0);
  m_Coeffs.Add(-0.0206448123839647);
  ResetChannelData();
}

CSpectrum::CSpectrum(const CSpectrum& other) : CSpectrumHeader(other) { *this = other; }

CSpectrum& CSpectrum::operator=(const CSpectrum& other) {
  if (this == &other) return *this;
  CSpectrumHeader::operator=(other);
  m_Condition = other.m_Condition;
  m_ChannelData.Copy(other.m_ChannelData);
  m_Coeffs.Copy(other.m_Coeffs);
  m_dFinalLiveTime = other.m_dFinalLiveTime;
  m_dwFinalIntegral = other.m_dwFinalIntegral;
  m_dFinalPctDeadTime = other.m_dFinalPctDeadTime;
  m_bEscPeaksFiltered = other.m_bEscPeaksFiltered;
  return *this;
}

void CSpectrum::SetFinalParams(double dLiveTime, DWORD dwIntegral, double dPctDeadTime) {
  m_dFinalLiveTime = dLiveTime;
  m_dwFinalIntegral = dwIntegral;
  m_dFinalPctDeadTime = dPctDeadTime;
}

void CSpectrum::SetTubeCorrCoeffs(const CArray<double, double>& coeffs) {
  // GetCoeffs hands out m_Coeffs itself, so a caller may pass the same array back.
  if (&coeffs != &m_Coeffs) m_Coeffs.Copy(coeffs);
}

double CSpectrum::GetCorrectedCurrent() const {
  return PolynomialByPowers({m_Coeffs.GetData(), static_cast<std::size_t>(m_Coeffs.GetSize())},
                            m_Condition.m_dCurrent);
}

LONG CSpectrum::Average(int first, int last) const {
  if (first > last) return 0;
  // Reached only with first <= last, so the span below holds at least one channel and the division
  // cannot be by zero.
  if (first < 0 || last >= GetNumChannels()) AfxThrowInvalidArgException();
  const auto counts = Counts(m_ChannelData).subspan(first, static_cast<std::size_t>(last) - first + 1);
  // Summed in 64 bits, since two large counts can already overflow a LONG. Counts 1 and 2 average
  // to 1.
  LONGLONG sum = 0;
  for (LONG c : counts) sum += c;
  return static_cast<LONG>(sum / static_cast<LONGLONG>(counts.size()));
}

LONG CSpectrum::MaxPeak() const {
  const auto counts = Counts(m_ChannelData);
  return counts.empty() ? INT32_MIN : *std::ranges::max_element(counts);
}

LONG CSpectrum::MinPeak() const {
  const auto counts = Counts(m_ChannelData);
  return counts.empty() ? INT32_MAX : *std::ranges::min_element(counts);
}

void CSpectrum::ResetChannelData() {
  // 512 << 21 is the last channel count that an int holds; a larger shift is no condition of this system.
  if (m_Condition.m_dwRange > 21) AfxThrowInvalidArgException();
  // Emptying first makes every channel start at 0; SetSize alone would keep existing counts. A
  // range of 2 gives 2048 channels.
  m_ChannelData.RemoveAll();
  m_ChannelData.SetSize(INT_PTR{512} << m_Condition.m_dwRange);
}

} // namespace Kestrava

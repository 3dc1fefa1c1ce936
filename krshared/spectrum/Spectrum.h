// Kestrava::CSpectrum: one acquisition, its channel counts (20 eV per channel), its acquisition
// condition, final live time, integral and dead time, and the tube-current correction. Native file
// (".spc"): an MFC archive, Technical Note 2 encoding, little-endian: class tag "CSpectrum" (schema
// 5), class tag "CSpectrumHeader" and the header, final values, the condition as an object, the
// coefficients and the counts, each as count and values. Schemas 0 to 4 and an untagged layout
// (reference element, line, title, condition body, counts) are read as well.
#pragma once

#include "krshared/conditions/Condition.h"
#include "krshared/spectrum/SpectrumHeader.h"
#include "platform/Array.h"
#include "platform/File.h"
#include "platform/LongArray.h"

namespace Kestrava {

class CSpectrum : public CSpectrumHeader {
  DECLARE_SERIAL(CSpectrum)
public:
  CSpectrum();
  CSpectrum(const CSpectrum& other);
  CSpectrum& operator=(const CSpectrum& other);
  ~CSpectrum() override = default;

  LONG* GetChannelDataPtr() { return m_ChannelData.GetData(); }
  const LONG* GetChannelDataPtr() const { return m_ChannelData.GetData(); }
  int GetNumChannels() const { return static_cast<int>(m_ChannelData.GetSize()); }

  CCondition& GetCondition() { return m_Condition; }
  const CCondition& GetCondition() const { return m_Condition; }
  void SetCondition(const CCondition& condition) { m_Condition = condition; }

  double GetFinalLiveTime() const { return m_dFinalLiveTime; }
  DWORD GetFinalIntegral() const { return m_dwFinalIntegral; }
  double GetFinalPctDeadTime() const { return m_dFinalPctDeadTime; }
  void SetFinalParams(double dLiveTime, DWORD dwIntegral, double dPctDeadTime);

  CArray<double, double>& GetCoeffs() { return m_Coeffs; }
  const CArray<double, double>& GetCoeffs() const { return m_Coeffs; }
  void SetTubeCorrCoeffs(const CArray<double, double>& coeffs);
  // The condition's tube current corrected by the polynomial m_Coeffs (entry i: power i); 0 without coefficients.
  double GetCorrectedCurrent() const;

  // Mean count of channels first to last, truncated; 0 when first > last; invalid-argument
  // exception for a channel outside the array.
  LONG Average(int first, int last) const;
  LONG MaxPeak() const;   // largest count; INT32_MIN without channels
  LONG MinPeak() const;   // smallest count; INT32_MAX without channels
  // 512 << the condition's channel-count shift channels, all 0.
  void ResetChannelData();

  // Reads a native or EMSA/MAS file, chosen by its first line. A failed read leaves the spectrum
  // partly replaced and the file untouched.
  void Read(const char* path);
  // Reads a native spectrum from an open file positioned at its start: tagged with the spectrum's
  // class, or else again from the start in the untagged layout.
  void ReadNative(CFile& file);
  void Serialize(CArchive& ar) override;
  void SerializeEMSA(CArchive& ar);

  // Replaces the counts by their top-hat filtered values, the central lobe about widthEV wide (TopHat.h).
  void TopHatFilter(double widthEV);
  // Removes the silicon escape peaks (EscapePeaks.h) with the closed-form model or the X-ray physics
  // library, once: nothing happens while m_bEscPeaksFiltered is set, which it sets.
  void FilterEscPeaks(bool bClosedForm);

  CArray<double, double> m_Coeffs;   // tube-current correction, entry i the coefficient of power i
  CLongArray m_ChannelData;          // counts per channel
  CCondition m_Condition;
  double m_dFinalLiveTime = 0.0;     // s
  DWORD m_dwFinalIntegral = 0;       // total counts
  double m_dFinalPctDeadTime = 0.0;  // percent of real time
  bool m_bEscPeaksFiltered = false;  // the escape peaks have been removed

private:
  void LoadBody(CArchive& ar, int nSchema);
  void FinalValuesFromCondition();
};

} // namespace Kestrava

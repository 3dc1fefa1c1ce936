/*
 * Turns a spectrum into EMSA/MAS text and hands it to the storing archive. WriteEmsa sends each
 * line through one CEmsaText, whose chained calls append pieces to a shared buffer until End
 * closes the line with CR LF. The buffer goes to the archive in large blocks, and the final Flush
 * delivers the rest. Header keywords come first, then the optional reference block, the
 * acquisition condition and the channel data. Numbers are formatted by the Emsa functions, so the
 * decimal point does not depend on the user's locale.
 */
#include "krshared/spectrum/EmsaWriter.h"

#include <ctime>
#include <string>
#include <string_view>

#include "companions/stoichiometry/ElementTables.h"
#include "krshared/spectrum/EmsaText.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Serves both the XPERCHAN keyword and the energy column, so the two agree.
constexpr double kChannelKeV = 0.02;
// The text gathered before it goes to the archive.
constexpr std::size_t kFlushSize = 1 << 16;

// Entry index of names, or "" for an index outside them.
template <std::size_t N>
std::string_view NameOf(const std::string_view (&names)[N], std::size_t index) {
  // A rate, atmosphere or series code outside its table thus yields a keyword with an empty value,
  // not a read past the array.
  return index < N ? names[index] : std::string_view();
}

// Index of the series of a line code (its top four bits) in Emsa::kSeriesCodes; 3 for another series.
std::size_t SeriesIndex(WORD wLine) {
  // For 0x2000 the loop stops at 1, which selects "L" in kSeriesNames and "1" in kSeriesNumbers.
  // An unmatched code ends at 3, the size of both tables, which NameOf turns into an empty text.
  std::size_t i = 0;
  while (i < std::size(Emsa::kSeriesCodes) && Emsa::kSeriesCodes[i] != (wLine & 0xF000)) ++i;
  return i;
}
// Must keep the order of Emsa::kSeriesCodes, because SeriesIndex supplies the index.
constexpr std::string_view kSeriesNumbers[] = {"0", "1", "2"};

// The lines of the file, each built from a text and a value and ended with CR LF.
class CEmsaText {
public:
  explicit CEmsaText(CArchive& ar) : m_ar(ar) {}

  CEmsaText& Line(std::string_view text) { return Add(text).End(); }
  CEmsaText& Add(std::string_view text) {
    m_text.append(text);
    return *this;
  }
  CEmsaText& Fixed(double value, int precision) {
    Emsa::AppendFixed(m_text, value, precision);
    return *this;
  }
  CEmsaText& General(double value) {
    Emsa::AppendGeneral(m_text, value);
    return *this;
  }
  CEmsaText& Integer(long long value) {
    Emsa::AppendInteger(m_text, value);
    return *this;
  }
  // Zero-padded, as the time stamp needs: 7 gives "07". Only the last two decimal digits are kept,
  // and value must not be negative, or the characters fall below '0'.
  CEmsaText& TwoDigits(int value) {
    m_text += static_cast<char>('0' + value / 10 % 10);
    m_text += static_cast<char>('0' + value % 10);
    return *this;
  }
  // The size is tested only here, so a block handed over by End finishes on a whole line and may
  // exceed kFlushSize by part of that line.
  CEmsaText& End() {
    m_text += "\r\n";
    if (m_text.size() >= kFlushSize) Flush();
    return *this;
  }
  // No destructor calls this, so text added after the last flush is lost unless the user of the
  // class flushes at the end.
  void Flush() {
    m_ar.Write(m_text.data(), static_cast<UINT>(m_text.size()));
    m_text.clear();
  }

private:
  // Held by reference: the archive must outlive this object.
  CArchive& m_ar;
  std::string m_text;
};

// "%d-%b-%Y" and "%H:%M:%S" of the time stamp in local time, with the English month names
// whatever the user's locale; empty values for a time stamp without a calendar form.
void WriteDateAndTime(CEmsaText& out, const CTime& timeStamp) {
  struct tm t {};
  const bool ok = timeStamp.GetLocalTm(t);
  out.Add("#DATE        : ");
  // tm_mon runs from 0 and indexes kMonths directly; tm_year counts from 1900, so 124 is written
  // as 2024.
  if (ok) out.TwoDigits(t.tm_mday).Add("-").Add(kMonths[t.tm_mon]).Add("-").Integer(t.tm_year + 1900LL);
  out.End().Add("#TIME        : ");
  if (ok) out.TwoDigits(t.tm_hour).Add(":").TwoDigits(t.tm_min).Add(":").TwoDigits(t.tm_sec);
  out.End();
}

void WriteReferenceBlock(CEmsaText& out, const Kestrava::CSpectrum& s) {
  // The symbol table starts at element 1. The caller has to check the range first: with 0 the
  // unsigned subtraction would wrap to a huge index.
  out.Add("##REFELEMENT : ").Line(g_szSymbols[s.m_dwRefElement - 1]);
  out.Add("##REFSERIES  : ").Line(NameOf(Emsa::kSeriesNames, SeriesIndex(s.m_wRefLine)));
  out.Line("##STD_PR_ATNO: ").Line("##STD_WT_CONC: ");
  out.Add("##STD_RF_ATNO: ").Integer(s.m_dwRefElement).End();
  out.Add("##STD_RF_LNS : ").Line(NameOf(kSeriesNumbers, SeriesIndex(s.m_wRefLine)));
  out.Line("##STD_USE_FF : ");
  out.Add("##STD_ROI_LOW: ").Integer(s.m_lStdRoiLow).End();
  out.Add("##STD_ROI_HI : ").Integer(s.m_lStdRoiHigh).End();
  out.Line("##STD_PRZ_COR: 1.0000").Line("##STD_ZAF_COR: ").Line("##STD_PRZ_CAL: 1.0000");
  out.Line("##STD_ZAF_CAL: 1.0000").Line("##STD_TEM_CAL: 1.0000").Line("##STD_K_FAC_F: ");
  out.Line("##STD_K_FAC_G: ").Line("##STD_RATEL  : ").Line("##STD_RATLN  : ");
  out.Add("##STD_FIT_CNT: ").Integer(s.m_lStdFitCounts).End();
  out.Add("##STD_BKG_CNT: ").Integer(s.m_lStdBkgCounts).End();
  out.Line("##STD_GAU_CNT: 0.0000000").Line("##STD_REF_FAC: 1.0000");
}

// The real time from the live time and the dead time percentage; 0 (none known) when the dead
// time is 100 % or more, where the live time says nothing of it.
double RealTime(const Kestrava::CSpectrum& s) {
  // With 20 % dead time and 80 s live time the fraction is 0.8 and the real time 100 s. The test
  // on the next line also keeps the division away from zero.
  const double liveFraction = 1.0 - s.m_dFinalPctDeadTime / 100.0;
  return liveFraction > 0.0 ? s.m_dFinalLiveTime / liveFraction : 0.0;
}

} // namespace

void WriteEmsa(CArchive& ar, const Kestrava::CSpectrum& s, const EMSA_SYSTEM_VALUES& system) {
  const CCondition& c = s.m_Condition;
  CEmsaText out(ar);
  out.Line("#FORMAT      : EMSA/MAS Spectral Data File").Line("#VERSION     : 1.0");
  out.Add("#TITLE       : ").Line(s.m_strTitle.str());
  WriteDateAndTime(out, s.m_timeStamp);
  out.Line("#OWNER       : ");
  out.Add("#NPOINTS     : ").Integer(s.GetNumChannels()).Line(".0");
  out.Line("#NCOLUMNS    : 1.0").Line("#XUNITS      : KeV").Line("#YUNITS      : Intensity");
  out.Line("#DATATYPE    : XY");
  out.Add("#XPERCHAN    : ").Fixed(kChannelKeV, 4).End();
  out.Line("#OFFSET      : 0.0000").Line("#CHOFFSET    : 0.0").Line("#SIGNALTYPE  : XRF");
  out.Line("#XLABEL      : X-Ray Energy").Line("#YLABEL      : X-Ray Intensity");
  out.Add("#BEAMKV   -KV: ").Integer(c.m_dwVoltage).Line(".0");
  // The factor 1000 converts the condition's current to the microamperes named in the keyword: 0.5
  // becomes "500.0000".
  out.Add("#EMISSION -uA: ").Fixed(c.m_dCurrent * 1000.0, 4).End();
  out.Add("#ELEVANGLE-dg: ").Fixed(system.dTakeoffAngle, 2).End();
  out.Add("#LIVETIME  -s: ").Fixed(s.m_dFinalLiveTime, 1).End();
  out.Add("#REALTIME  -s: ").Fixed(RealTime(s), 1).End();
  out.Add("#TBEWIND     : ").General(system.dWindowThickness).End();
  out.Line("#TAUWIND  -cm: 2.00E-06").Line("#TDEADLYR -cm: 3.00E-05").Line("#EDSDET      : SIBEW");
  out.Line("#COMMENT     : The following parameters are defined by Velmora");
  out.Add("##DEADTIME   : ").Fixed(s.m_dFinalPctDeadTime * s.m_dFinalLiveTime / 100.0, 3).End();
  out.Add("##ZEROWIDTH  : ").Integer(static_cast<int>(system.nZeroWidth)).Line(".000");
  // Guards the symbol lookup in WriteReferenceBlock; a spectrum whose reference element is 0 gets
  // none of the block's lines.
  if (s.m_dwRefElement >= 1 && s.m_dwRefElement <= kElementCount) WriteReferenceBlock(out, s);
  out.Add("##INTEGRAL   : ").Integer(s.m_dwFinalIntegral).End();
  out.Add("##FILTER     : ").Line(c.GetFilterName(REGULAR_FILTER).str());
  out.Add("##AUTOBEAM   : ").Line(c.m_bAutoCurrent ? "YES" : "NO");
  out.Add("##SPINNER    : ").Line(c.m_bSpinner ? "YES" : "NO");
  out.Add("##LIVETIMELMT: ").Fixed(c.m_dLiveTime, 6).End();
  out.Add("##ROILOWER   : ").Fixed(c.m_dRoiLower, 6).End();
  out.Add("##ROIUPPER   : ").Fixed(c.m_dRoiUpper, 6).End();
  out.Add("##PRESETLMT  : ").Integer(c.m_dwCounts).End();
  out.Add("##WARMUP     : ").Integer(c.m_dwWarmUp).End();
  out.Add("##RATE       : ").Line(NameOf(Emsa::kRateNames, c.m_dwRate));
  out.Add("##ATMOSPHERE : ").Line(NameOf(Emsa::kAtmosphereNames, c.m_dwAtmosphere));
  out.Line("#SPECTRUM    : ");
  const LONG* counts = s.GetChannelDataPtr();
  // The energy is computed afresh from i, not summed up, so rounding errors do not accumulate.
  // Channel 122 with 57 counts becomes "2.4400, 57.0, ", which Emsa::DataPoint reads back by
  // skipping the one comma after the energy.
  for (int i = 0; i < s.GetNumChannels(); ++i)
    out.Fixed(i * kChannelKeV, 4).Add(", ").Integer(counts[i]).Line(".0, ");
  out.Line("#ENDOFDATA   : ");
  // Whatever is still below kFlushSize, including the end marker, reaches the archive only through
  // this call.
  out.Flush();
}

// Automatic peak identification in the spectrum window: the main spectrum goes to the peak
// identification library with the user's preferences, and its report becomes line labels.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "companions/peakid/PeakID.h"
#include "companions/xraydata/XrayData.h"
#include "krshared/display/SpectrumWnd.h"
#include "krshared/system/SystemGeometry.h"

namespace {

constexpr int kEscapeShiftEV = 1740;  // silicon K alpha: an escape peak lies this far below its parent

// Holds only while the escape codes are numbered consecutively from XL_ESC_KA to XL_ESC_L.
bool IsEscape(int line) { return line >= XL_ESC_KA && line <= XL_ESC_L; }

// The folder of the running program with its trailing separator, "./" when it is not known.
std::string ProgramFolder() {
  std::error_code error;
  // On Linux this link names the running executable; the error_code overload reports a failure
  // without throwing, so the fallback below is reached.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.has_parent_path()) return "./";
  return self.parent_path().string() + "/";
}

CString TrimmedRight(const char* psz) {
  CString text(psz);
  text.TrimRight();
  return text;
}

} // namespace

void CSpectrumWnd::PeakID() {
  CPeakID peakID;
  CIdReport report;
  const CSystemGeometry geometry;  // its defaults, then the settings

  m_bIdentify = TRUE;
  // data.pCounts points into this copy, so the vector must stay alive and unresized until getPeaks
  // has returned.
  std::vector<double> counts(m_lCounts[0].begin(), m_lCounts[0].begin() + m_nChannels);
  SPECTRUMDATA data;
  data.nChannels = static_cast<int>(m_nChannels);
  data.pCounts = counts.data();
  data.dEnergyOffset = 0.0;
  data.dEnergyPerChannel = 20.0;
  data.dTubeKV = m_dKV;
  data.dLiveTime = m_dLiveTime;
  data.dTakeoffAngle = geometry.m_dTubeTakeoffAngle;
  data.nAnode = static_cast<int>(geometry.m_dwAnode);
  data.dWindowThickness = geometry.m_dDetectorWindow;
  data.dZeroFWHM = m_XRaySystem.ZeroFWHM();

  for (DWORD z = CPeakID::kFirstElement; z <= CPeakID::kLastElement; ++z)
    if (m_PeakIDSettings.GetStatus(z) == eExcluded) peakID.setExcluded(static_cast<int>(z), 1);
  peakID.m_dSensitivity = m_PeakIDSettings.m_nSensitivity;
  peakID.setupSpectrum(&data);
  peakID.setPath(ProgramFolder().c_str());
  peakID.getPeaks(&report, false);

  // Every earlier label goes, including those set by hand, so the map holds one run's result.
  m_Labels.RemoveAll();
  CXrayData& xray = CXrayData::Instance();
  int elements[CIdReport::kMaxCandidates], lines[CIdReport::kMaxCandidates];
  CIdReport::IdFlag flags[CIdReport::kMaxCandidates];
  ELEMENT_LINE found[XRAYDATA_MAX_LINES];
  for (int i = 0; i < report.m_nPeaks; ++i) {
    double energy;
    int height, count;
    report.getPeakInfo(i, energy, height, count, elements, lines, flags);
    for (int j = 0; j < count; ++j) {
      // The limits are in eV and volts: 1000 channels of 20 eV give 20000, a 40 kV tube gives
      // 40000.
      const int n = xray.getLines(elements[j], 0, static_cast<int>(20 * m_nChannels), static_cast<int>(1000 * m_dKV),
                                  true, found);
      // The peak's own energy, cut to whole eV (6.4037 keV gives 6403), stays the key when no
      // tabulated line replaces it.
      int key = static_cast<int>(1000 * energy);
      if (IsEscape(lines[j])) {
        // The parent line whose escape lies nearest the peak.
        long best = 2147483647;
        int parent = -1;
        for (int k = 0; k < n; ++k) {
          // For a peak at 4650 and a line at 6400 the distance is |4650 - 6400 + 1740| = 10; if
          // that is the smallest, the key becomes 6400 - 1740 = 4660.
          const long distance = std::labs(static_cast<long>(key) - found[k].nEnergy + kEscapeShiftEV);
          if (distance < best) {
            best = distance;
            parent = found[k].nEnergy;
          }
        }
        if (parent >= 0) key = parent - kEscapeShiftEV;
      } else if (lines[j] != XL_OWN_ENERGY) {
        for (int k = 0; k < n; ++k)
          if (found[k].nLine == lines[j]) {
            key = found[k].nEnergy;
            break;
          }
      }
      const CString strElement = TrimmedRight(xray.getElementName(elements[j]));
      CString strLine = TrimmedRight(xray.getLineName(lines[j]));
      if (strLine.Find("ESC") >= 0) strLine = "Esc";
      if (flags[j] != CIdReport::idAccepted) continue;
      // Keeps names whose second letter is at most 'g', such as "Ka" or "Lb", and drops one like
      // "Ll". Escapes are exempt because the 's' of "Esc" would fail the test.
      if (strLine.GetLength() > 1 && strLine[1] > 'g' && !IsEscape(lines[j])) continue;
      CString text;
      const bool bNamed = m_PeakIDSettings.m_bIncludeLineNames;
      if (IsEscape(lines[j]))
        text = m_PeakIDSettings.m_bIncludeEscapePeaks ? strElement + " - " + strLine : CString();
      else
        text = bNamed ? strElement + " - " + strLine : strElement;
      // Text is empty when escape labels are switched off. A negative key would turn into a huge
      // unsigned one, and a second label at the same energy replaces the first.
      if (!text.IsEmpty() && key >= 0) m_Labels.SetAt(static_cast<UINT>(key), text);
    }
  }
  // AddRemoveAllLines is a toggle, so without the IsInMap test it could take away labels just
  // found for an included element.
  for (WORD z = CPeakID::kFirstElement; z <= CPeakID::kLastElement; ++z)
    if (m_PeakIDSettings.GetStatus(z) == eIncluded && !IsInMap(z)) AddRemoveAllLines(z);
  Repaint();
}

// A cancelled edit or an inactive slot 0, the one PeakID reads, leaves the labels as they are.
void CSpectrumWnd::SetupPeakID() {
  if (m_PeakIDSettings.Edit() && m_Slots[0].bActive) PeakID();
}

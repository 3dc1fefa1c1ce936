// krspec peaks [FILE]: the peaks the spectrum window identifies, as a table of the labels' energies,
// elements and lines, with the user's peak identification settings.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Commands.h"
#include "FileIO.h"
#include "krshared/display/SpectrumWnd.h"

namespace krspec {

namespace {

struct PEAKS_OPTIONS {
  std::string file;
  int sensitivity = 0;  // 0: the user's setting
};

int Run(const PEAKS_OPTIONS& o) {
  Kestrava::CSpectrum spectrum;
  std::string shown;
  if (!ReadSpectrum(o.file, spectrum, shown)) return kFailure;
  CSpectrumWnd wnd;
  CPeakIDSettings& settings = wnd.GetPeakIDSettings();
  settings.m_bIncludeLineNames = true;  // for this table only: nothing is saved
  if (o.sensitivity) settings.m_nSensitivity = o.sensitivity;
  wnd.SetSpectrum(&spectrum);
  wnd.PeakID();
  std::map<UINT, CString> rows;
  UINT eV;
  CString text;
  for (POSITION pos = wnd.GetLabels().GetStartPosition(); pos;) {
    wnd.GetLabels().GetNextAssoc(pos, eV, text);
    rows[eV] = text;
  }
  std::printf("%s\n%-10s %-8s %s\n", shown.c_str(), "keV", "element", "line");
  for (const auto& [energy, label] : rows) {
    const int dash = label.Find(" - ");
    const CString element = dash < 0 ? label : label.Left(dash);
    const CString line = dash < 0 ? CString() : label.Mid(dash + 3);
    std::printf("%-10.3f %-8s %s\n", energy / 1000.0, element.GetString(), line.GetString());
  }
  return kSuccess;
}

} // namespace

void AddPeaksCommand(CLI::App& app, int& status) {
  auto o = std::make_shared<PEAKS_OPTIONS>();
  CLI::App* peaks = app.add_subcommand("peaks", "Identify the peaks and print their elements and lines");
  peaks->add_option("FILE", o->file, "spectrum file (the embedded sample without it)");
  peaks->add_option("--sensitivity", o->sensitivity, "1 (more peaks) to 100 (fewer); the user's setting without it")
      ->check(CLI::Range(1, 100));
  peaks->callback([o, &status] { status = Run(*o); });
}

} // namespace krspec

// EMSA/MAS test files: an XY file in keV built from a header, extra keyword lines and a count
// function, reading and writing texts as files would be, and a fixture with settings files of its
// own (the reader and writer consult the machine settings) that forgets every message box.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "conditions/Fixtures.h"
#include "krshared/conditions/FilterConfig.h"
#include "krshared/spectrum/Spectrum.h"
#include "krshared/system/SystemGeometry.h"
#include "krshared/system/XRaySystem.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"

namespace emsa {

// The machine settings file as the first loads of the filter configuration, the X-ray system and
// the geometry complete it, made once per test program: every test starts from a copy, which
// the reader and the writer then only read.
inline const std::string& CompletedMachineFile() {
  static const std::string text = [] {
    const testkit::TempDir dir;
    const testkit::ScopedEnv drive("SystemDrive", dir.path().string());
    const CFilterConfig filters;
    const CXRaySystem system;
    const CSystemGeometry geometry(true, system.m_eDetectorType);
    return testkit::ReadFile(dir.path() / "TAVRIN" / "Configuration.ini");
  }();
  return text;
}

class Test : public fixtures::SettingsFolder {
protected:
  Test() {
    WriteMachineFile(CompletedMachineFile());
    MessageBoxService::Reset();
  }
  ~Test() override { MessageBoxService::Reset(); }
};

// "x, y" lines for n points of xPerChan keV from 0, then ENDOFDATA; extra keyword lines go
// before SPECTRUM.
inline std::string XYFile(double xPerChanKeV, int nPoints, const std::function<double(int)>& y,
                          const std::string& extra = "") {
  std::string text = "#FORMAT      : EMSA/MAS Spectral Data File\r\n#VERSION     : 1.0\r\n"
                     "#TITLE       : Fixture\r\n#NPOINTS     : " + std::to_string(nPoints) +
                     ".0\r\n#NCOLUMNS    : 1.0\r\n#XUNITS      : KeV\r\n#DATATYPE    : XY\r\n"
                     "#XPERCHAN    : " + std::to_string(xPerChanKeV) + "\r\n" + extra + "#SPECTRUM    : \r\n";
  char line[64];
  for (int k = 0; k < nPoints; ++k) {
    std::snprintf(line, sizeof line, "%.5f, %.1f, \r\n", k * xPerChanKeV, y(k));
    text += line;
  }
  return text + "#ENDOFDATA   : \r\n";
}

// Reads text as the EMSA/MAS file of a spectrum.
inline void ReadText(const std::string& text, Kestrava::CSpectrum& spectrum) {
  CMemFile file(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
  CArchive ar(&file, CArchive::load);
  spectrum.SerializeEMSA(ar);
}

inline std::string WrittenText(Kestrava::CSpectrum& spectrum) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  spectrum.SerializeEMSA(ar);
  ar.Close();
  const std::vector<BYTE> bytes = file.Detach();
  return std::string(bytes.begin(), bytes.end());
}

} // namespace emsa

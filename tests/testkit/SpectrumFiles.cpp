/*
 * Writes a spectrum to disk through a storing archive, either one given by the caller or a flat
 * one with a single raised channel.
 */
#include "testkit/SpectrumFiles.h"

#include "platform/Archive.h"
#include "platform/File.h"

namespace testkit {

void WriteSpectrumFile(const std::string& path, Kestrava::CSpectrum& spectrum) {
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  // Serialize is called directly, so the class tag has to be written by hand before it.
  ar.WriteClass(RUNTIME_CLASS(Kestrava::CSpectrum));
  spectrum.Serialize(ar);
  // Closing flushes the archive's buffer, so it comes before the file closes.
  ar.Close();
  file.Close();
}

std::string WriteSpectrumFile(const std::string& path, const char* title, LONG height) {
  Kestrava::CSpectrum spectrum;
  spectrum.m_strTitle = title;
  spectrum.m_ChannelData.SetSize(512);
  for (INT_PTR i = 0; i < 512; ++i) spectrum.m_ChannelData[i] = 1;
  spectrum.m_ChannelData[200] = height;
  spectrum.SetFinalParams(100.0, 0, 0.0);
  WriteSpectrumFile(path, spectrum);
  return path;
}

} // namespace testkit

/*
 * Loads spectra for the commands and stores their results by way of a temporary file.
 * WriteSpectrum turns the spectrum into bytes in memory, then gives WriteFile a function that puts
 * them on disk; WriteFile runs it on a neighbouring path and renames the outcome onto the target.
 * CException objects thrown by the library are caught here, reported through Complain and deleted,
 * so callers test a return value instead.
 */
#include "FileIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <system_error>

#include "krshared/spectrum/SpectrumResources.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/ResourceFile.h"

namespace krspec {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char matters for non-ASCII names: where char is signed their bytes are
// negative, and tolower is undefined for such values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The file's bytes, made in memory so that the library's messages name no temporary file.
std::vector<BYTE> Stored(Kestrava::CSpectrum& spectrum, bool emsa) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  if (emsa) spectrum.SerializeEMSA(ar);
  else ar << &spectrum;  // the class tag of the spectrum, then its body
  // The archive buffers what it stores, so it has to be closed before Detach takes the bytes out
  // of the memory file.
  ar.Close();
  return file.Detach();
}

} // namespace

// Works on the text of the path and does not resolve symbolic links: in /data, "a/../b.spc"
// becomes "/data/b.spc". The error code keeps fs::absolute from throwing; if it fails, the path is
// normalised as given.
std::string ShownPath(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

void Complain(const std::string& message) { std::fprintf(stderr, "krspec: %s\n", message.c_str()); }

bool ReadSpectrum(const std::string& path, Kestrava::CSpectrum& spectrum, std::string& shown) {
  try {
    if (path.empty()) {
      shown = "the embedded sample spectrum (resource " + std::to_string(IDR_SPECTRUM_2048) + ")";
      CMemFile memory;
      if (!AfxOpenResourceFile(memory, RT_SPECTRUM, IDR_SPECTRUM_2048)) {
        Complain("the library carries no embedded sample spectrum");
        return false;
      }
      spectrum.ReadNative(memory);
      return true;
    }
    shown = ShownPath(path);
    spectrum.Read(shown.c_str());
    return true;
  } catch (CException* e) {
    Complain(e->GetErrorMessage().GetString());  // the message names the file
    e->Delete();
  }
  return false;
}

int WriteFile(const std::string& path, bool force, const std::function<bool(const std::string&)>& write) {
  const std::string target = ShownPath(path);
  std::error_code ec;
  // This test comes before the writer runs, so a refused overwrite creates no temporary file.
  if (fs::exists(target, ec) && !force) {
    Complain(target + " exists; --force replaces it");
    return kFailure;
  }
  // Written beside the target first, so that a failure leaves an existing file as it was.
  const std::string temporary = target + ".krspec-new";
  bool written = write(temporary);
  if (written) {
    // Both names are in the same directory, so this is a plain rename and not a copy; until it
    // succeeds the old target keeps its contents.
    fs::rename(temporary, target, ec);
    if (ec) Complain(target + ": " + ec.message());
  }
  if (!written || ec) {
    // Reusing ec is harmless, as the status is already a failure whether or not there was a
    // temporary file to remove.
    fs::remove(temporary, ec);
    return kFailure;
  }
  return kSuccess;
}

int WriteSpectrum(const Kestrava::CSpectrum& spectrum, const std::string& path, bool force) {
  // Lower case makes "scan.SPC" count as .spc; a name without an extension gives an empty string
  // and ends as a usage error.
  const std::string extension = Lower(fs::path(path).extension().string());
  if (extension != ".spc" && extension != ".emsa") {
    Complain("the output file must end in .spc (native) or .emsa (EMSA/MAS): " + ShownPath(path));
    return kUsageError;
  }
  std::vector<BYTE> bytes;
  try {
    // Storing needs a spectrum that is not const, so the work is done on a copy and the caller's
    // object stays untouched.
    Kestrava::CSpectrum copy(spectrum);
    bytes = Stored(copy, extension == ".emsa");
  } catch (CException* e) {
    Complain(ShownPath(path) + ": " + e->GetErrorMessage().GetString());
    e->Delete();
    return kFailure;
  }
  return WriteFile(path, force, [&](const std::string& temporary) {
    std::ofstream out(temporary, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream before its state is tested, so the one test below covers a failed
    // open, write or flush.
    out.close();
    if (!out) Complain(ShownPath(path) + ": cannot be written");
    return static_cast<bool>(out);
  });
}

} // namespace krspec

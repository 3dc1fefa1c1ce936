/*
 * Wraps the reading of a spectrum in a C function that reports failures as result codes.
 * GetChannelData checks its arguments, loads the file into a local CSpectrum and copies counts
 * only after the read has succeeded, so a failed read leaves the caller's buffer untouched.
 * Framework exceptions go through FromException, which picks the code by the exception's dynamic
 * type.
 */
#include "krshared/spectrum/ChannelData.h"

#include <algorithm>
#include <new>

#include "krshared/spectrum/Spectrum.h"
#include "platform/Exceptions.h"
#include "platform/LastError.h"

namespace {

HRESULT FromArchiveCause(int cause) {
  switch (cause) {
  case CArchiveException::genericException: return E_FAIL;
  case CArchiveException::readOnly: return HRESULT_FROM_WIN32(ERROR_FILE_READ_ONLY);
  case CArchiveException::endOfFile: return HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
  case CArchiveException::writeOnly: return E_ACCESSDENIED;
  case CArchiveException::badIndex:
  case CArchiveException::badClass:
  case CArchiveException::badSchema: return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  // Cause none ends here too; CEmsaReader throws it after showing its message.
  default: return E_UNEXPECTED;
  }
}

// A file exception without a system error code (or with 0, which would read as success) is E_FAIL.
HRESULT FromFileError(LONG lOsError) {
  return lOsError > 0 ? HRESULT_FROM_WIN32(static_cast<DWORD>(lOsError)) : E_FAIL;
}

// The result for a framework exception, which is deleted.
HRESULT FromException(CException* e) {
  HRESULT hr = E_FAIL;
  if (auto* archive = dynamic_cast<CArchiveException*>(e)) hr = FromArchiveCause(archive->m_cause);
  else if (auto* file = dynamic_cast<CFileException*>(e)) hr = FromFileError(file->m_lOsError);
  else if (dynamic_cast<CMemoryException*>(e)) hr = E_OUTOFMEMORY;
  // Has to follow the casts above, which still read the object's fields.
  e->Delete();
  return hr;
}

} // namespace

extern "C" HRESULT GetChannelData(const char* pszPath, int nCount, LONG* pBuffer) {
  if (!pszPath || !pBuffer || nCount < 1) return E_INVALIDARG;
  try {
    Kestrava::CSpectrum spectrum;
    spectrum.Read(pszPath);
    // With nCount 4096 and 2048 channels, n is 2048 and the rest of the buffer keeps its contents.
    const int n = std::min(nCount, spectrum.GetNumChannels());
    std::copy_n(spectrum.GetChannelDataPtr(), n, pBuffer);
    return S_OK;
  } catch (CException* e) {
    return FromException(e);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

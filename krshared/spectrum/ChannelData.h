// GetChannelData: the plain C entry point that reads a spectrum file (native or EMSA/MAS) and
// copies its counts into the caller's buffer, for programs without the class interface.
#pragma once

#include "platform/Types.h"

extern "C" {
// Copies min(nCount, channels of the file) counts into pBuffer. S_OK; E_INVALIDARG for a null
// path or buffer or a count below 1 (the file is not opened then); otherwise the failure of the
// read as a result code: archive causes generic E_FAIL, read-only 0x80071779, end of file
// 0x80070026, write-only E_ACCESSDENIED, bad index/class/schema 0x8007000D, none and others
// E_UNEXPECTED; a file error its system error code through HRESULT_FROM_WIN32; memory
// E_OUTOFMEMORY; anything else E_FAIL. No exception leaves it.
HRESULT GetChannelData(const char* pszPath, int nCount, LONG* pBuffer);
}

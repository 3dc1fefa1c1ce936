/*
 * Copies a found, non-empty resource over a memory file's contents and leaves it positioned for
 * reading.
 */
#include "platform/ResourceFile.h"

bool AfxOpenResourceFile(CMemFile& file, const ResourceType& type, UINT nID) {
  const std::span<const BYTE> bytes = AfxFindResource(type, nID);
  if (bytes.empty()) return false;
  file.SetLength(0);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  return true;
}

// Typed binary resources read as files: the bytes of a resource (an embedded spectrum of type
// "SPECTRUM", for instance) copied into a memory file, so that an archive can be attached to it.
#pragma once

#include "platform/MemFile.h"
#include "platform/Resources.h"

// Fills file with the resource from the first module of the chain that has it and seeks to its
// start; false, leaving the file as it was, when no module has it.
bool AfxOpenResourceFile(CMemFile& file, const ResourceType& type, UINT nID);

/*
 * Gives CRegistryDataItem its serialization support under schema 0, so archives can recreate it.
 */
#include "krshared/settings/RegistryDataItem.h"

IMPLEMENT_SERIAL(CRegistryDataItem, CObject, 0)

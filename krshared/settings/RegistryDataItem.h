// CRegistryDataItem: the former base class of configuration objects, kept so that archives of
// earlier versions, which store its class tag, can still be read. It stores nothing.
#pragma once

#include "platform/Object.h"

class CRegistryDataItem : public CObject {
  DECLARE_SERIAL(CRegistryDataItem)
public:
  CRegistryDataItem() = default;
};

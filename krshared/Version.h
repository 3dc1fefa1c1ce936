// The library's version, as the build gives it.
#pragma once

namespace KRShared {
const char* VersionString();
}

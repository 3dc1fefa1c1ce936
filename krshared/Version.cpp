/*
 * Wraps the KRS_VERSION_STRING macro in a function, so callers need only the header.
 */
#include "krshared/Version.h"

namespace KRShared {
const char* VersionString() { return KRS_VERSION_STRING; }
}

// String table of the application-support subsystem: build types, file version forms, the
// message box's buttons and check box, and the password dialog's refusal.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/support/SupportResources.h"

namespace KRShared {
namespace {

constexpr std::array<std::pair<UINT, const char*>, 15> kSupportStrings{{
    {IDS_BUILD_TYPE_DEBUG, "Debug"},
    {IDS_BUILD_TYPE_RELEASE, "Release"},
    {IDS_VERSION_SERVICE_PACK_BUILD, "%d.%d Service Pack %d (Build %d)"},
    {IDS_VERSION_SERVICE_PACK, "%d.%d Service Pack %d"},
    {IDS_VERSION_BUILD, "%d.%d (Build %d)"},
    {IDS_VERSION_PLAIN, "%d.%d"},
    {IDS_MSGBOX_OK, "OK"},
    {IDS_MSGBOX_CANCEL, "Cancel"},
    {IDS_MSGBOX_YES, "&Yes"},
    {IDS_MSGBOX_NO, "&No"},
    {IDS_MSGBOX_RETRY, "&Retry"},
    {IDS_MSGBOX_ABORT, "&Abort"},
    {IDS_MSGBOX_IGNORE, "&Ignore"},
    {IDS_MSGBOX_REMEMBER, "&Remember my choice"},
    {IDS_PASSWORD_INCORRECT, "That password is incorrect."},
}};

const StringTableRegistrar g_supportStrings(kSupportStrings);

} // namespace
} // namespace KRShared

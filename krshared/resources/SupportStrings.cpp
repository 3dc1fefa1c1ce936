// String table of the application-support subsystem: build types, file version forms, the
// message box's buttons and check box, the password dialog's refusal, the about box's texts and
// the reload question.
#include <array>

#include "krshared/resources/LibraryResources.h"
#include "krshared/support/SupportResources.h"

namespace KRShared {
namespace {

// Supplies the support subsystem's texts to the library's string table at load. Two placeholder
// styles are mixed: "%1" and "%2" are filled by position with strings, while the others are printf
// formats whose arguments must match in order and type. "%lu.%02lu" pads the minor version, so 4
// and 0 give "4.00". The size texts lie at consecutive numbers from IDS_BYTES, so a unit step can
// be added to the base; step 0 takes an unsigned integer and steps 1 to 4 a double, as in 1.5 at
// step 2, "1.5 MB".
constexpr std::array<std::pair<UINT, const char*>, 38> kSupportStrings{{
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
    {IDS_ABOUT_CAPTION, "About "},
    {IDS_MEMORY_TOTAL_FREE, "%1 Total, %2 Free"},
    {IDS_OS_UNKNOWN, "Unknown %lu.%lu"},
    {IDS_OS_WIN32S, "Windows (Win32s) (%lu.%02lu)"},
    {IDS_OS_WIN95, "Windows 95 (%lu.%02lu)"},
    {IDS_OS_WIN98, "Windows 98 (%lu.%02lu)"},
    {IDS_OS_WINME, "Windows ME (%lu.%02lu)"},
    {IDS_OS_WINNT, "Windows NT %lu.%lu %s %s"},
    {IDS_OS_WIN2000, "Windows 2000 %s"},
    {IDS_OS_WINXP, "Windows XP %s %s"},
    {IDS_OS_VISTA, "Windows Vista %s %s"},
    {IDS_OS_WIN7, "Windows 7 %s %s"},
    {IDS_OS_WIN8, "Windows 8 %s %s"},
    {IDS_OS_WIN81, "Windows 8.1 %s %s"},
    {IDS_BYTES, "%u"},
    {IDS_BYTES + 1, "%.0f KB"},
    {IDS_BYTES + 2, "%.1f MB"},
    {IDS_BYTES + 3, "%.2f GB"},
    {IDS_BYTES + 4, "%.2f TB"},
    {IDS_BITS_32, "32-bit"},
    {IDS_BITS_64, "64-bit"},
    {IDS_OS_LINUX, "Linux %lu.%lu %s %s"},
    {IDS_RELOAD_FROM_DISK, "Re-load from disk?"},
}};

// The table is constexpr and so is complete before this object's constructor reads it.
const StringTableRegistrar g_supportStrings(kSupportStrings);

} // namespace
} // namespace KRShared

// Resource numbers of the application-support subsystem in the library's module: the build type,
// the forms of a friendly file version, the message box and the password dialog, the about box
// with its link cursor, the splash picture and the reload question.
#pragma once

#include "platform/Types.h"

constexpr UINT IDS_BUILD_TYPE_DEBUG = 24864;    // "Debug"
constexpr UINT IDS_BUILD_TYPE_RELEASE = 24865;  // "Release"

// FormattedFileVersion: major, minor, then the service pack (third part) and the build (fourth).
constexpr UINT IDS_VERSION_SERVICE_PACK_BUILD = 25025;  // "%d.%d Service Pack %d (Build %d)"
constexpr UINT IDS_VERSION_SERVICE_PACK = 25026;        // "%d.%d Service Pack %d"
constexpr UINT IDS_VERSION_BUILD = 25027;               // "%d.%d (Build %d)"
constexpr UINT IDS_VERSION_PLAIN = 25028;               // "%d.%d"

// The message box: template, controls and texts.
constexpr UINT IDD_KR_MESSAGE_BOX = 24595;    // "Message Box"
constexpr int IDC_MSGBOX_ICON = 49196;
constexpr int IDC_MSGBOX_TEXT = 49197;
constexpr int IDC_MSGBOX_BUTTON1 = 49198;     // left
constexpr int IDC_MSGBOX_BUTTON2 = 49199;     // middle
constexpr int IDC_MSGBOX_BUTTON3 = 49200;     // right
constexpr int IDC_MSGBOX_CHECK = 49249;       // "&Don't display this message again"
constexpr UINT IDS_MSGBOX_OK = 24976;         // "OK"
constexpr UINT IDS_MSGBOX_CANCEL = 24977;     // "Cancel"
constexpr UINT IDS_MSGBOX_YES = 24978;        // "&Yes"
constexpr UINT IDS_MSGBOX_NO = 24979;         // "&No"
constexpr UINT IDS_MSGBOX_RETRY = 24980;      // "&Retry"
constexpr UINT IDS_MSGBOX_ABORT = 24981;      // "&Abort"
constexpr UINT IDS_MSGBOX_IGNORE = 24982;     // "&Ignore"
constexpr UINT IDS_MSGBOX_REMEMBER = 24983;   // "&Remember my choice"

// Posted by a modeless message box to its parent: answered (wParam the check box state, lParam
// the result), and then closed (no parameters).
constexpr UINT WM_KR_MSGBOX_ANSWERED = 0x6401;
constexpr UINT WM_KR_MSGBOX_CLOSED = 0x6400;

// The password dialog: template, controls and the text of a wrong entry.
constexpr UINT IDD_KR_PASSWORD = 24591;       // "Password Entry"
constexpr int IDC_PASSWORD_EDIT = 49194;
constexpr int IDC_PASSWORD_PROMPT = 49195;
constexpr UINT IDS_PASSWORD_INCORRECT = 24962;  // "That password is incorrect."

// The about box: template, controls, caption and the texts of its system information.
constexpr UINT IDD_KR_ABOUT = 24576;          // "About Application"
constexpr int IDC_ABOUT_TITLE = 49173;
constexpr int IDC_ABOUT_COPYRIGHT = 49174;
constexpr int IDC_ABOUT_DATE = 49177;
constexpr int IDC_ABOUT_ICON = 49178;
constexpr int IDC_ABOUT_VERSION = 49187;
constexpr int IDC_ABOUT_PHYSICAL = 49191;
constexpr int IDC_ABOUT_VIRTUAL = 49192;
constexpr int IDC_ABOUT_OS = 49193;
constexpr UINT IDS_ABOUT_CAPTION = 24843;     // "About ", then the application's name
constexpr UINT IDS_MEMORY_TOTAL_FREE = 25032; // "%1 Total, %2 Free"
constexpr UINT IDS_OS_UNKNOWN = 25033;        // "Unknown %lu.%lu"
constexpr UINT IDS_OS_WIN32S = 25034;         // "Windows (Win32s) (%lu.%02lu)"
constexpr UINT IDS_OS_WIN95 = 25035;          // "Windows 95 (%lu.%02lu)"
constexpr UINT IDS_OS_WIN98 = 25036;          // "Windows 98 (%lu.%02lu)"
constexpr UINT IDS_OS_WINME = 25037;          // "Windows ME (%lu.%02lu)"
constexpr UINT IDS_OS_WINNT = 25038;          // "Windows NT %lu.%lu %s %s"
constexpr UINT IDS_OS_WIN2000 = 25039;        // "Windows 2000 %s"
constexpr UINT IDS_OS_WINXP = 25040;          // "Windows XP %s %s"
constexpr UINT IDS_OS_VISTA = 25041;          // "Windows Vista %s %s"
constexpr UINT IDS_OS_WIN7 = 25042;           // "Windows 7 %s %s"
constexpr UINT IDS_OS_WIN8 = 25043;           // "Windows 8 %s %s"
constexpr UINT IDS_OS_WIN81 = 25044;          // "Windows 8.1 %s %s"
constexpr UINT IDS_BYTES = 25045;             // "%u", then "%.0f KB", "%.1f MB", "%.2f GB" and "%.2f TB" to 25049
constexpr UINT IDS_BITS_32 = 25125;           // "32-bit"
constexpr UINT IDS_BITS_64 = 25126;           // "64-bit"
constexpr UINT IDS_OS_LINUX = 25127;          // "Linux %lu.%lu %s %s": the kernel's version, bitness and release

// The link control's hand cursor and the splash picture.
constexpr UINT IDC_KR_HAND = 24583;
constexpr UINT IDB_KR_SPLASH = 24589;

// The document reload manager's question.
constexpr UINT IDS_RELOAD_FROM_DISK = 25056;  // "Re-load from disk?"

// Resource numbers of the application-support subsystem in the library's module: the build type,
// the forms of a friendly file version, the message box and the password dialog.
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

// The framework's own texts (exchange failures, document and file-dialog messages) by their ids.
// The platform puts them into the resource chain in a module of its own; a module added later may
// replace any of them.
#pragma once

#include "platform/Types.h"

constexpr UINT AFX_IDS_OPENFILE = 0xF000;
constexpr UINT AFX_IDS_SAVEFILE = 0xF001;
constexpr UINT AFX_IDS_ALLFILTER = 0xF002;
constexpr UINT AFX_IDS_UNTITLED = 0xF003;
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF102;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF104;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF105;
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
constexpr UINT AFX_IDP_PARSE_BYTE = 0xF116;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;
constexpr UINT AFX_IDP_PARSE_DATETIME = 0xF118;

// Puts the texts into the resource chain, once.
void AfxInitFrameworkStrings();

// Dotted IPv4 addresses as the suite's dialogs accept them: four decimal parts 0-255 separated by
// points and nothing else ("192.168.0.1"). The broadcast address 255.255.255.255 is no address
// here (it stands for "none" in the older programs).
#pragma once

#include "platform/Types.h"

// Nonzero and dwAddress set (first part in the high byte) for an address; zero otherwise.
BOOL ParseIPAddress(LPCTSTR lpszText, DWORD& dwAddress);

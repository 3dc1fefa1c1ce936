// The message queue and the pump. Posted messages are taken first, in the order they were posted;
// when none waits, WM_PAINT for a shown window with an invalid part; then WM_TIMER for a timer that
// is due. A program runs the pump with AfxRunMessageLoop; a test drives it with
// AfxPumpWaitingMessages, which handles all that is ready without waiting.
#pragma once

#include "platform/wnd/WindowDefs.h"

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);  // WM_QUIT is taken once nothing else waits

// Waits for the next message matching the filter (null window and 0, 0: any); FALSE for WM_QUIT.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Takes (PM_REMOVE) or looks at the next message without waiting; FALSE when none is ready.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
LRESULT DispatchMessage(const MSG* lpMsg);

// Waits for one message, lets the target window and its ancestors pre-translate it, dispatches
// it; FALSE when it was WM_QUIT, which then stays queued for the loop that ends on it.
BOOL AfxPumpMessage();
// Dispatches every message that is ready, without waiting; the number dispatched. A WM_QUIT stays
// in the queue.
int AfxPumpWaitingMessages();
// TRUE when waiting for a message could end: a presenter delivers input, or a timer is set.
BOOL AfxMessageCanArrive();
// Pumps until WM_QUIT and returns its exit code.
int AfxRunMessageLoop();

// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's message box on Windows is a dialog of the program's own: asked to close, it ends as if dismissed.
#include "host/message_box_end.hpp"

#include <windows.h>

namespace tarvel::host {

namespace {

BOOL CALLBACK closeIfOwnDialog(HWND window, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t kind[16] = {};
    // "#32770" is the system's class of every dialog box.
    if (process == GetCurrentProcessId() && GetClassNameW(window, kind, 16) > 0 &&
        lstrcmpW(kind, L"#32770") == 0)
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

void endOwnMessageBoxes() {
    EnumWindows(closeIfOwnDialog, 0);
}

} // namespace tarvel::host

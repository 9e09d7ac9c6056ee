// Helpers shared by the USER parts of the stand-in (windows, messages, dialogs, controls, painting).
#pragma once

#include <string>

#include "Registry.h"

namespace win32impl {

// Messages
LRESULT Deliver(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);
void DropPostedMessages(HWND hwnd);
void ResetQueue();
size_t PostedCount();

// Geometry
RECT NonClientInsets(DWORD style, DWORD exStyle);  // left, top, right, bottom border widths
POINT ClientOriginOnScreen(const Window* w);
POINT WindowOriginOnScreen(const Window* w);
HWND TopLevelOf(HWND hwnd);
void RecalcClient(Window* w);

// Painting
void InvalidateAll(Window* w, bool erase);
HWND NextWindowToPaint();  // a visible window with a pending update, parents first

// A control's WM_COMMAND notification to its parent.
void NotifyParent(HWND control, WORD code);

// Mnemonic ampersands removed ("&&" stays one "&"), as the controls draw their text.
std::string StripMnemonics(const std::string& text);

// Logs and hooks of win32_test.h that the USER functions fill or ask.
void NoteCursor(HCURSOR cursor);
std::string CursorName(HCURSOR cursor);
void RunModalDriver(HWND dialog);

// Focus through SetFocus, and the activation bookkeeping (no WM_ACTIVATE is sent).
void Activate(HWND topLevel);

}  // namespace win32impl

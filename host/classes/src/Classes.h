// Shared by the class sources.
#pragma once

#include <windows.h>

namespace hostclasses {

// RegisterClassA that counts a class already registered as success.
bool registerOnce(const WNDCLASSA& wc);

bool registerPictButton(HINSTANCE instance);
bool registerGrayEdits(HINSTANCE instance);
bool registerDlgContainer(HINSTANCE instance);
bool registerDlgScroll(HINSTANCE instance);

} // namespace hostclasses

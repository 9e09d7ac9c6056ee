// MAC address texts of the bridge filter views: six lower-case two-digit hexadecimal octets joined by "-".
#pragma once

#include <windows.h>

enum : int { kMacTextLength = 17, kMacTextSize = 18 };

// "%02x-%02x-%02x-%02x-%02x-%02x" of the octets; text holds kMacTextSize bytes.
void FormatMacAddress(const BYTE octets[6], char* text);

// TRUE when text is exactly six two-digit hexadecimal groups (either case) joined by "-"; the octets
// (may be NULL) then hold them.
BOOL ParseMacAddress(const char* text, BYTE octets[6]);

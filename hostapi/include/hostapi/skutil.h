// skutil: host fonts and host-heap memory (all stdcall). Ordinals noted beside each function.
#pragma once

#include <hostapi/cvtypes.h>

extern "C" {

CV_HOSTAPI HFONT CV_STDCALL utilCreateFont(const char* face, int size, UINT flags); // #23: the caller deletes it
CV_HOSTAPI void* CV_STDCALL utilAlloc(UINT bytes);                                 // #46: zero-filled, NULL on failure
CV_HOSTAPI void CV_STDCALL utilFree(void* block);                                  // #48

} // extern "C"

// The plug-in exports as the host calls them (stdcall). Ordinals: 1 DllInitialize, 2 DllTerminate,
// 3 DllMessage, 4 DllCreateView (object plug-ins only, exported under its C++ name).
#pragma once

#include <hostapi/cvtypes.h>

#define CV_PLUGINAPI __attribute__((visibility("default")))

extern "C" {
CV_PLUGINAPI BOOL CV_STDCALL DllInitialize(CV_PLUGINCTX* ctx);
CV_PLUGINAPI void CV_STDCALL DllTerminate(CV_PLUGINCTX* ctx);
CV_PLUGINAPI int CV_STDCALL DllMessage(CV_PLUGINCTX* ctx, UINT msg, WPARAM wParam, LPARAM lParam);
}
CV_PLUGINAPI HWND CV_STDCALL DllCreateView(HCV_UIVIEW view, HWND parent);

typedef BOOL(CV_STDCALL* CV_DLLINITIALIZEPROC)(CV_PLUGINCTX* ctx);
typedef void(CV_STDCALL* CV_DLLTERMINATEPROC)(CV_PLUGINCTX* ctx);
typedef int(CV_STDCALL* CV_DLLMESSAGEPROC)(CV_PLUGINCTX* ctx, UINT msg, WPARAM wParam, LPARAM lParam);

// Symbol names the host looks the exports up by.
#define CV_EXPORT_DLLINITIALIZE "DllInitialize"
#define CV_EXPORT_DLLTERMINATE "DllTerminate"
#define CV_EXPORT_DLLMESSAGE "DllMessage"
#define CV_EXPORT_DLLCREATEVIEW "_Z13DllCreateViewP12HCV_UIVIEW__P6HWND__"

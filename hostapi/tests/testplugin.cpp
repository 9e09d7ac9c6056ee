// Answers with values derived from its arguments, so a caller can tell that every argument arrived.
#include <hostapi/hostapi.h>

namespace {
int g_uses;

// Not exported: the export map keeps it local.
__attribute__((visibility("default"))) int HiddenHelper() { return 42; }
}

extern "C" int NotAnEntryPoint() { return HiddenHelper(); }

extern "C" BOOL CV_STDCALL DllInitialize(CV_PLUGINCTX* ctx) { return ctx ? ++g_uses : 0; }

extern "C" void CV_STDCALL DllTerminate(CV_PLUGINCTX*) { --g_uses; }

extern "C" int CV_STDCALL DllMessage(CV_PLUGINCTX*, UINT msg, WPARAM wParam, LPARAM lParam) {
    return int(msg) + int(wParam) * 3 + int(lParam) * 7 + g_uses * 1000;
}

HWND CV_STDCALL DllCreateView(HCV_UIVIEW view, HWND parent) {
    return reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(view) + reinterpret_cast<uintptr_t>(parent));
}

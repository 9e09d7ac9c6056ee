// The four exports of an object plug-in. This file is compiled into each plug-in that links the
// framework (an interface source of the `framework` target), so that the plug-in's version script can
// export the entries: symbols of a static library stay local to the plug-in.
#include <framework/PlugInApp.h>

// Each export runs inside the class library's guard: a CException ends there and is released; the
// export then answers 0 (or NULL) or simply returns.

BOOL CV_STDCALL DllInitialize(CV_PLUGINCTX* ctx) {
    TRY {
        CPlugInApp* app = PlugInGetApp();
        return app ? app->Initialize(ctx) : FALSE;
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
    return FALSE;
}

void CV_STDCALL DllTerminate(CV_PLUGINCTX*) {
    TRY {
        if (CPlugInApp* app = PlugInGetApp()) app->Terminate();
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
}

int CV_STDCALL DllMessage(CV_PLUGINCTX*, UINT msg, WPARAM wParam, LPARAM lParam) {
    TRY {
        CPlugInApp* app = PlugInGetApp();
        return app ? app->OnDllMessage(msg, wParam, lParam) : 0;
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
    return 0;
}

HWND CV_STDCALL DllCreateView(HCV_UIVIEW view, HWND parent) {
    TRY {
        CPlugInApp* app = PlugInGetApp();
        return app ? app->CreateView(view, parent) : NULL;
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
    return NULL;
}

// The functions of the framework's view class and data class, which the host calls through the
// tables that CPlugInApp answers.
#include <framework/PlugInApp.h>

#include <new>

#include <framework/DataMgt.h>

BOOL CV_STDCALL DllPreTranslateMessage(MSG* msg) {
    TRY {
        CWinApp* app = AfxGetApp();
        return app ? app->PreTranslateMessage(msg) : FALSE;
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
    return FALSE;
}

// Only the first call with a new tick does idle work; the application is fetched anew for every
// round of the loop.
void CV_STDCALL DllOnIdle(DWORD tick) {
    TRY {
        if (tick == CPlugInApp::s_lastIdleTick) return;
        CPlugInApp::s_lastIdleTick = tick;
        for (LONG i = 0;; ++i) {
            CWinApp* app = AfxGetApp();
            if (!app || !app->OnIdle(i)) break;
        }
    }
    CATCH_ALL(e) {}
    END_CATCH_ALL
}

namespace {

// Runs one data-object operation so that nothing unwinds into the host.
template <class Op> int Guarded(CV_DATABLOCK* block, Op op) {
    CDataMgt* data = CDataMgt::FromBlock(block);
    if (!data) return 0;
    try {
        return op(data);
    } catch (CMemoryException* e) {
        e->Delete();
        return int(CVS_NOMEMORY);
    } catch (CException* e) {
        e->Delete();
        return int(CVS_FAILED);
    } catch (const std::bad_alloc&) {
        return int(CVS_NOMEMORY);
    } catch (...) {
        return int(CVS_FAILED);
    }
}

} // namespace

int CV_CDECL mgtInitCB(CV_DATABLOCK* block) {
    return Guarded(block, [](CDataMgt* data) { return data->mgtInit(); });
}

int CV_CDECL mgtRefreshCB(CV_DATABLOCK* block) {
    return Guarded(block, [](CDataMgt* data) { return data->mgtRefresh(); });
}

int CV_CDECL mgtSetCB(CV_DATABLOCK* block, CV_ITEMREF* changes) {
    return Guarded(block, [changes](CDataMgt* data) { return data->mgtSet(changes); });
}

int CV_CDECL mgtActionCB(CV_DATABLOCK* block, int code) {
    return Guarded(block, [code](CDataMgt* data) { return data->mgtAction(code); });
}

// The user word is cleared once the object is gone, so later queries and callbacks see no object.
int CV_CDECL mgtFreeCB(CV_DATABLOCK* block) {
    return Guarded(block, [block](CDataMgt* data) {
        try {
            data->mgtFree();
        } catch (...) {
            delete data;
            block->userWord = 0;
            throw;
        }
        delete data;
        block->userWord = 0;
        return 0;
    });
}

int CV_CDECL mgtExtraCB(CV_DATABLOCK* block, int a, int b) {
    return Guarded(block, [a, b](CDataMgt* data) { return data->mgtExtra(a, b); });
}

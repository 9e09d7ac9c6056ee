// skgui: the host's view services (all stdcall). Ordinals noted beside each function.
#pragma once

#include <hostapi/cvtypes.h>

extern "C" {

// Takes the four window-procedure arguments plus the view, so it can't be registered as a WNDPROC
// itself; a view's own procedure has to call it and supply the view as the fifth argument.
CV_HOSTAPI LRESULT CV_STDCALL guiDefViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HCV_UIVIEW view); // #71
CV_HOSTAPI uint32_t CV_STDCALL guiGetViewAttr(HCV_UIVIEW view, int attr);        // #67 (3 = the view id)
CV_HOSTAPI void CV_STDCALL guiAttachViewWindow(HWND hwnd, HCV_UIVIEW view);      // #73
CV_HOSTAPI BOOL CV_STDCALL guiViewHasChanges(HCV_UIVIEW view);                   // #6
CV_HOSTAPI void CV_STDCALL guiSetViewModified(HCV_UIVIEW view, BOOL modified);   // #15

CV_HOSTAPI void CV_STDCALL guiMarkItem(HCV_UIVIEW view, CV_ITEMREF ref);         // #26
// Marks are looked up by view and item reference together, so a query needs the same pair that was
// given to guiMarkItem.
CV_HOSTAPI BOOL CV_STDCALL guiIsItemMarked(HCV_UIVIEW view, CV_ITEMREF ref);     // #27
CV_HOSTAPI BOOL CV_STDCALL guiIsAnyItemMarked(HCV_UIVIEW view);                  // #28
CV_HOSTAPI void CV_STDCALL guiUnmarkItem(HCV_UIVIEW view, CV_ITEMREF ref);       // #8
CV_HOSTAPI void CV_STDCALL guiUnmarkAllItems(HCV_UIVIEW view);                   // #9

CV_HOSTAPI int CV_STDCALL guiOpenView(CV_VIEWREF view, int slot, int port, int reserved); // #74
CV_HOSTAPI const char* CV_STDCALL guiLoadString(HINSTANCE module, UINT id);      // #33 (NULL = the host's)
CV_HOSTAPI HANDLE CV_STDCALL guiAddMenuItem(CV_PLUGINCTX* ctx, UINT commandId, const char* text); // #84
// Takes the handle that guiAddMenuItem returned, not the command id, so the caller has to keep
// that handle until removal.
CV_HOSTAPI void CV_STDCALL guiRemoveMenuItem(HANDLE item);                       // #86

CV_HOSTAPI uint32_t CV_STDCALL guiGetModuleType(HCV_MODULE module);              // #51
CV_HOSTAPI int CV_STDCALL guiGetModuleVariant(HCV_MODULE module);                // #48 (0 or 1)
// Subtract 1 before indexing a 0-based array: slot 1 is element 0.
CV_HOSTAPI int CV_STDCALL guiGetModuleSlot(HCV_MODULE module);                   // #49 (1-based)
CV_HOSTAPI CV_PICELEM* CV_STDCALL guiGetPartElement(HCV_PART part);              // #56
CV_HOSTAPI HCV_MODULE CV_STDCALL guiGetPartModule(HCV_PART part);                // #54
CV_HOSTAPI HDC CV_STDCALL guiGetPartDC(HCV_PART part);                           // #52

// Fills both buffers, bounded and NUL-ended.
enum : uint32_t { CV_MODULENAME_SIZE = 81, CV_MODULEDETAIL_SIZE = 81 };
// No buffer sizes are passed, so name must hold CV_MODULENAME_SIZE bytes and detail
// CV_MODULEDETAIL_SIZE: 80 characters and the NUL in each.
CV_HOSTAPI void CV_STDCALL guiGetModuleName(uint32_t subType, int unit, char* name, char* detail); // #72

CV_HOSTAPI UINT CV_STDCALL guiScrollCellId(HCV_UIVIEW view, UINT container, int row, int column); // #13 (0 = none)
// The row is in the low word and the column in the high word: row 3, column 2 comes back as
// 0x00020003, so LOWORD gives 3 and HIWORD gives 2.
CV_HOSTAPI LONG CV_STDCALL guiScrollCellPos(HCV_UIVIEW view, UINT controlId);    // #12: MAKELONG(row, column)
CV_HOSTAPI int CV_STDCALL guiScrollPageRows(HCV_UIVIEW view, UINT container);    // #19
CV_HOSTAPI int CV_STDCALL guiScrollTopRow(HCV_UIVIEW view, UINT container);      // #20 (1-based)

} // extern "C"

// A small plug-in of the tests' own: view 10 is a procedure view, view 20 an object-style view (its own
// window class function, as the framework's views have). It records what the host makes it see; the
// tests read the record through DllMessage codes of its own (9001 and up).
#include <cstring>
#include <string>
#include <vector>

#include <hostapi/hostapi.h>
#include <skmgmt/host.h>
#include <win32_rc.h>

#include "TestPluginCodes.h"

namespace {

// Plays a plug-in with two views and writes down what the host asks of it. DllMessage hands out a
// static descriptor, creates a data block with kDataClass and, for view 20, gives the class whose
// function makes the window. The data callbacks and both window procedures add a line to g_events
// and answer the host at once, with a status the tests can preset. This state is shared by both
// views and lasts while the module is loaded, so a preset status stays until it is set again.
std::vector<std::string> g_events;
// Handed to mgmtSetDone by onSet; a value other than 0 lets a test play a failed Apply.
uint32_t g_setStatus = 0;
uint32_t g_actionStatus = 0;
int g_rowCount = 0;
bool g_noObjectWindow = false;
HANDLE g_menu = nullptr;
// DllInitialize calls not yet matched by DllTerminate; the menu entry exists while this is above
// 0.
int g_uses = 0;

void note(const std::string& e) { g_events.push_back(e); }

// Writes a list as item.column.row, so marks 8/8 and 12/12 give "[8.8.0,12.12.0]". A null list
// gives "[]", and the limit of 64 stops the loop on a list that has no end entry.
std::string refText(const CV_ITEMREF* list) {
    std::string s = "[";
    for (int i = 0; list && !cvItemRefIsEnd(list[i]) && i < 64; ++i) {
        if (i) s += ",";
        s += std::to_string(list[i].item) + "." + std::to_string(list[i].column) + "." + std::to_string(list[i].row);
    }
    return s + "]";
}

// The block is checked before userWord is read, so a callback on a dead block shows up in the
// record instead of reading freed memory. For a live block the text is the view id given at
// CREATEDATA.
std::string viewOf(CV_DATABLOCK* block) {
    if (!skmgmt::isBlock(block)) return "DEAD BLOCK";
    return std::to_string(block->userWord);
}

// ---- Data callbacks ----
int CV_CDECL onInit(CV_DATABLOCK* block) {
    note("fnInit " + viewOf(block));
    if (block->curRecord) {
        auto* r = static_cast<uint8_t*>(block->curRecord);
        // All 16 bytes are filled, so only the field's size can stop the text, at "sysname-".
        memcpy(r, "sysname-abcdefgh", 16); // no NUL within the field's 8 characters
        // The values are chosen for the texts they give: 90061 seconds is 86400 + 3600 + 60 + 1,
        // or 1 day 01:01:01; enumeration value 2 picks the third string id of kEnumTable; value
        // text 2 picks string 295 from kPairs.
        uint32_t enumValue = 2, number = 4242, seconds = 90061, valueText = 2, other = 7, hidden = 1;
        memcpy(r + 16, &enumValue, 4);
        memcpy(r + 20, &number, 4);
        memcpy(r + 24, &seconds, 4);
        const uint8_t ip[4] = {10, 1, 2, 3};
        memcpy(r + 28, ip, 4);
        memcpy(r + 32, &valueText, 4);
        memcpy(r + 36, &other, 4);
        memcpy(r + 40, &hidden, 4);
    }
    // Cells count from 0 and items from 1. Only the procedure view asks for cells in its
    // descriptor, hence the null test.
    if (block->cells) block->cells[2].status = CVI_UNAVAILABLE; // item 3
    mgmtDataReady(block, 0, nullptr);
    return 0;
}

int CV_CDECL onRefresh(CV_DATABLOCK* block) {
    note("fnRefresh " + viewOf(block));
    mgmtDataReady(block, 0, nullptr);
    return 0;
}

int CV_CDECL onSet(CV_DATABLOCK* block, CV_ITEMREF* changes) {
    // Written down before mgmtSetDone, because the view can hear VWM_SETDONE during that call and
    // the tests expect fnSet first.
    note("fnSet " + viewOf(block) + " " + refText(changes));
    mgmtSetDone(block, g_setStatus, 1);
    return 0;
}

int CV_CDECL onAction(CV_DATABLOCK* block, int code) {
    note("fnAction " + viewOf(block) + " " + std::to_string(code));
    // The status comes back to the view as the lParam of VWM_ACTIONDONE, whatever the code was.
    mgmtActionDone(block, g_actionStatus, 1);
    return 0;
}

int CV_CDECL onFree(CV_DATABLOCK* block) {
    note("fnFree " + viewOf(block));
    return 0;
}

// Both views use these callbacks; the block's userWord tells them apart in the record.
const CV_DATACLASS kDataClass = {0, CV_DATACLASS_ID, 0, 6, onInit, onRefresh, onSet, onAction, onFree, nullptr};

// ---- Descriptors ----
const uint16_t kEnumTable[] = {3, 293, 294, kPluginString};
// Value and string id in turn, closed by a pair of zeros.
const uint32_t kPairs[] = {1, 294, 2, 295, 0, 0};
// A row gives the offset in the record, the item, the type, a size or table that depends on the
// type, and the control. Offsets must agree with what onInit writes, and the zero row ends the
// table.
const CV_DISPLAYFIELD kFields[] = {
    {0, 1, CVF_STRING, 8, 11},
    {16, 2, CVF_ENUM, uint32_t(uintptr_t(kEnumTable)), 12},
    {20, 0, CVF_NUMBER, 0, 13},
    {24, 0, CVF_TIME, 0, 14},
    {28, 0, CVF_IPADDRESS, 0, 15},
    {32, 0, CVF_VALUETEXT, uint32_t(uintptr_t(kPairs)), 16},
    {36, 0, CVF_NUMBER, 0, 99}, // the template has no control 99
    {40, 3, CVF_NUMBER, 0, 17}, // item 3 is unavailable
    {0, 0, 0, 0, 0},
};
// A row gives the control, its target and what to do. A target for opening is either the address
// of a name or a plain view number, and the zero row ends the table.
const CV_VIEWCMD kCommands[] = {
    {kCmdHostView, uint32_t(uintptr_t("SONET")), CV_CMD_OPENVIEW, 0},
    {kCmdAction, 7, CV_CMD_ACTION, 0},
    {kCmdOwnView, kObjectView, CV_CMD_OPENVIEW, 0},
    {0, 0, 0, 0},
};
// Control and help context. The closing pair is more than an end mark: its 9 is the context used
// when no control matches.
const CV_HELPPAIR kHelpPairs[] = {{kHelpControl, 5}, {0, 9}};
const CV_HELPINFO kHelp = {"test.hlp", kHelpPairs};

LRESULT CV_STDCALL procedureViewProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);

// The sizes must cover what onInit touches: the last field ends at byte 44 of the 64, and the four
// cells include index 2. The rest stays zero.
CV_VIEWDESC makeProcedureDesc() {
    CV_VIEWDESC d{};
    d.cbSize = 60;
    d.curRecordSize = 64;
    d.editRecordSize = 64;
    d.itemCellBytes = 4 * sizeof(CV_ITEMCELL);
    d.viewProc = procedureViewProc;
    d.displayFields = kFields;
    d.commands = kCommands;
    d.helpInfo = &kHelp;
    return d;
}
const CV_VIEWDESC kProcedureDesc = makeProcedureDesc();

// Sets no view procedure, fields, commands or cells, so onInit finds no cells here. The window
// comes from createObjectView instead.
CV_VIEWDESC makeObjectDesc() {
    CV_VIEWDESC d{};
    d.cbSize = 60;
    d.curRecordSize = 64;
    return d;
}
const CV_VIEWDESC kObjectDesc = makeObjectDesc();

// An empty string means the message is not recorded. That keeps the tests' exact event lists free
// of painting, focus and ordinary button traffic.
std::string messageEvent(const char* view, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return std::string(view) + " WM_INITDIALOG";
    case WM_DESTROY: return std::string(view) + " WM_DESTROY";
    case WM_NCDESTROY: return std::string(view) + " WM_NCDESTROY";
    case VWM_DATACHANGED: return std::string(view) + " VWM_DATACHANGED";
    case VWM_SETDONE: return std::string(view) + " VWM_SETDONE " + std::to_string(lParam);
    case VWM_ACTIONDONE: return std::string(view) + " VWM_ACTIONDONE " + std::to_string(lParam);
    case VWM_SCROLLTO:
        return std::string(view) + " VWM_SCROLLTO " + std::to_string(wParam) + " " + std::to_string(HIWORD(lParam));
    case WM_COMMAND:
        // Only cells inside the container count: 4101 is recorded, while OK with 1001 is not.
        if (LOWORD(wParam) > 4000) {
            return std::string(view) + " cell " + std::to_string(LOWORD(wParam)) + " code " + std::to_string(HIWORD(wParam));
        }
        return "";
    default: return "";
    }
}

// Records first, then answers only initialisation and the row count. The 0 for other messages
// leaves buttons such as Cancel to the host's default processing.
LRESULT CV_STDCALL procedureViewProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst) {
    std::string e = messageEvent("view10", msg, wParam, lParam);
    if (!e.empty()) note(e);
    if (msg == WM_INITDIALOG) {
        inst->hwndDlg = dialog;
        return 1;
    }
    if (msg == VWM_GETROWCOUNT && wParam == 4000) return g_rowCount;
    return 0;
}

// ---- The object-style view: a class function that makes the window itself ----
INT_PTR CALLBACK objectDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    HCV_UIVIEW view;
    if (msg == WM_INITDIALOG) {
        view = reinterpret_cast<HCV_UIVIEW>(lParam);
        // Only WM_INITDIALOG brings the view handle in lParam, so it is kept with the dialog for
        // the messages that follow.
        SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(lParam));
        guiAttachViewWindow(dialog, view);
    } else {
        view = reinterpret_cast<HCV_UIVIEW>(GetWindowLongPtrA(dialog, DWLP_USER));
    }
    std::string e = messageEvent("view20", msg, wParam, lParam);
    if (!e.empty()) note(e);
    // Messages sent before WM_INITDIALOG find no handle yet and cannot go to guiDefViewProc.
    if (!view) return FALSE;
    // Cleared before the call below, which still has the handle in its local variable; later
    // messages find none.
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(dialog, DWLP_USER, 0);
    LRESULT r = guiDefViewProc(dialog, msg, wParam, lParam, view);
    if (msg == WM_INITDIALOG) return TRUE;
    // A dialog procedure's return value only says whether the message was handled, so the real
    // result goes into DWLP_MSGRESULT. Default processing may have closed the view, hence the
    // IsWindow test.
    if (r && IsWindow(dialog)) SetWindowLongPtrA(dialog, DWLP_MSGRESULT, r);
    return r != 0;
}

// The note comes before the early return, so even a refused window leaves its trace. The view
// handle travels to objectDialogProc as the dialog's init parameter.
HWND CV_STDCALL createObjectView(HCV_UIVIEW view, HWND parent) {
    note("fnCreateView");
    if (g_noObjectWindow) return nullptr;
    return CreateDialogParamA(HINST_THISCOMPONENT, MAKEINTRESOURCEA(kObjectView), parent, objectDialogProc,
                              reinterpret_cast<LPARAM>(view));
}
BOOL CV_STDCALL preTranslate(MSG*) { return FALSE; }
void CV_STDCALL onIdle(DWORD) {}
const CV_VIEWCLASS kViewClass = {0, CV_VIEWCLASS_ID, 0, 3, createObjectView, preTranslate, onIdle};

// ---- Resources ----
const win32::DialogTemplate kProcedureDialog = {
    kProcedureView, 0, 0, 240, 200, WS_POPUP | WS_VISIBLE | WS_CAPTION, "Test Procedure View", 8, "MS Sans Serif",
    {
        LTEXT("", 11, 4, 4, 60, 8), LTEXT("", 12, 4, 14, 60, 8), LTEXT("", 13, 4, 24, 60, 8),
        LTEXT("", 14, 4, 34, 80, 8), LTEXT("", 15, 4, 44, 60, 8), LTEXT("", 16, 4, 54, 60, 8),
        LTEXT("keep", 17, 4, 64, 60, 8),
        PUSHBUTTON("Help here", kHelpControl, 120, 4, 50, 14),
        PUSHBUTTON("Host view", kCmdHostView, 120, 20, 50, 14), PUSHBUTTON("Action", kCmdAction, 120, 36, 50, 14),
        PUSHBUTTON("Other", kCmdOwnView, 120, 52, 50, 14),
        CONTROL("", 4000, "StwDlgScroll", 0, 4, 80, 200, 80),
        CONTROL("B 3244 B 3245", 4001, "StwPictButton", WS_TABSTOP, 6, 82, 14, 20),
        CONTROL("", 4002, "StwGrayEdit1", WS_BORDER, 24, 84, 60, 12),
        CONTROL("W 3240", kPlainPictButton, "StwPictButton", WS_TABSTOP, 180, 70, 20, 20),
        DEFPUSHBUTTON("OK", 1001, 4, 180, 40, 14), PUSHBUTTON("Apply", 1002, 48, 180, 40, 14),
        PUSHBUTTON("Refresh", 1008, 92, 180, 40, 14), PUSHBUTTON("Cancel", 1009, 136, 180, 40, 14),
        PUSHBUTTON("Help", 1010, 180, 180, 40, 14),
    }};
// Has OK and Cancel only, so the tests of Apply, Refresh and Help use the procedure view.
const win32::DialogTemplate kObjectDialog = {
    kObjectView, 0, 0, 160, 60, WS_POPUP | WS_VISIBLE | WS_CAPTION, "Test Object View", 8, "MS Sans Serif",
    {LTEXT("", 11, 4, 4, 60, 8), DEFPUSHBUTTON("OK", 1001, 4, 40, 40, 14), PUSHBUTTON("Cancel", 1009, 48, 40, 40, 14)}};
const win32::ResourceTables kResources = {
    {&kProcedureDialog, &kObjectDialog},
    {{kPluginString, "plug-in text"}},
};

} // namespace

WIN32_MODULE_RESOURCES(kResources)

extern "C" {

CV_PLUGINAPI BOOL CV_STDCALL DllInitialize(CV_PLUGINCTX* ctx) {
    // Only the first of several initialisations adds the entry, so there is one however often this
    // runs.
    if (g_uses++ == 0) g_menu = guiAddMenuItem(ctx, kMenuCommand, "&Test Entry");
    return TRUE;
}

CV_PLUGINAPI void CV_STDCALL DllTerminate(CV_PLUGINCTX*) {
    if (--g_uses == 0 && g_menu) {
        guiRemoveMenuItem(g_menu);
        g_menu = nullptr;
    }
}

CV_PLUGINAPI int CV_STDCALL DllMessage(CV_PLUGINCTX* ctx, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case DLLMSG_GETVIEWDESC: {
        // An unknown id stores null and returns 0, without a record; view 11 is refused this way.
        const CV_VIEWDESC* d = wParam == kProcedureView ? &kProcedureDesc : wParam == kObjectView ? &kObjectDesc : nullptr;
        if (d) note("GETVIEWDESC " + std::to_string(wParam));
        *reinterpret_cast<const CV_VIEWDESC**>(lParam) = d;
        return d ? 1 : 0;
    }
    case DLLMSG_CREATEDATA:
        // An id that is not ours returns before anything is written through lParam.
        if (wParam != kProcedureView && wParam != kObjectView) return 0;
        note("CREATEDATA " + std::to_string(wParam));
        *reinterpret_cast<CV_DATABLOCK**>(lParam) = mgmtCreateData(ctx, &kDataClass, uint32_t(wParam));
        return 1;
    case DLLMSG_GETVIEWCLASS:
        note("GETVIEWCLASS");
        *reinterpret_cast<const CV_VIEWCLASS**>(lParam) = &kViewClass;
        return 1;
    case DLLMSG_MENUCOMMAND:
        note("menu " + std::to_string(lParam));
        return 1;
    // Hands out the address of the live list, not a copy, so the tests can also clear it.
    case kMsgEvents:
        *reinterpret_cast<std::vector<std::string>**>(lParam) = &g_events;
        return 1;
    case kMsgSetStatus: g_setStatus = uint32_t(wParam); return 1;
    case kMsgActionStatus: g_actionStatus = uint32_t(wParam); return 1;
    case kMsgRowCount: g_rowCount = int(wParam); return 1;
    case kMsgNoObjectWindow: g_noObjectWindow = wParam != 0; return 1;
    default: return 0;
    }
}

} // extern "C"

// guiDefViewProc: the host's default processing of a view's messages. The object plug-ins hand it every
// message their views leave alone; the host's procedure-view dialogs hand it every message the view
// procedure answers with 0.
#include <cstdio>
#include <cstring>
#include <string>

#include <windows.h>

#include <hostclasses/hostclasses.h>
#include <skmgmt/host.h>

#include "HostView.h"

namespace skgui {

std::string hostOrModuleString(HINSTANCE module, UINT id); // Strings.cpp

namespace {

const COLORREF kColours[] = {RGB(192, 192, 192), RGB(255, 255, 255)};

bool isCtlColor(UINT msg) {
    return msg == WM_CTLCOLOR || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// The text a display field shows for the current record; false when the type is not one the host shows.
bool formatField(const CV_DISPLAYFIELD& f, const uint8_t* value, HINSTANCE module, std::string& out) {
    char buf[64];
    switch (f.displayType) {
    case CVF_STRING: {
        // Bounded by the field's size: the record need not hold a NUL inside it.
        size_t n = strnlen(reinterpret_cast<const char*>(value), f.extra);
        out.assign(reinterpret_cast<const char*>(value), n);
        return true;
    }
    case CVF_NUMBER:
        snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(readU32(value)));
        out = buf;
        return true;
    case CVF_TIME: {
        uint32_t s = readU32(value);
        snprintf(buf, sizeof buf, "%lu days %02lu:%02lu:%02lu", static_cast<unsigned long>(s / 86400),
                 static_cast<unsigned long>(s / 3600 % 24), static_cast<unsigned long>(s / 60 % 60),
                 static_cast<unsigned long>(s % 60));
        out = buf;
        return true;
    }
    case CVF_IPADDRESS:
        snprintf(buf, sizeof buf, "%u.%u.%u.%u", value[0], value[1], value[2], value[3]);
        out = buf;
        return true;
    case CVF_ENUM: {
        uint32_t v = readU32(value);
        const auto* table = reinterpret_cast<const uint16_t*>(static_cast<uintptr_t>(f.extra));
        if (table && v < table[0]) {
            out = hostOrModuleString(module, table[1 + v]);
        } else {
            snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(v));
            out = buf;
        }
        return true;
    }
    case CVF_VALUETEXT: {
        uint32_t v = readU32(value);
        const auto* pairs = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(f.extra));
        for (; pairs && (pairs[0] || pairs[1]); pairs += 2) {
            if (pairs[0] == v) {
                out = hostOrModuleString(module, pairs[1]);
                return true;
            }
        }
        snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(v));
        out = buf;
        return true;
    }
    default:
        return false;
    }
}

// Bytes a display type reads at its offset.
uint32_t fieldBytes(const CV_DISPLAYFIELD& f) {
    return f.displayType == CVF_STRING ? f.extra : 4;
}

bool isEndField(const CV_DISPLAYFIELD& f) {
    return !f.recordOffset && !f.itemId && !f.displayType && !f.extra && !f.controlId;
}

void fillDisplayFields(HostView* v, HWND hwnd) {
    const CV_DISPLAYFIELD* f = v->desc->displayFields;
    CV_DATABLOCK* block = v->dataBlock;
    if (!f || !block || !block->curRecord) return;
    const auto* record = static_cast<const uint8_t*>(block->curRecord);
    uint32_t cellCount = v->desc->itemCellBytes / sizeof(CV_ITEMCELL);
    for (; !isEndField(*f); ++f) {
        HWND control = GetDlgItem(hwnd, int(f->controlId));
        if (!control) continue; // a binding whose control the template lacks shows nothing
        if (v->desc->curRecordSize && f->recordOffset + fieldBytes(*f) > v->desc->curRecordSize) continue;
        std::string text;
        bool unavailable = block->cells && f->itemId >= 1 && f->itemId <= cellCount &&
                           (block->cells[f->itemId - 1].status & CVI_UNAVAILABLE);
        if (!unavailable && !formatField(*f, record + f->recordOffset, v->module, text)) continue;
        SetWindowTextA(control, text.c_str());
    }
}

bool showHelp(HostView* v, HWND hwnd, const POINT* point) {
    const CV_HELPINFO* help = v->helpInfo;
    if (!help || !help->helpFile) return false;
    UINT context = 0;
    for (const CV_HELPPAIR* pair = help->pairs; pair; ++pair) {
        context = pair->context;
        if (pair->controlId == 0) break;
        if (!point) continue;
        HWND control = GetDlgItem(hwnd, pair->controlId);
        RECT r;
        if (control && GetWindowRect(control, &r) && PtInRect(&r, *point)) break;
    }
    if (context == 0) return false;
    WinHelpA(hwnd, help->helpFile, HELP_CONTEXT, context);
    return true;
}

// Runs an action of the block; skmgmt makes sure the view has its VWM_ACTIONDONE before this returns.
void runAction(HostView* v, int code) {
    if (!v->dataBlock) return;
    PluginCall call(v->plugin);
    skmgmt::runAction(v->dataBlock, code);
}

void openCommandView(HostView* v, CV_VIEWREF ref) {
    openViewRef(ref, v->slot, v->port, v->plugin);
}

bool runCommandTable(HostView* v, UINT id) {
    for (const CV_VIEWCMD* c = v->desc->commands; c && c->commandId; ++c) {
        if (c->commandId != id) continue;
        if (c->kind == CV_CMD_OPENVIEW) {
            openCommandView(v, reinterpret_cast<CV_VIEWREF>(static_cast<uintptr_t>(c->target)));
        } else if (c->kind == CV_CMD_ACTION) {
            runAction(v, int(c->target));
        }
        return true;
    }
    return false;
}

void scrollContainer(HWND hwnd, LPARAM lParam) {
    // lParam: the new top row in the low word, the low word of the container's window handle above.
    // When no container's handle matches (a handle wider than 16 bits), the view's only container is meant.
    WORD handleWord = HIWORD(lParam);
    HWND match = nullptr;
    HWND only = nullptr;
    int containers = 0;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32];
        if (!GetClassNameA(child, cls, sizeof cls) || lstrcmpiA(cls, hostclasses::kDlgScroll) != 0) continue;
        ++containers;
        only = child;
        if (LOWORD(reinterpret_cast<uintptr_t>(child)) == handleWord) match = child;
    }
    if (!match && containers == 1) match = only;
    if (match) SendMessageA(match, hostclasses::SCM_SCROLLTO, LOWORD(lParam), 0);
}

} // namespace

ColourRecord* hostColours() {
    static ColourRecord record = [] {
        ColourRecord r{};
        r.colourIndex = 0;
        r.colours = kColours;
        return r;
    }();
    if (!record.background) record.background = CreateSolidBrush(kColours[0]);
    return &record;
}

bool applyChanges(HostView* v) {
    if (!guiViewHasChanges(v)) return true;
    if (!v->dataBlock) return false;
    markModified(v, false);
    size_t before = skmgmt::notices().size();
    int result;
    {
        PluginCall call(v->plugin);
        result = skmgmt::applyChanges(v->dataBlock);
    }
    uint32_t status = uint32_t(result);
    const auto& notices = skmgmt::notices();
    for (size_t i = before; i < notices.size(); ++i) {
        if (notices[i].block == v->dataBlock && notices[i].message == VWM_SETDONE) {
            status = uint32_t(notices[i].lParam);
            break;
        }
    }
    if (status != CVS_OK) {
        // The changes are still there to apply again.
        markModified(v, true);
        return false;
    }
    if (v->usesHostList()) guiUnmarkAllItems(v);
    return true;
}

} // namespace skgui

using namespace skgui;

extern "C" CV_HOSTAPI LRESULT CV_STDCALL guiDefViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                        HCV_UIVIEW view) {
    if (!isLiveView(view)) return 0;
    HostView* v = hostView(view);
    ViewGuard guard(v);

    if (isCtlColor(msg)) {
        // Controls take the background of the view's colour record.
        auto* colours = static_cast<ColourRecord*>(v->colours);
        if (!colours) return 0;
        SetBkColor(reinterpret_cast<HDC>(wParam), colours->colours[colours->colourIndex]);
        return reinterpret_cast<LRESULT>(colours->background);
    }

    switch (msg) {
    case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        UINT code = HIWORD(wParam);
        if (code != BN_CLICKED && code != 1) return 0; // clicks, and accelerators
        if (runCommandTable(v, id)) return 1;
        switch (id) {
        case CV_IDOK:
            if (applyChanges(v) && v->window) DestroyWindow(v->window);
            return 1;
        case CV_IDAPPLY:
            applyChanges(v);
            return 1;
        case CV_IDREFRESH:
            if (v->dataBlock) {
                PluginCall call(v->plugin);
                skmgmt::callRefresh(v->dataBlock);
            }
            return 1;
        case CV_IDCANCEL:
            if (v->window) DestroyWindow(v->window);
            return 1;
        case CV_IDHELP:
            showHelp(v, hwnd, nullptr);
            return 1;
        default:
            return 0;
        }
    }
    case VWM_DATACHANGED:
        fillDisplayFields(v, hwnd);
        return 1;
    case VWM_SETDONE:
        // The end of an apply, whoever started it (the framework's Apply calls mgmtApplyChanges itself):
        // applied marks go; after a failure the view stays modified, so that Apply can be tried again.
        if (lParam == 0) {
            if (v->usesHostList()) guiUnmarkAllItems(v);
        } else if (guiIsAnyItemMarked(v)) {
            markModified(v, true);
        }
        return 0;
    case VWM_CONTEXTHELP: {
        POINT pt;
        pt.x = LOWORD(lParam);
        pt.y = HIWORD(lParam);
        return showHelp(v, hwnd, &pt) ? 1 : 0;
    }
    case VWM_DOACTION:
        runAction(v, int(lParam));
        return 1;
    case VWM_SCROLLTO:
        if (wParam != 4) return 0; // from a container: the view's to answer
        scrollContainer(hwnd, lParam);
        return 1;
    case WM_NCDESTROY:
        windowDestroyed(v);
        return 0;
    default:
        return 0;
    }
}

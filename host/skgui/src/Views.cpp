// Opening and closing host views, and the registry of plug-ins and views.
//
// Opening runs in the order the plug-ins rely on: the view descriptor, the data block (the plug-in's
// mgmtCreateData, which skmgmt fills from the opening), records and cells by the descriptor, fnInit, the
// window, and then the data notice kept from fnInit. The data object exists before the view's window
// (bridgeconf's views attach to the store their data object made), and the window exists before it is
// told that data is ready.
//
// Closing: the window is destroyed (the default processing sees WM_DESTROY and WM_NCDESTROY), then the
// block is closed (fnFree, then skmgmt frees what it allocated), then the view record. A host frame that
// is still working on the view (ViewGuard) defers the last two steps until it returns, so no callback
// reaches a freed block or view.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <windows.h>

#include <skmgmt/host.h>

#include "HostView.h"

namespace skgui {
namespace {

struct Registry {
    std::vector<std::unique_ptr<Plugin>> owned;
    std::vector<Plugin*> plugins;
    std::vector<HostView*> views;
    std::vector<HostViewRequest> hostViews;
    HWND owner = nullptr;
    CV_DATABASE* database = nullptr;
    Plugin* current = nullptr;
};

Registry& reg() {
    static Registry r;
    return r;
}

INT_PTR CALLBACK procedureDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Views made by the host from a plug-in's template: the plug-in's procedure first, then the default
// processing when the procedure answers 0.
LRESULT routeProcedureMessage(HostView* v, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r;
    {
        PluginCall call(v->plugin);
        r = v->desc->viewProc(dialog, msg, wParam, lParam, &v->instance.pub);
    }
    if (r == 0 && v->state != ViewState::Freed) r = guiDefViewProc(dialog, msg, wParam, lParam, v);
    return r;
}

INT_PTR CALLBACK procedureDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    HostView* v;
    if (msg == WM_INITDIALOG) {
        v = reinterpret_cast<HostView*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(v));
        // The window is the view's from here on: guiScroll* and the default processing need it while
        // the view procedure initialises.
        v->window = dialog;
        v->hwndHost = dialog;
    } else {
        v = reinterpret_cast<HostView*>(GetWindowLongPtrA(dialog, DWLP_USER));
    }
    if (!v || !isLiveView(v)) return FALSE;
    ViewGuard guard(v);
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(dialog, DWLP_USER, 0);
    LRESULT r = routeProcedureMessage(v, dialog, msg, wParam, lParam);
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE; // the dialog manager sets the focus
    case WM_CTLCOLOR:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return static_cast<INT_PTR>(r); // the brush itself is the answer
    default:
        if (r == 0) return FALSE;
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, r);
        return TRUE;
    }
}

HostView* findLive(HCV_UIVIEW view) {
    auto& views = reg().views;
    auto it = std::find(views.begin(), views.end(), view);
    return it == views.end() ? nullptr : *it;
}

void removeView(HostView* v) {
    auto& views = reg().views;
    views.erase(std::remove(views.begin(), views.end(), v), views.end());
}

// The view record goes; its block was closed (or never made).
void finishClose(HostView* v) {
    v->state = ViewState::Freed;
    if (v->dataReady && v->dataBlock) skmgmt::closeBlock(v->dataBlock);
    v->dataBlock = nullptr;
    removeView(v);
    delete v;
}

OpenResult failure(OpenStatus status, std::string message) {
    OpenResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

std::string viewLabel(const Plugin* p, uint32_t id) { return p->name + " view " + std::to_string(id); }

} // namespace

// ---- Guards ------------------------------------------------------------------------------------

ViewGuard::ViewGuard(HostView* v) : view_(v) { ++view_->busy; }

ViewGuard::~ViewGuard() {
    if (--view_->busy == 0 && view_->state == ViewState::WindowGone) finishClose(view_);
}

PluginCall::PluginCall(Plugin* p) : saved_(reg().current) { reg().current = p; }
PluginCall::~PluginCall() { reg().current = saved_; }

Plugin* currentPlugin() { return reg().current; }

bool isLiveView(HCV_UIVIEW view) {
    HostView* v = findLive(view);
    return v && v->state != ViewState::Freed;
}

void windowDestroyed(HostView* v) {
    if (v->state != ViewState::Opening && v->state != ViewState::Open) return;
    if (v->dataBlock) skmgmt::detachWindow(v->dataBlock);
    v->window = nullptr;
    v->hwndHost = nullptr;
    if (v->state == ViewState::Open) v->state = ViewState::WindowGone;
}

// ---- Plug-ins ----------------------------------------------------------------------------------

Plugin* registerPlugin(const std::string& name, HINSTANCE module, CV_PLUGINCTX* ctx, CV_DLLMESSAGEPROC message) {
    auto p = std::make_unique<Plugin>();
    p->name = name;
    p->module = module;
    p->ctx = ctx;
    p->message = message;
    Plugin* raw = p.get();
    reg().owned.push_back(std::move(p));
    reg().plugins.push_back(raw);
    return raw;
}

void dropMenuEntriesOf(Plugin* plugin); // Menus.cpp

void unregisterPlugin(Plugin* plugin) {
    auto& r = reg();
    std::vector<HostView*> mine;
    for (HostView* v : r.views) {
        if (v->plugin == plugin) mine.push_back(v);
    }
    for (HostView* v : mine) closeView(v);
    dropMenuEntriesOf(plugin);
    r.plugins.erase(std::remove(r.plugins.begin(), r.plugins.end(), plugin), r.plugins.end());
    r.owned.erase(std::remove_if(r.owned.begin(), r.owned.end(),
                                 [plugin](const std::unique_ptr<Plugin>& p) { return p.get() == plugin; }),
                  r.owned.end());
}

Plugin* findPlugin(const std::string& name) {
    for (Plugin* p : reg().plugins) {
        if (p->name == name) return p;
    }
    return nullptr;
}

Plugin* pluginOfContext(const CV_PLUGINCTX* ctx) {
    for (Plugin* p : reg().plugins) {
        if (ctx && p->ctx == ctx) return p;
    }
    return nullptr;
}

const std::vector<Plugin*>& plugins() { return reg().plugins; }

void setOwnerWindow(HWND owner) { reg().owner = owner; }
void setDatabase(CV_DATABASE* database) { reg().database = database; }
CV_DATABASE* database() { return reg().database; }

// ---- Resolving -----------------------------------------------------------------------------------

ViewTarget resolveViewRef(CV_VIEWREF ref, Plugin* origin) {
    ViewTarget t;
    if (!ref) return t;
    if (cvViewRefIsNumber(ref)) {
        t.viewId = cvViewRefNumber(ref);
        t.known = true;
        if (!origin) origin = currentPlugin();
        if (!origin) {
            if (HCV_UIVIEW active = viewOfWindow(GetActiveWindow())) origin = hostView(active)->plugin;
        }
        if (origin) {
            CV_VIEWDESC* desc = nullptr;
            int answered;
            {
                PluginCall call(origin);
                answered = origin->message(origin->ctx, DLLMSG_GETVIEWDESC, t.viewId, reinterpret_cast<LPARAM>(&desc));
            }
            if (answered && desc) {
                t.plugin = origin;
                t.pluginName = origin->name;
            }
        }
        return t;
    }
    const char* name = cvViewRefName(ref);
    const ViewName* entry = lookupViewName(name);
    if (!entry) {
        t.hostName = name;
        return t;
    }
    t.known = true;
    if (entry->plugin) {
        t.pluginName = entry->plugin;
        t.plugin = findPlugin(entry->plugin);
        t.viewId = entry->viewId;
    } else {
        t.hostName = entry->name;
    }
    return t;
}

// ---- Opening and closing ---------------------------------------------------------------------------

OpenResult openView(Plugin* plugin, uint32_t viewId, int slot, int port) {
    if (!plugin) return failure(OpenStatus::NoPlugin, "no such plug-in");
    if (HCV_UIVIEW open = findView(plugin, viewId, slot, port)) {
        // One window per view, slot and port: asking again brings the open one forward.
        HostView* v = hostView(open);
        if (v->window) SetActiveWindow(v->window);
        OpenResult r;
        r.status = OpenStatus::Opened;
        r.view = open;
        return r;
    }

    CV_VIEWDESC* desc = nullptr;
    int answered;
    {
        PluginCall call(plugin);
        answered = plugin->message(plugin->ctx, DLLMSG_GETVIEWDESC, viewId, reinterpret_cast<LPARAM>(&desc));
    }
    if (!answered || !desc) {
        return failure(OpenStatus::UnknownView, plugin->name + " does not describe view " + std::to_string(viewId));
    }

    auto* v = new HostView;
    v->plugin = plugin;
    v->viewId = viewId;
    v->slot = slot;
    v->port = port;
    v->desc = desc;
    v->viewDesc = desc;
    v->helpInfo = const_cast<CV_HELPINFO*>(desc->helpInfo);
    v->module = plugin->module;
    v->colours = hostColours();
    v->changeList = v->marks.data();
    v->instance.pub.view = v;
    v->instance.view = v;
    reg().views.push_back(v);

    skmgmt::ViewOpening opening;
    opening.view = v;
    opening.typeId = uint8_t(viewId); // moduleoverview dispatches on the view id (its module type)
    opening.port = uint8_t(port);
    opening.slot = uint8_t(slot);
    opening.database = reg().database;
    skmgmt::beginViewOpening(opening);
    CV_DATABLOCK* block = nullptr;
    {
        PluginCall call(plugin);
        answered = plugin->message(plugin->ctx, DLLMSG_CREATEDATA, viewId, reinterpret_cast<LPARAM>(&block));
    }
    skmgmt::endViewOpening();
    if (!answered || !block) {
        finishClose(v);
        return failure(OpenStatus::NoData, viewLabel(plugin, viewId) + " gives no data block");
    }
    v->dataBlock = block;
    v->dataReady = true;

    if (skmgmt::allocateRecords(block, desc) != CVS_OK) {
        finishClose(v);
        return failure(OpenStatus::NoData, viewLabel(plugin, viewId) + ": no memory for its records");
    }
    {
        ViewGuard guard(v);
        PluginCall call(plugin);
        skmgmt::callInit(block);
    }

    HWND window = nullptr;
    {
        ViewGuard guard(v);
        if (desc->viewProc) {
            window = CreateDialogParamA(plugin->module, MAKEINTRESOURCEA(viewId), reg().owner, procedureDialogProc,
                                        reinterpret_cast<LPARAM>(v));
        } else {
            CV_VIEWCLASS* cls = nullptr;
            PluginCall call(plugin);
            if (plugin->message(plugin->ctx, DLLMSG_GETVIEWCLASS, 0, reinterpret_cast<LPARAM>(&cls)) && cls &&
                cls->classId == CV_VIEWCLASS_ID && cls->fnCreateView) {
                window = cls->fnCreateView(v, reg().owner);
            }
        }
    }
    if (!window || !IsWindow(window)) {
        if (v->window && IsWindow(v->window)) DestroyWindow(v->window);
        windowDestroyed(v);
        finishClose(v);
        return failure(OpenStatus::NoWindow, viewLabel(plugin, viewId) + ": its window could not be created");
    }
    v->window = window;
    v->hwndHost = window;
    v->state = ViewState::Open;
    {
        ViewGuard guard(v);
        skmgmt::attachWindow(block, window);
    }
    OpenResult r;
    r.status = isLiveView(v) ? OpenStatus::Opened : OpenStatus::NoWindow;
    r.view = isLiveView(v) ? v : nullptr;
    return r;
}

OpenResult openViewRef(CV_VIEWREF ref, int slot, int port, Plugin* origin) {
    ViewTarget t = resolveViewRef(ref, origin);
    if (!t.known) {
        return failure(OpenStatus::UnknownView, "unknown view \"" + t.hostName + "\"");
    }
    if (t.plugin) return openView(t.plugin, t.viewId, slot, port);
    if (!t.pluginName.empty()) {
        return failure(OpenStatus::NoPlugin, "view " + std::to_string(t.viewId) + " belongs to " + t.pluginName +
                                                 ", which is not loaded");
    }
    HostViewRequest req;
    req.view = t.hostName.empty() ? std::to_string(t.viewId) : t.hostName;
    req.slot = slot;
    req.port = port;
    reg().hostViews.push_back(req);
    OpenResult r;
    r.status = OpenStatus::HostView;
    return r;
}

void closeView(HCV_UIVIEW view) {
    HostView* v = findLive(view);
    if (!v || v->state == ViewState::Freed) return;
    ViewGuard guard(v);
    if (v->window && IsWindow(v->window)) DestroyWindow(v->window);
    // A window that did not pass WM_NCDESTROY to the default processing is gone all the same.
    if (v->state == ViewState::Open) windowDestroyed(v);
}

void closeAllViews() {
    std::vector<HostView*> all = reg().views;
    for (auto it = all.rbegin(); it != all.rend(); ++it) closeView(*it);
}

std::vector<HCV_UIVIEW> openViews() {
    std::vector<HCV_UIVIEW> out;
    for (HostView* v : reg().views) {
        if (v->state == ViewState::Open) out.push_back(v);
    }
    return out;
}

ViewInfo viewInfo(HCV_UIVIEW view) {
    ViewInfo info;
    HostView* v = findLive(view);
    if (!v) return info;
    info.plugin = v->plugin;
    info.viewId = v->viewId;
    info.slot = v->slot;
    info.port = v->port;
    info.procedureView = v->isProcedureView();
    info.window = v->window;
    info.desc = v->desc;
    return info;
}

HCV_UIVIEW findView(Plugin* plugin, uint32_t viewId, int slot, int port) {
    for (HostView* v : reg().views) {
        if (v->state == ViewState::Open && v->plugin == plugin && v->viewId == viewId && v->slot == slot &&
            v->port == port) {
            return v;
        }
    }
    return nullptr;
}

HCV_UIVIEW viewOfWindow(HWND hwnd) {
    for (HWND w = hwnd; w; w = GetParent(w)) {
        for (HostView* v : reg().views) {
            if (v->window == w && v->state != ViewState::Freed) return v;
        }
    }
    return nullptr;
}

const std::vector<HostViewRequest>& hostViewsOpened() { return reg().hostViews; }

void resetMenusForTests();   // Menus.cpp
void resetStringsForTests(); // Strings.cpp

void resetForTests() {
    closeAllViews();
    auto& r = reg();
    for (HostView* v : std::vector<HostView*>(r.views)) finishClose(v);
    resetMenusForTests();
    resetStringsForTests();
    r.plugins.clear();
    r.owned.clear();
    r.hostViews.clear();
    r.owner = nullptr;
    r.database = nullptr;
    r.current = nullptr;
}

} // namespace skgui

// ---- skgui exports ---------------------------------------------------------------------------------

using namespace skgui;

extern "C" {

CV_HOSTAPI uint32_t CV_STDCALL guiGetViewAttr(HCV_UIVIEW view, int attr) {
    if (!isLiveView(view)) return 0;
    if (attr == CV_VIEWATTR_VIEWID) return hostView(view)->viewId;
    return 0;
}

CV_HOSTAPI void CV_STDCALL guiAttachViewWindow(HWND hwnd, HCV_UIVIEW view) {
    if (!isLiveView(view) || !hwnd) return;
    // Only recorded here: the kept data notice goes to the window once the window is made.
    HostView* v = hostView(view);
    v->window = hwnd;
    v->hwndHost = hwnd;
}

CV_HOSTAPI int CV_STDCALL guiOpenView(CV_VIEWREF view, int slot, int port, int /*reserved*/) {
    OpenResult r = openViewRef(view, slot, port, nullptr);
    return r.status == OpenStatus::Opened || r.status == OpenStatus::HostView ? 1 : 0;
}

} // extern "C"

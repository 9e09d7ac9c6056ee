// The host side of skgui: what the host program tells the view services (the loaded plug-ins, the
// database, the host's own strings) and what it asks of them (open and close views, menu entries, the
// views the host itself was asked to open). The plug-ins see only <hostapi/skgui.h>.
#pragma once

#include <string>
#include <vector>

#include <hostapi/cvpanel.h>
#include <hostapi/cvtypes.h>
#include <hostapi/plugin.h>

namespace skgui {

// One loaded plug-in as the host registered it. The host program loads and initialises the library;
// the view services only call its DllMessage and the functions it hands out.
struct Plugin {
    std::string name;          // "portconsole", the file name without ".so"
    HINSTANCE module = nullptr; // the library's module handle (its resources)
    CV_PLUGINCTX* ctx = nullptr;
    CV_DLLMESSAGEPROC message = nullptr;
};

// Registration. A plug-in's views are closed and its menu entries dropped when it is unregistered.
Plugin* registerPlugin(const std::string& name, HINSTANCE module, CV_PLUGINCTX* ctx, CV_DLLMESSAGEPROC message);
void unregisterPlugin(Plugin* plugin);
Plugin* findPlugin(const std::string& name);
Plugin* pluginOfContext(const CV_PLUGINCTX* ctx);
const std::vector<Plugin*>& plugins();

// Host set-up.
void setOwnerWindow(HWND owner); // owner of every view window (the host's main window)
void setDatabase(CV_DATABASE* database);
CV_DATABASE* database();
void setHostString(UINT id, const std::string& text); // the host's own string table (guiLoadString(NULL, id))

// View names: a name resolves to one plug-in's view id, or to a view of the host's own (plugin empty).
struct ViewName {
    const char* name;
    const char* plugin; // nullptr: a view of the host
    uint32_t viewId;    // 0 for host views known only by name
};
const std::vector<ViewName>& viewNames();
const ViewName* lookupViewName(const std::string& name); // exact match first, then ignoring case

// Where a view reference leads.
struct ViewTarget {
    Plugin* plugin = nullptr; // nullptr: a host view, or a plug-in that is not loaded (pluginName says)
    std::string pluginName;
    uint32_t viewId = 0;
    std::string hostName;     // a host view's name ("SONET"), empty for a numbered one
    bool known = false;       // false: a name that resolves to nothing
};
// Numbers name a view of `origin` when origin describes that id (DLLMSG_GETVIEWDESC), else a host view.
ViewTarget resolveViewRef(CV_VIEWREF ref, Plugin* origin);

// Open and close.
enum class OpenStatus {
    Opened,        // a plug-in view is open (or was open already and is brought forward)
    HostView,      // a host view: recorded in hostViewsOpened()
    UnknownView,   // a name nobody gives, or a plug-in that does not describe the id
    NoPlugin,      // the named plug-in is not loaded
    NoData,        // DLLMSG_CREATEDATA gave no data block
    NoWindow,      // the view's window could not be made
};
struct OpenResult {
    OpenStatus status = OpenStatus::UnknownView;
    HCV_UIVIEW view = nullptr;
    std::string message; // for the operator, on failure
};
OpenResult openView(Plugin* plugin, uint32_t viewId, int slot, int port);
OpenResult openViewRef(CV_VIEWREF ref, int slot, int port, Plugin* origin);
void closeView(HCV_UIVIEW view); // destroys the window; the view is freed once it is gone
void closeAllViews();

// What the host knows of an open view.
struct ViewInfo {
    Plugin* plugin = nullptr;
    uint32_t viewId = 0;
    int slot = 0;
    int port = 0;
    bool procedureView = false;
    HWND window = nullptr;
    const CV_VIEWDESC* desc = nullptr;
};
std::vector<HCV_UIVIEW> openViews(); // in opening order
ViewInfo viewInfo(HCV_UIVIEW view);
HCV_UIVIEW findView(Plugin* plugin, uint32_t viewId, int slot, int port);
HCV_UIVIEW viewOfWindow(HWND hwnd); // the view whose window is hwnd or one of its ancestors

// Host views the plug-ins or the operator asked for, in order.
struct HostViewRequest {
    std::string view; // the name, or the number in decimal
    int slot = 0;
    int port = 0;
};
const std::vector<HostViewRequest>& hostViewsOpened();

// Menu entries the plug-ins added with guiAddMenuItem.
struct MenuEntry {
    HANDLE handle = nullptr;
    Plugin* plugin = nullptr;
    UINT commandId = 0;
    std::string text;
};
std::vector<MenuEntry> menuEntries();
// Choosing an entry sends the plug-in DLLMSG_MENUCOMMAND with the entry's command id; the answer.
int chooseMenuEntry(HANDLE handle);

// Modules and picture parts of the host's front panels; HCV_MODULE and HCV_PART point to these.
struct HostModule {
    uint32_t type = 0;
    int variant = 1;
    int slot = 0;
};
struct HostPart {
    CV_PICELEM* element = nullptr;
    HCV_MODULE module = nullptr;
    HDC dc = nullptr;
};
inline HCV_MODULE moduleHandle(HostModule* m) { return reinterpret_cast<HCV_MODULE>(m); }
inline HCV_PART partHandle(HostPart* p) { return reinterpret_cast<HCV_PART>(p); }

// Drops every view, plug-in, menu entry and record of host views (between tests).
void resetForTests();

} // namespace skgui

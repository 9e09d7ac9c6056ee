// Menu entries the plug-ins add to the host's menus (portconsole's "&RMON Ports"). Choosing an entry
// sends its plug-in DLLMSG_MENUCOMMAND with the entry's command id in lParam.
#include <algorithm>
#include <memory>

#include "HostView.h"

namespace skgui {
namespace {

struct Entry {
    MenuEntry pub;
};

std::vector<std::unique_ptr<Entry>>& entries() {
    static std::vector<std::unique_ptr<Entry>> e;
    return e;
}

Entry* findEntry(HANDLE handle) {
    for (auto& e : entries()) {
        if (e->pub.handle == handle) return e.get();
    }
    return nullptr;
}

} // namespace

std::vector<MenuEntry> menuEntries() {
    std::vector<MenuEntry> out;
    for (auto& e : entries()) out.push_back(e->pub);
    return out;
}

int chooseMenuEntry(HANDLE handle) {
    Entry* e = findEntry(handle);
    if (!e || !e->pub.plugin) return 0;
    Plugin* p = e->pub.plugin;
    PluginCall call(p);
    return p->message(p->ctx, DLLMSG_MENUCOMMAND, 0, LPARAM(e->pub.commandId));
}

void dropMenuEntriesOf(Plugin* plugin) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [plugin](const std::unique_ptr<Entry>& x) { return x->pub.plugin == plugin; }),
            e.end());
}

void resetMenusForTests() { entries().clear(); }

} // namespace skgui

using namespace skgui;

extern "C" {

CV_HOSTAPI HANDLE CV_STDCALL guiAddMenuItem(CV_PLUGINCTX* ctx, UINT commandId, const char* text) {
    Plugin* plugin = pluginOfContext(ctx);
    if (!plugin || !text || !*text) return nullptr;
    auto e = std::make_unique<Entry>();
    // The entry record itself is the handle: unique while the entry lives.
    e->pub.handle = e.get();
    e->pub.plugin = plugin;
    e->pub.commandId = commandId;
    e->pub.text = text;
    HANDLE h = e->pub.handle;
    entries().push_back(std::move(e));
    return h;
}

CV_HOSTAPI void CV_STDCALL guiRemoveMenuItem(HANDLE item) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [item](const std::unique_ptr<Entry>& x) { return x->pub.handle == item; }),
            e.end());
}

} // extern "C"

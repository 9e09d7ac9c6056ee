// guiLoadString: the host's string table (module NULL) or a plug-in's. The texts stay valid for as long
// as the process runs, so callers may keep the pointers.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <windows.h>

#include "HostView.h"

namespace skgui {
namespace {

std::map<UINT, std::string>& hostStrings() {
    static std::map<UINT, std::string> s;
    return s;
}

// Loaded module strings, by module and id; never erased while the process runs, so pointers hold.
std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<std::string>>& moduleStrings() {
    static std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<std::string>> s;
    return s;
}

const std::string* lookup(HINSTANCE module, UINT id) {
    if (!module) {
        auto it = hostStrings().find(id);
        return it == hostStrings().end() ? nullptr : &it->second;
    }
    auto key = std::make_pair(module, id);
    auto& cache = moduleStrings();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    char buf[1024];
    int n = LoadStringA(module, id, buf, int(sizeof buf));
    if (n <= 0) return nullptr;
    auto& slot = cache[key];
    slot = std::make_unique<std::string>(buf, size_t(n));
    return slot.get();
}

} // namespace

void setHostString(UINT id, const std::string& text) { hostStrings()[id] = text; }

// The host's text when it has one, else the module's (display fields name ids of both), else "".
std::string hostOrModuleString(HINSTANCE module, UINT id) {
    if (const std::string* s = lookup(nullptr, id)) return *s;
    if (module) {
        if (const std::string* s = lookup(module, id)) return *s;
    }
    return "";
}

void resetStringsForTests() {
    hostStrings().clear();
    moduleStrings().clear();
}

} // namespace skgui

extern "C" CV_HOSTAPI const char* CV_STDCALL guiLoadString(HINSTANCE module, UINT id) {
    // An id no table holds gives the empty text rather than NULL: callers print it directly.
    const std::string* s = skgui::lookup(module, id);
    return s ? s->c_str() : "";
}

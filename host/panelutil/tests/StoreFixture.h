// Helpers shared by the store's tests.
#pragma once

#include <hostapi/panelutil.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace paneltest {

// One holder of a fresh container, released on scope exit.
class Store {
public:
    // Each Store owns one holder: creation takes it and the destructor gives it back, so a failed
    // assertion that returns early still releases the container.
    Store() : handle_(panelCreate()) {}
    ~Store() { panelRelease(handle_); }
    // A copy would release the same holder twice, so copying is ruled out.
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    operator HCV_CONTAINER() const { return handle_; }

private:
    HCV_CONTAINER handle_;
};

// Passing the address of the parameter works because the store copies the value during the call.
inline int setU32(HCV_CONTAINER c, const char* name, uint32_t v, int change = CVC_UNMODIFIED) {
    return panelSetValue(c, name, CVT_UINT32, &v, change, CVA_RW, CVE_VALID);
}

inline int setU32At(HCV_CONTAINER c, const char* name, int index, uint32_t v, int change = CVC_UNMODIFIED,
                    int status = CVE_VALID) {
    return panelSetArrayValue(c, name, CVT_UINT32, &v, change, CVA_RW, status, index);
}

// An element object as the plug-in lays it out, with its class table set to something the store must
// never follow.
struct PluginElement {
    // object.value points into this same struct, so a copied PluginElement would still refer to
    // the original's value. The name is kept as a pointer and must outlive the element.
    explicit PluginElement(const char* ownName, uint32_t v, int change = CVC_NEW) : value(v) {
        object.classTable = reinterpret_cast<const void*>(uintptr_t{0xDEAD0000});
        object.type = CVT_UINT32;
        object.value = &value;
        object.name = ownName;
        object.changeState = static_cast<uint32_t>(change);
        object.access = CVA_RW;
        object.status = CVE_VALID;
    }
    uint32_t value;
    CV_ELEMENTOBJECT object{};
};

struct Visit {
    std::string name;
    // -1 marks a scalar; array elements carry their index.
    int index;
    bool operator==(const Visit& o) const { return name == o.name && index == o.index; }
    friend std::ostream& operator<<(std::ostream& os, const Visit& v) { return os << v.name << "[" << v.index << "]"; }
};

// The call itself moves pos on and sets it to null after the last element, which ends the loop.
inline std::vector<Visit> walk(HCV_CONTAINER c) {
    std::vector<Visit> visits;
    CV_POSITION pos = panelGetFirstPosition(c);
    while (pos) {
        char name[CV_PANELNAME_SIZE] = {};
        CV_ELEMENTOBJECT* element = nullptr;
        int index = 0, index2 = 0;
        if (panelGetNextElement(c, &pos, name, &element, &index, &index2) != PANEL_OK)
            break;
        visits.push_back({name, index});
    }
    return visits;
}

// Needs a non-null value of at least four bytes; memcpy avoids assuming its alignment.
inline uint32_t u32Of(const CV_ELEMENTOBJECT* element) {
    uint32_t v;
    std::memcpy(&v, element->value, sizeof v);
    return v;
}

} // namespace paneltest

// The names views are opened by. A plug-in names another plug-in's view (or one of the host's) by text;
// the host resolves the text to the plug-in and its view id. The table gathers the names the plug-ins'
// descriptors, menus and views use.
#include <strings.h>

#include "HostView.h"

namespace skgui {
namespace {

const std::vector<ViewName> kNames = {
    // bridgeconf
    {"DERovaza Address Filter", "bridgeconf", 200},
    {"DERovaza Protocol Filter", "bridgeconf", 201},
    {"DERovaza Port Counters", "bridgeconf", 202}, // the Switch Port Information view of one port
    {"Switch Port Information", "bridgeconf", 202},
    // moduleoverview: one summary per module type
    {"Switch Summary - QPRXL", "moduleoverview", 206},
    {"Switch Summary - TZ740EA", "moduleoverview", 208},
    {"Switch Summary - TZ740EE", "moduleoverview", 209},
    {"Switch Summary - TZ740EF", "moduleoverview", 210},
    {"Switch Summary - TZ740EX", "moduleoverview", 211},
    {"Switch Summary - TZ740FEMX", "moduleoverview", 212},
    {"Switch Summary - TZ740XX", "moduleoverview", 213},
    // portconsole
    {"TM526EX Address Filter", "portconsole", 112},
    {"Switch Security", "portconsole", 124},
    {"Security Summary", "portconsole", 124},
    {"TM526EX Auto Negotiation", "portconsole", 126},
    {"Auto Negotiate View", "portconsole", 126},
    // the host's own views, known by name only
    {"SONET", nullptr, 0},
    {"CNFGLOGPORT", nullptr, 0},
    {"CNFGLOGBR", nullptr, 0},
    {"RMONCOM Stat", nullptr, 0},
    {"rmon ports", nullptr, 0},
};

} // namespace

const std::vector<ViewName>& viewNames() { return kNames; }

const ViewName* lookupViewName(const std::string& name) {
    for (const ViewName& n : kNames) {
        if (name == n.name) return &n;
    }
    for (const ViewName& n : kNames) {
        if (strcasecmp(name.c_str(), n.name) == 0) return &n;
    }
    return nullptr;
}

} // namespace skgui

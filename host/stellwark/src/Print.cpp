// The host's printouts: the chassis with its modules' descriptors, menus and front panels, and views as
// text.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include <windows.h>
#include <win32_test.h>

#include <hostapi/cvhelpers.h>
#include <hostapi/ptgrid.h>
#include <hostclasses/hostclasses.h>
#include <widgetkit/driver.h>

#include "HostInternal.h"

namespace stellwark {
namespace {

// Writes a chassis, its modules and the open views to the host's output stream as plain text.
// printChassis goes from the plug-ins to the chassis picture and then slot by slot, sending
// messages to the plug-ins for what their descriptors leave open. What a slot shows is put
// together from its descriptor, those answers and the values held in db_. printView starts from a
// window dump instead and adds button states and grid contents to the lines it can match to a
// window. The slots must have desc and owner set beforehand, since the printing only reads them.
constexpr int kMaxListEntries = 512; // picture and menu lists are walked at most this far

// The end mark is a value in the image pointer itself, so this test must come before anything
// follows that pointer.
bool isEndElem(const CV_PICELEM& e) { return reinterpret_cast<uintptr_t>(e.image) == CV_PIC_END; }
bool isEndPlace(const CV_PICPLACE& p) { return reinterpret_cast<uintptr_t>(p.image) == CV_PIC_END; }
// An image field holds a small id, a drawing or a nested element list. The id test comes first
// because an id is no address and reading a magic number through it would crash.
bool isProgram(const void* image) {
    return image && !CV_IMAGE_IS_ID(image) && *static_cast<const uint32_t*>(image) == CV_DRAW_MAGIC;
}

const char* colourName(uint32_t c) {
    switch (c) {
    case CV_LED_STEADY2: return "steady-2";
    case CV_LED_STEADY3: return "steady-3";
    case CV_LED_STEADY4: return "steady-4";
    case CV_LED_OFF: return "off";
    case CV_LED_CHANGING6: return "changing-2";
    case CV_LED_CHANGING7: return "changing-3";
    case CV_LED_CHANGING9: return "changing-4";
    default: return "?";
    }
}

// Ids are printed as numbers and nested lists in brackets by recursion: id 101 followed by a list
// of 7 and 8 gives "101 [7 8]". A null or empty list gives "nothing", also inside the brackets.
std::string imagesOf(const CV_PICELEM* list) {
    std::string out;
    for (int i = 0; list && i < kMaxListEntries && !isEndElem(list[i]); ++i) {
        const void* img = list[i].image;
        if (!out.empty()) out += ' ';
        if (CV_IMAGE_IS_ID(img)) out += std::to_string(reinterpret_cast<uintptr_t>(img));
        else if (isProgram(img)) out += "drawing";
        else out += "[" + imagesOf(static_cast<const CV_PICELEM*>(img)) + "]";
    }
    return out.empty() ? "nothing" : out;
}

// Works on a sorted copy without duplicates, so callers may collect values in any order: 7, 2, 1,
// 3, 2 becomes "1-3, 7".
std::string ranges(const std::vector<int>& values) {
    std::vector<int> v = values;
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    std::string out;
    for (size_t i = 0; i < v.size();) {
        // j runs to the last value of the unbroken run that starts at i. A run of one leaves j
        // equal to i and prints no dash.
        size_t j = i;
        while (j + 1 < v.size() && v[j + 1] == v[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(v[i]);
        if (j > i) out += "-" + std::to_string(v[j]);
        i = j + 1;
    }
    return out.empty() ? "none" : out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Parent first, then each child with its whole subtree. printView relies on this order to pair
// windows with dump lines.
void collectWindows(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    for (HWND child : win32test::Children(hwnd)) collectWindows(child, out);
}

// An entry of a grid's open drop-down carries its PT_LISTITEM as item data, an address that differs from
// run to run: the line names the entry's text instead (- "" item "ENET").
std::string stableItemLine(HWND list, int index, const std::string& line) {
    size_t data = line.rfind(" data=");
    if (!list || data == std::string::npos || !wktest::IsGrid(GetParent(list))) return line;
    LRESULT item = SendMessageA(list, CB_GETITEMDATA, WPARAM(index), 0);
    if (item == CB_ERR || !item) return line.substr(0, data);
    const char* text = reinterpret_cast<const PT_LISTITEM*>(item)->text;
    std::string shown;
    for (size_t i = 0; text && i < 256 && text[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char hex[8];
        snprintf(hex, sizeof hex, "\\x%02x", c);
        shown += c == '"' || c == '\\' ? std::string("\\") + char(c) : c < 0x20 || c >= 0x7F ? std::string(hex) : std::string(1, char(c));
    }
    return line.substr(0, data) + " item \"" + shown + "\"";
}

} // namespace

void Host::printChassis() {
    out_ << "Chassis \"" << config_.name << "\" (" << config_.path << "): ";
    if (config_.type == CV_CHASSIS_STACK) out_ << "stack of " << config_.slots.size() << " units\n";
    else out_ << "single chassis\n";
    out_ << "Plug-ins:";
    for (auto& p : plugins_) out_ << " " << p->name;
    if (plugins_.empty()) out_ << " none";
    out_ << "\n";
    printChassisFacilities();
    printChassisPicture();
    for (auto& s : slots_) printSlot(*s);
}

// What the chassis file offers beyond the modules: facilities, answers in parts, host menu entries.
void Host::printChassisFacilities() {
    if (!config_.facilities.empty()) {
        out_ << "Facilities:";
        for (const std::string& f : config_.facilities) out_ << " \"" << f << "\"";
        out_ << "\n";
    }
    if (config_.partRows) out_ << "Agents answer in parts of at most " << config_.partRows << " rows\n";
    for (const skgui::MenuEntry& e : skgui::menuEntries()) out_ << "Host menu entry \"" << e.text << "\"\n";
}

// Each plug-in is asked in turn, and one that returns no chassis descriptor is passed over after
// its unit count, if it gave one. Labels are gathered first and printed below the row count.
void Host::printChassisPicture() {
    for (auto& p : plugins_) {
        DWORD count = 0;
        if (p->message(&p->ctx->pub, DLLMSG_GETUNITCOUNT, 0, reinterpret_cast<LPARAM>(&count))) {
            out_ << "  unit count (" << p->name << "): " << count << "\n";
        }
        // Reset for each plug-in, so that a descriptor from the one before cannot be taken for
        // this one's answer.
        const CV_CHASSISDESC* desc = nullptr;
        if (!p->message(&p->ctx->pub, DLLMSG_GETCHASSISDESC, config_.type, reinterpret_cast<LPARAM>(&desc)) || !desc) {
            continue;
        }
        int rows = 0;
        std::vector<std::string> labels;
        for (int i = 0; desc->picture && i < kMaxListEntries && !isEndPlace(desc->picture[i]); ++i) {
            const CV_PICPLACE& place = desc->picture[i];
            // Rows add up over all places of the picture: nested lists of 3 and 1 entries make 4
            // unit rows.
            for (int r = 0; place.nested && r < kMaxListEntries && !isEndPlace(place.nested[r]); ++r) ++rows;
            // The frame's slot labels are parts the plug-in paints itself.
            for (int e = 0; place.image && e < kMaxListEntries && !isEndElem(place.image[e]); ++e) {
                const CV_PICELEM& elem = place.image[e];
                if (elem.partId != 5010) continue;
                // The element's position is used as the slot number. Without such a slot the part
                // goes out with a null module.
                Slot* unit = slot(elem.position);
                skgui::HostPart part;
                part.element = const_cast<CV_PICELEM*>(&elem);
                part.module = unit ? skgui::moduleHandle(&unit->module) : nullptr;
                // A fresh memory context for each element keeps the recording to the text of this
                // one part. It has to be read before DeleteDC below.
                part.dc = CreateCompatibleDC(nullptr);
                const CV_PICELEM* picture = nullptr;
                p->message(&p->ctx->pub, DLLMSG_RESOLVEPART, reinterpret_cast<WPARAM>(skgui::partHandle(&part)),
                           reinterpret_cast<LPARAM>(&picture));
                for (const win32test::DrawOp& op : win32test::Recording(part.dc)) {
                    if (op.kind == win32test::DrawOp::Text) labels.push_back(op.text);
                }
                DeleteDC(part.dc);
            }
        }
        out_ << "  chassis picture (" << p->name << "): " << rows << " unit rows\n";
        for (const std::string& l : labels) out_ << "    label \"" << l << "\"\n";
    }
}

void Host::printSlot(Slot& s) {
    const SlotConfig& c = s.cfg;
    out_ << "Slot " << c.slot << ": \"" << c.name << "\", module type " << hexType(c.moduleType) << " (sub-type "
         << hexType(c.subType) << ", variant " << c.variant << "), agent " << agentText(c) << "\n";
    if (!s.desc) {
        out_ << "  no plug-in describes module type " << hexType(c.moduleType) << "\n";
        return;
    }
    const CV_MODULEDESC* d = s.desc;
    out_ << "  descriptor (" << s.owner->name << "): default view " << describeViewRef(d->defaultView, s.owner)
         << ", port view " << describeViewRef(d->portView, s.owner) << "\n";

    HCV_MODULE module = skgui::moduleHandle(&s.module);
    for (DWORD scope : {DWORD(CV_MENU_MODULE), DWORD(CV_MENU_PORT)}) {
        for (int i = 0; d->menu && i < kMaxListEntries && d->menu[i].text[0]; ++i) {
            const CV_MENUITEM& m = d->menu[i];
            if (m.scope != scope) continue;
            char text[CV_MENUTEXT_MAX + 1] = {};
            memcpy(text, m.text, CV_MENUTEXT_MAX);
            out_ << "  " << (scope == CV_MENU_MODULE ? "module" : "port") << " menu \"" << text << "\" -> "
                 << describeViewRef(m.view, s.owner);
            if (m.predicate) {
                std::vector<int> shown;
                for (int port = 1; port < int(CV_CARDTYPE_PORTS); ++port) {
                    if (m.predicate(reinterpret_cast<DWORD_PTR>(module), DWORD_PTR(c.slot), DWORD_PTR(port),
                                    db_->cardType(c.slot, port))) {
                        shown.push_back(port);
                    }
                }
                out_ << ", shown on ports: " << ranges(shown);
            }
            out_ << "\n";
        }
    }

    std::vector<int> connectors;
    std::vector<std::string> options;
    for (int i = 0; d->pictureA && i < kMaxListEntries && !isEndElem(d->pictureA[i]); ++i) {
        const CV_PICELEM& e = d->pictureA[i];
        if (e.partId) {
            int port = -e.position;
            skgui::HostPart part;
            part.element = const_cast<CV_PICELEM*>(&e);
            part.module = module;
            const CV_PICELEM* picture = nullptr;
            int r = s.owner->message(&s.owner->ctx->pub, DLLMSG_RESOLVEPART, reinterpret_cast<WPARAM>(skgui::partHandle(&part)),
                                     reinterpret_cast<LPARAM>(&picture));
            options.push_back("port " + std::to_string(port) + " (part " + std::to_string(e.partId) + ", card " +
                              std::to_string(db_->cardType(c.slot, port)) + "): " +
                              (r == 2 && picture ? imagesOf(picture) : std::string("no picture")));
        } else if (e.kind == CV_ELEM_PORT && e.position > 0) {
            connectors.push_back(e.position);
        }
    }
    out_ << "  front view: port connectors " << ranges(connectors) << "\n";
    for (const std::string& o : options) out_ << "  option slot " << o << "\n";

    std::vector<std::string> leds;
    for (int i = 0; d->pictureB && i < kMaxListEntries && !isEndPlace(d->pictureB[i]); ++i) {
        int id = d->pictureB[i].id;
        auto it = db_->panel().leds.find({c.slot, id});
        leds.push_back(std::to_string(id) + "=" + (it == db_->panel().leds.end() ? "-" : colourName(it->second)));
    }
    if (!leds.empty()) {
        out_ << "  LEDs:";
        for (size_t i = 0; i < leds.size(); ++i) out_ << (i % 8 == 0 ? "\n    " : " ") << leds[i];
        out_ << "\n";
    }
    std::vector<std::string> media;
    for (int port = 1; port < int(CV_CARDTYPE_PORTS); ++port) {
        if (uint32_t card = db_->cardType(c.slot, port)) media.push_back("port " + std::to_string(port) + " card " + std::to_string(card));
    }
    if (!media.empty()) {
        out_ << "  media:";
        for (const std::string& m : media) out_ << " " << m << ";";
        out_ << "\n";
    }
    auto redraw = db_->panel().redraws.find(c.slot);
    if (redraw != db_->panel().redraws.end()) out_ << "  panel redraws: " << redraw->second << "\n";
    for (UINT q : {UINT(DLLMSG_210), UINT(DLLMSG_211)}) {
        DWORD answer = 0;
        if (s.owner->message(&s.owner->ctx->pub, q, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(&answer))) {
            char buf[24];
            snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(answer));
            out_ << "  module query " << q << ": " << buf << "\n";
        }
    }
}

void Host::printView(HCV_UIVIEW view) {
    skgui::ViewInfo info = skgui::viewInfo(view);
    if (!info.plugin) return;
    out_ << "View " << info.plugin->name << " " << info.viewId << " for slot " << info.slot << " port " << info.port
         << (info.procedureView ? " (procedure view)" : " (object view)") << "\n";
    if (!info.window) {
        out_ << "  (no window)\n";
        return;
    }
    // The stand-in's dump, with what it cannot know: picture-button states and the grids' contents.
    std::vector<std::string> lines = splitLines(win32test::Dump(info.window));
    std::vector<HWND> windows;
    collectWindows(info.window, windows);
    // Dump lists the windows depth first in Z order, as collectWindows does; a line that does not name the
    // next window's class is matched against the few after it, so one odd line cannot shift the rest.
    size_t w = 0;
    HWND lastWindow = nullptr; // the window whose item lines ("- ...") follow, and their count so far
    int itemIndex = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        size_t indent = line.find_first_not_of(' ');
        std::string rest = indent == std::string::npos ? "" : line.substr(indent);
        HWND hwnd = nullptr;
        if (i == 0 && !windows.empty()) {
            hwnd = windows[w++];
        } else if (!rest.empty() && rest.rfind("- ", 0) != 0) {
            for (size_t k = w; k < windows.size() && k < w + 6; ++k) {
                if (rest.rfind(win32test::ClassName(windows[k]) + " ", 0) == 0) {
                    hwnd = windows[k];
                    w = k + 1;
                    break;
                }
            }
        }
        if (hwnd) {
            lastWindow = hwnd;
            itemIndex = 0;
        } else if (rest.rfind("- ", 0) == 0) {
            line = stableItemLine(lastWindow, itemIndex++, line);
        }
        out_ << "  " << line;
        if (hwnd && win32test::ClassName(hwnd) == hostclasses::kPictButton) {
            out_ << " state=" << SendMessageA(hwnd, SPBM_GETSTATE, 0, 0);
        }
        out_ << "\n";
        if (hwnd && wktest::IsGrid(hwnd)) {
            size_t pad = (indent == std::string::npos ? 0 : indent) + 2;
            for (const std::string& g : splitLines(wktest::Dump(hwnd))) out_ << "  " << std::string(pad, ' ') << g << "\n";
        }
    }
}

void Host::printOpenViews() {
    for (HCV_UIVIEW v : skgui::openViews()) printView(v);
}

} // namespace stellwark

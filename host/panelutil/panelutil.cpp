// The exported operations: handle bookkeeping and argument checks around Container.
#include "Store.h"

#include <cstring>
#include <new>

using panelutil::Container;
using panelutil::Slot;

namespace {

// The registry owns each container; holders starts at 1 in panelCreate, and the release that
// brings it to 0 destroys the container with its elements.
struct Held {
    std::unique_ptr<Container> container;
    int holders = 0;
};

std::unordered_map<uintptr_t, Held>& registry() {
    static std::unordered_map<uintptr_t, Held> containers;
    return containers;
}

// Handles are counter values, not addresses, so a released one is simply not found in the
// registry.
uintptr_t g_nextHandle = 1;

uintptr_t key(HCV_CONTAINER handle) { return reinterpret_cast<uintptr_t>(handle); }

Container* live(HCV_CONTAINER handle) {
    auto held = registry().find(key(handle));
    return held == registry().end() ? nullptr : held->second.container.get();
}

// No exception crosses the boundary: running out of memory becomes PANEL_NO_MEMORY.
template <typename Operation>
int guarded(HCV_CONTAINER handle, Operation operation) {
    // Checked first, so a bad handle is reported even when other arguments are bad too.
    Container* container = live(handle);
    if (!container)
        return PANEL_BAD_HANDLE;
    try {
        return operation(*container);
    } catch (const std::bad_alloc&) {
        return PANEL_NO_MEMORY;
    }
}

// A position is a serial dressed as a pointer and must not be dereferenced; no slot gives a null
// position, which ends a walk.
CV_POSITION toPosition(const Slot* slot) {
    return reinterpret_cast<CV_POSITION>(static_cast<uintptr_t>(slot ? slot->serial : 0));
}

uint32_t serialOf(CV_POSITION position) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(position)); }

// Shallow: value and name still point to the store's own blocks. The caller must not free them,
// and they last only until the element is set again, removed or dies with its container.
void fillCopy(const panelutil::StoredElement& element, CV_ELEMENT* out) {
    const CV_ELEMENTOBJECT& object = element.object;
    out->type = object.type;
    out->value = object.value;
    out->name = const_cast<char*>(object.name);
    out->changeState = object.changeState;
    out->access = object.access;
    out->status = object.status;
}

// Each output pointer may be null when the caller does not want that answer. A scalar reports
// index -1.
void answer(const Container& container, const Slot& slot, char* name, CV_ELEMENTOBJECT** element, int* index,
            int* index2) {
    if (name) {
        // Bounded: the caller's buffer is CV_PANELNAME_SIZE bytes.
        const std::string& text = container.nameOf(slot);
        // One byte is kept for the terminator; longer names are cut.
        size_t length = text.size() < CV_PANELNAME_SIZE - 1 ? text.size() : CV_PANELNAME_SIZE - 1;
        std::memcpy(name, text.data(), length);
        name[length] = '\0';
    }
    // This hands out the live object, so later changes to the element show through it, and it dies
    // with the element.
    if (element)
        *element = const_cast<CV_ELEMENTOBJECT*>(&slot.element.object);
    if (index)
        *index = slot.index;
    if (index2)
        *index2 = -1;
}

// With the position nulled, calling again gives PANEL_NO_MORE on a live container. The name and
// index outputs are left as they were.
void answerNone(CV_POSITION* pos, CV_ELEMENTOBJECT** element) {
    *pos = nullptr;
    if (element)
        *element = nullptr;
}

} // namespace

extern "C" {

CV_HOSTAPI HCV_CONTAINER CV_STDCALL panelCreate(void) {
    try {
        uintptr_t handle = g_nextHandle;
        Held& held = registry()[handle];
        held.container = std::make_unique<Container>();
        held.holders = 1;
        // The counter moves only after success, so the catch block below can remove a half-made
        // entry under the same number.
        ++g_nextHandle;
        return reinterpret_cast<HCV_CONTAINER>(handle);
    } catch (const std::bad_alloc&) {
        registry().erase(g_nextHandle);
        return nullptr;
    }
}

CV_HOSTAPI int CV_STDCALL panelRelease(HCV_CONTAINER container) {
    auto held = registry().find(key(container));
    if (held == registry().end())
        return PANEL_BAD_HANDLE;
    // Pointers obtained from the container end with the last holder; until then the others keep
    // using it.
    if (--held->second.holders == 0)
        registry().erase(held);
    return PANEL_OK;
}

CV_HOSTAPI int CV_STDCALL panelAttach(HCV_CONTAINER container) {
    auto held = registry().find(key(container));
    if (held == registry().end())
        return PANEL_BAD_HANDLE;
    ++held->second.holders;
    return PANEL_OK;
}

CV_HOSTAPI int CV_STDCALL panelSetValue(HCV_CONTAINER container, const char* name, int type, const void* value,
                                        int changeState, int access, int status) {
    return guarded(container,
                   [&](Container& c) { return c.setValue(name, type, value, changeState, access, status); });
}

CV_HOSTAPI int CV_STDCALL panelRemove(HCV_CONTAINER container, const char* name) {
    return guarded(container, [&](Container& c) { return c.remove(name); });
}

CV_HOSTAPI int CV_STDCALL panelDefineArray(HCV_CONTAINER container, const char* name, int count, int count2) {
    return guarded(container, [&](Container& c) { return c.defineArray(name, count, count2); });
}

CV_HOSTAPI int CV_STDCALL panelSetArrayValue(HCV_CONTAINER container, const char* name, int type,
                                             const void* value, int changeState, int access, int status,
                                             int index) {
    return guarded(container, [&](Container& c) {
        return c.setArrayValue(name, type, value, changeState, access, status, index);
    });
}

CV_HOSTAPI int CV_STDCALL panelRemoveArrayElement(HCV_CONTAINER container, const char* name, int index) {
    return guarded(container, [&](Container& c) { return c.removeArrayElement(name, index); });
}

CV_HOSTAPI int CV_STDCALL panelSetArrayState(HCV_CONTAINER container, const char* name, int changeState,
                                             int index) {
    return guarded(container, [&](Container& c) { return c.setArrayState(name, changeState, index); });
}

CV_HOSTAPI int CV_STDCALL panelAddArrayElement(HCV_CONTAINER container, const char* name,
                                               const CV_ELEMENTOBJECT* element, int index) {
    // false lets the call create the element or replace it.
    return guarded(container, [&](Container& c) { return c.putArrayElement(name, element, index, false); });
}

CV_HOSTAPI int CV_STDCALL panelPutArrayElement(HCV_CONTAINER container, const char* name,
                                               const CV_ELEMENTOBJECT* element, int index) {
    // true makes this replace only: an index that holds nothing gives PANEL_NOT_FOUND.
    return guarded(container, [&](Container& c) { return c.putArrayElement(name, element, index, true); });
}

CV_HOSTAPI int CV_STDCALL panelClear(HCV_CONTAINER container) {
    return guarded(container, [](Container& c) {
        c.clear();
        return PANEL_OK;
    });
}

CV_HOSTAPI int CV_STDCALL panelEndRefresh(HCV_CONTAINER container) {
    return guarded(container, [](Container& c) {
        c.endRefresh();
        return PANEL_OK;
    });
}

CV_HOSTAPI int CV_STDCALL panelGetElement(HCV_CONTAINER container, const char* name, CV_ELEMENT* out) {
    return guarded(container, [&](Container& c) {
        if (!name || !out)
            return PANEL_BAD_ARGUMENT;
        // Only scalars are searched, so the name of an array alone gives PANEL_NOT_FOUND.
        const panelutil::StoredElement* element = c.scalar(name);
        if (!element)
            return PANEL_NOT_FOUND;
        fillCopy(*element, out);
        return PANEL_OK;
    });
}

CV_HOSTAPI int CV_STDCALL panelGetArrayElement(HCV_CONTAINER container, const char* name, CV_ELEMENT* out,
                                               int index) {
    return guarded(container, [&](Container& c) {
        if (!name || !out)
            return PANEL_BAD_ARGUMENT;
        const panelutil::StoredElement* element = c.arrayElement(name, index);
        if (!element)
            return PANEL_NOT_FOUND;
        fillCopy(*element, out);
        return PANEL_OK;
    });
}

CV_HOSTAPI CV_POSITION CV_STDCALL panelGetFirstPosition(HCV_CONTAINER container) {
    Container* c = live(container);
    // An empty container and an unknown handle both give null here.
    return c ? toPosition(c->first()) : nullptr;
}

CV_HOSTAPI int CV_STDCALL panelGetNextElement(HCV_CONTAINER container, CV_POSITION* pos, char* name,
                                              CV_ELEMENTOBJECT** element, int* index, int* index2) {
    if (!pos)
        return PANEL_BAD_ARGUMENT;
    Container* c = live(container);
    // A position whose element was removed finds no slot and ends the walk like a null one.
    const Slot* slot = c ? c->at(serialOf(*pos)) : nullptr;
    if (!slot) {
        answerNone(pos, element);
        return c ? PANEL_NO_MORE : PANEL_BAD_HANDLE;
    }
    // The answer comes from the current slot and the position moves past it afterwards, so the
    // caller may remove the element just returned. Removing the one after it makes the next call
    // answer PANEL_NO_MORE.
    answer(*c, *slot, name, element, index, index2);
    *pos = toPosition(c->successor(*slot));
    return PANEL_OK;
}

CV_HOSTAPI int CV_STDCALL panelFindNextElement(HCV_CONTAINER container, CV_POSITION* pos, const char* name,
                                               CV_ELEMENTOBJECT** element, int* index, int* index2) {
    if (!pos || !name)
        return PANEL_BAD_ARGUMENT;
    Container* c = live(container);
    // from counts as a candidate itself, so a position from panelGetFirstPosition can match right
    // away.
    const Slot* from = c ? c->at(serialOf(*pos)) : nullptr;
    const Slot* found = nullptr;
    std::string wanted;
    // Copying the name may run out of memory, and this function does not go through guarded(), so
    // it catches that itself.
    try {
        wanted = name;
        found = from ? c->findFrom(*from, wanted) : nullptr;
    } catch (const std::bad_alloc&) {
        answerNone(pos, element);
        return PANEL_NO_MEMORY;
    }
    if (!found) {
        answerNone(pos, element);
        return c ? PANEL_NO_MORE : PANEL_BAD_HANDLE;
    }
    // The caller already knows the name, so only the object and the indexes are filled in.
    answer(*c, *found, nullptr, element, index, index2);
    // Looking ahead to the next match lets the caller remove this one and still go on.
    const Slot* next = c->successor(*found);
    *pos = toPosition(next ? c->findFrom(*next, wanted) : nullptr);
    return PANEL_OK;
}

} // extern "C"

// The panel data store's containers: named scalars and arrays of typed elements, walked in a fixed order.
#pragma once

#include <hostapi/panelutil.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace panelutil {

// One element the store owns. `object` is what callers read in place; its value and name blocks are
// allocated and freed by the store alone.
class StoredElement {
public:
    StoredElement();
    ~StoredElement();
    StoredElement(const StoredElement&) = delete;
    StoredElement& operator=(const StoredElement&) = delete;

    // Replaces everything with copies of the arguments; on failure the element is unchanged.
    int assign(int type, const void* value, const char* name, int changeState, int access, int status);

    CV_ELEMENTOBJECT object;
};

// One element and its place in the walk: scalars first (in insertion order), then arrays (in definition
// order), each array's elements by index.
struct Slot {
    uint32_t serial = 0; // the position callers hold; never reused
    bool inArray = false;
    uint64_t sequence = 0; // of its scalar or array
    int index = -1;        // -1 for a scalar
    StoredElement element;
};

class Container {
public:
    int setValue(const char* name, int type, const void* value, int changeState, int access, int status);
    int remove(const char* name);
    int defineArray(const char* name, int count, int count2);
    int setArrayValue(const char* name, int type, const void* value, int changeState, int access, int status,
                      int index);
    // Copies `element` into `index`; with replaceOnly the index must already hold one.
    int putArrayElement(const char* name, const CV_ELEMENTOBJECT* element, int index, bool replaceOnly);
    int removeArrayElement(const char* name, int index);
    int setArrayState(const char* name, int changeState, int index);
    void clear();
    void endRefresh();

    const StoredElement* scalar(const char* name) const;
    const StoredElement* arrayElement(const char* name, int index) const;

    const Slot* first() const;
    // The slot at `position`, NULL when it is 0 or its element has gone.
    const Slot* at(uint32_t position) const;
    const Slot* successor(const Slot& slot) const;
    // The first slot at or after `from` whose scalar or array is named `name`; NULL when none.
    const Slot* findFrom(const Slot& from, const std::string& name) const;
    const std::string& nameOf(const Slot& slot) const;

private:
    struct Scalar {
        std::string name;
        std::unique_ptr<Slot> slot;
    };
    struct Array {
        std::string name;
        int count = -1; // highest accepted index; -1 = open list
        std::map<int, std::unique_ptr<Slot>> elements;
    };
    using Arrays = std::map<uint64_t, Array>;

    int store(const char* arrayName, int index, bool replaceOnly, int type, const void* value,
              const char* elementName, int changeState, int access, int status);
    void enlist(Slot& slot);
    void forget(const Slot& slot);
    const Slot* firstElementFrom(Arrays::const_iterator it) const;
    Array* findArray(const char* name);
    const Array* findArray(const char* name) const;
    Slot* findElement(const char* name, int index) const;

    std::map<uint64_t, Scalar> scalars_;
    std::unordered_map<std::string, uint64_t> scalarByName_;
    Arrays arrays_;
    std::unordered_map<std::string, uint64_t> arrayByName_;
    std::unordered_map<uint32_t, Slot*> slotBySerial_;
    uint64_t nextSequence_ = 1;
};

} // namespace panelutil

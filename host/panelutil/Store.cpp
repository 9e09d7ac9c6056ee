/*
 * Keeps heap copies of typed values under names, as single scalars or as array elements, and walks
 * them in a fixed order. A name leads to a sequence number, and the ordered maps keyed by that
 * number own the slots; a serial leads straight to a slot through a plain pointer. Each change
 * must keep these maps in step, so a slot's serial is forgotten before the slot is freed. New
 * values are copied before old ones are released, which leaves an element whole when memory runs
 * out.
 */
#include "Store.h"

#include <cstdlib>
#include <cstring>

namespace panelutil {

namespace {

// Positions of every container come from one counter, so a position never names an element of another
// container or one that has gone.
uint32_t g_nextSerial = 1;

uint32_t newSerial() {
    uint32_t serial = g_nextSerial++;
    // 0 is skipped on wrap-around because a position of 0 means no element.
    if (g_nextSerial == 0)
        g_nextSerial = 1;
    return serial;
}

// A heap copy of `src` in the form of `type`; *out = NULL for no value (NULL src, CVT_NONE, zero-length
// octets). PANEL_BAD_ARGUMENT for a value of a type outside the table.
int copyValue(int type, const void* src, void** out) {
    *out = nullptr;
    if (!src)
        return PANEL_OK;
    size_t size = 0;
    switch (type) {
    case CVT_NONE:
        return PANEL_OK;
    case CVT_UINT16:
        size = 2;
        break;
    case CVT_UINT32:
    case CVT_TIME:
    // The four bytes at src are copied and not followed, so the store does not own what a pointer
    // value refers to.
    case CVT_POINTER:
        size = 4;
        break;
    case CVT_DOUBLE:
    case CVT_ARRAYNAME:
        size = 8;
        break;
    case CVT_STRPTR:
        size = std::strlen(static_cast<const char*>(src)) + 1;
        break;
    case CVT_OCTPTR: {
        uint16_t length;
        std::memcpy(&length, src, sizeof length);
        if (length == 0)
            return PANEL_OK;
        // The length prefix is kept with the octets: a length of 5 gives a block of 7 bytes.
        size = sizeof length + length;
        break;
    }
    default:
        return PANEL_BAD_ARGUMENT;
    }
    void* block = std::malloc(size);
    if (!block)
        return PANEL_NO_MEMORY;
    std::memcpy(block, src, size);
    *out = block;
    return PANEL_OK;
}

// NULL becomes an empty string, so a null result can only mean that malloc failed.
char* copyText(const char* text) {
    if (!text)
        text = "";
    size_t size = std::strlen(text) + 1;
    char* block = static_cast<char*>(std::malloc(size));
    if (block)
        std::memcpy(block, text, size);
    return block;
}

} // namespace

// Zeroing leaves value and name null, which free accepts both in the destructor and in the first
// assign.
StoredElement::StoredElement() : object{} {}

StoredElement::~StoredElement() {
    std::free(object.value);
    std::free(const_cast<char*>(object.name));
}

int StoredElement::assign(int type, const void* value, const char* name, int changeState, int access,
                          int status) {
    void* newValue;
    int result = copyValue(type, value, &newValue);
    if (result != PANEL_OK)
        return result;
    char* newName = copyText(name);
    if (!newName) {
        std::free(newValue);
        return PANEL_NO_MEMORY;
    }
    // Both copies exist by now, so nothing below can fail, and the arguments may have pointed into
    // the blocks freed here.
    std::free(object.value);
    std::free(const_cast<char*>(object.name));
    object.type = static_cast<uint32_t>(type);
    object.value = newValue;
    object.name = newName;
    object.changeState = static_cast<uint32_t>(changeState);
    object.access = static_cast<uint32_t>(access);
    object.status = static_cast<uint32_t>(status);
    return PANEL_OK;
}

// Slots are filled before they are enlisted, so no half-made element is ever reachable.
void Container::enlist(Slot& slot) {
    slot.serial = newSerial();
    // The plain pointer stays good when the owning unique_ptr is moved into its map, since the
    // slot itself does not move.
    slotBySerial_[slot.serial] = &slot;
}

// Call it before the slot is erased: it reads the serial from the slot, and an entry left behind
// would dangle.
void Container::forget(const Slot& slot) { slotBySerial_.erase(slot.serial); }

int Container::setValue(const char* name, int type, const void* value, int changeState, int access,
                        int status) {
    if (!name)
        return PANEL_BAD_ARGUMENT;
    // A known scalar is assigned in place and keeps its serial and its place in the walk.
    auto known = scalarByName_.find(name);
    if (known != scalarByName_.end())
        return scalars_.at(known->second).slot->element.assign(type, value, name, changeState, access, status);

    auto slot = std::make_unique<Slot>();
    int result = slot->element.assign(type, value, name, changeState, access, status);
    if (result != PANEL_OK)
        return result;
    slot->sequence = nextSequence_++;
    enlist(*slot);
    // Used in place of slot below, because the last statement moves slot away while also needing
    // its sequence as the key.
    Slot& placed = *slot;
    scalarByName_[name] = placed.sequence;
    scalars_[placed.sequence] = Scalar{name, std::move(slot)};
    return PANEL_OK;
}

int Container::remove(const char* name) {
    if (!name)
        return PANEL_BAD_ARGUMENT;
    auto known = scalarByName_.find(name);
    if (known == scalarByName_.end())
        return PANEL_NOT_FOUND;
    auto scalar = scalars_.find(known->second);
    forget(*scalar->second.slot);
    scalars_.erase(scalar);
    scalarByName_.erase(known);
    return PANEL_OK;
}

Container::Array* Container::findArray(const char* name) {
    auto known = arrayByName_.find(name);
    return known == arrayByName_.end() ? nullptr : &arrays_.at(known->second);
}

const Container::Array* Container::findArray(const char* name) const {
    auto known = arrayByName_.find(name);
    return known == arrayByName_.end() ? nullptr : &arrays_.at(known->second);
}

// Defining a known array again drops its elements, and with them their positions, but keeps its
// sequence and so its place among the arrays.
int Container::defineArray(const char* name, int count, int count2) {
    if (!name || count < -1 || count2 != 0)
        return PANEL_BAD_ARGUMENT;
    if (Array* array = findArray(name)) {
        for (const auto& element : array->elements)
            forget(*element.second);
        array->elements.clear();
        array->count = count;
        return PANEL_OK;
    }
    uint64_t sequence = nextSequence_++;
    Array& array = arrays_[sequence];
    array.name = name;
    array.count = count;
    arrayByName_[name] = sequence;
    return PANEL_OK;
}

int Container::store(const char* arrayName, int index, bool replaceOnly, int type, const void* value,
                     const char* elementName, int changeState, int access, int status) {
    if (!arrayName)
        return PANEL_BAD_ARGUMENT;
    Array* array = findArray(arrayName);
    if (!array)
        return PANEL_NOT_FOUND;
    // count is the highest index, not a size: 3 admits 0 to 3, four elements, and -1 admits any
    // index from 0 up.
    if (index < 0 || (array->count >= 0 && index > array->count))
        return PANEL_BAD_INDEX;
    auto held = array->elements.find(index);
    // A held element is replaced in place, so its position and object address stay the same.
    if (held != array->elements.end())
        return held->second->element.assign(type, value, elementName, changeState, access, status);
    if (replaceOnly)
        return PANEL_NOT_FOUND;

    auto slot = std::make_unique<Slot>();
    int result = slot->element.assign(type, value, elementName, changeState, access, status);
    if (result != PANEL_OK)
        return result;
    slot->inArray = true;
    // An element carries its array's sequence, which is how successor() and nameOf() find the
    // array again.
    slot->sequence = arrayByName_.at(arrayName);
    slot->index = index;
    enlist(*slot);
    array->elements[index] = std::move(slot);
    return PANEL_OK;
}

int Container::setArrayValue(const char* name, int type, const void* value, int changeState, int access,
                             int status, int index) {
    return store(name, index, false, type, value, name, changeState, access, status);
}

int Container::putArrayElement(const char* name, const CV_ELEMENTOBJECT* element, int index, bool replaceOnly) {
    if (!element)
        return PANEL_BAD_ARGUMENT;
    // Only the plain fields are read; the caller's class table is never used.
    return store(name, index, replaceOnly, static_cast<int>(element->type), element->value, element->name,
                 static_cast<int>(element->changeState), static_cast<int>(element->access),
                 static_cast<int>(element->status));
}

Slot* Container::findElement(const char* name, int index) const {
    if (!name)
        return nullptr;
    const Array* array = findArray(name);
    if (!array)
        return nullptr;
    auto held = array->elements.find(index);
    return held == array->elements.end() ? nullptr : held->second.get();
}

int Container::removeArrayElement(const char* name, int index) {
    Slot* slot = findElement(name, index);
    // A null slot covers a null name, an unknown array and an empty index; only the first is a bad
    // argument.
    if (!slot)
        return name ? PANEL_NOT_FOUND : PANEL_BAD_ARGUMENT;
    forget(*slot);
    findArray(name)->elements.erase(index);
    return PANEL_OK;
}

int Container::setArrayState(const char* name, int changeState, int index) {
    Slot* slot = findElement(name, index);
    if (!slot)
        return name ? PANEL_NOT_FOUND : PANEL_BAD_ARGUMENT;
    slot->element.object.changeState = static_cast<uint32_t>(changeState);
    return PANEL_OK;
}

// nextSequence_ and the serial counter run on, so positions from before the clear find nothing.
void Container::clear() {
    scalars_.clear();
    scalarByName_.clear();
    arrays_.clear();
    arrayByName_.clear();
    slotBySerial_.clear();
}

void Container::endRefresh() {
    for (auto& entry : slotBySerial_)
        entry.second->element.object.changeState = CVC_UNMODIFIED;
}

const StoredElement* Container::scalar(const char* name) const {
    if (!name)
        return nullptr;
    auto known = scalarByName_.find(name);
    return known == scalarByName_.end() ? nullptr : &scalars_.at(known->second).slot->element;
}

const StoredElement* Container::arrayElement(const char* name, int index) const {
    const Slot* slot = findElement(name, index);
    return slot ? &slot->element : nullptr;
}

// An array may be defined and hold nothing, so empty ones are passed over rather than ending the
// walk.
const Slot* Container::firstElementFrom(Arrays::const_iterator it) const {
    for (; it != arrays_.end(); ++it)
        if (!it->second.elements.empty())
            return it->second.elements.begin()->second.get();
    return nullptr;
}

const Slot* Container::first() const {
    if (!scalars_.empty())
        return scalars_.begin()->second.slot.get();
    return firstElementFrom(arrays_.begin());
}

const Slot* Container::at(uint32_t position) const {
    auto known = slotBySerial_.find(position);
    return known == slotBySerial_.end() ? nullptr : known->second;
}

// upper_bound tolerates gaps: with indices 0 and 5 held, 5 follows 0. The last scalar leads to the
// first array that has elements, the last element of an array to the next such array. The slot
// must still be stored.
const Slot* Container::successor(const Slot& slot) const {
    if (!slot.inArray) {
        auto next = scalars_.upper_bound(slot.sequence);
        if (next != scalars_.end())
            return next->second.slot.get();
        return firstElementFrom(arrays_.begin());
    }
    auto array = arrays_.find(slot.sequence);
    auto next = array->second.elements.upper_bound(slot.index);
    if (next != array->second.elements.end())
        return next->second.get();
    return firstElementFrom(std::next(array));
}

// A scalar and an array may share a name, and scalars come first. Starting at a scalar with
// sequence 3, a namesake with sequence 2 lies behind, so the search moves on to the array of that
// name.
const Slot* Container::findFrom(const Slot& from, const std::string& name) const {
    if (!from.inArray) {
        auto scalar = scalarByName_.find(name);
        if (scalar != scalarByName_.end() && scalar->second >= from.sequence)
            return scalars_.at(scalar->second).slot.get();
    }
    auto known = arrayByName_.find(name);
    if (known == arrayByName_.end() || (from.inArray && known->second < from.sequence))
        return nullptr;
    const Array& array = arrays_.at(known->second);
    // lower_bound includes the starting index itself; a later array is taken from its first
    // element.
    auto element = from.inArray && known->second == from.sequence ? array.elements.lower_bound(from.index)
                                                                   : array.elements.begin();
    return element == array.elements.end() ? nullptr : element->second.get();
}

// This is the name used for lookup; the element's own name in object may differ.
const std::string& Container::nameOf(const Slot& slot) const {
    return slot.inArray ? arrays_.at(slot.sequence).name : scalars_.at(slot.sequence).name;
}

} // namespace panelutil

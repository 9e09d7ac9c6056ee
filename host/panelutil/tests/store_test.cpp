// Containers, scalars and arrays of the panel data store.
#include "StoreFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace paneltest;

namespace {

// --- Lifecycle ------------------------------------------------------------------------------------

// The data manager creates, the view attaches; each releases from its destructor, in either order.
struct ReleaseOrder {
    // Becomes the suffix of the generated test's name.
    const char* name;
    bool creatorFirst;
};

class ReleaseOrderTest : public ::testing::TestWithParam<ReleaseOrder> {};

// Both holders share one handle, so what counts is the number of holders: create makes one, attach
// a second, the first release leaves one and the second leaves none. The value is stored while
// both hold the container, then read after the first release to show that the contents survive it.
TEST_P(ReleaseOrderTest, ContainerLivesUntilTheLastHolderReleases) {
    HCV_CONTAINER created = panelCreate();
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(panelAttach(created), PANEL_OK);
    ASSERT_EQ(setU32(created, "dot1dBaseNumPorts", 12), PANEL_OK);

    ASSERT_EQ(panelRelease(created), PANEL_OK);

    // The remaining holder still reads what was stored.
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetElement(created, "dot1dBaseNumPorts", &copy), PANEL_OK);
    uint32_t ports;
    // The copy's value is an untyped pointer, so the four bytes are moved into a real uint32_t
    // before comparing.
    std::memcpy(&ports, copy.value, sizeof ports);
    EXPECT_EQ(ports, 12u);

    // This takes away the last holder. From here on the handle must be refused by attach and by
    // reads alike.
    ASSERT_EQ(panelRelease(created), PANEL_OK);
    EXPECT_NE(panelAttach(created), PANEL_OK) << "freed after the last release";
    EXPECT_NE(panelGetElement(created, "dot1dBaseNumPorts", &copy), PANEL_OK);
}

// The generator lambda turns each case's name into the test suffix, so a failing case can be told
// from the test list.
INSTANTIATE_TEST_SUITE_P(Store, ReleaseOrderTest,
                         ::testing::Values(ReleaseOrder{"CreatorFirst", true}, ReleaseOrder{"ViewFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreLifecycle, AttachToHandleZeroFails) { EXPECT_NE(panelAttach(nullptr), PANEL_OK); }

// A live container is kept beside the null release, so that the write afterwards shows it was left
// usable.
TEST(StoreLifecycle, ReleaseOfZeroDoesNothing) {
    Store store;
    panelRelease(nullptr);
    EXPECT_EQ(setU32(store, "x", 1), PANEL_OK);
}

// The first container is gone before the second is created, which is the moment a recycled handle
// value could appear. Distinct values mean that a stale handle cannot reach a newer container by
// chance; it answers PANEL_BAD_HANDLE instead.
TEST(StoreLifecycle, ReleasedHandleIsNeverReused) {
    HCV_CONTAINER first = panelCreate();
    panelRelease(first);
    Store second;
    EXPECT_NE(static_cast<HCV_CONTAINER>(second), first);
    EXPECT_EQ(panelAttach(first), PANEL_BAD_HANDLE);
    EXPECT_EQ(panelRelease(first), PANEL_BAD_HANDLE);
}

TEST(StoreLifecycle, OperationsOnADeadHandleFindNothing) {
    HCV_CONTAINER dead = panelCreate();
    panelRelease(dead);
    CV_ELEMENT copy{};
    EXPECT_EQ(setU32(dead, "x", 1), PANEL_BAD_HANDLE);
    EXPECT_EQ(panelGetElement(dead, "x", &copy), PANEL_BAD_HANDLE);
    // This call returns a position and has no result code, so a dead handle looks like an empty
    // container and a walk loop over it simply does not start.
    EXPECT_EQ(panelGetFirstPosition(dead), nullptr);
}

// --- Values in each type's form -----------------------------------------------------------------

struct ValueCase {
    const char* name;
    int type;
    std::vector<uint8_t> source; // empty = NULL source
    // The code panelSetValue must return. With anything but PANEL_OK the test expects no element
    // at all and does not look at the stored bytes.
    int result;
    // Its size also sets how many bytes of the copy are compared, since the copy itself carries no
    // length.
    std::vector<uint8_t> stored; // empty = no value
};

class ValueFormTest : public ::testing::TestWithParam<ValueCase> {};

// Each case stores its source under "v" and reads it back. Three outcomes are told apart: a
// refused type leaves no element, an accepted element may have a null value, and otherwise the
// leading bytes must equal the expected form.
TEST_P(ValueFormTest, StoresACopyInTheTypesForm) {
    const ValueCase& c = GetParam();
    Store store;
    // Works on its own copy because the buffer is overwritten below and the parameter is const.
    std::vector<uint8_t> source = c.source;
    // An empty vector is turned into an explicit null, as data() of an empty vector need not be
    // null.
    int result = panelSetValue(store, "v", c.type, source.empty() ? nullptr : source.data(), CVC_UNMODIFIED,
                               CVA_RO, CVE_VALID);
    ASSERT_EQ(result, c.result);
    CV_ELEMENT copy{};
    if (result != PANEL_OK) {
        // A refused call must not leave a half-made element behind under the name.
        EXPECT_NE(panelGetElement(store, "v", &copy), PANEL_OK) << "nothing stored";
        return;
    }
    // If the store had kept the pointer instead of copying, the comparison below would see 0xEE
    // bytes.
    std::fill(source.begin(), source.end(), 0xEE); // the caller's buffer is no longer needed
    ASSERT_EQ(panelGetElement(store, "v", &copy), PANEL_OK);
    EXPECT_EQ(copy.type, static_cast<uint32_t>(c.type));
    // An element without a value still exists and keeps its type; just the value pointer is null.
    if (c.stored.empty()) {
        EXPECT_EQ(copy.value, nullptr);
        return;
    }
    ASSERT_NE(copy.value, nullptr);
    const uint8_t* bytes = static_cast<const uint8_t*>(copy.value);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + c.stored.size()), c.stored);
}

// Most sources are longer than the form they are stored in, to show where the form ends. Text runs
// through its terminator, so 'a','b',0,'z' gives three bytes. Octets start with a two-byte length,
// low byte first: 3,0 announces three bytes, so five are expected and the trailing 0xFF is not
// part of the value. A length of 0 gives no value at all.
INSTANTIATE_TEST_SUITE_P(
    Store, ValueFormTest,
    ::testing::Values(ValueCase{"Uint16", CVT_UINT16, {0x34, 0x12, 0x99}, PANEL_OK, {0x34, 0x12}},
                      ValueCase{"Uint32", CVT_UINT32, {1, 2, 3, 4, 5}, PANEL_OK, {1, 2, 3, 4}},
                      ValueCase{"Double", CVT_DOUBLE, {1, 2, 3, 4, 5, 6, 7, 8, 9}, PANEL_OK, {1, 2, 3, 4, 5, 6, 7, 8}},
                      ValueCase{"Text", CVT_STRPTR, {'a', 'b', 0, 'z'}, PANEL_OK, {'a', 'b', 0}},
                      ValueCase{"Time", CVT_TIME, {9, 8, 7, 6, 5}, PANEL_OK, {9, 8, 7, 6}},
                      ValueCase{"Octets", CVT_OCTPTR, {3, 0, 'A', 'B', 7, 0xFF}, PANEL_OK, {3, 0, 'A', 'B', 7}},
                      ValueCase{"ZeroLengthOctetsHaveNoValue", CVT_OCTPTR, {0, 0, 'A'}, PANEL_OK, {}},
                      ValueCase{"Pointer", CVT_POINTER, {4, 3, 2, 1}, PANEL_OK, {4, 3, 2, 1}},
                      ValueCase{"ArrayName", CVT_ARRAYNAME, {1, 0, 0, 0, 2, 0, 0, 0}, PANEL_OK,
                                {1, 0, 0, 0, 2, 0, 0, 0}},
                      ValueCase{"NoneHasNoValue", CVT_NONE, {1, 2, 3, 4}, PANEL_OK, {}},
                      ValueCase{"NullSourceHasNoValue", CVT_UINT32, {}, PANEL_OK, {}},
                      ValueCase{"UnknownTypeIsRefused", 9, {1, 2, 3, 4}, PANEL_BAD_ARGUMENT, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Scalars --------------------------------------------------------------------------------------

TEST(StoreScalars, CopyCarriesEveryField) {
    // The change state, access and status passed here differ from the helpers' defaults, so a
    // field that was dropped or filled with a default would show up.
    Store store;
    ASSERT_EQ(panelSetValue(store, "sysName", CVT_STRPTR, "bridge-7", CVC_CHANGED, CVA_RO, CVE_DISABLED), PANEL_OK);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetElement(store, "sysName", &copy), PANEL_OK);
    EXPECT_EQ(copy.type, uint32_t{CVT_STRPTR});
    EXPECT_STREQ(static_cast<const char*>(copy.value), "bridge-7");
    // The copy also carries the name the scalar was stored under.
    EXPECT_STREQ(copy.name, "sysName");
    EXPECT_EQ(copy.changeState, uint32_t{CVC_CHANGED});
    EXPECT_EQ(copy.access, uint32_t{CVA_RO});
    EXPECT_EQ(copy.status, uint32_t{CVE_DISABLED});
}

// The second call changes the type as well as the value, from a four-byte number to text, so the
// old storage cannot simply be overwritten. The walk then counts one element, which shows that no
// second entry was made under the name.
TEST(StoreScalars, SettingAnExistingScalarReplacesIt) {
    Store store;
    setU32(store, "ebrRateLimit", 10);
    ASSERT_EQ(panelSetValue(store, "ebrRateLimit", CVT_STRPTR, "fast", CVC_NEW, CVA_RW, CVE_VALID), PANEL_OK);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetElement(store, "ebrRateLimit", &copy), PANEL_OK);
    EXPECT_EQ(copy.type, uint32_t{CVT_STRPTR});
    EXPECT_STREQ(static_cast<const char*>(copy.value), "fast");
    EXPECT_EQ(walk(store).size(), 1u);
}

// Two scalars with nearly equal names check that removal matches the whole name. Removing the same
// one again answers PANEL_NOT_FOUND, so a caller can tell a removal from a name that was already
// gone.
TEST(StoreScalars, RemoveTakesOnlyThatScalar) {
    Store store;
    panelSetValue(store, "error0", CVT_STRPTR, "Manual filter set failed.", CVC_UNMODIFIED, CVA_RW, CVE_FAILED);
    panelSetValue(store, "error1", CVT_STRPTR, "Delete all failed.", CVC_UNMODIFIED, CVA_RW, CVE_FAILED);
    EXPECT_EQ(panelRemove(store, "error0"), PANEL_OK);
    CV_ELEMENT copy{};
    EXPECT_NE(panelGetElement(store, "error0", &copy), PANEL_OK);
    EXPECT_EQ(panelGetElement(store, "error1", &copy), PANEL_OK);
    EXPECT_EQ(panelRemove(store, "error0"), PANEL_NOT_FOUND);
}

// Scalars and arrays have separate name spaces. Each lookup goes to its own kind, and panelRemove
// takes the scalar "ports" while element 0 of the array "ports" stays readable.
TEST(StoreScalars, ScalarsAndArraysOfOneNameAreApart) {
    Store store;
    setU32(store, "ports", 1);
    panelDefineArray(store, "ports", -1, 0);
    setU32At(store, "ports", 0, 2);
    CV_ELEMENT scalar{}, element{};
    ASSERT_EQ(panelGetElement(store, "ports", &scalar), PANEL_OK);
    ASSERT_EQ(panelGetArrayElement(store, "ports", &element, 0), PANEL_OK);
    // Different value pointers show that the two do not share storage.
    EXPECT_NE(scalar.value, element.value);
    panelRemove(store, "ports");
    EXPECT_EQ(panelGetArrayElement(store, "ports", &element, 0), PANEL_OK);
}

// --- Arrays ---------------------------------------------------------------------------------------

struct IndexCase {
    const char* name;
    // Count passed to panelDefineArray: the highest index accepted, or -1 for an open list.
    int count;
    int index;
    int result;
};

class ArrayIndexTest : public ::testing::TestWithParam<IndexCase> {};

// The bound includes the count itself: an array defined with 12 takes indices 0 to 12, thirteen
// places in all, and refuses 13. The same rule lets a count of 0 take index 0. A count of -1 lifts
// the upper bound, but negative indices stay refused.
TEST_P(ArrayIndexTest, AcceptsIndicesUpToTheCount) {
    const IndexCase& c = GetParam();
    Store store;
    ASSERT_EQ(panelDefineArray(store, "a", c.count, 0), PANEL_OK);
    EXPECT_EQ(setU32At(store, "a", c.index, 5), c.result);
    CV_ELEMENT copy{};
    // Reading must succeed exactly when storing did, so a refused index leaves nothing behind.
    EXPECT_EQ(panelGetArrayElement(store, "a", &copy, c.index) == PANEL_OK, c.result == PANEL_OK);
}

INSTANTIATE_TEST_SUITE_P(Store, ArrayIndexTest,
                         ::testing::Values(IndexCase{"First", 12, 0, PANEL_OK},
                                           IndexCase{"OneMoreThanCount", 12, 12, PANEL_OK},
                                           IndexCase{"BeyondCount", 12, 13, PANEL_BAD_INDEX},
                                           IndexCase{"Negative", 12, -1, PANEL_BAD_INDEX},
                                           IndexCase{"ZeroCountTakesIndexZero", 0, 0, PANEL_OK},
                                           IndexCase{"OpenListIsUnbounded", -1, 100000, PANEL_OK},
                                           IndexCase{"OpenListNegative", -1, -1, PANEL_BAD_INDEX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreArrays, DefineArrayRefusesWhatItCannotHold) {
    Store store;
    // -1 is the lowest count with a meaning, the open list, so -2 is the first value refused.
    EXPECT_EQ(panelDefineArray(store, "a", -2, 0), PANEL_BAD_ARGUMENT);
    EXPECT_EQ(panelDefineArray(store, "a", 4, 3), PANEL_BAD_ARGUMENT) << "one index only";
    EXPECT_EQ(panelDefineArray(store, nullptr, 4, 0), PANEL_BAD_ARGUMENT);
}

// Elements do not bring their array into being: panelDefineArray has to come first. Both ways of
// storing one are tried, and the plug-in element is fully filled in so that the missing array is
// the reason for the refusal.
TEST(StoreArrays, ElementsOfAnUndefinedArrayAreRefused) {
    Store store;
    PluginElement element("x", 1);
    EXPECT_EQ(setU32At(store, "ebrMultiPortStatus", 0, 1), PANEL_NOT_FOUND);
    EXPECT_EQ(panelAddArrayElement(store, "ebrMultiPortStatus", &element.object, 0), PANEL_NOT_FOUND);
}

// Defining an existing name starts over, with the old elements dropped and the new count in force.
// The array goes from open to a count of 0, so index 1, which was accepted before, is now out of
// range.
TEST(StoreArrays, DefiningAgainEmptiesTheArray) {
    Store store;
    panelDefineArray(store, "a", -1, 0);
    setU32At(store, "a", 0, 1);
    setU32At(store, "a", 1, 2);
    ASSERT_EQ(panelDefineArray(store, "a", 0, 0), PANEL_OK);
    EXPECT_TRUE(walk(store).empty());
    EXPECT_EQ(setU32At(store, "a", 1, 2), PANEL_BAD_INDEX) << "the new count holds";
}

// panelSetArrayValue has no parameter for an element's own name, so the array's name is used for
// both. An element given its own name has to go through panelAddArrayElement.
TEST(StoreArrays, SetArrayValueNamesTheElementAfterTheArray) {
    Store store;
    panelDefineArray(store, "ebrMultiStatus", -1, 0);
    setU32At(store, "ebrMultiStatus", 0, 6);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetArrayElement(store, "ebrMultiStatus", &copy, 0), PANEL_OK);
    EXPECT_STREQ(copy.name, "ebrMultiStatus");
}

// Holders of an element pointer depend on this: adding at an occupied index rewrites the existing
// object, so the pointer from the earlier walk stays valid and shows the new contents.
TEST(StoreArrays, AddAtAnOccupiedIndexReplacesTheElementInPlace) {
    Store store;
    panelDefineArray(store, "ebrMultiPortAddress", -1, 0);
    setU32At(store, "ebrMultiPortAddress", 0, 1);
    setU32At(store, "ebrMultiPortAddress", 1, 2);
    CV_POSITION pos = panelGetFirstPosition(store);
    CV_ELEMENTOBJECT* before = nullptr;
    // Arguments the caller has no use for may be null; here just the element pointer is wanted.
    panelGetNextElement(store, &pos, nullptr, &before, nullptr, nullptr);

    PluginElement replacement("00-00-0c-00-01-00", 77, CVC_NEW);
    ASSERT_EQ(panelAddArrayElement(store, "ebrMultiPortAddress", &replacement.object, 0), PANEL_OK);
    replacement.value = 0; // the store keeps its own copy

    CV_POSITION again = panelGetFirstPosition(store);
    CV_ELEMENTOBJECT* after = nullptr;
    panelGetNextElement(store, &again, nullptr, &after, nullptr, nullptr);
    EXPECT_EQ(after, before) << "same object, same position";
    EXPECT_EQ(u32Of(after), 77u);
    EXPECT_STREQ(after->name, "00-00-0c-00-01-00");
    EXPECT_EQ(after->changeState, uint32_t{CVC_NEW});
    EXPECT_EQ(after->classTable, nullptr) << "the plug-in's class table is never copied";
    // The walk still gives indices 0 and 1 under the array's name, although the element at 0 now
    // has a name of its own.
    EXPECT_EQ(walk(store), (std::vector<Visit>{{"ebrMultiPortAddress", 0}, {"ebrMultiPortAddress", 1}}));
}

// Put differs from add at an empty index: add creates the element, while put answers
// PANEL_NOT_FOUND.
TEST(StoreArrays, PutReplacesButNeverAdds) {
    Store store;
    panelDefineArray(store, "ebrMultiAllowedToGoTo", -1, 0);
    setU32At(store, "ebrMultiAllowedToGoTo", 0, 1);
    PluginElement changed("ebrMultiAllowedToGoTo", 9, CVC_CHANGED);
    EXPECT_EQ(panelPutArrayElement(store, "ebrMultiAllowedToGoTo", &changed.object, 0), PANEL_OK);
    EXPECT_EQ(panelPutArrayElement(store, "ebrMultiAllowedToGoTo", &changed.object, 1), PANEL_NOT_FOUND);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetArrayElement(store, "ebrMultiAllowedToGoTo", &copy, 0), PANEL_OK);
    EXPECT_EQ(copy.changeState, uint32_t{CVC_CHANGED});
    // Confirms that the refused put did not create index 1.
    EXPECT_NE(panelGetArrayElement(store, "ebrMultiAllowedToGoTo", &copy, 1), PANEL_OK);
}

// A null own name is stored as an empty string, so readers of this element can compare or print
// the name without a null check.
TEST(StoreArrays, ElementWithoutOwnNameGetsAnEmptyOne) {
    Store store;
    panelDefineArray(store, "a", -1, 0);
    PluginElement unnamed(nullptr, 3);
    ASSERT_EQ(panelAddArrayElement(store, "a", &unnamed.object, 0), PANEL_OK);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetArrayElement(store, "a", &copy, 0), PANEL_OK);
    ASSERT_NE(copy.name, nullptr);
    EXPECT_STREQ(copy.name, "");
}

TEST(StoreArrays, SetArrayStateChangesOnlyTheChangeState) {
    Store store;
    panelDefineArray(store, "ProtocolType", -1, 0);
    // Index 3 is filled while 0 to 2 are not: an open list may have gaps. The failed status is set
    // so that a state change which also reset the status would be noticed.
    setU32At(store, "ProtocolType", 3, 2, CVC_UNMODIFIED, CVE_FAILED);
    ASSERT_EQ(panelSetArrayState(store, "ProtocolType", CVC_DELETED, 3), PANEL_OK);
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetArrayElement(store, "ProtocolType", &copy, 3), PANEL_OK);
    EXPECT_EQ(copy.changeState, uint32_t{CVC_DELETED});
    EXPECT_EQ(copy.status, uint32_t{CVE_FAILED});
    EXPECT_EQ(*static_cast<const uint32_t*>(copy.value), 2u);
    // Index 4 lies within the open list but holds no element, so the answer is PANEL_NOT_FOUND and
    // not PANEL_BAD_INDEX.
    EXPECT_EQ(panelSetArrayState(store, "ProtocolType", CVC_DELETED, 4), PANEL_NOT_FOUND);
}

// Removal leaves a gap and does not close up the list: after index 0 goes, the remaining element
// is still at index 1. Code that removes several elements can therefore keep using the indices it
// already has.
TEST(StoreArrays, RemoveArrayElementLeavesTheOthers) {
    Store store;
    panelDefineArray(store, "a", -1, 0);
    setU32At(store, "a", 0, 1);
    setU32At(store, "a", 1, 2);
    EXPECT_EQ(panelRemoveArrayElement(store, "a", 0), PANEL_OK);
    EXPECT_EQ(panelRemoveArrayElement(store, "a", 0), PANEL_NOT_FOUND);
    EXPECT_EQ(walk(store), (std::vector<Visit>{{"a", 1}}));
}

// --- Refresh and clear ----------------------------------------------------------------------------

TEST(StoreRefresh, EndRefreshMarksEverythingUnmodifiedAndKeepsIt) {
    // One scalar and three array elements cover the change states changed, deleted, new and
    // unmodified, so the reset is checked from each of them.
    Store store;
    setU32(store, "ebrRateLimit", 5, CVC_CHANGED);
    panelDefineArray(store, "ebrMultiPortAddress", -1, 0);
    // Even an element marked deleted stays in the container; the end of a refresh resets the mark
    // and does not carry out the deletion.
    setU32At(store, "ebrMultiPortAddress", 0, 1, CVC_DELETED);
    setU32At(store, "ebrMultiPortAddress", 1, 2, CVC_NEW);
    setU32At(store, "ebrMultiPortAddress", 2, 3, CVC_UNMODIFIED, CVE_FAILED);

    ASSERT_EQ(panelEndRefresh(store), PANEL_OK);

    std::vector<uint32_t> states;
    CV_POSITION pos = panelGetFirstPosition(store);
    while (pos) {
        CV_ELEMENTOBJECT* element = nullptr;
        panelGetNextElement(store, &pos, nullptr, &element, nullptr, nullptr);
        states.push_back(element->changeState);
    }
    // Four entries, one scalar and three elements, show at once that nothing was dropped and that
    // each state was reset.
    EXPECT_EQ(states, std::vector<uint32_t>(4, CVC_UNMODIFIED));
    CV_ELEMENT copy{};
    ASSERT_EQ(panelGetArrayElement(store, "ebrMultiPortAddress", &copy, 2), PANEL_OK);
    // The reset covers the change state alone; a failed status outlives it.
    EXPECT_EQ(copy.status, uint32_t{CVE_FAILED});
}

TEST(StoreRefresh, ClearEmptiesScalarsArraysAndPositions) {
    Store store;
    setU32(store, "sysName", 1);
    panelDefineArray(store, "a", -1, 0);
    setU32At(store, "a", 0, 1);
    // Taken before the clear, so it names the scalar "sysName", which is about to go.
    CV_POSITION stale = panelGetFirstPosition(store);

    ASSERT_EQ(panelClear(store), PANEL_OK);

    EXPECT_EQ(panelGetFirstPosition(store), nullptr);
    // After a clear, panelDefineArray must be called again before elements can be stored.
    EXPECT_EQ(setU32At(store, "a", 0, 1), PANEL_NOT_FOUND) << "arrays are gone, not only their elements";
    // Starts out non-null, so that the null checked below must have been written by the call.
    CV_ELEMENTOBJECT* element = reinterpret_cast<CV_ELEMENTOBJECT*>(1);
    // A position left over from before the clear ends the walk in the ordinary way, with both the
    // position and the element set to null.
    EXPECT_EQ(panelGetNextElement(store, &stale, nullptr, &element, nullptr, nullptr), PANEL_NO_MORE);
    EXPECT_EQ(stale, nullptr);
    EXPECT_EQ(element, nullptr);
}

} // namespace

// Walking a container: order, names, removal during a walk, and the find walk's end.
#include "StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace paneltest;

namespace {

// Exercises the two ways through a container. Both start from panelGetFirstPosition;
// panelGetNextElement then answers each element in turn, while panelFindNextElement answers those
// stored under one name. Each call moves the position past its answer and sets it to null when
// nothing further is left for that walk. The position therefore already names a later element when
// an answer arrives, which is why the answered element may be removed but removing the one ahead
// ends the walk. The find tests share a fixture that fills a container afresh for each test.
TEST(StoreWalk, ScalarsInInsertionOrderThenArraysWithAscendingIndices) {
    Store store;
    setU32(store, "sysName", 1);
    panelDefineArray(store, "ebrMultiPortAddress", -1, 0);
    setU32(store, "dot1dBaseNumPorts", 2);
    panelDefineArray(store, "empty", -1, 0);
    panelDefineArray(store, "dot1dTpFdbPort", -1, 0);
    // Elements go in as 2, 0, 1 and with another array's element between them, so the expected
    // order cannot come from the order of storing.
    setU32At(store, "ebrMultiPortAddress", 2, 0);
    setU32At(store, "dot1dTpFdbPort", 0, 0);
    setU32At(store, "ebrMultiPortAddress", 0, 0);
    setU32At(store, "ebrMultiPortAddress", 1, 0);
    setU32(store, "sysName", 3); // replacing keeps its place

    // Arrays follow the order of their definition, after the scalars even where a scalar was added
    // later. "empty" has no elements and so gives no visit.
    EXPECT_EQ(walk(store), (std::vector<Visit>{{"sysName", -1},
                                               {"dot1dBaseNumPorts", -1},
                                               {"ebrMultiPortAddress", 0},
                                               {"ebrMultiPortAddress", 1},
                                               {"ebrMultiPortAddress", 2},
                                               {"dot1dTpFdbPort", 0}}));
}

// A defined array without elements does not count as something to visit. Passing the resulting
// null position on is allowed and answers PANEL_NO_MORE.
TEST(StoreWalk, EmptyContainerHasNoFirstPosition) {
    Store store;
    panelDefineArray(store, "a", -1, 0);
    EXPECT_EQ(panelGetFirstPosition(store), nullptr);
    CV_POSITION pos = nullptr;
    EXPECT_EQ(panelGetNextElement(store, &pos, nullptr, nullptr, nullptr, nullptr), PANEL_NO_MORE);
}

// Walks report the name to use in further calls, such as removing the element; the element's own
// name is read from the object.
TEST(StoreWalk, AnswersTheArrayNameNotTheElementsOwnName) {
    Store store;
    panelDefineArray(store, "ebrMultiPortAddress", -1, 0);
    PluginElement renamed("00-00-0c-00-01-00", 1);
    panelAddArrayElement(store, "ebrMultiPortAddress", &renamed.object, 4);

    CV_POSITION pos = panelGetFirstPosition(store);
    char name[CV_PANELNAME_SIZE] = {};
    CV_ELEMENTOBJECT* element = nullptr;
    int index = 0, index2 = 0;
    ASSERT_EQ(panelGetNextElement(store, &pos, name, &element, &index, &index2), PANEL_OK);
    EXPECT_STREQ(name, "ebrMultiPortAddress");
    EXPECT_STREQ(element->name, "00-00-0c-00-01-00");
    EXPECT_EQ(index, 4);
    // Arrays have one index, so the second is answered as -1.
    EXPECT_EQ(index2, -1);
    EXPECT_EQ(pos, nullptr);

    CV_POSITION find = panelGetFirstPosition(store);
    // The find walk also compares with the array's name, so searching for the element's own name
    // finds nothing.
    EXPECT_EQ(panelFindNextElement(store, &find, "00-00-0c-00-01-00", &element, &index, &index2), PANEL_NO_MORE);
}

TEST(StoreWalk, LongNamesAreCutToTheBuffer) {
    Store store;
    const std::string longName(300, 'n');
    setU32(store, longName.c_str(), 1);

    // The eight extra bytes are a guard zone, filled with '#' to reveal a write past the name
    // size.
    char buffer[CV_PANELNAME_SIZE + 8];
    std::memset(buffer, '#', sizeof buffer);
    CV_POSITION pos = panelGetFirstPosition(store);
    ASSERT_EQ(panelGetNextElement(store, &pos, buffer, nullptr, nullptr, nullptr), PANEL_OK);
    // Of 300 characters 255 remain, and the terminator takes the last of the 256 bytes.
    EXPECT_EQ(std::string(buffer), std::string(255, 'n'));
    EXPECT_EQ(buffer[CV_PANELNAME_SIZE], '#') << "nothing written past 256 bytes";
}

// The position is moved on before the answer is returned, so removing the answered element does
// not touch what the position names.
TEST(StoreWalk, RemovingTheElementJustAnsweredKeepsTheWalkGoing) {
    Store store;
    setU32(store, "error0", 1);
    setU32(store, "error1", 1);
    panelDefineArray(store, "a", -1, 0);
    for (int i = 0; i < 4; ++i)
        setU32At(store, "a", i, static_cast<uint32_t>(i));

    std::vector<Visit> visited;
    CV_POSITION pos = panelGetFirstPosition(store);
    while (pos) {
        char name[CV_PANELNAME_SIZE] = {};
        int index = 0;
        ASSERT_EQ(panelGetNextElement(store, &pos, name, nullptr, &index, nullptr), PANEL_OK);
        visited.push_back({name, index});
        // A negative index means a scalar, which needs a different removal call from an array
        // element.
        if (index < 0)
            panelRemove(store, name);
        else
            panelRemoveArrayElement(store, name, index);
    }
    // Two scalars and four array elements; fewer would mean that a removal made the walk skip
    // something.
    EXPECT_EQ(visited.size(), 6u);
    EXPECT_EQ(panelGetFirstPosition(store), nullptr);
}

TEST(StoreWalk, APositionWhoseElementHasGoneEndsTheWalk) {
    Store store;
    panelDefineArray(store, "a", -1, 0);
    setU32At(store, "a", 0, 0);
    setU32At(store, "a", 1, 0);
    CV_POSITION pos = panelGetFirstPosition(store);
    // Answers index 0 and leaves pos naming index 1.
    panelGetNextElement(store, &pos, nullptr, nullptr, nullptr, nullptr);
    panelRemoveArrayElement(store, "a", 1); // the one pos names
    CV_ELEMENTOBJECT* element = nullptr;
    // The walk does not look for a substitute: it reports the end and sets both outputs to null.
    EXPECT_EQ(panelGetNextElement(store, &pos, nullptr, &element, nullptr, nullptr), PANEL_NO_MORE);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(element, nullptr);
}

// Both containers hold the same scalar, so the container a position belongs to is the one thing
// that differs.
TEST(StoreWalk, PositionsOfAnotherContainerFindNothing) {
    Store one, other;
    setU32(one, "x", 1);
    setU32(other, "x", 1);
    CV_POSITION pos = panelGetFirstPosition(one);
    EXPECT_EQ(panelGetNextElement(other, &pos, nullptr, nullptr, nullptr, nullptr), PANEL_NO_MORE);
}

// --- The find walk --------------------------------------------------------------------------------

// Per-port array "m" at indices 0..3 with states; other names around it.
class FindWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        setU32(store, "m", 100); // a scalar of the same name comes first
        panelDefineArray(store, "before", -1, 0);
        setU32At(store, "before", 0, 0);
        // A count of 3 takes indices 0 to 3, enough for the four elements below.
        panelDefineArray(store, "m", 3, 0);
        const int states[] = {CVC_UNMODIFIED, CVC_CHANGED, CVC_UNMODIFIED, CVC_CHANGED};
        // Values are 10 plus the index, so index 2 holds 12 and an answer can be matched to its
        // element.
        for (int i = 0; i < 4; ++i)
            setU32At(store, "m", i, static_cast<uint32_t>(10 + i), states[i]);
        panelDefineArray(store, "after", -1, 0);
        setU32At(store, "after", 0, 0);
    }

    Store store;
};

// A search for "m" covers both kinds: the scalar comes first with index -1, then the array
// elements.
TEST_F(FindWalkTest, FindsEveryElementOfTheNameInStoreOrder) {
    std::vector<int> indices;
    std::vector<uint32_t> values;
    CV_POSITION pos = panelGetFirstPosition(store);
    int result;
    for (;;) {
        CV_ELEMENTOBJECT* element = nullptr;
        int index = 0;
        result = panelFindNextElement(store, &pos, "m", &element, &index, nullptr);
        if (result != PANEL_OK)
            break;
        indices.push_back(index);
        values.push_back(u32Of(element));
        // The position is checked after the element is recorded, because the last match arrives
        // together with a null position.
        if (!pos)
            break;
    }
    EXPECT_EQ(result, PANEL_OK) << "the last match answers PANEL_OK";
    EXPECT_EQ(indices, (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(values, (std::vector<uint32_t>{100, 10, 11, 12, 13}));
}

TEST_F(FindWalkTest, LastMatchGivesZeroPositionThenNoMore) {
    CV_POSITION pos = panelGetFirstPosition(store);
    int index = 0;
    // Five elements match: the first four leave a further match ahead, the fifth does not.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(panelFindNextElement(store, &pos, "m", nullptr, &index, nullptr), PANEL_OK);
        ASSERT_NE(pos, nullptr) << "match " << i;
    }
    ASSERT_EQ(panelFindNextElement(store, &pos, "m", nullptr, &index, nullptr), PANEL_OK);
    EXPECT_EQ(index, 3);
    // "after"[0] still follows in the container, so the position is null because no further match
    // exists, not because the container has ended.
    EXPECT_EQ(pos, nullptr);
    CV_ELEMENTOBJECT* element = reinterpret_cast<CV_ELEMENTOBJECT*>(1);
    EXPECT_EQ(panelFindNextElement(store, &pos, "m", &element, &index, nullptr), PANEL_NO_MORE);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(element, nullptr);
}

TEST_F(FindWalkTest, NameNotThereAnswersNoMore) {
    CV_POSITION pos = panelGetFirstPosition(store);
    EXPECT_EQ(panelFindNextElement(store, &pos, "ebrMultiSwManualFilter", nullptr, nullptr, nullptr), PANEL_NO_MORE);
    // The position started out non-null, so a loop that tests it ends after a failed search too.
    EXPECT_EQ(pos, nullptr);
}

// The data managers' pattern: walk the changed elements of one name, marking each unmodified.
TEST_F(FindWalkTest, ChangedElementsCanBeMarkedDuringTheWalk) {
    std::vector<int> changed;
    CV_POSITION pos = panelGetFirstPosition(store);
    while (pos) {
        CV_ELEMENTOBJECT* element = nullptr;
        int index = 0;
        if (panelFindNextElement(store, &pos, "m", &element, &index, nullptr) != PANEL_OK)
            break;
        // The scalar "m" also matches, but panelSetArrayState works on array elements, so index -1
        // is passed over.
        if (index >= 0 && element->changeState != CVC_UNMODIFIED) {
            changed.push_back(index);
            // Changing the state of the answered element leaves the position valid, and the walk
            // goes on to index 3.
            panelSetArrayState(store, "m", CVC_UNMODIFIED, index);
        }
    }
    EXPECT_EQ(changed, (std::vector<int>{1, 3}));
}

// The views' pattern: report each failed element and remove it, until PANEL_NO_MORE.
TEST_F(FindWalkTest, RemovingEachMatchDuringTheWalkVisitsAll) {
    int removed = 0;
    CV_POSITION pos = panelGetFirstPosition(store);
    int index = 0;
    // No test of pos is needed: after the last match it is null, and the next call answers
    // PANEL_NO_MORE.
    while (panelFindNextElement(store, &pos, "m", nullptr, &index, nullptr) == PANEL_OK) {
        if (index < 0)
            panelRemove(store, "m");
        else
            panelRemoveArrayElement(store, "m", index);
        ++removed;
    }
    // The scalar and four array elements; the neighbours under other names must remain.
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(walk(store), (std::vector<Visit>{{"before", 0}, {"after", 0}}));
}

TEST_F(FindWalkTest, StartsAtTheGivenPosition) {
    CV_POSITION pos = panelGetFirstPosition(store);
    // Skip the scalar and "before"[0] with the plain walk; the find walk then starts at "m"[0].
    panelGetNextElement(store, &pos, nullptr, nullptr, nullptr, nullptr);
    panelGetNextElement(store, &pos, nullptr, nullptr, nullptr, nullptr);
    // A value no element can have, so the 0 below must come from the call.
    int index = -5;
    ASSERT_EQ(panelFindNextElement(store, &pos, "m", nullptr, &index, nullptr), PANEL_OK);
    // A search that began again from the front would answer the scalar with -1.
    EXPECT_EQ(index, 0);
}

} // namespace

// The pointer and object lists with POSITION iteration, and the pointer maps.
#include <afx.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The list stores CObject pointers, so the number that identifies an element is wrapped in a class
// derived from CObject.
class CItem : public CObject {
public:
    explicit CItem(int n) : value(n) {}
    int value;
};

// Collects the values from head to tail. GetNext returns the element at pos and moves pos on, to
// NULL after the last, so the loop needs no step of its own. The cast holds because the tests put
// only CItem objects in the list.
std::vector<int> Forward(const CObList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        out.push_back(static_cast<CItem*>(list.GetNext(pos))->value);
    return out;
}

std::vector<int> Backward(const CObList& list)
{
    std::vector<int> out;
    // Follows the links in the other direction. An insertion that joined only the forward links
    // would pass Forward and fail here, which is why tests compare both.
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        out.push_back(static_cast<CItem*>(list.GetPrev(pos))->value);
    return out;
}

class CObListTest : public ::testing::Test {
protected:
    // The list holds plain pointers to these members. It is declared after them and so is
    // destroyed first, while they still exist.
    CItem a{1}, b{2}, c{3}, d{4};
    CObList list;
};

TEST_F(CObListTest, IteratesBothWaysInInsertionOrder)
{
    list.AddTail(&b);
    list.AddTail(&c);
    // The first two calls give 2, 3; adding at the head then puts 1 in front.
    list.AddHead(&a);
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Forward(list));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), Backward(list));
    EXPECT_EQ(&a, list.GetHead());
    EXPECT_EQ(&c, list.GetTail());
}

TEST_F(CObListTest, RemovingDuringAWalkKeepsTheNextPosition)
{
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    // The holder-release pattern: take the position, advance, then remove the element left behind.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
        // GetNext moves pos on before the removal, so RemoveAt frees only the node already left
        // behind and pos stays usable. Removing at pos itself would break the walk. From 1, 2, 3
        // the first and last go and 2 remains.
        POSITION here = pos;
        CItem* item = static_cast<CItem*>(list.GetNext(pos));
        if (item->value != 2)
            list.RemoveAt(here);
    }
    EXPECT_EQ((std::vector<int>{2}), Forward(list));
    EXPECT_EQ(&b, list.RemoveTail());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(NULL, list.GetHeadPosition());
}

TEST_F(CObListTest, InsertsAroundAPositionAndFindsElements)
{
    // The position stays valid while neighbours are inserted. The list grows from 2 to 1 2, then 1
    // 2 4, and finally 1 2 3 4 when c goes in before the found d.
    POSITION pb = list.AddTail(&b);
    list.InsertBefore(pb, &a);
    list.InsertAfter(pb, &d);
    list.InsertBefore(list.Find(&d), &c);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Forward(list));
    EXPECT_EQ((std::vector<int>{4, 3, 2, 1}), Backward(list));
    // Indexes count from zero, so 2 is the third element, and 4 is already one past the end of
    // four elements.
    EXPECT_EQ(&c, list.GetAt(list.FindIndex(2)));
    EXPECT_EQ(NULL, list.FindIndex(4));
    EXPECT_EQ(NULL, list.FindIndex(-1));
    // The second argument is the position to search after, so the element found by the inner call
    // is not found again.
    EXPECT_EQ(NULL, list.Find(&a, list.Find(&a))); // only once in the list
    // SetAt swaps the pointer in place; the count and the neighbours stay as they were, and a is
    // now in the list twice.
    list.SetAt(list.Find(&d), &a);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1}), Forward(list));
}

TEST_F(CObListTest, RemoveHeadAndTailFromBothEnds)
{
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    EXPECT_EQ(&a, list.RemoveHead());
    EXPECT_EQ(&c, list.RemoveTail());
    // With one element left, head and tail must be the same node.
    EXPECT_EQ(&b, list.GetHead());
    EXPECT_EQ(&b, list.GetTail());
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
    list.AddTail(&d); // usable again after RemoveAll
    EXPECT_EQ((std::vector<int>{4}), Forward(list));
}

TEST(CPtrListTest, AppendsAnotherListInOrder)
{
    int x[4];
    CPtrList first, second;
    first.AddTail(&x[0]);
    second.AddTail(&x[1]);
    second.AddTail(&x[2]);
    // The overload for a list pointer is a better match than the one for void*, so the elements
    // are added and not the address of the list. After this call the order is x[0], x[1], x[2].
    first.AddTail(&second);
    // Adding a list at the head keeps its own order: x[1] comes before x[2], not reversed as
    // adding them one at a time would do.
    first.AddHead(&second);
    std::vector<void*> seen;
    for (POSITION pos = first.GetHeadPosition(); pos != NULL;)
        seen.push_back(first.GetNext(pos));
    EXPECT_EQ((std::vector<void*>{&x[1], &x[2], &x[0], &x[1], &x[2]}), seen);
    EXPECT_EQ(2, second.GetCount()); // the source list is left as it was
}

// Makes a map key from a number. The map compares such pointers by value and the tests do not
// dereference them.
void* Key(UINT_PTR n) { return reinterpret_cast<void*>(n); }

TEST(CMapPtrToPtrTest, LooksUpReplacesAndRemoves)
{
    CMapPtrToPtr map;
    int handler1, handler2;
    map.SetAt(Key(1), &handler1);
    // The subscript operator adds a missing key and returns a reference to its value, so
    // assignment inserts.
    map[Key(255)] = &handler2;
    void* value = NULL;
    ASSERT_TRUE(map.Lookup(Key(1), value));
    EXPECT_EQ(&handler1, value);
    map.SetAt(Key(1), &handler2); // a reused sequence number replaces the handler
    ASSERT_TRUE(map.Lookup(Key(1), value));
    EXPECT_EQ(&handler2, value);
    // Still two associations, 1 and 255, since setting an existing key replaced its value.
    EXPECT_EQ(2, map.GetCount());
    EXPECT_FALSE(map.Lookup(Key(2), value));
    EXPECT_TRUE(map.RemoveKey(Key(255)));
    EXPECT_FALSE(map.RemoveKey(Key(255)));
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapPtrToPtrTest, IterationVisitsEveryAssociationOnce)
{
    CMapPtrToPtr map;
    std::map<void*, void*> expected;
    // Counting from 1 keeps NULL out of both keys and values.
    for (UINT_PTR n = 1; n <= 300; n++) {
        map[Key(n)] = Key(n * 10);
        expected[Key(n)] = Key(n * 10);
    }
    std::map<void*, void*> seen;
    // A map has no defined order of iteration, so the pairs are gathered in a std::map and
    // compared as a whole.
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        void* key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        // The second member of emplace's result is false when the key was there already, which
        // exposes a repeated visit.
        EXPECT_TRUE(seen.emplace(key, value).second) << "visited twice";
    }
    EXPECT_EQ(expected, seen);
    map.RemoveAll();
    EXPECT_EQ(NULL, map.GetStartPosition());
}

TEST(CMapPtrToPtrTest, HashTableSizeIsSetWhileEmpty)
{
    CMapPtrToPtr map;
    // The table size has to be chosen before the first insertion; the lookup below shows that the
    // map works with it.
    map.InitHashTable(257);
    EXPECT_EQ(257u, map.GetHashTableSize());
    map[Key(1)] = Key(2);
    void* value = NULL;
    EXPECT_TRUE(map.Lookup(Key(1), value));
}

TEST(CMapWordToPtrTest, KeysAreSixteenBits)
{
    CMapWordToPtr map;
    int h;
    map[7] = &h;
    POSITION pos = map.GetStartPosition();
    WORD key = 0;
    void* value = NULL;
    map.GetNextAssoc(pos, key, value);
    EXPECT_EQ(7, key);
    EXPECT_EQ(&h, value);
    // With a single association, fetching it also ends the iteration.
    EXPECT_EQ(NULL, pos);
}

TEST(CRuntimeClassTest, IsKindOfFollowsTheBaseClasses)
{
    CObList list;
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObject)));
    // CPtrList is a separate class and not a base of CObList, although both are lists of pointers.
    EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CPtrList)));
    EXPECT_STREQ("CObList", list.GetRuntimeClass()->m_lpszClassName);
}

} // namespace

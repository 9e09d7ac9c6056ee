// CDataContainer against the panel data store: holders, push and pull, walks.
#include "DataContainer.h"

#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The address contains zero bytes, so the tests compare it by length with memcmp; a string
// comparison would stop at the first byte.
const BYTE kAddress[6] = {0x00, 0x00, 0x0c, 0x00, 0x01, 0x00};

// What a data manager pushes: scalars, a per-port array and the open entry arrays.
void Push(CDataContainer& store, int entries)
{
    // Clearing first makes the content depend on this call alone. The order of the calls below
    // matters too, as the walk tests expect the elements in this order.
    store.Clear();
    DWORD ports = 2;
    store.SetValue("dot1dBaseNumPorts", CVT_UINT32, &ports, CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    store.SetValue("sysName", CVT_STRPTR, "bridge-7", CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    // A count of 2 allows the indices 0 to 2, hence three elements and the <= in the loop.
    store.DefineArray("ebrMultiSwManualFilter", 2);
    for (int i = 0; i <= 2; ++i) {
        DWORD mode = 2;
        store.SetArrayValue("ebrMultiSwManualFilter", CVT_UINT32, &mode, CVC_UNMODIFIED, CVA_RW, CVE_VALID, i);
    }
    // With -1 the lists are open, so tests can add rows past the ones pushed here. With no entries
    // both arrays are defined but hold no element.
    store.DefineArray("ebrMultiPortAddress", -1);
    store.DefineArray("ebrMultiPortStatus", -1);
    for (int i = 0; i < entries; ++i) {
        BYTE* address = CDataElement::MakeOctetValue(6, kAddress);
        store.SetArrayValue("ebrMultiPortAddress", CVT_OCTPTR, address, CVC_UNMODIFIED, CVA_RW, CVE_VALID, i);
        // The store has its own copy by now, so the block is freed within the same round.
        delete[] address;
        DWORD status = 3;
        store.SetArrayValue("ebrMultiPortStatus", CVT_UINT32, &status, CVC_UNMODIFIED, CVA_RW, CVE_VALID, i);
    }
}

// --- Holders --------------------------------------------------------------------------------------

struct HolderOrder {
    const char* name;
    bool managerFirst;
};

class HolderOrderTest : public ::testing::TestWithParam<HolderOrder> {};

TEST_P(HolderOrderTest, ContainerLivesUntilBothHoldersAreGone)
{
    auto manager = std::make_unique<CDataContainer>();
    HCV_CONTAINER handle = manager->GetHandle();
    ASSERT_NE(handle, nullptr);
    // The view starts on a zero handle and attaches afterwards, which makes it a second holder of
    // the container the manager created.
    auto view = std::make_unique<CDataContainer>(HCV_CONTAINER{});
    ASSERT_EQ(view->Attach(handle), PANEL_OK);
    EXPECT_EQ(view->GetHandle(), handle);
    Push(*manager, 1);

    (GetParam().managerFirst ? manager : view).reset();
    // The reset above emptied one of the two pointers, so this picks whichever holder is left.
    CDataContainer& survivor = manager ? *manager : *view;
    CDataElement ports;
    ASSERT_EQ(survivor.GetElement("dot1dBaseNumPorts", ports), PANEL_OK);
    // Reading back the 2 that Push stored shows that the first release left the data in place.
    EXPECT_EQ(ports.GetUInt32(), 2u);

    // One of these pointers is already empty and its reset does nothing; the other gives up the
    // last hold.
    manager.reset();
    view.reset();
    // The handle serves only as a number here: failing to attach is the evidence that no container
    // goes by it any more.
    EXPECT_NE(panelAttach(handle), PANEL_OK) << "freed with the last holder";
}

INSTANTIATE_TEST_SUITE_P(DataContainer, HolderOrderTest,
                         ::testing::Values(HolderOrder{"ManagerFirst", true}, HolderOrder{"ViewFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataContainerHolders, ConstructorAttachesOrKeepsZero)
{
    CDataContainer manager;
    CDataContainer view(manager.GetHandle());
    EXPECT_EQ(view.GetHandle(), manager.GetHandle());
    // A failed attach in the constructor raises nothing, so the zero handle is the only sign of
    // it.
    CDataContainer none(HCV_CONTAINER{});
    EXPECT_EQ(none.GetHandle(), nullptr);
}

TEST(DataContainerHolders, FailedAttachFindsNothing)
{
    CDataContainer view(HCV_CONTAINER{});
    EXPECT_NE(view.Attach(HCV_CONTAINER{}), PANEL_OK);
    EXPECT_EQ(view.GetHandle(), nullptr);
    CDataElement element;
    // The 41 is a marker: if the failed read wrote to the element, the value would change.
    element.SetUInt32(41);
    EXPECT_NE(view.GetElement("dot1dBaseNumPorts", element), PANEL_OK);
    EXPECT_EQ(element.GetUInt32(), 41u) << "untouched";
    // A zero position means that a walk written as while (pos) never enters its body on an object
    // without a container.
    EXPECT_EQ(view.GetFirstPosition(), nullptr);
}

// --- Reading and writing --------------------------------------------------------------------------

TEST(DataContainerValues, GetElementGivesACopyOfItsOwn)
{
    CDataContainer store;
    Push(store, 1);
    CDataElement name;
    ASSERT_EQ(store.GetElement("sysName", name), PANEL_OK);
    // Clearing before the checks makes them fail if the element still pointed to text held by the
    // store.
    store.Clear(); // the copy does not point into the store
    EXPECT_STREQ(name.GetString(), "bridge-7");
    EXPECT_STREQ(name.m_name, "sysName");
    EXPECT_EQ(name.GetAccess(), CVA_RO);
}

TEST(DataContainerValues, ArrayElementsReadByIndexUntilNotThere)
{
    CDataContainer store;
    Push(store, 3);
    int read = 0;
    CDataElement address;
    // The counter is both the index asked for and the number of rows read. Indices 0, 1 and 2
    // succeed, index 3 is the first one missing, and the loop ends with read at 3.
    while (store.GetArrayElement("ebrMultiPortAddress", address, read) == PANEL_OK) {
        ASSERT_EQ(address.GetOctetLength(), 6);
        EXPECT_EQ(memcmp(address.GetOctets(), kAddress, 6), 0);
        ++read;
    }
    EXPECT_EQ(read, 3);
}

// The view's new rows: an element of its own, added with CVC_NEW and then gone from the view.
TEST(DataContainerValues, AddedElementIsCopiedIntoTheStore)
{
    CDataContainer store;
    Push(store, 1);
    {
        CDataElement row;
        // The type now matches but there is still no value, so SetOctets has to allocate a block
        // instead of overwriting one.
        row.SetType(CVT_OCTPTR);
        BYTE* address = CDataElement::MakeOctetValue(6, kAddress);
        row.SetOctets(address);
        delete[] address;
        row.SetName("00-00-0c-00-01-00");
        row.SetChangeState(CVC_NEW);
        // Push filled index 0, so the new row goes to 1. The row is destroyed at the end of this
        // block, and the checks below can pass only if the store took its own copy.
        store.AddArrayElement("ebrMultiPortAddress", &row, 1);
    }
    CDataElement added;
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortAddress", added, 1), PANEL_OK);
    EXPECT_EQ(added.GetChangeState(), CVC_NEW);
    EXPECT_STREQ(added.m_name, "00-00-0c-00-01-00");
    EXPECT_EQ(memcmp(added.GetOctets(), kAddress, 6), 0);
}

TEST(DataContainerValues, PutReplacesWithTheChangedCell)
{
    CDataContainer store;
    Push(store, 1);
    CDataElement status;
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortStatus", status, 0), PANEL_OK);
    status.SetUInt32(8);
    // Setting a value leaves the change state alone, so an edited cell has to be marked separately
    // for a walk to recognise it as changed.
    status.SetChangeState(CVC_CHANGED);
    store.PutArrayElement("ebrMultiPortStatus", &status, 0);
    CDataElement back;
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortStatus", back, 0), PANEL_OK);
    EXPECT_EQ(back.GetUInt32(), 8u);
    EXPECT_EQ(back.GetChangeState(), CVC_CHANGED);
}

// The view's Undo: deletions marked in the store are discarded by the rebuild's end of refresh.
TEST(DataContainerValues, EndRefreshDiscardsMarkedDeletions)
{
    CDataContainer store;
    Push(store, 2);
    // Marking does not remove: both elements stay at index 1 with their values. The two arrays
    // describe the same rows, so they are marked together.
    store.SetArrayState("ebrMultiPortAddress", CVC_DELETED, 1);
    store.SetArrayState("ebrMultiPortStatus", CVC_DELETED, 1);
    store.EndRefresh();
    CDataElement element;
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortAddress", element, 1), PANEL_OK);
    EXPECT_EQ(element.GetChangeState(), CVC_UNMODIFIED);
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortStatus", element, 1), PANEL_OK);
    EXPECT_EQ(element.GetChangeState(), CVC_UNMODIFIED);
}

TEST(DataContainerValues, RemovedReportsAreGone)
{
    CDataContainer store;
    store.SetValue("error0", CVT_STRPTR, "Manual filter set failed.", CVC_UNMODIFIED, CVA_RW, CVE_FAILED);
    // The name is a scalar's, so Remove takes the whole entry away, whatever its failed status.
    store.Remove("error0");
    CDataElement report;
    EXPECT_NE(store.GetElement("error0", report), PANEL_OK);
}

// --- Walks ----------------------------------------------------------------------------------------

// The view writes each address back under its own name; the walk still names the array.
TEST(DataContainerWalk, WalkNamesTheArrayNotTheElement)
{
    CDataContainer store;
    Push(store, 1);
    CDataElement address;
    ASSERT_EQ(store.GetArrayElement("ebrMultiPortAddress", address, 0), PANEL_OK);
    // The copy came back with the array's name. Giving it the address text makes the element's
    // name differ from the array's, so the walk below can show which of the two it reports.
    address.SetName("00-00-0c-00-01-00");
    store.PutArrayElement("ebrMultiPortAddress", &address, 0);

    std::vector<std::string> names;
    CV_POSITION pos = store.GetFirstPosition();
    while (pos) {
        CString name;
        CDataElement* element = nullptr;
        int index = 0, index2 = 0;
        // The call moves pos on before the element is used, so the last element arrives together
        // with a zero position and still has to be handled in this round.
        store.GetNextElement(&pos, name, &element, &index, &index2);
        ASSERT_NE(element, nullptr);
        if (name == "ebrMultiPortAddress") {
            EXPECT_STREQ(element->m_name, "00-00-0c-00-01-00") << "read in place";
            EXPECT_EQ(element->GetOctetLength(), 6);
        }
        names.push_back(std::string(name));
    }
    // Seven names for seven elements: two scalars, three filters from indices 0 to 2, and one row
    // in each open array. Defining an array adds no entry of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"dot1dBaseNumPorts", "sysName", "ebrMultiSwManualFilter",
                                               "ebrMultiSwManualFilter", "ebrMultiSwManualFilter",
                                               "ebrMultiPortAddress", "ebrMultiPortStatus"}));
}

// The data managers' pull: copy a store element in place into one of their own.
TEST(DataContainerWalk, StoreElementsCopyIntoOwnElements)
{
    CDataContainer store;
    Push(store, 1);
    CV_POSITION pos = store.GetFirstPosition();
    CDataElement* element = nullptr;
    int index = 0;
    ASSERT_EQ(store.FindNextElement(&pos, "ebrMultiPortAddress", &element, &index, nullptr), PANEL_OK);
    // The copy has to be made before Clear, because element points into the store and is not valid
    // afterwards.
    CDataElement own(*element);
    store.Clear();
    EXPECT_STREQ(own.m_name, "ebrMultiPortAddress");
    EXPECT_EQ(memcmp(own.GetOctets(), kAddress, 6), 0);
}

// The data managers stop on a zero position.
TEST(DataContainerWalk, ManagersWalkChangedElementsUntilTheZeroPosition)
{
    CDataContainer store;
    Push(store, 0);
    CDataElement mode;
    mode.SetUInt32(1);
    mode.SetChangeState(CVC_CHANGED);
    // Replaces the pushed 2 at index 1 with a changed 1, while indices 0 and 2 stay unmodified and
    // must be passed over.
    store.PutArrayElement("ebrMultiSwManualFilter", &mode, 1);

    std::vector<int> changed;
    CV_POSITION pos = store.GetFirstPosition();
    while (pos) {
        // Declared inside the loop so that each round starts from NULL. The position may still be
        // set when no further match exists, and an old pointer would then be taken for a new find.
        CDataElement* element = nullptr;
        int index = 0, index2 = 0;
        store.FindNextElement(&pos, "ebrMultiSwManualFilter", &element, &index, &index2);
        if (element == nullptr || element->GetChangeState() == CVC_UNMODIFIED)
            continue;
        changed.push_back(index);
        EXPECT_EQ(element->GetUInt32(), 1u);
        // The state is reset in the middle of the walk, which must leave the position usable for
        // the rest of the array.
        store.SetArrayState("ebrMultiSwManualFilter", CVC_UNMODIFIED, index);
    }
    EXPECT_EQ(changed, std::vector<int>{1});
    CDataElement after;
    ASSERT_EQ(store.GetArrayElement("ebrMultiSwManualFilter", after, 1), PANEL_OK);
    EXPECT_EQ(after.GetChangeState(), CVC_UNMODIFIED);
}

// The views stop on PANEL_NO_MORE, removing each failed element after reporting it.
TEST(DataContainerWalk, ViewsReportAndRemoveFailedElementsUntilNoMore)
{
    CDataContainer store;
    Push(store, 3);
    BYTE* address = CDataElement::MakeOctetValue(6, kAddress);
    // Indices 3 and 4 follow the three valid rows. Their change states are set afterwards and tell
    // the reports apart: one failed as an addition, the other as a deletion.
    store.SetArrayValue("ebrMultiPortAddress", CVT_OCTPTR, address, CVC_UNMODIFIED, CVA_RW, CVE_FAILED, 3);
    store.SetArrayValue("ebrMultiPortAddress", CVT_OCTPTR, address, CVC_UNMODIFIED, CVA_RW, CVE_FAILED, 4);
    delete[] address;
    store.SetArrayState("ebrMultiPortAddress", CVC_NEW, 3);
    store.SetArrayState("ebrMultiPortAddress", CVC_DELETED, 4);

    std::vector<int> reported;
    CV_POSITION pos = store.GetFirstPosition();
    CDataElement* element = nullptr;
    int index = 0, index2 = 0;
    while (store.FindNextElement(&pos, "ebrMultiPortAddress", &element, &index, &index2) == PANEL_OK) {
        if (element->GetStatus() != CVE_FAILED)
            continue;
        // The state is read before the removal, since the element belongs to the store and goes
        // with it.
        reported.push_back(element->GetChangeState());
        // The position has already moved past this element, so the walk can go on to index 4 after
        // index 3 is removed.
        store.RemoveArrayElement("ebrMultiPortAddress", index);
    }
    EXPECT_EQ(reported, (std::vector<int>{CVC_NEW, CVC_DELETED}));
    CDataElement gone;
    EXPECT_NE(store.GetArrayElement("ebrMultiPortAddress", gone, 3), PANEL_OK);
    EXPECT_EQ(store.GetArrayElement("ebrMultiPortAddress", gone, 2), PANEL_OK);
}

TEST(DataContainerWalk, NameOfTheWalkIsCutAt255)
{
    CDataContainer store;
    // A name of 300 characters exceeds the walk's buffer, which keeps 255 and the closing NUL.
    std::string longName(300, 'n');
    DWORD v = 1;
    store.SetValue(longName.c_str(), CVT_UINT32, &v, CVC_UNMODIFIED, CVA_RW, CVE_VALID);
    CV_POSITION pos = store.GetFirstPosition();
    CString name;
    // Only the name is wanted here, so this also covers a walk that passes NULL for the element
    // and both indices.
    store.GetNextElement(&pos, name, nullptr, nullptr, nullptr);
    EXPECT_EQ(name.GetLength(), 255);
}

} // namespace

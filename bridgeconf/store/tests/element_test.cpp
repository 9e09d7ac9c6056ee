// CDataElement: layout, construction, values and the CV_ELEMENT operations.
#include "DataElement.h"

#include <gtest/gtest.h>
#include <win32_test.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Views the element's own memory as the plain record, without a copy. The reference is good only
// while the element lives, and every field read through it depends on the two layouts agreeing
// byte for byte.
const CV_ELEMENTOBJECT& AsObject(const CDataElement& element)
{
    return *reinterpret_cast<const CV_ELEMENTOBJECT*>(&element);
}

// Builds an octet value as the element reads it: a two-byte length, low byte first, then the
// bytes. {1, 2} becomes 02 00 01 02. The list must stay within 65535 bytes, because the length is
// a WORD.
std::vector<BYTE> Octets(const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> value(2 + bytes.size());
    WORD length = static_cast<WORD>(bytes.size());
    memcpy(value.data(), &length, 2);
    // data() of an empty vector may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!bytes.empty())
        memcpy(value.data() + 2, bytes.data(), bytes.size());
    return value;
}

// --- Layout shared with the store -----------------------------------------------------------------

TEST(DataElementLayout, IsTheStoresElementObject)
{
    // State, access and status all differ from what a default element holds (new, R/W, valid), so
    // a field read from the wrong offset cannot match by luck.
    CDataElement element(CVT_UINT32, nullptr, "ebrMultiPortStatus", CVC_CHANGED, CVA_RO, CVE_FAILED);
    element.SetUInt32(8);
    const CV_ELEMENTOBJECT& object = AsObject(element);

    // Seven fields of four bytes each: class table, type, value, name, change state, access and
    // status. The sum holds only where pointers are four bytes wide.
    EXPECT_EQ(sizeof(CDataElement), 28u);
    EXPECT_NE(object.classTable, nullptr) << "the class table pointer sits at 0";
    EXPECT_EQ(object.type, uint32_t{CVT_UINT32});
    EXPECT_EQ(object.value, element.GetValuePtr());
    EXPECT_EQ(object.changeState, uint32_t{CVC_CHANGED});
    EXPECT_EQ(object.access, uint32_t{CVA_RO});
    EXPECT_EQ(object.status, uint32_t{CVE_FAILED});
}

// The store reads a CString field as a pointer to its NUL-ended text.
TEST(DataElementLayout, NameFieldIsAPointerToItsText)
{
    CDataElement element;
    // Compares addresses, not texts: the field must be the string's own buffer pointer.
    EXPECT_EQ(AsObject(element).name, static_cast<LPCTSTR>(element.m_name));
    ASSERT_NE(AsObject(element).name, nullptr);
    EXPECT_STREQ(AsObject(element).name, "");

    element.SetName("00-00-0c-00-01-00");
    // Setting a name can move the text to another buffer, so the field is compared again.
    EXPECT_EQ(AsObject(element).name, static_cast<LPCTSTR>(element.m_name));
    EXPECT_STREQ(AsObject(element).name, "00-00-0c-00-01-00");

    CString text("AgentCommunity");
    // The string object must be exactly one pointer wide, or the fields behind the name would
    // shift.
    EXPECT_EQ(sizeof text, sizeof(char*));
    EXPECT_EQ(*reinterpret_cast<const char* const*>(&text), static_cast<LPCTSTR>(text));
}

// --- Construction ---------------------------------------------------------------------------------

TEST(DataElementConstruction, DefaultIsAnEmptyNewValidElement)
{
    CDataElement element;
    EXPECT_EQ(element.m_type, CVT_NONE);
    EXPECT_EQ(element.GetValuePtr(), nullptr);
    EXPECT_FALSE(element.HasValue());
    EXPECT_STREQ(element.m_name, "");
    EXPECT_EQ(element.GetChangeState(), CVC_NEW);
    EXPECT_EQ(element.GetAccess(), CVA_RW);
    EXPECT_EQ(element.GetStatus(), CVE_VALID);
}

TEST(DataElementConstruction, ArrayNameElementIsAlwaysUnmodified)
{
    const int pair[2] = {3, 4};
    // CVC_NEW is passed in on purpose: the constructor overrides the state for this type.
    CDataElement arrayName(CVT_ARRAYNAME, pair, nullptr, CVC_NEW, CVA_RW, CVE_VALID);
    EXPECT_EQ(arrayName.GetChangeState(), CVC_UNMODIFIED);
    EXPECT_STREQ(arrayName.m_name, "") << "a NULL name leaves the name empty";
    // The same state with another type is kept, so the override depends on the type alone.
    CDataElement other(CVT_UINT32, nullptr, "x", CVC_NEW, CVA_RW, CVE_VALID);
    EXPECT_EQ(other.GetChangeState(), CVC_NEW);
}

TEST(DataElementConstruction, CopiesOwnTheirValue)
{
    CDataElement original(CVT_STRPTR, "bridge-7", "sysName", CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    CDataElement copy(original);
    EXPECT_NE(copy.GetValuePtr(), original.GetValuePtr());
    EXPECT_STREQ(copy.GetString(), "bridge-7");
    EXPECT_STREQ(copy.m_name, "sysName");
    EXPECT_EQ(copy.GetAccess(), CVA_RO);

    CDataElement assigned;
    assigned = original;
    // Changing the original after the assignment shows that the two share no block.
    original.SetString("changed");
    EXPECT_STREQ(assigned.GetString(), "bridge-7");
    // An assignment that freed its old value before copying would lose the text here, as source
    // and target are one object.
    assigned = assigned; // keeps its value
    EXPECT_STREQ(assigned.GetString(), "bridge-7");
}

TEST(DataElementConstruction, FromARecordCopiesItsValueAndName)
{
    char name[] = "ebrMultiStatus";
    DWORD value = 6;
    CV_ELEMENT record = {CVT_UINT32, &value, name, CVC_DELETED, CVA_RW, CVE_DISABLED};
    CDataElement element(record);
    // Both sources are overwritten after construction, so an element that kept only the pointers
    // would show 1 and the new text. The 13 characters and their NUL fit the 15-byte array.
    value = 1;
    strcpy(name, "overwritten!!");
    EXPECT_EQ(element.GetUInt32(), 6u);
    EXPECT_STREQ(element.m_name, "ebrMultiStatus");
    EXPECT_EQ(element.GetChangeState(), CVC_DELETED);
    EXPECT_EQ(element.GetStatus(), CVE_DISABLED);

    CV_ELEMENT unnamed = {CVT_NONE, nullptr, nullptr, CVC_UNMODIFIED, CVA_RW, CVE_VALID};
    // Assigning a record with null name and value must clear what the element held before, not
    // leave it in place.
    element = unnamed;
    EXPECT_STREQ(element.m_name, "");
    EXPECT_FALSE(element.HasValue());
}

// --- Values ---------------------------------------------------------------------------------------

TEST(DataElementValues, ZeroLengthOctetsHaveNoValue)
{
    // This is a valid pointer to two zero bytes, so it is the zero length, not a null source, that
    // leaves the element without a value.
    std::vector<BYTE> empty = Octets({});
    CDataElement element(CVT_OCTPTR, empty.data(), "ebrMultiProtoType", CVC_NEW, CVA_RW, CVE_VALID);
    EXPECT_FALSE(element.HasValue());
    EXPECT_EQ(element.GetOctetLength(), 0);
    EXPECT_EQ(element.GetOctets(), nullptr);
}

TEST(DataElementValues, Uint32OnAnEmptyElementCreatesAFourByteValue)
{
    CDataElement element;
    // Four different bytes, so a copy of the wrong width or order would change the number.
    DWORD v = 0x11223344;
    element.SetValue(CVT_UINT32, &v);
    ASSERT_TRUE(element.HasValue());
    EXPECT_EQ(element.m_type, CVT_UINT32);
    EXPECT_EQ(element.GetUInt32(), 0x11223344u);
}

TEST(DataElementValues, SameFixedTypeIsOverwrittenWithoutReallocating)
{
    CDataElement element;
    element.SetUInt32(1);
    // Kept to compare addresses: a second value of the same fixed size must land in the same
    // block.
    void* block = element.GetValuePtr();
    element.SetUInt32(2);
    EXPECT_EQ(element.GetValuePtr(), block);
    EXPECT_EQ(element.GetUInt32(), 2u);
}

TEST(DataElementValues, TypeChangeFreesTheOldValueAndCopiesTheNew)
{
    CDataElement element;
    element.SetUInt32(7);
    char text[] = "Manual filter set failed.";
    element.SetValue(CVT_STRPTR, text);
    EXPECT_EQ(element.m_type, CVT_STRPTR);
    EXPECT_NE(element.GetValuePtr(), static_cast<void*>(text));
    text[0] = 'X';
    EXPECT_STREQ(element.GetString(), "Manual filter set failed.");
}

TEST(DataElementValues, SameTypeWithANullSourceLeavesNoValue)
{
    CDataElement element;
    element.SetUInt32(7);
    // The null source drops the value but keeps the type, so a typed element without a value is a
    // legal state. Its number then reads as 0.
    element.SetValue(CVT_UINT32, nullptr);
    EXPECT_FALSE(element.HasValue());
    EXPECT_EQ(element.GetValuePtr(), nullptr);
    EXPECT_EQ(element.m_type, CVT_UINT32);
    EXPECT_EQ(element.GetUInt32(), 0u);
}

TEST(DataElementValues, TextAndOctetsOfTheSameTypeAreCopiedAnew)
{
    CDataElement element;
    element.SetString("short");
    // The block for "short" has 6 bytes and this text needs 31 with its NUL, so writing in place
    // would overrun it.
    element.SetString("a much longer text than before");
    EXPECT_STREQ(element.GetString(), "a much longer text than before");

    std::vector<BYTE> two = Octets({1, 2});
    std::vector<BYTE> six = Octets({0, 0, 0x0c, 0, 1, 0});
    element.SetOctets(two.data());
    element.SetOctets(six.data());
    ASSERT_EQ(element.GetOctetLength(), 6);
    EXPECT_EQ(std::vector<BYTE>(element.GetOctets(), element.GetOctets() + 6), (std::vector<BYTE>{0, 0, 0x0c, 0, 1, 0}));
    // The temporary vector lives until the end of this statement, long enough for the call to read
    // the pointer.
    element.SetOctets(Octets({}).data());
    EXPECT_FALSE(element.HasValue()) << "zero-length octets in place leave no value";
}

TEST(DataElementValues, TypedSettersStoreTheirForms)
{
    CDataElement element;
    // The top bit of the 16-bit value is set: a sign-extending read would give 0xFFFFBEEF instead
    // of 0xBEEF.
    element.SetUInt16(0xBEEF);
    EXPECT_EQ(element.m_type, CVT_UINT16);
    EXPECT_EQ(element.GetUInt32(), 0xBEEFu);
    element.SetDouble(2.5);
    EXPECT_EQ(element.m_type, CVT_DOUBLE);
    EXPECT_EQ(*static_cast<double*>(element.GetValuePtr()), 2.5);
    element.SetTime(86400);
    EXPECT_EQ(element.m_type, CVT_TIME);
    EXPECT_EQ(element.GetUInt32(), 86400u);
    int target = 0;
    element.SetPointer(&target);
    EXPECT_EQ(element.m_type, CVT_POINTER);
    // The block holds the address itself. The target is not copied, so it must outlive any use of
    // the pointer.
    EXPECT_EQ(*static_cast<int**>(element.GetValuePtr()), &target) << "the pointer value itself";
}

TEST(DataElementValues, ReadersAnswerNothingForOtherTypes)
{
    CDataElement element;
    element.SetUInt32(5);
    EXPECT_STREQ(element.GetString(), "");
    EXPECT_EQ(element.GetOctets(), nullptr);
    // "ab" takes three bytes with its NUL, one fewer than a DWORD read would need.
    element.SetString("ab");
    EXPECT_EQ(element.GetUInt32(), 0u) << "never reads past a short value";
}

TEST(DataElementValues, SetTypeChangesOnlyTheType)
{
    CDataElement element;
    element.SetType(CVT_UINT32);
    EXPECT_FALSE(element.HasValue());
    // The type already matches but there is no block yet, so the setter must allocate here and not
    // take the overwrite-in-place path.
    element.SetUInt32(3);
    EXPECT_EQ(element.GetUInt32(), 3u);
}

TEST(DataElementValues, SetReplacesEverything)
{
    CDataElement element(CVT_STRPTR, "old", "old", CVC_NEW, CVA_RO, CVE_FAILED);
    DWORD v = 9;
    element.Set(CVT_UINT32, &v, nullptr, CVC_CHANGED, CVA_RW, CVE_VALID);
    EXPECT_EQ(element.GetUInt32(), 9u);
    EXPECT_STREQ(element.m_name, "");
    EXPECT_EQ(element.GetChangeState(), CVC_CHANGED);
    EXPECT_EQ(element.GetAccess(), CVA_RW);
    EXPECT_EQ(element.GetStatus(), CVE_VALID);
}

// A type outside the table: the operator is told, and the element keeps no value.
struct UnknownTypeCase {
    const char* name;
    int type;
};

class UnknownTypeTest : public ::testing::TestWithParam<UnknownTypeCase> {
protected:
    // The recorded message boxes are shared by the whole process. Clearing them first makes the
    // count of one exact, and clearing them afterwards keeps them out of later tests.
    void SetUp() override { win32test::Reset(); }
    void TearDown() override { win32test::Reset(); }
};

TEST_P(UnknownTypeTest, CopyShowsTheMessageAndLeavesNoValue)
{
    CDataElement element;
    // The value has to come before SetType, because SetUInt32 sets the type as well. The copy then
    // finds an old value under an unknown type and must drop it.
    element.SetUInt32(3);
    element.SetType(GetParam().type);
    DWORD v = 5;
    element.CopyValue(&v);

    ASSERT_EQ(win32test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes()[0].text, "Invalid element data type.");
    // The low four bits hold the button set; icon and other flags are left unchecked.
    EXPECT_EQ(win32test::MessageBoxes()[0].type & 0xF, UINT{MB_OK});
    EXPECT_EQ(element.m_type, CVT_NONE);
    EXPECT_EQ(element.GetValuePtr(), nullptr);
}

// CVT_NONE counts as unknown once there is a source to copy, since it gives no size for the value.
INSTANTIATE_TEST_SUITE_P(DataElement, UnknownTypeTest,
                         ::testing::Values(UnknownTypeCase{"BeyondTheTable", 9}, UnknownTypeCase{"Negative", -1},
                                           UnknownTypeCase{"NoneWithAValue", CVT_NONE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataElementValues, NullSourceOfAnUnknownTypeShowsNothing)
{
    // This test has no fixture to clear the recorded boxes, so it does so itself.
    win32test::Reset();
    CDataElement element;
    element.SetType(9);
    element.CopyValue(nullptr);
    EXPECT_TRUE(win32test::MessageBoxes().empty());
    EXPECT_FALSE(element.HasValue());
}

// --- MakeOctetValue -------------------------------------------------------------------------------

TEST(DataElementOctets, MakeOctetValueIsLengthThenBytes)
{
    const BYTE address[6] = {0x01, 0x80, 0xc2, 0x00, 0x00, 0x0e};
    // The caller owns the returned array and must release it with delete[].
    BYTE* block = CDataElement::MakeOctetValue(6, address);
    ASSERT_NE(block, nullptr);
    // 2 + 6 = 8 bytes, with the length 6 stored as 06 00.
    EXPECT_EQ(std::vector<BYTE>(block, block + 8), (std::vector<BYTE>{6, 0, 0x01, 0x80, 0xc2, 0x00, 0x00, 0x0e}));
    delete[] block;
    EXPECT_EQ(CDataElement::MakeOctetValue(0, address), nullptr);
    EXPECT_EQ(CDataElement::MakeOctetValue(6, nullptr), nullptr);
}

// --- CV_ELEMENT operations ------------------------------------------------------------------------

TEST(DataElementRecord, AssignMakesADeepCopy)
{
    CDataElement element(CVT_STRPTR, "public", "AgentCommunity", CVC_UNMODIFIED, CVA_RO, CVE_VALID);
    CV_ELEMENT record = {};
    Assign(record, element);
    EXPECT_NE(record.value, element.GetValuePtr());
    EXPECT_STREQ(static_cast<const char*>(record.value), "public");
    EXPECT_NE(record.name, static_cast<LPCTSTR>(element.m_name));
    EXPECT_STREQ(record.name, "AgentCommunity");
    EXPECT_EQ(record.access, uint32_t{CVA_RO});
    // Both copies belong to the caller. The record still holds the stale pointers when it is
    // reused below, so Assign must overwrite them without reading or freeing them.
    delete[] static_cast<BYTE*>(record.value);
    delete[] record.name;

    CDataElement unnamed;
    Assign(record, unnamed);
    // An empty name becomes a null pointer, not an empty text, so readers of the record must test
    // for it.
    EXPECT_EQ(record.name, nullptr);
    EXPECT_EQ(record.value, nullptr);
}

TEST(DataElementRecord, AssignSharedSharesTheValueAndCutsTheName)
{
    CDataElement element;
    element.SetUInt32(4);
    // 300 characters are cut to 255, which with the NUL make 256 bytes.
    element.SetName(std::string(300, 'n').c_str());
    CV_ELEMENT record = {};
    AssignShared(record, element);
    // The record borrows the element's block: it must not free it, nor use it after the element
    // changes or dies.
    EXPECT_EQ(record.value, element.GetValuePtr());
    EXPECT_EQ(std::string(record.name), std::string(255, 'n'));

    CDataElement other;
    other.SetName("second");
    CV_ELEMENT second = {};
    // This call rewrites the name seen through the first record too, so a name must be used or
    // copied before the next call.
    AssignShared(second, other);
    EXPECT_EQ(second.name, record.name) << "one buffer shared by all calls";
    EXPECT_STREQ(record.name, "second");
}

} // namespace

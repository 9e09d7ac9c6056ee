// Resources of a module: lookups by id and name, string tables and bounded strings, bitmaps, icons and
// cursors, and Win32's answers for what is not there.
#include <gmock/gmock.h>

#include "TestSupport.h"

namespace {

// A null name asks for the handle of the program itself, whose resources these tests look up.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

class ResourceTest : public w32t::Win32Test {};

TEST_F(ResourceTest, FindResourceByIdNameAndHashText)
{
    HRSRC byId = FindResourceA(Self(), MAKEINTRESOURCE(w32t::kDialogId), RT_DIALOG);
    ASSERT_NE(byId, nullptr);
    // "#100" is the text form of the numeric id 100 and finds the very same resource.
    EXPECT_EQ(FindResourceA(Self(), "#100", RT_DIALOG), byId);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(w32t::kDialogId), RT_DIALOG), byId);  // NULL: the program
    // The locked data is read as a DialogTemplate structure, so its caption can be checked
    // directly.
    auto* dialog = static_cast<const win32::DialogTemplate*>(LockResource(LoadResource(Self(), byId)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->caption, "Test Dialog");
    EXPECT_NE(FindResourceA(Self(), "AddressFilter", RT_DIALOG), nullptr);
    EXPECT_NE(FindResourceA(Self(), "Logo", RT_GROUP_ICON), nullptr);
    // Strings are stored in blocks of 16, and a block's id is the string id divided by 16, plus
    // one. Strings 0 to 15 are in block 1 and 16 to 31 in block 2.
    EXPECT_NE(FindResourceA(Self(), MAKEINTRESOURCE(w32t::kString / 16 + 1), RT_STRING), nullptr);
    // Block 7 would hold the strings 96 to 111, and the program has none of them.
    EXPECT_EQ(FindResourceA(Self(), MAKEINTRESOURCE(7), RT_STRING), nullptr);
    EXPECT_EQ(FindResourceA(Self(), "NOSUCH", RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceA(Self(), "X", MAKEINTRESOURCE(10)), nullptr);
    // A handle that belongs to no module finds nothing, even for an id the program does have; only
    // null stands for the program.
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x3330000), MAKEINTRESOURCE(w32t::kDialogId), RT_DIALOG),
              nullptr);
}

TEST_F(ResourceTest, TablesOfOneModuleAreSearchedInRegistrationOrder)
{
    char text[64];
    // The answer is the number of characters without the NUL: "first table" has 11.
    EXPECT_EQ(LoadStringA(Self(), 1, text, sizeof text), 11);
    EXPECT_STREQ(text, "first table");
    // The first table has no string 2, so the search goes on to the next table instead of
    // stopping.
    EXPECT_GT(LoadStringA(Self(), 2, text, sizeof text), 0);
    EXPECT_STREQ(text, "only in the second table");
}

// One row of the LoadStringA table: answer is the expected return value, expected the text left in
// the buffer. The text is not compared when bufferSize is 0.
struct StringCase {
    const char* name;
    UINT id;
    int bufferSize;
    const char* expected;
    int answer;
};

class LoadStringCase : public ResourceTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(LoadStringCase, IsBoundedAndNulEnded)
{
    char buffer[32];
    // Filled with a marker, so a write beyond the allowed size shows up.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(LoadStringA(Self(), GetParam().id, buffer, GetParam().bufferSize), GetParam().answer);
    // With size 0 nothing is written, not even a NUL, so the buffer is no string and must not be
    // compared as one.
    if (GetParam().bufferSize > 0) {
        EXPECT_STREQ(buffer, GetParam().expected);
    }
    // The longest text takes 17 bytes with its NUL, so the last byte must keep its marker. This
    // also shows that the rest of the buffer is not padded.
    EXPECT_EQ(buffer[31], '#');
}

// "Save Filter List" has 16 characters. A buffer of 5 leaves room for 4 and the NUL, hence "Save"
// and the answer 4; a buffer of 1 holds just the NUL.
INSTANTIATE_TEST_SUITE_P(Win32, LoadStringCase,
                         ::testing::Values(StringCase{"Whole", w32t::kString, 32, "Save Filter List", 16},
                                           StringCase{"Cut", w32t::kString, 5, "Save", 4},
                                           StringCase{"OnlyTheNul", w32t::kString, 1, "", 0},
                                           StringCase{"NoBuffer", w32t::kString, 0, "", 0},
                                           StringCase{"Missing", 4711, 32, "", 0}),
                         [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

TEST_F(ResourceTest, IconsAndCursorsAreSharedBitmapsAreNew)
{
    HICON a = LoadIconA(Self(), MAKEINTRESOURCE(w32t::kIcon));
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(LoadIconA(Self(), "#3547"), a);
    // Destroying a shared icon reports success but leaves it in place, so the handle still has its
    // name on the next line.
    EXPECT_TRUE(DestroyIcon(a));
    EXPECT_EQ(win32test::ResourceNameOf(a), "#3547");
    EXPECT_EQ(LoadIconA(Self(), "NOSUCH"), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_HAND), nullptr);
    // IDI_ERROR and IDI_HAND are the same id, so the icon comes back under one name.
    EXPECT_EQ(win32test::ResourceNameOf(LoadIconA(nullptr, IDI_ERROR)), "IDI_HAND");
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(w32t::kIcon)), nullptr);  // the system has no such icon
    EXPECT_NE(LoadCursorA(Self(), MAKEINTRESOURCE(w32t::kCursor)), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), LoadCursorA(nullptr, IDC_WAIT));
    HBITMAP b1 = LoadBitmapA(Self(), MAKEINTRESOURCE(w32t::kToolbarBitmap));
    HBITMAP b2 = LoadBitmapA(Self(), MAKEINTRESOURCE(w32t::kToolbarBitmap));
    // Each load makes a separate bitmap that its caller owns, which is why both are deleted at the
    // end.
    EXPECT_NE(b1, b2);
    EXPECT_EQ(win32test::ResourceNameOf(b2), "#189");
    // Null does not mean the program here, unlike in FindResourceA above.
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(w32t::kToolbarBitmap)), nullptr);
    EXPECT_EQ(LoadBitmapA(Self(), "NOSUCH"), nullptr);
    DeleteObject(b1);
    DeleteObject(b2);
}

TEST_F(ResourceTest, TheProgramIsItsOwnModule)
{
    EXPECT_EQ(win32::ThisModule(), Self());
    EXPECT_EQ(HINST_THISCOMPONENT, Self());
    // The module is found from the address of a function inside it, here one that lives in the
    // Win32 library.
    EXPECT_EQ(win32::ModuleFromAddress(reinterpret_cast<const void*>(&SetWindowTextA)), GetModuleHandleA("libwin32.dll"));
    EXPECT_EQ(GetModuleHandleA("no_such_library.dll"), nullptr);
}

}  // namespace

// Slot labels (part 5010) painted on a recording device context.
#include "test_support.h"

#include <windows.h>
#include <win32_test.h>

namespace {

using pctest::PluginTest;

// A stack of three units and a memory DC that records what is drawn; the label element of unit n.
class SlotLabel : public PluginTest {
protected:
    // The chassis is filled in before DllInitialize runs on it. The log is cleared last, so a test
    // finds only the calls made by its own painting.
    SlotLabel() {
        data.chassis->type = CV_CHASSIS_STACK;
        data.chassis->unitCount = 3;
        // Slots count from 0 and units from 1: slots[1] is unit 2. Its subtype 0x47 is the 71 in
        // the expected name request.
        data.chassis->slots[1].subType = 0x47;
        DllInitialize(&data.ctx);
        dc = CreateCompatibleDC(NULL);
        fontsBefore = win32test::GdiObjectCount(OBJ_FONT);
        module = {0, 1, 1};
        part.module = &module;
        part.dc = dc;
        host().log.clear();
    }
    ~SlotLabel() override { DeleteDC(dc); }
    // Resolves the label element of unit n; 0 is the only answer a label gives.
    std::vector<win32test::DrawOp> paint(int unit) {
        // The layout is built for eight units whatever the unit count, so labels beyond the count
        // can be asked for as well. The answer starts with a marker value, which shows that
        // painting a label leaves it untouched.
        part.elem = pc_stack_chassis(8)->picture[0].image[unit];
        uintptr_t answer = 0xDEADBEEF;
        EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_RESOLVEPART, (WPARAM)fake::handle(part), (LPARAM)&answer), 0);
        EXPECT_EQ(answer, 0xDEADBEEFu);
        return win32test::Recording(dc);
    }
    HDC dc;
    int fontsBefore;
    fake::Module module;
    fake::Part part;
};

TEST_F(SlotLabel, NamesTheModuleInTheLabelFontAndDeletesTheFont) {
    host().moduleName = "Hub 538T";
    auto ops = paint(2);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, win32test::DrawOp::Text);
    EXPECT_EQ(ops[0].text, "Slot 2: Hub 538T");
    EXPECT_EQ(ops[0].x, 100);
    EXPECT_EQ(ops[0].y, 2050 - 250);
    EXPECT_EQ(ops[0].fontFace, "Arial");
    EXPECT_EQ(ops[0].bkMode, TRANSPARENT);
    // The log fixes the order: the module's name is asked first, then the font is made.
    EXPECT_EQ(host().log, (std::vector<std::string>{"guiGetModuleName 71 2", "utilCreateFont \"Arial\" 50 1"}));
    EXPECT_EQ(host().fontsCreated, 1);
    // One font was created, so an unchanged count of font objects means that it was deleted again.
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_FONT), fontsBefore) << "the label font is deleted";
    EXPECT_EQ(GetBkMode(dc), OPAQUE) << "the background mode is restored";
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct UnknownCase {
    const char* name;
    const char* moduleName;
    const char* detail;
    const char* text;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const UnknownCase& c, std::ostream* os) { *os << c.name; }

const UnknownCase kUnknownCases[] = {
    {"WithDetail", "ignored", "sysObjectID 1.3.6.1.4.1.9", "Slot 1: Unknown = sysObjectID 1.3.6.1.4.1.9"},
    {"EmptyDetailIgnoresTheName", "Some Name", "", "Slot 1: Unknown"},
};

class UnknownModuleLabel : public SlotLabel, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownModuleLabel, FollowsTheDetail) {
    // Unit 1 is slots[0], and subtype 1 sends the label down the unknown branch. There the text
    // comes from the detail, and an empty detail also drops the " = ".
    data.chassis->slots[0].subType = 1;
    host().moduleName = GetParam().moduleName;
    host().moduleDetail = GetParam().detail;
    auto ops = paint(1);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Labels, UnknownModuleLabel, ::testing::ValuesIn(kUnknownCases),
                         [](const ::testing::TestParamInfo<UnknownCase>& i) { return std::string(i.param.name); });

// The whole text is 8 + 80 = 88 characters, so a shorter buffer in the label code would show up
// here as a cut name.
TEST_F(SlotLabel, LongestNameIsDrawnWhole) {
    host().moduleName = std::string(80, 'N');
    auto ops = paint(3);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, "Slot 3: " + std::string(80, 'N'));
}

TEST_F(SlotLabel, UnitsBeyondTheCountAreNotPainted) {
    // With three units, 4 is the first label past the count and 8 the last one the layout has.
    for (int unit : {4, 8}) EXPECT_TRUE(paint(unit).empty()) << unit;
    EXPECT_TRUE(host().log.empty()) << "no name asked, no font made";
}

TEST_F(SlotLabel, AnOversizedUnitCountStillStopsAtEightUnits) {
    data.chassis->unitCount = 0x7FFFFFFF;
    part.elem = pc_stack_chassis(8)->picture[0].image[8];
    // The count no longer limits anything here, so only the fixed bound of eight can stop position
    // 9. The later paint(8) loads the element afresh, which undoes the changed position, and the
    // eighth label is drawn.
    part.elem.position = 9;
    DllMessage(&data.ctx, DLLMSG_RESOLVEPART, (WPARAM)fake::handle(part), 0);
    EXPECT_TRUE(win32test::Recording(dc).empty());
    EXPECT_EQ(paint(8).size(), 1u);
}

TEST_F(SlotLabel, NoDeviceContextPaintsNothing) {
    // Nothing can be recorded without a device context, so the host's log is checked instead: no
    // name was asked and no font made.
    part.dc = NULL;
    paint(1);
    EXPECT_TRUE(host().log.empty());
}

// Before a DllInitialize has kept a database the label reads the context's; without any database it
// paints nothing.
TEST_F(SlotLabel, BeforeInitializeTheContextsDatabaseNamesTheModule) {
    // The constructor has already initialized the plug-in, and the reset takes that back, leaving
    // the context as the only source of a database.
    fake::ResetPlugin();
    host().moduleName = "Hub 538T";
    auto ops = paint(2);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, "Slot 2: Hub 538T");
}

TEST_F(SlotLabel, BeforeInitializeWithoutADatabasePaintsNothing) {
    fake::ResetPlugin();
    data.ctx.database = nullptr;
    EXPECT_TRUE(paint(1).empty());
    EXPECT_TRUE(host().log.empty());
}

TEST_F(SlotLabel, WithoutAFontTheTextIsStillDrawn) {
    // A failed font must not cost the label: the text is still drawn, and the number of fonts
    // stays as it was.
    host().failFonts = true;
    host().moduleName = "Hub";
    auto ops = paint(1);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, "Slot 1: Hub");
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_FONT), fontsBefore);
}

} // namespace

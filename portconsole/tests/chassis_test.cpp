// The stack chassis layout rebuilt per unit count, and option-slot parts resolved by card type.
#include "test_support.h"

namespace {

using pctest::list_length;
using pctest::PluginTest;

// ---- Stack chassis ----

struct UnitCase {
    const char* name;
    // Stored in the chassis record as it stands. The negative case is written as its bit pattern:
    // 0xFFFFFFF0 read as a signed 32-bit number is -16, and such a count must give no rows.
    uint32_t hostCount;
    size_t rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of its raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

// The cases stand on both sides of the limits: 8 units give 8 rows, 9 are cut to 8, and a count
// with its top bit set is taken as negative and gives 0.
const UnitCase kUnitCases[] = {
    {"NoUnits", 0, 0}, {"ThreeUnits", 3, 3}, {"EightUnits", 8, 8},
    {"NineUnitsBoundedToEight", 9, 8}, {"HugeCountBoundedToEight", 0x7FFFFFFF, 8},
    {"NegativeCountIsNone", 0xFFFFFFF0u, 0},
};

class StackChassis : public PluginTest, public ::testing::WithParamInterface<UnitCase> {};

// The layout is fetched the way the host does it, through DllMessage, so the bound on the count
// and the rebuilding of the rows are tested together.
TEST_P(StackChassis, UnitRowsFollowTheBoundedUnitCount) {
    const UnitCase& c = GetParam();
    data.chassis->type = CV_CHASSIS_STACK;
    data.chassis->unitCount = c.hostCount;
    DllInitialize(&data.ctx);
    // A previous call with eight rows must not leave rows behind.
    pc_stack_chassis(8);
    uintptr_t answer = 0;
    // ASSERT rather than EXPECT, because the answer is dereferenced right below and is still 0 if
    // the message was not taken.
    ASSERT_EQ(DllMessage(&data.ctx, DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, (LPARAM)&answer), 1);
    const CV_CHASSISDESC* desc = reinterpret_cast<const CV_CHASSISDESC*>(answer);
    const CV_PICPLACE* chassis = desc->picture;
    ASSERT_EQ(list_length(chassis), 1u);
    EXPECT_EQ(chassis[0].kind, (DWORD)CV_PLACE_CHASSIS);
    EXPECT_EQ(chassis[0].width, 2200);
    EXPECT_EQ(chassis[0].height, 2200);
    // Must be a real list even with no units: the last check reads rows[0] in that case.
    const CV_PICPLACE* rows = chassis[0].nested;
    ASSERT_EQ(list_length(rows), c.rows);
    for (size_t i = 0; i < c.rows; ++i) {
        int n = (int)i + 1;
        EXPECT_EQ(rows[i].id, n);
        EXPECT_EQ(rows[i].kind, (DWORD)CV_PLACE_UNITROW);
        EXPECT_EQ(rows[i].x, 100);
        // y falls by 250 per unit: 1850 for unit 1, 1350 for unit 3 and 100 for unit 8.
        EXPECT_EQ(rows[i].y, 1850 - 250 * (n - 1));
        EXPECT_EQ(rows[i].width, 2000);
        EXPECT_EQ(rows[i].height, 200);
        EXPECT_EQ(rows[i].width2, 2000);
        EXPECT_EQ(rows[i].height2, 200);
        // The first row differs from the rest here: 0xFFFB is the 16-bit complement of 4.
        EXPECT_EQ(rows[i].attr4, n == 1 ? 4u : 0xFFFBu);
        EXPECT_EQ(rows[i].nested, nullptr);
    }
    // The OR is 0 only if all three fields are. With 3 units this reads rows[3], which the
    // eight-row call above had filled as unit 4, so a rebuild that forgot to write the end marker
    // fails here.
    EXPECT_EQ(rows[c.rows].attr4 | rows[c.rows].x | rows[c.rows].id, 0u) << "end marker is zero but its first word";
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new row in kUnitCases needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Chassis, StackChassis, ::testing::ValuesIn(kUnitCases),
                         [](const ::testing::TestParamInfo<UnitCase>& i) { return std::string(i.param.name); });

// The frame list holds one element for the frame itself and then eight labels, with eight labels
// present although only three units are asked for.
TEST(StackFrame, HoldsTheUnitNumbersAndEightSlotLabels) {
    const CV_PICELEM* frame = pc_stack_chassis(3)->picture[0].image;
    ASSERT_EQ(list_length(frame), 9u);
    EXPECT_EQ(frame[0].x, 25);
    EXPECT_EQ(frame[0].width, 2150);
    const uint32_t* digits = static_cast<const uint32_t*>(frame[0].image);
    for (int n = 1; n <= 8; ++n) {
        // The program is an array of 32-bit words: one leading word, then five words per digit.
        // Unit 1 starts at word 1, unit 2 at word 6 and unit 8 at word 36.
        const uint32_t* op = digits + 1 + 5 * (n - 1);
        EXPECT_EQ(op[0], (uint32_t)CV_DRAW_TEXT);
        EXPECT_EQ(op[1], 60u);
        EXPECT_EQ(op[2], (uint32_t)(1950 - 250 * (n - 1)));
        // The text's address is held in a single 32-bit word, so the strings have to lie at
        // addresses that fit in 32 bits.
        EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(op[4])), std::to_string(n).c_str());
        const CV_PICELEM& label = frame[n];
        EXPECT_EQ(label.partId, 5010);
        EXPECT_EQ(label.kind, CV_ELEM_PLAIN);
        EXPECT_EQ(label.position, n);
        EXPECT_EQ(label.x, 100);
        // Row 1 has y 1850 and height 200, so its label's y of 2050 is exactly the sum of the two;
        // the same holds for the other units.
        EXPECT_EQ(label.y, 2050 - 250 * (n - 1));
        EXPECT_EQ(label.width, 2000);
        EXPECT_EQ(label.height, 50);
    }
}

// ---- Option-slot pictures ----

// What a chosen picture holds, in order: bitmap ids, 0 for a drawing program.
struct PartCase {
    const char* name;
    WORD part;
    uint32_t card;
    int position;
    std::vector<uint32_t> images; // empty: no picture
    int port;                     // position of the elements; 0 with kind 0 for the empty slot
};

void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

// Shared by the rows whose expected picture is a duplex port: two bitmaps, one drawing program
// between them, and one more bitmap.
const std::vector<uint32_t> kDuplex = {182, 0, 149, 150};
// The images are those of variant 1; the test derives variant 0 from them. The port usually
// repeats the asked position without its sign, but not for every part: the 5020 duplex asked at
// -14 still names port 13, and part 5022 names port 12 for both -3 and 0.
const PartCase kPartCases[] = {
    {"SwitchEmptyCard0", 5020, 0, -13, {182}, 0},
    {"SwitchEmptyCard25", 5020, 25, -14, {182}, 0},
    {"SwitchDuplexNamesPort13Anywhere", 5020, 1, -14, kDuplex, 13},
    {"SwitchTwoConnectors", 5020, 11, -13, {182, 143, 143}, 13},
    {"SwitchFibreWithoutFrame", 5020, 12, -13, {182, 149, 150}, 13},
    {"SwitchUnknownCard", 5020, 4, -13, {}, 0},
    {"Hub538TwelvePortsAt25", 5021, 13, -25, {143, 143, 143, 143, 143, 143, 142, 142, 142, 142, 142, 142}, 25},
    {"Hub538TwelvePortsNotAt26", 5021, 13, -26, {}, 0},
    {"Hub538Fibre26", 5021, 14, -26, {182, 149, 150}, 26},
    {"Hub538TwoConnectors", 5021, 15, -25, {182, 143, 143}, 25},
    {"Hub538Wide", 5021, 16, -26, {182, 167}, 26},
    {"Hub538Bnc", 5021, 17, -25, {182, 148}, 25},
    {"Hub538WrongPosition", 5021, 17, -13, {}, 0},
    {"Hub526DuplexNamesPort12", 5022, 4, -3, kDuplex, 12},
    {"Hub526Connector", 5022, 19, 0, {182, 142}, 12},
    {"RepeaterDuplex", 5024, 4, -26, kDuplex, 26},
    {"RepeaterConnector", 5024, 19, -25, {182, 142}, 25},
    {"RepeaterWrongPosition", 5024, 19, -24, {}, 0},
    {"EaDuplex", 5030, 4, -13, kDuplex, 13},
    {"EaConnector20", 5030, 20, -13, {182, 143}, 13},
    {"EaConnector24", 5030, 24, -13, {182, 143}, 13},
    {"EaTwoBnc", 5030, 22, -13, {182, 148, 148}, 13},
    {"EaNotAt14", 5030, 4, -14, {}, 0},
    {"EfDuplexCard1", 5031, 1, -14, kDuplex, 14},
    {"EfConnectorCard8", 5031, 8, -13, {182, 142}, 13},
    {"ExConnector", 5032, 19, -14, {182, 142}, 14},
    {"ExCard1Unknown", 5032, 1, -13, {}, 0},
    {"XxConnectorPort3", 5033, 19, -3, {182, 142}, 3},
    {"XxDuplexPort1", 5033, 4, -1, kDuplex, 1},
    {"XxNotAt5", 5033, 4, -5, {}, 0},
    {"CellvaneConnector", 5040, 23, -2, {182, 143}, 2},
    {"CellvaneTwoBnc", 5040, 21, -1, {182, 148, 148}, 1},
    {"UnknownPart", 5023, 0, -13, {}, 0},
};

// Combine pairs each row of kPartCases with variant 0 and with variant 1, so a row added there is
// run twice.
class OptionPictures : public ::testing::TestWithParam<std::tuple<PartCase, int>> {};

TEST_P(OptionPictures, ChosenByPartCardAndPosition) {
    const PartCase& c = std::get<0>(GetParam());
    int variant = std::get<1>(GetParam());
    const CV_PICELEM* pic = pc_option_picture(c.part, c.card, c.position, variant);
    // No picture means a null pointer, not an empty list, and there is nothing further to walk.
    if (c.images.empty()) {
        EXPECT_EQ(pic, nullptr);
        return;
    }
    ASSERT_NE(pic, nullptr);
    ASSERT_EQ(list_length(pic), c.images.size());
    // Only the twelve-port picture numbers its elements onward: asked at -25 they carry ports 25
    // to 36. In the other pictures all elements share one position.
    bool twelve = c.images.size() == 12;
    for (size_t i = 0; i < c.images.size(); ++i) {
        uint32_t expected = c.images[i];
        // Variant 0 swaps three bitmaps and keeps the others, so Hub538Wide expects {182, 167} in
        // variant 1 and {182, 157} in variant 0.
        if (variant == 0) expected = expected == 143 ? 140 : expected == 142 ? 141 : expected == 167 ? 157 : expected;
        // The image field holds either a small bitmap id stored as a pointer or the address of a
        // drawing program, so it may be dereferenced only where the table says 0.
        uintptr_t image = (uintptr_t)pic[i].image;
        if (expected == 0)
            EXPECT_EQ(static_cast<const uint32_t*>(pic[i].image)[0], (uint32_t)CV_DRAW_MAGIC);
        else
            EXPECT_EQ(image, expected) << i;
        EXPECT_EQ(pic[i].kind, c.port ? CV_ELEM_PORT : CV_ELEM_PLAIN);
        EXPECT_EQ(pic[i].position, twelve ? c.port + (int)i : c.port);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, OptionPictures, ::testing::Combine(::testing::ValuesIn(kPartCases), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<PartCase, int>>& i) {
                             return std::string(std::get<0>(i.param).name) + "Variant" +
                                    std::to_string(std::get<1>(i.param));
                         });

// Compares addresses, not contents: the two parts must hand out the very same picture, while part
// 5033 needs separate ones because the port number is stored in the elements.
TEST(OptionPictureSharing, EfAndExShareTheirPictures) {
    for (int v : {0, 1}) {
        EXPECT_EQ(pc_option_picture(5031, 4, -13, v), pc_option_picture(5032, 4, -13, v));
        EXPECT_NE(pc_option_picture(5033, 4, -1, v), pc_option_picture(5033, 4, -2, v)) << "one per port";
    }
}

// ---- Part resolution through DllMessage ----

// A DErovaza EA in slot 3 whose card-type array says card 4 on port 13.
class ResolvePart : public PluginTest {
protected:
    // Slots count from 1, so slot 3 is cardTypes[2]. The card array is indexed by port number, and
    // the part's position -13 leads to cards[13]. The module's values are type, variant and slot.
    ResolvePart() {
        data.chassis->type = CV_CHASSIS_STACK;
        data.chassis->unitCount = 3;
        cards[13] = 4;
        data.chassis->cardTypes[2] = cards;
        DllInitialize(&data.ctx);
        module = {200, 1, 3};
        part.module = &module;
        part.elem.partId = 5030;
        part.elem.position = -13;
    }
    // Presets the answer, so that a test can tell a message that wrote nothing from one that wrote
    // null.
    int resolve(uintptr_t* answer) {
        *answer = 0xDEADBEEF;
        return DllMessage(&data.ctx, DLLMSG_RESOLVEPART, (WPARAM)fake::handle(part), (LPARAM)answer);
    }
    uint32_t cards[CV_CARDTYPE_PORTS] = {};
    fake::Module module;
    fake::Part part;
};

TEST_F(ResolvePart, StoresThePictureOfTheSlotsCardType) {
    uintptr_t answer;
    EXPECT_EQ(resolve(&answer), 2);
    EXPECT_EQ(answer, (uintptr_t)pc_option_picture(5030, 4, -13, 1));
}

// The variant changes after DllInitialize and must still count, so it has to be read from the
// module at each call.
TEST_F(ResolvePart, UsesTheModulesVariant) {
    module.variant = 0;
    uintptr_t answer;
    EXPECT_EQ(resolve(&answer), 2);
    EXPECT_EQ(answer, (uintptr_t)pc_option_picture(5030, 4, -13, 0));
}

TEST_F(ResolvePart, SlotWithoutCardArrayShowsTheEmptySlot) {
    data.chassis->cardTypes[2] = nullptr;
    uintptr_t answer;
    EXPECT_EQ(resolve(&answer), 2);
    EXPECT_EQ(answer, (uintptr_t)pc_option_picture(5030, 0, -13, 1));
}

// The slots lie just below, far below and just above the valid range. The positions are one past
// the last card index, one far beyond it, and a positive one, which names no port.
TEST_F(ResolvePart, OutOfRangeSlotsAndIndexesReadNoCardType) {
    const std::pair<int, int> cases[] = {{0, -13}, {-4, -13}, {(int)CV_MAXSLOTS + 1, -13}, {3, -(int)CV_CARDTYPE_PORTS},
                                         {3, -30000}, {3, 2}};
    for (auto [slot, position] : cases) {
        module.slot = slot;
        part.elem.position = (SHORT)position;
        uintptr_t answer;
        // Card type 0: the empty slot, whatever the arrays hold.
        EXPECT_EQ(resolve(&answer), 2) << slot << " " << position;
        EXPECT_EQ(answer, (uintptr_t)pc_option_picture(5030, 0, position, 1));
    }
}

TEST_F(ResolvePart, UnknownPartLeavesTheAnswerAlone) {
    part.elem.partId = 4999;
    uintptr_t answer;
    EXPECT_EQ(resolve(&answer), 0);
    EXPECT_EQ(answer, 0xDEADBEEFu);
}

// Unlike the test above, the part is known here; it is card 19 that has no picture for part 5030.
// The result is the same: 0, with nothing written.
TEST_F(ResolvePart, CardWithoutPictureLeavesTheAnswerAlone) {
    cards[13] = 19;
    uintptr_t answer;
    EXPECT_EQ(resolve(&answer), 0);
    EXPECT_EQ(answer, 0xDEADBEEFu);
}

} // namespace

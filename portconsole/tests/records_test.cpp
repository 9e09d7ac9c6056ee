// The bytes the host reads from portconsole's static records, at their offsets.
#include "test_support.h"

namespace {

using pctest::ptr_word;
using pctest::word_at;

// Goes through the plug-in's own selector, so a case checks which record a type and variant pick
// as well as what that record holds.
const CV_MODULEDESC* desc(uint32_t type, int variant) { return pc_select_module_desc(type, variant); }

// One read of width bytes at a byte offset. Both the record and the expected value are functions,
// so neither address nor value is worked out until the test body calls them.
struct ByteCase {
    const char* name;
    const void* (*record)();
    size_t offset;
    size_t width;
    uint32_t (*expected)();
};

// GoogleTest finds this by its name and shows a failing case by its label; without it the struct
// would be printed as raw bytes.
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

// The lambda captures nothing, so it converts to the plain function pointer in ByteCase; the
// expression can therefore name only globals, functions and constants. Commas inside a call such
// as desc(0x41, 1) are protected by its parentheses.
#define REC(expr) [] { return (const void*)(expr); }
// The cast brings each expected value to the 32 bits word_at is compared in. A negative halfword
// has to be masked by the row itself: 0xFFFF & -13 is 0xFFF3, the two bytes of a 16-bit -13.
#define VAL(expr) [] { return (uint32_t)(expr); }

// Menu cases index into this list by position, so inserting or moving an entry shifts what the
// rows below read.
const CV_MENUITEM* menu_of(uint32_t type) { return desc(type, 1)->menu; }

// Offsets are plain decimal numbers rather than offsetof, so a changed member order or size fails
// here instead of moving along with the struct. Pointer members take four bytes: the menu is at
// 24, the first picture at 28, the second at 32. MenuText reads four characters as one
// little-endian word: 'S' is 0x53 in the lowest byte and the result is 0x6D6D7553. PlaceImage
// expects the image pointer of the next place, so it holds only while both places share one image.
const ByteCase kByteCases[] = {
    // Module descriptors
    {"SwitchCbSize", REC(desc(0x41, 1)), 0, 4, VAL(44)},
    {"SwitchDefaultViewName", REC(desc(0x41, 1)), 4, 4, VAL(ptr_word(desc(0x41, 1)->defaultView))},
    {"SwitchPortView116", REC(desc(0x41, 1)), 8, 4, VAL(116)},
    {"SwitchAttr0C", REC(desc(0x41, 1)), 12, 4, VAL(5)},
    {"SwitchFlags", REC(desc(0x41, 1)), 16, 4, VAL(0x610)},
    {"SwitchAttr14", REC(desc(0x41, 1)), 20, 4, VAL(1)},
    {"SwitchMenu", REC(desc(0x41, 1)), 24, 4, VAL(ptr_word(desc(0x41, 1)->menu))},
    {"SwitchReserved24", REC(desc(0x41, 1)), 36, 4, VAL(0)},
    {"SwitchVariant1", REC(desc(0x41, 1)), 40, 4, VAL(1)},
    {"SwitchVariant0", REC(desc(0x41, 0)), 40, 4, VAL(0)},
    {"HubDefaultView100", REC(desc(0x4C, 0)), 4, 4, VAL(100)},
    {"HubPortView101", REC(desc(0x4C, 0)), 8, 4, VAL(101)},
    {"CellvaneNoPortView", REC(desc(0x45, 1)), 8, 4, VAL(0)},
    {"ServerDefaultView32", REC(desc(0x4A, 1)), 4, 4, VAL(32)},
    {"ServerPortView34", REC(desc(0x4B, 1)), 8, 4, VAL(34)},
    {"UnknownDefaultViewNone", REC(desc(1, 1)), 4, 4, VAL(0)},
    {"UnknownPortViewNone", REC(desc(1, 1)), 8, 4, VAL(0)},
    {"UnknownAttr0C", REC(desc(1, 1)), 12, 4, VAL(0)},
    {"UnknownFlags", REC(desc(1, 1)), 16, 4, VAL(0xC0000000u)},
    {"UnknownAttr14", REC(desc(1, 1)), 20, 4, VAL(1)},
    {"UnknownNoMenu", REC(desc(1, 1)), 24, 4, VAL(0)},
    {"UnknownVariant", REC(desc(1, 1)), 40, 4, VAL(1)},
    {"EaPictureA", REC(desc(200, 1)), 28, 4, VAL(ptr_word(pc_pic_a[PC_PIC_TZEA][1]))},
    {"EaPictureBUpright", REC(desc(200, 0)), 32, 4, VAL(ptr_word(pc_pic_b[PC_PIC_TZEA][0]))},
    // Stack chassis descriptor
    {"ChassisCbSize", REC(pc_stack_chassis(0)), 0, 4, VAL(68)},
    {"ChassisAttr8", REC(pc_stack_chassis(0)), 8, 4, VAL(46)},
    {"ChassisReserved0C", REC(pc_stack_chassis(0)), 12, 4, VAL(0)},
    {"ChassisReserved38", REC(pc_stack_chassis(0)), 56, 4, VAL(0)},
    {"ChassisAttr3C", REC(pc_stack_chassis(0)), 60, 4, VAL(1)},
    {"ChassisReserved40", REC(pc_stack_chassis(0)), 64, 4, VAL(0)},
    // Menu items: the stack switch's first and its port "Security" entry, the ATM SONET entry, the end
    {"MenuText", REC(&menu_of(0x41)[0]), 0, 4, VAL('S' | 'u' << 8 | 'm' << 16 | 'm' << 24)},
    {"MenuTextPadded", REC(&menu_of(0x41)[0]), 36, 4, VAL(0)},
    {"MenuScopeModule", REC(&menu_of(0x41)[0]), 40, 4, VAL(0)},
    {"MenuReserved2C", REC(&menu_of(0x41)[0]), 44, 4, VAL(0)},
    {"MenuReserved30", REC(&menu_of(0x41)[0]), 48, 4, VAL(0)},
    {"MenuNoPredicate", REC(&menu_of(0x41)[0]), 56, 4, VAL(0)},
    {"MenuReserved3C", REC(&menu_of(0x41)[0]), 60, 4, VAL(0)},
    {"MenuPortScope", REC(&menu_of(0x41)[7]), 40, 4, VAL(1)},
    {"MenuPortView124", REC(&menu_of(0x41)[7]), 52, 4, VAL(124)},
    {"MenuSonetPredicate", REC(&menu_of(0x45)[3]), 56, 4, VAL(ptr_word((void*)pc_sonet_test))},
    {"MenuEndText", REC(&menu_of(0x45)[4]), 0, 4, VAL(0)},
    {"MenuEndView", REC(&menu_of(0x45)[4]), 52, 4, VAL(0)},
    // Picture elements: the EA's base drawing, its port 7 connector and its option slot
    {"ElemAttr4", REC(&pc_pic_a[PC_PIC_TZEA][1][0]), 4, 4, VAL(0xFFFB)},
    {"ElemBaseX", REC(&pc_pic_a[PC_PIC_TZEA][1][0]), 8, 4, VAL(0)},
    {"ElemBaseWidth", REC(&pc_pic_a[PC_PIC_TZEA][1][0]), 16, 4, VAL(2000)},
    {"ElemBaseHeight", REC(&pc_pic_a[PC_PIC_TZEA][1][0]), 20, 4, VAL(200)},
    {"ElemUprightBaseY", REC(&pc_pic_a[PC_PIC_TZEA][0][0]), 12, 4, VAL(250)},
    {"ElemUprightBaseHeight", REC(&pc_pic_a[PC_PIC_TZEA][0][0]), 20, 4, VAL(1750)},
    {"ElemBaseKind", REC(&pc_pic_a[PC_PIC_TZEA][1][0]), 24, 2, VAL(0)},
    {"ElemPortBitmap", REC(&pc_pic_a[PC_PIC_TZEA][1][7]), 0, 4, VAL(142)},
    {"ElemPortKind", REC(&pc_pic_a[PC_PIC_TZEA][1][7]), 24, 2, VAL(1)},
    {"ElemPortPosition", REC(&pc_pic_a[PC_PIC_TZEA][1][7]), 26, 2, VAL(7)},
    {"ElemReserved1C", REC(&pc_pic_a[PC_PIC_TZEA][1][7]), 28, 4, VAL(0)},
    {"ElemSlotBitmap", REC(&pc_pic_a[PC_PIC_TZEA][1][13]), 0, 4, VAL(191)},
    {"ElemSlotPosition", REC(&pc_pic_a[PC_PIC_TZEA][1][13]), 26, 2, VAL(0xFFFF & -13)},
    {"ElemSlotPart", REC(&pc_pic_a[PC_PIC_TZEA][1][13]), 32, 2, VAL(5030)},
    {"ElemSlotReserved22", REC(&pc_pic_a[PC_PIC_TZEA][1][13]), 34, 2, VAL(0)},
    {"ElemEndMarker", REC(&pc_pic_a[PC_PIC_TZEA][1][14]), 0, 4, VAL(0xFFFF)},
    {"ElemEndRest", REC(&pc_pic_a[PC_PIC_TZEA][1][14]), 24, 4, VAL(0)},
    // The hubs' connectors carry the port first and 1 second in the halves at offset 24
    {"Hub526HalvesPortFirst", REC(&pc_pic_a[PC_PIC_HUB526][1][3]), 24, 2, VAL(3)},
    {"Hub526HalvesOneSecond", REC(&pc_pic_a[PC_PIC_HUB526][1][3]), 26, 2, VAL(1)},
    {"RepeaterHalvesPortFirst", REC(&pc_pic_a[PC_PIC_REPEATER][0][24]), 24, 2, VAL(24)},
    // LED places: the EA's module LED 1 and LED 2 of port 12
    {"PlaceImage", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 0, 4, VAL(ptr_word(pc_pic_b[PC_PIC_TZEA][1][1].image))},
    {"PlaceAttr4", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 4, 4, VAL(0xFFFB)},
    {"PlaceWidth2", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 24, 4, VAL(30)},
    {"PlaceHeight2", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 28, 4, VAL(40)},
    {"PlaceKindLed", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 32, 4, VAL(5)},
    {"PlaceFlag", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 36, 2, VAL(1)},
    {"PlaceModuleLedId", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 38, 2, VAL(100)},
    {"PlaceNested", REC(&pc_pic_b[PC_PIC_TZEA][1][0]), 40, 4, VAL(0)},
    {"PlacePortLedId", REC(&pc_pic_b[PC_PIC_TZEA][1][6 + 23]), 38, 2, VAL(311)},
    {"JackvaneAltPlaceKind", REC(&pc_pic_b[PC_PIC_JACKVANE][1][1]), 32, 4, VAL(6)},
};

// Plain parameterised tests without the plug-in fixture, as the records are static and need no
// host set up.
class RecordBytes : public ::testing::TestWithParam<ByteCase> {};

TEST_P(RecordBytes, HoldsTheValueAtItsOffset) {
    const ByteCase& c = GetParam();
    const void* record = c.record();
    // Stops the case here, because word_at would otherwise read through a null record.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(word_at(record, c.offset, c.width), c.expected());
}

// GoogleTest accepts only unique names of letters, digits and underscores, so each new row needs a
// name of its own in that form.
INSTANTIATE_TEST_SUITE_P(Records, RecordBytes, ::testing::ValuesIn(kByteCases),
                         [](const ::testing::TestParamInfo<ByteCase>& i) { return std::string(i.param.name); });

// The group tables as the host receives them: 20-byte rows with record offset and item id 0, the value
// type and size, an end row, then the object count.
class GroupTables : public pctest::PluginTest {};

TEST_F(GroupTables, FrontPanelRowsAndCountsAtTheirOffsets) {
    // Has to run before the handles are copied into the array below, since it defines the groups
    // they stand for.
    tz_define_groups(&data.ctx);
    // Each tuple is the object's name, its value type and its size; first serves only to label
    // failures.
    struct Expect {
        const char* first;
        std::vector<std::tuple<const char*, uint32_t, uint32_t>> rows;
    };
    // Integer-like rows of type 3 carry size 0, while the LED group's other two rows give 81 and
    // 49.
    const Expect expected[] = {
        {"pcomLedIndex", {{"pcomLedIndex", 3, 0}, {"pcomLedDescr", 5, 81}, {"pcomLedProgram", 8, 49}}},
        {"ifType", {{"ifType", 3, 0}}},
        {"ePORTPMDType", {{"ePORTPMDType", 3, 0}}},
        {"ifJackType", {{"ifJackType", 3, 0}}},
        {"kvlAtmPortConnector", {{"kvlAtmPortConnector", 3, 0}}},
    };
    // Handles and expected tables are matched by index, so a new group goes into both lists at the
    // same place and the loop bound of 5 grows with them.
    HCV_GROUP handles[] = {tz_led_gr, tz_iftype_gr, tz_fddi_pmd_gr, tz_eth_pmd_gr, tz_atm_pmd_gr};
    for (size_t g = 0; g < 5; ++g) {
        SCOPED_TRACE(expected[g].first);
        // at() throws for an unknown handle, so a group that was not defined ends the test here
        // rather than being read as a table.
        const CV_GROUPDEF* table = host().groups.at(handles[g]);
        size_t n = expected[g].rows.size();
        for (size_t r = 0; r < n; ++r) {
            // Rows are read as bytes, which tests the layout the host sees and not just the member
            // names.
            const uint8_t* row = reinterpret_cast<const uint8_t*>(&table[r]);
            EXPECT_EQ(word_at(row, 0, 4), 0u);
            EXPECT_EQ(word_at(row, 4, 4), 0u);
            // The name pointer fills bytes 8 to 11, directly before the type at 12.
            EXPECT_STREQ(*reinterpret_cast<const char* const*>(row + 8), std::get<0>(expected[g].rows[r]));
            EXPECT_EQ(word_at(row, 12, 4), std::get<1>(expected[g].rows[r]));
            EXPECT_EQ(word_at(row, 16, 4), std::get<2>(expected[g].rows[r]));
        }
        // The row after the last expected one must be the closing row, so a table that is longer
        // or shorter than expected fails on the next check.
        const uint8_t* end = reinterpret_cast<const uint8_t*>(&table[n]);
        EXPECT_EQ(word_at(end, 12, 4), 0xFFFFFFFFu);
        // The OR is zero only when all four words are zero; a failure does not tell which of them
        // was set.
        EXPECT_EQ(word_at(end, 0, 4) | word_at(end, 4, 4) | word_at(end, 8, 4) | word_at(end, 16, 4), 0u);
        // Offset 20 is the first byte past the closing row. For the LED group with 3 rows, that
        // row starts at byte 60 and the count lies at byte 80.
        EXPECT_EQ(word_at(end, 20, 4), n) << "object count after the closing row";
    }
}

} // namespace

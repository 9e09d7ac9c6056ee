/*
 * Pins the binary contract with the host in two ways. A table of sizes and offsets drives one
 * parameterized test, so each field that moves fails under its own name. The HostEncodings tests
 * then check the helper functions that pack several values into one word, or tell two meanings of
 * one word apart, against literal values worked out by hand. Pointer fields are expected to take
 * four bytes, so the expectations hold only in a 32-bit build.
 */
#include <stddef.h>

#include <gtest/gtest.h>

#include <hostapi/hostapi.h>

namespace {

// One row of the layout table: the value the compiler produced next to the value the host expects.
// The name becomes part of the test's name, so two rows must not share one.
struct FieldCase {
    const char* name;
    size_t actual;
    size_t expected;
};

// Stringizing joins record and field into the row's name, so FIELD(CV_SLOT, text, 0x30) is named
// CV_SLOT_text. The offset is taken from the compiled header, which makes any change of packing or
// member order visible.
#define FIELD(rec, field, off) FieldCase{#rec "_" #field, offsetof(rec, field), off}
// A size row also catches padding or members added after the last checked field, which no offset
// row would notice. It matters most for records that lie in arrays, where the size is the stride.
#define SIZE(rec, bytes) FieldCase{#rec "_size", sizeof(rec), bytes}

// The byte contract with the host, field by field.
const FieldCase kLayout[] = {
    FIELD(HCV_UIVIEW__, dataBlock, 0x00), FIELD(HCV_UIVIEW__, hwndHost, 0x0C),
    FIELD(HCV_UIVIEW__, changeList, 0x28), FIELD(HCV_UIVIEW__, applyWord, 0x2C),
    FIELD(HCV_UIVIEW__, colours, 0x38), FIELD(HCV_UIVIEW__, helpInfo, 0x3C),
    FIELD(HCV_UIVIEW__, viewDesc, 0x44), FIELD(HCV_UIVIEW__, module, 0x48),
    FIELD(CV_PLUGINCTX, database, 0x3C), FIELD(CV_PLUGINCTX, moduleTypes, 0x40),
    FIELD(CV_DATABASE, attribute, 0x28), FIELD(CV_DATABASE, chassis, 0x80),
    FIELD(CV_DATABASE, chassisRef, 0x88), FIELD(CV_DATABASE, panelUpdate, 0x98),
    FIELD(CV_CHASSISREF, chassis, 0x04),
    FIELD(CV_CHASSIS, type, 0x00), FIELD(CV_CHASSIS, slots, 0xFC), FIELD(CV_CHASSIS, cardTypes, 0xD058),
    FIELD(CV_CHASSIS, unitCount, 0xD338),
    SIZE(CV_SLOT, 0x19C), FIELD(CV_SLOT, subType, 0x00), FIELD(CV_SLOT, text, 0x30),
    FIELD(CV_SLOT, moduleName, 0x88), FIELD(CV_SLOT, flag, 0x190),
    FIELD(CV_AGENT, address, 0x00), FIELD(CV_AGENT, community, 0x14),
    FIELD(CV_DATABLOCK, view, 0x08), FIELD(CV_DATABLOCK, typeId, 0x10), FIELD(CV_DATABLOCK, port, 0x11),
    FIELD(CV_DATABLOCK, slot, 0x12), FIELD(CV_DATABLOCK, hostByte, 0x13), FIELD(CV_DATABLOCK, curRecord, 0x14),
    FIELD(CV_DATABLOCK, cells, 0x18), FIELD(CV_DATABLOCK, editRecord, 0x1C), FIELD(CV_DATABLOCK, options, 0x28),
    FIELD(CV_DATABLOCK, addressOverride, 0x2C), FIELD(CV_DATABLOCK, communityOverride, 0x30),
    FIELD(CV_DATABLOCK, agent, 0x34), FIELD(CV_DATABLOCK, dataStatus, 0x40), FIELD(CV_DATABLOCK, result, 0x44),
    FIELD(CV_DATABLOCK, userWord, 0x48), FIELD(CV_DATABLOCK, database, 0x54),
    FIELD(CV_DATABLOCK, cleared5C, 0x5C), FIELD(CV_DATABLOCK, cleared60, 0x60), FIELD(CV_DATABLOCK, hook, 0x64),
    FIELD(CV_DATABLOCK, rowLength, 0x68),
    SIZE(CV_ITEMCELL, 8), FIELD(CV_ITEMCELL, status, 0x00), FIELD(CV_ITEMCELL, value, 0x04),
    SIZE(CV_ITEMREF, 4), FIELD(CV_ITEMREF, item, 0x00), FIELD(CV_ITEMREF, column, 0x01), FIELD(CV_ITEMREF, row, 0x02),
    SIZE(CV_GROUPDEF, 20), FIELD(CV_GROUPDEF, recordOffset, 0x00), FIELD(CV_GROUPDEF, itemId, 0x04),
    FIELD(CV_GROUPDEF, objectName, 0x08), FIELD(CV_GROUPDEF, valueType, 0x0C), FIELD(CV_GROUPDEF, maxSize, 0x10),
    SIZE(CV_INSTANCE, 256), FIELD(CV_INSTANCE, count, 0x00), FIELD(CV_INSTANCE, subIds, 0x04),
    SIZE(CV_VALUE, 516), FIELD(CV_VALUE, syntax, 0x100), FIELD(CV_VALUE, intValue, 0x104),
    FIELD(CV_VALUE, length, 0x104), FIELD(CV_VALUE, octets, 0x108), FIELD(CV_VALUE, oid, 0x108),
    SIZE(CV_VARLIST, 8), FIELD(CV_VARLIST, names, 0x00), FIELD(CV_VARLIST, values, 0x04),
    FIELD(CV_RESPONSE, status, 0x10), FIELD(CV_RESPONSE, flags, 0x14), FIELD(CV_RESPONSE, rowCount, 0x18),
    FIELD(CV_RESPONSE, errors, 0x20), FIELD(CV_RESPONSE, values, 0x24), FIELD(CV_RESPONSE, firstRow, 0x28),
    FIELD(CV_RESPONSE, instances, 0x2C), FIELD(CV_RESPONSE, lastValueIndex, 0x54), FIELD(CV_RESPONSE, slot, 0x274),
    FIELD(CV_RESPONSE, groupDef, 0x2EC), FIELD(CV_RESPONSE, valueCursor, 0x2F4),
    FIELD(CV_RESPONSE, errorCursor, 0x2F8), FIELD(CV_RESPONSE, tableItem, 0x2FC),
    FIELD(CV_RESPONSE, decodeRow, 0x2FE), FIELD(CV_RESPONSE, rowDestination, 0x300),
    FIELD(CV_RESPONSE, decodeStatus, 0x304),
    SIZE(CV_VIEWDESC, 60), FIELD(CV_VIEWDESC, cbSize, 0x00), FIELD(CV_VIEWDESC, curRecordSize, 0x04),
    FIELD(CV_VIEWDESC, editRecordSize, 0x08), FIELD(CV_VIEWDESC, itemCellBytes, 0x0C),
    FIELD(CV_VIEWDESC, viewProc, 0x14), FIELD(CV_VIEWDESC, displayFields, 0x24), FIELD(CV_VIEWDESC, commands, 0x28),
    FIELD(CV_VIEWDESC, helpInfo, 0x2C), FIELD(CV_VIEWDESC, controls, 0x38),
    SIZE(CV_DISPLAYFIELD, 20), FIELD(CV_DISPLAYFIELD, recordOffset, 0x00), FIELD(CV_DISPLAYFIELD, itemId, 0x04),
    FIELD(CV_DISPLAYFIELD, displayType, 0x08), FIELD(CV_DISPLAYFIELD, extra, 0x0C),
    FIELD(CV_DISPLAYFIELD, controlId, 0x10),
    SIZE(CV_VIEWCMD, 16), FIELD(CV_VIEWCMD, commandId, 0x00), FIELD(CV_VIEWCMD, target, 0x04),
    FIELD(CV_VIEWCMD, kind, 0x08),
    SIZE(CV_HELPINFO, 8), FIELD(CV_HELPINFO, helpFile, 0x00), FIELD(CV_HELPINFO, pairs, 0x04),
    SIZE(CV_HELPPAIR, 4), FIELD(CV_HELPPAIR, controlId, 0x00), FIELD(CV_HELPPAIR, context, 0x02),
    SIZE(CV_VIEWCTL, 8), FIELD(CV_VIEWCTL, controlId, 0x00), FIELD(CV_VIEWCTL, flags, 0x04),
    SIZE(CV_VIEWCLASS, 28), FIELD(CV_VIEWCLASS, classId, 0x04), FIELD(CV_VIEWCLASS, fnCount, 0x0C),
    FIELD(CV_VIEWCLASS, fnCreateView, 0x10), FIELD(CV_VIEWCLASS, fnPreTranslate, 0x14),
    FIELD(CV_VIEWCLASS, fnIdle, 0x18),
    SIZE(CV_DATACLASS, 40), FIELD(CV_DATACLASS, classId, 0x04), FIELD(CV_DATACLASS, fnCount, 0x0C),
    FIELD(CV_DATACLASS, fnInit, 0x10), FIELD(CV_DATACLASS, fnRefresh, 0x14), FIELD(CV_DATACLASS, fnSet, 0x18),
    FIELD(CV_DATACLASS, fnAction, 0x1C), FIELD(CV_DATACLASS, fnFree, 0x20), FIELD(CV_DATACLASS, fnExtra, 0x24),
};

class RecordLayout : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RecordLayout, FieldSitsAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Makes one test per table row, so one wrong offset doesn't hide the rows after it.
INSTANTIATE_TEST_SUITE_P(Host, RecordLayout, ::testing::ValuesIn(kLayout),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so any
                             // other character is replaced. The cast to unsigned char is needed
                             // because isalnum is undefined for negative values.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(HostEncodings, TableCellStatusAndElementNumbering) {
    const uint32_t status = cvTableStatus(2, 3);
    // Rows sit in the top byte, columns in the next and the element count in the low half: 2 rows
    // of 3 columns give 0x02, 0x03 and 0x0006.
    EXPECT_EQ(status, 0x02030006u);
    EXPECT_EQ(cvTableRows(status), 2u);
    EXPECT_EQ(cvTableColumns(status), 3u);
    EXPECT_EQ(cvTableElements(status), 6u);
    // Row and column count from 1 but the element number from 0, row by row: row 2, column 1 of 3
    // columns is (2-1)*3 + (1-1) = 3. The last cell, row 2 column 3, is 5, one less than the
    // element count.
    EXPECT_EQ(cvElementNumber(2, 1, 3), 3u);
    EXPECT_EQ(cvElementNumber(1, 1, 3), 0u);
    EXPECT_EQ(cvElementNumber(2, 3, 3), 5u);
}

TEST(HostEncodings, ItemRefPacksItemColumnRowInMemoryOrder) {
    const CV_ITEMREF ref = cvMakeItemRef(4, 7, 5);
    // The item is the lowest byte, the column the next and the row the upper half, which on a
    // little-endian machine is the same order as the offsets 0, 1 and 2 in the layout table.
    EXPECT_EQ(cvItemRefToU32(ref), 0x00050704u);
    const CV_ITEMREF back = cvItemRefFromU32(0x00050704u);
    EXPECT_EQ(back.item, 4);
    EXPECT_EQ(back.column, 7);
    EXPECT_EQ(back.row, 5);
    EXPECT_TRUE(cvItemRefIsEnd(cvMakeItemRef(0)));
    // Item 0 alone doesn't end a list: with row 1 the reference still counts as an entry.
    EXPECT_FALSE(cvItemRefIsEnd(cvMakeItemRef(0, 0, 1)));
}

TEST(HostEncodings, GroupTableEndsAtFirstEndTypeWhateverElseItHolds) {
    const CV_GROUPDEF table[] = {
        {0, 1, "sysDescr", CVD_STRING, 64},
        {64, 2, "sysUpTime", CVD_INTEGER | 0x40000, 4},
        {99, 7, "notTheEnd", CVD_END, 12}, // ends here despite the other fields
        {68, 3, "ifNumber", CVD_INTEGER, 4},
        {0, 0, nullptr, CVD_END, 0},
    };
    // Counting stops at the third entry because its type is CVD_END, although its name and size
    // are filled in. The ifNumber entry behind it is therefore not counted.
    EXPECT_EQ(cvGroupDefCount(table), 2u);
    // The second entry carries the extra bit 0x40000 in its type word; the helper must strip it
    // before the type is compared.
    EXPECT_EQ(cvGroupDefType(table[1]), CVD_INTEGER);
}

TEST(HostEncodings, ViewRefBelow64KIsANumberElseAName) {
    EXPECT_TRUE(cvViewRefIsNumber(cvViewRefFromNumber(115)));
    EXPECT_EQ(cvViewRefNumber(cvViewRefFromNumber(115)), 115u);
    EXPECT_EQ(cvViewRefName(cvViewRefFromNumber(115)), nullptr);
    static const char name[] = "rmon ports";
    // The name case only means something if the string's address lies above 0xFFFF, so this is
    // asserted before the helpers see the pointer.
    ASSERT_GT(reinterpret_cast<uintptr_t>(name), 0xFFFFu);
    EXPECT_FALSE(cvViewRefIsNumber(name));
    EXPECT_STREQ(cvViewRefName(name), "rmon ports");
}

TEST(HostEncodings, SetWordCarriesModeItemAndSequence) {
    const uint32_t word = cvSetWord(CVQ_BYINSTANCE | CVQ_PERVARIABLE, 9, 255);
    // The sequence 255 fills the top byte, item 9 the next one, and the two mode flags together
    // give 0x22 in the low part. A sequence of 255 also shows that the top bit survives packing
    // and comes back unsigned.
    EXPECT_EQ(word, 0xFF090022u);
    EXPECT_EQ(cvSetWordMode(word), 0x22u);
    EXPECT_EQ(cvSetWordItem(word), 9);
    EXPECT_EQ(cvSetWordSequence(word), 255);
}

TEST(HostEncodings, ChassisSlotIsOneBasedAndBounded) {
    // The record is more than 0xD338 bytes long; static storage keeps it off the stack.
    static CV_CHASSIS chassis{};
    // Slot 2 begins one slot size after the start of the array, at 0xFC + 0x19C = 0x298. Slot 0,
    // the slot after CV_MAXSLOTS and a null chassis all yield null, so callers must test the
    // result.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(cvChassisSlot(&chassis, 2)) - reinterpret_cast<uint8_t*>(&chassis),
              0xFC + 0x19C);
    EXPECT_EQ(cvChassisSlot(&chassis, 0), nullptr);
    EXPECT_EQ(cvChassisSlot(&chassis, CV_MAXSLOTS + 1), nullptr);
    EXPECT_EQ(cvChassisSlot(nullptr, 1), nullptr);
}

} // namespace

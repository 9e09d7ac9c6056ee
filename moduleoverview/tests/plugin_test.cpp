// The plug-in's answers to the host: view descriptions and data objects by type, the descriptors'
// bytes, and start-up without the grid library.
#include "fixture.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>

#include <win32_test.h>

#include <skmgmt/host.h>

namespace {

// ---- Types 199 to 214 -----------------------------------------------------------------------------

struct TypeCase {
    // Passed as the message's wParam, and also the source of the test's name, so each row needs a
    // different type.
    uint32_t type;
    uint32_t recordSize; // of the description; 0 = none
    bool dataObject;     // the factory gives a data block (the 740-series, ZODODuzoror and DErovaza families for now)
};

class TypeTable : public SummaryHost, public ::testing::WithParamInterface<TypeCase> {};

// Sends both messages for one type and compares the answers with its row. A type without a record
// size must be refused, and the refusal must leave nothing behind.
TEST_P(TypeTable, DescriptionAndFactoryFollowTheType) {
    const TypeCase& c = GetParam();
    // Starts as a non-null dummy that is never dereferenced. A refused type must therefore have
    // its pointer overwritten with null by the plug-in; starting from null would let an untouched
    // pointer pass the check below.
    const CV_VIEWDESC* desc = reinterpret_cast<const CV_VIEWDESC*>(this);
    int answered = plugin->message(&plugin->ctx, DLLMSG_GETVIEWDESC, c.type, reinterpret_cast<LPARAM>(&desc));
    EXPECT_EQ(answered, c.recordSize ? 1 : 0);
    if (c.recordSize) {
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->curRecordSize, c.recordSize);
    } else {
        EXPECT_EQ(desc, nullptr);
    }
    CV_DATABLOCK* block = nullptr;
    int created = plugin->message(&plugin->ctx, DLLMSG_CREATEDATA, c.type, reinterpret_cast<LPARAM>(&block));
    EXPECT_EQ(created, c.dataObject ? 1 : 0);
    EXPECT_EQ(block != nullptr, c.dataObject);
    if (block) {
        EXPECT_NE(block->curRecord, nullptr);
        EXPECT_NE(block->cells, nullptr);
        // The test owns the block it was given and has to close it, or the count below would not
        // return to zero.
        skmgmt::closeBlock(block);
    }
    // Stands outside the branch so that it also covers refused types: a failed creation may not
    // leave a block alive either.
    EXPECT_EQ(skmgmt::liveBlockCount(), 0u);
}

// Types 199 and 214 lie just outside the supported range and pin both of its ends; every type from
// 200 to 213 has a row.
const TypeCase kTypes[] = {
    {199, 0, false},     {200, 13292, true}, {201, 13292, true}, {202, 13292, true}, {203, 13292, true},
    {204, 13292, true}, {205, 13292, true}, {206, 15768, true}, {207, 51992, true}, {208, 54032, true},
    {209, 54032, true},  {210, 54032, true},  {211, 54032, true},  {212, 54032, true},  {213, 54032, true},
    {214, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Types, TypeTable, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                             // Gives names such as "Type208". GoogleTest accepts only letters,
                             // digits and underscores here, and no duplicates.
                             return "Type" + std::to_string(info.param.type);
                         });

// ---- Descriptor bytes -----------------------------------------------------------------------------

struct DescCase {
    // Used as the test's name suffix, so it must be unique and free of spaces and punctuation.
    const char* name;
    uint32_t type;
    uint32_t recordSize, cellBytes;
    size_t fields, commands;
    const char* helpFile;
    // Context held by the help list's closing pair, the one whose control id is 0.
    uint16_t defaultContext;
    // Record offset expected for the field shown in control 1106.
    uint32_t communityOffset;
    // Control id of the last display field, which shows that the list ends where it should.
    uint32_t lastControl;
};

// Counts up to the entry whose offset, item and control are all zero. The offset alone cannot end
// the list: the first real field has offset 0 but item 1 and control 1100.
size_t CountFields(const CV_DISPLAYFIELD* f) {
    size_t n = 0;
    while (f[n].recordOffset || f[n].itemId || f[n].controlId) ++n;
    return n;
}

class Descriptor : public SummaryHost, public ::testing::WithParamInterface<DescCase> {};

TEST_P(Descriptor, HoldsTheFamilysTables) {
    const DescCase& c = GetParam();
    const CV_VIEWDESC* desc = nullptr;
    ASSERT_EQ(plugin->message(&plugin->ctx, DLLMSG_GETVIEWDESC, c.type, reinterpret_cast<LPARAM>(&desc)), 1);
    EXPECT_EQ(desc->cbSize, 60u);
    EXPECT_EQ(desc->curRecordSize, c.recordSize);
    EXPECT_EQ(desc->editRecordSize, 0u);
    EXPECT_EQ(desc->itemCellBytes, c.cellBytes);
    EXPECT_EQ(desc->viewProc, nullptr);
    EXPECT_EQ(desc->controls, nullptr);
    // Fatal, since the count bounds the indexing below: with 18 fields the last one read is entry
    // 17.
    ASSERT_EQ(CountFields(desc->displayFields), c.fields);
    const CV_DISPLAYFIELD& first = desc->displayFields[0];
    EXPECT_EQ(first.recordOffset, 0u);
    EXPECT_EQ(first.itemId, 1u);
    EXPECT_EQ(first.displayType, uint32_t(CVF_STRING));
    EXPECT_EQ(first.extra, 255u);
    EXPECT_EQ(first.controlId, 1100u);
    EXPECT_EQ(desc->displayFields[c.fields - 1].controlId, c.lastControl);
    // Records that control 1106 was met at all. Without it, a table lacking that field would pass,
    // because the checks inside the loop would not run.
    bool community = false;
    for (size_t i = 0; i < c.fields; ++i)
        if (desc->displayFields[i].controlId == 1106) {
            community = true;
            EXPECT_EQ(desc->displayFields[i].recordOffset, c.communityOffset);
            EXPECT_EQ(desc->displayFields[i].extra, 34u);
        }
    EXPECT_TRUE(community);
    size_t commands = 0;
    // The command list ends at command id 0, so a new command must go before that entry and raise
    // the expected count.
    while (desc->commands[commands].commandId) {
        EXPECT_EQ(desc->commands[commands].kind, uint32_t(CV_CMD_OPENVIEW));
        ++commands;
    }
    EXPECT_EQ(commands, c.commands);
    ASSERT_NE(desc->helpInfo, nullptr);
    EXPECT_STREQ(desc->helpInfo->helpFile, c.helpFile);
    const CV_HELPPAIR* pair = desc->helpInfo->pairs;
    while (pair->controlId) ++pair;
    // The loop stops on the closing pair, which still carries a value: 2 for DErovaza, 260 for
    // Series740.
    EXPECT_EQ(pair->context, c.defaultContext);
}

const DescCase kDescs[] = {
    {"DErovaza", 208, 54032, 356, 18, 10, "tzpanhelp.hlp", 2, 1093, 1128},
    {"Series740", 200, 13292, 320, 18, 8, "corbhelp.hlp", 260, 1040, 1128},
    {"ZODODuzoror", 207, 51992, 304, 15, 5, "plexahelp.hlp", 237, 1053, 1128},
    {"Series520", 206, 15768, 352, 11, 6, "ledghelp.hlp", 2, 1040, 1120},
};

INSTANTIATE_TEST_SUITE_P(Families, Descriptor, ::testing::ValuesIn(kDescs),
                         [](const ::testing::TestParamInfo<DescCase>& info) { return std::string(info.param.name); });

// Looks inside the tables that the descriptor points to. It asks for type 212, while the family
// row above uses 208, and relies on fixed positions, so reordering fields, commands or help pairs
// breaks it.
TEST_F(SummaryHost, DErovazaDescriptorNamesItsTablesAndViews) {
    const CV_VIEWDESC* desc = nullptr;
    ASSERT_EQ(plugin->message(&plugin->ctx, DLLMSG_GETVIEWDESC, 212, reinterpret_cast<LPARAM>(&desc)), 1);
    // The protocol enumeration: a 16-bit count, then one string id per value.
    const CV_DISPLAYFIELD& protocol = desc->displayFields[12];
    EXPECT_EQ(protocol.controlId, 1115u);
    EXPECT_EQ(protocol.displayType, uint32_t(CVF_ENUM));
    // For this enumeration field the extra member holds a table's address as an integer, whereas
    // in the first string field it is the plain number 255.
    const uint16_t* names = reinterpret_cast<const uint16_t*>(uintptr_t(protocol.extra));
    // Reads five values: the count, 4, and the four ids that it announces.
    EXPECT_EQ(std::vector<uint16_t>(names, names + 5), (std::vector<uint16_t>{4, 2510, 295, 294, 293}));
    const CV_VIEWCMD* cmd = desc->commands;
    EXPECT_EQ(cmd[0].commandId, 2000u);
    EXPECT_EQ(cmd[0].target, 115u);
    EXPECT_EQ(cmd[5].commandId, 2009u);
    // A command's target is either a view number, as in entry 0 with 115, or the address of a
    // view's name, as here and in entry 9.
    EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(cmd[5].target)), "RMONCOM Stat");
    EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(cmd[9].target)), "CNFGLOGBR");
    const CV_HELPPAIR* pairs = desc->helpInfo->pairs;
    EXPECT_EQ(pairs[5].controlId, 1135);
    EXPECT_EQ(pairs[5].context, 145);
    // The 520-series storm regulation pairs.
    ASSERT_EQ(plugin->message(&plugin->ctx, DLLMSG_GETVIEWDESC, 206, reinterpret_cast<LPARAM>(&desc)), 1);
    const uint32_t* storm = reinterpret_cast<const uint32_t*>(uintptr_t(desc->displayFields[10].extra));
    // Ten values make four pairs and the closing 0, 0, so the comparison covers the terminator as
    // well.
    EXPECT_EQ(std::vector<uint32_t>(storm, storm + 10),
              (std::vector<uint32_t>{1, 2505, 2, 2500, 3, 2501, 4, 2502, 0, 0}));
}

// ---- Without the grid library ---------------------------------------------------------------------

// A copy of the plug-in in a folder of its own, where "widgetkit.dll" is not beside it.
class WithoutGrid : public ::testing::Test {
protected:
    void SetUp() override {
        skmgmt::reset();
        skgui::resetForTests();
        win32test::Reset();
        // A writable array, because mkdtemp replaces the six X characters in place.
        char folder[] = "/tmp/moduleoverview-nogrid-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        path = dir + "/moduleoverview.so";
        std::ifstream in(BinDir() + "/moduleoverview.so", std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        // Both streams are local, so the copy is flushed and closed when SetUp returns, before a
        // test loads it.
        out << in.rdbuf();
    }
    void TearDown() override {
        win32test::Reset();
        skgui::resetForTests();
        skmgmt::reset();
        // The file goes first, since rmdir removes only an empty folder. The tests hold the loaded
        // copy in a local variable, so it is already gone by now.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(WithoutGrid, StartUpTellsTheOperatorAndGoesOn) {
    std::vector<std::string> texts;
    // Must be installed before the copy is loaded, because the message appears during loading. It
    // answers OK itself and captures the list by reference, so the list has to be declared first.
    win32test::SetMessageBoxHook([&](const win32test::MessageBoxRecord& box) {
        texts.push_back(box.text + "|" + box.caption);
        return IDOK;
    });
    LoadedPlugin copy(path);
    ASSERT_NE(copy.module, nullptr);
    // Comparing the whole list also proves that exactly one box was shown, with this text and
    // caption.
    EXPECT_EQ(texts, (std::vector<std::string>{"Could not load widgetkit.dll, please Exit the program|Switch Summary"}));
    const CV_VIEWDESC* desc = nullptr;
    EXPECT_EQ(copy.message(&copy.ctx, DLLMSG_GETVIEWDESC, 208, reinterpret_cast<LPARAM>(&desc)), 1);
    // The summary's template holds the grid, so its window cannot be made.
    auto agent = std::make_shared<agent::Agent>("slot 3", kCommunity);
    agent->loadFile(SourceDir() + "/moduleoverview/samples/derovaza-summary.walk");
    // The slot gets a working agent with sample data, so that the missing window is the expected
    // result and not an unreachable module.
    skmgmt::configureSlot(kSlot, kAgentAddress, kCommunity);
    skmgmt::attachAgent(kAgentAddress, agent);
    EXPECT_EQ(skgui::openView(copy.registered, 208, kSlot, 0).status, skgui::OpenStatus::NoWindow);
}

TEST_F(WithoutGrid, UnloadingFreesTheFontAndEveryGridPicture) {
    // Counts taken before loading serve as the baseline, so objects that already exist do not
    // disturb the comparison.
    int bitmaps = win32test::GdiObjectCount(OBJ_BITMAP);
    int fonts = win32test::GdiObjectCount(OBJ_FONT);
    {
        // Lives only in the inner block: its destruction at the closing brace is what unloads the
        // plug-in between the two sets of checks.
        LoadedPlugin copy(path);
        ASSERT_NE(copy.module, nullptr);
        // Loading creates 50 bitmaps even though the grid library is absent, so a change in the
        // number of pictures has to be matched here.
        EXPECT_EQ(win32test::GdiObjectCount(OBJ_BITMAP), bitmaps + 50);
        EXPECT_EQ(win32test::GdiObjectCount(OBJ_FONT), fonts + 1);
    }
    // Back to the baseline exactly: a higher count would mean a leaked picture, a lower one that
    // something else was deleted.
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_BITMAP), bitmaps);
    EXPECT_EQ(win32test::GdiObjectCount(OBJ_FONT), fonts);
}

} // namespace

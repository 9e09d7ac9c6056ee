// DllMessage's answer for every code, including unknown ones.
#include "test_support.h"

namespace {

using pctest::PluginTest;

// No answer expected in these tests equals this value, so finding it after a call proves that
// nothing was written. A zero could not show that, because some codes really do write 0.
const uintptr_t kUntouched = 0xDEADBEEF;

// A stack of five units with a 538T in slot 2 whose slot-record byte at +0x190 is 0x5A.
class Dispatcher : public PluginTest {
protected:
    // The chassis is filled in before DllInitialize, and the log is emptied afterwards so that a
    // test can compare the whole log with the calls its own message caused. Slots count from 1, so
    // slots[1] is slot 2, the default slot of module().
    Dispatcher() {
        data.chassis->type = CV_CHASSIS_STACK;
        data.chassis->unitCount = 5;
        data.chassis->slots[1].flag = 0x5A;
        DllInitialize(&data.ctx);
        host().log.clear();
    }
    // Marks *answer first, so each call shows both its result and whether it wrote, even when a
    // test reuses one variable for several messages.
    int send(UINT msg, WPARAM wParam, uintptr_t* answer) {
        *answer = kUntouched;
        return DllMessage(&data.ctx, msg, wParam, (LPARAM)answer);
    }
    // The handle is just the address of the member mod, so a second call changes the module behind
    // the first handle. The parameters run type, slot, variant, while the struct is filled in the
    // order type, variant, slot.
    WPARAM module(uint32_t type, int slot = 2, int variant = 1) {
        mod = {type, variant, slot};
        return (WPARAM)fake::handle(mod);
    }
    fake::Module mod;
};

// One row of either table below. The result and the written flag are separate expectations,
// because a code can return 0 and still store a zero answer.
struct Case {
    const char* name;
    UINT msg;
    uint32_t wParamOrType; // a module type for 202, 210, 211
    int result;
    bool written;      // *lParam written
    uintptr_t answer;  // when written and not a pointer
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on a
// failure, where it would otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Three kinds of answer are kept apart here: nothing written (result 0), a null pointer written
// (result 0, as for view 113), and a value written (result 1, as for the five units).
const Case kPlainCases[] = {
    {"UnknownZero", 0, 0, 0, false, 0},
    {"Unknown200", 200, 0, 0, false, 0},
    {"Code205", 205, 0, 0, false, 0},
    {"Code206", 206, 0, 0, false, 0},
    {"Code207", 207, 0, 0, false, 0},
    {"Code208", 208, 0, 0, false, 0},
    {"ViewClass212NotAnswered", DLLMSG_GETVIEWCLASS, 0, 0, false, 0},
    {"Code2007AnswersNothing", DLLMSG_2007, 0, 0, false, 0},
    {"Unknown9999", 9999, 0, 0, false, 0},
    {"ViewDesc113Null", DLLMSG_GETVIEWDESC, 113, 0, true, 0},
    {"CreateData200", DLLMSG_CREATEDATA, 200, 0, false, 0},
    {"ChassisSingleNone", DLLMSG_GETCHASSISDESC, 3, 0, true, 0},
    {"UnitCountStack", DLLMSG_GETUNITCOUNT, 0, 1, true, 5},
};

class PlainCodes : public Dispatcher, public ::testing::WithParamInterface<Case> {};

// Here wParamOrType goes into wParam as a plain number; ModuleCodes turns the same field into a
// module handle.
TEST_P(PlainCodes, AnswerAsDocumented) {
    const Case& c = GetParam();
    uintptr_t answer;
    EXPECT_EQ(send(c.msg, c.wParamOrType, &answer), c.result);
    if (c.written)
        EXPECT_EQ(answer, c.answer);
    else
        EXPECT_EQ(answer, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, PlainCodes, ::testing::ValuesIn(kPlainCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// These codes take a module handle in wParam. The modules sit in slot 2, which is why type 0x47
// answers 0x5A to DLLMSG_211, while type 0xCB answers 24, a value unrelated to that slot byte.
const Case kModuleCases[] = {
    {"Query210Hub538", DLLMSG_210, 0x47, 1, true, 0x0003000C},
    {"Query210Other", DLLMSG_210, 0x41, 0, false, 0},
    {"Query211Hub538SlotByte", DLLMSG_211, 0x47, 1, true, 0x5A},
    {"Query211CbIs24", DLLMSG_211, 0xCB, 1, true, 24},
    {"Query211Other", DLLMSG_211, 200, 0, false, 0},
    {"ModuleDescUnknownType", DLLMSG_GETMODULEDESC, 204, 0, false, 0},
};

class ModuleCodes : public Dispatcher, public ::testing::WithParamInterface<Case> {};

TEST_P(ModuleCodes, AnswerAsDocumented) {
    const Case& c = GetParam();
    uintptr_t answer;
    EXPECT_EQ(send(c.msg, module(c.wParamOrType), &answer), c.result);
    if (c.written)
        EXPECT_EQ(answer, c.answer);
    else
        EXPECT_EQ(answer, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, ModuleCodes, ::testing::ValuesIn(kModuleCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The comparison is by address, so pc_select_module_desc must return the same descriptor each time
// it gets the same type and variant.
TEST_F(Dispatcher, ModuleDescriptorIsWrittenForACataloguedType) {
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETMODULEDESC, module(200, 1, 0), &answer), 1);
    EXPECT_EQ(answer, (uintptr_t)pc_select_module_desc(200, 0));
}

// The picture is built from the unit count: five units give five nested elements. The ASSERT comes
// first because the next line dereferences the pointer.
TEST_F(Dispatcher, StackChassisDescriptorForChassisType7) {
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, &answer), 1);
    const CV_CHASSISDESC* desc = reinterpret_cast<const CV_CHASSISDESC*>(answer);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(pctest::list_length(desc->picture[0].nested), 5u);
}

// Valid slots run from 1 to CV_MAXSLOTS inclusive. Both neighbours of that range and a negative
// slot must be turned down before the slot record is read, and the last slot must still answer.
TEST_F(Dispatcher, Query211OutsideTheSlotsIsNotAnswered) {
    uintptr_t answer;
    for (int slot : {0, -1, (int)CV_MAXSLOTS + 1}) {
        EXPECT_EQ(send(DLLMSG_211, module(0x47, slot), &answer), 0) << slot;
        EXPECT_EQ(answer, kUntouched);
    }
    EXPECT_EQ(send(DLLMSG_211, module(0x47, CV_MAXSLOTS), &answer), 1);
}

// The type is changed after DllInitialize, so the query has to read the chassis when it is asked.
// unitCount is still 5 here, which shows that a single chassis ignores it.
TEST_F(Dispatcher, UnitCountOfASingleChassisIsOne) {
    data.chassis->type = CV_CHASSIS_SINGLE;
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETUNITCOUNT, 0, &answer), 1);
    EXPECT_EQ(answer, 1u);
}

TEST_F(Dispatcher, UnitCountOfAnotherChassisTypeIsNotAnswered) {
    data.chassis->type = 5;
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETUNITCOUNT, 0, &answer), 0);
    EXPECT_EQ(answer, kUntouched);
}

// The count is passed on without a limit, and a stack of 0 units still counts as answered. The
// largest value must be widened as unsigned: sign extension to a 64-bit answer would no longer
// equal 0xFFFFFFFF.
TEST_F(Dispatcher, UnitCountAnswersEveryUnitOfTheStack) {
    const uint32_t cases[] = {0, 1, 8, 9, 200, 0xFFFFFFFFu};
    for (uint32_t count : cases) {
        data.chassis->unitCount = count;
        uintptr_t answer;
        EXPECT_EQ(send(DLLMSG_GETUNITCOUNT, 0, &answer), 1);
        EXPECT_EQ(answer, (uintptr_t)count) << count;
    }
}

// The count and the picture have different limits: with nine units the number stays 9, while the
// nested list is cut at 8.
TEST_F(Dispatcher, NineUnitStackCountsNineButItsPictureStopsAtEight) {
    data.chassis->unitCount = 9;
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETUNITCOUNT, 0, &answer), 1);
    EXPECT_EQ(answer, 9u);
    EXPECT_EQ(send(DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, &answer), 1);
    const CV_CHASSISDESC* desc = reinterpret_cast<const CV_CHASSISDESC*>(answer);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(pctest::list_length(desc->picture[0].nested), 8u);
}

// The command number travels in lParam. The next test puts 100 in wParam instead and expects no
// view to open.
TEST_F(Dispatcher, MenuCommand100OpensRmonPorts) {
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_MENUCOMMAND, 0, 100), 1);
    EXPECT_EQ(host().log, std::vector<std::string>{"guiOpenView \"rmon ports\" 0 0 0"});
}

TEST_F(Dispatcher, OtherMenuCommandsAreTakenAndOpenNothing) {
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_MENUCOMMAND, 0, 101), 1);
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_MENUCOMMAND, 100, 0), 1);
    EXPECT_TRUE(host().log.empty());
}

// A view with a data class, as the procedure views will add them.
const CV_VIEWDESC kTestDesc = {60, 8, 8, 0, 0, NULL, {0, 0, 0}, NULL, NULL, NULL, {0, 0}, NULL};
const CV_DATACLASS kTestClass = {0, CV_DATACLASS_ID, 0, 6, NULL, NULL, NULL, NULL, NULL, NULL};
// pc_view_table is a bare pointer without a length, so the zero row closes the table.
const PC_VIEW kTestViews[] = {{126, &kTestDesc, &kTestClass}, {0, NULL, NULL}};

// Finding the descriptor makes no host call, so the log holds only the mgmtCreateData line from
// the second message.
TEST_F(Dispatcher, ViewRowsAnswerTheirDescriptorAndDataBlock) {
    pc_view_table = kTestViews;
    CV_DATABLOCK block = {};
    host().createDataResult = &block;
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_GETVIEWDESC, 126, &answer), 1);
    EXPECT_EQ(answer, (uintptr_t)&kTestDesc);
    EXPECT_EQ(send(DLLMSG_CREATEDATA, 126, &answer), 1);
    EXPECT_EQ(answer, (uintptr_t)&block);
    EXPECT_EQ(host().log, std::vector<std::string>{"mgmtCreateData class=2001 user=0"});
}

// The row has a data class, so the request does reach the host; a null block from there must
// become result 0 and not a stored null.
TEST_F(Dispatcher, CreateDataWithoutABlockAnswersNothing) {
    pc_view_table = kTestViews;
    host().createDataResult = nullptr;
    uintptr_t answer;
    EXPECT_EQ(send(DLLMSG_CREATEDATA, 126, &answer), 0);
    EXPECT_EQ(answer, kUntouched);
}

// Before a DllInitialize has kept a database, the queries read the context's own.
class BeforeInitialize : public PluginTest {
protected:
    BeforeInitialize() {
        data.chassis->type = CV_CHASSIS_STACK;
        data.chassis->unitCount = 3;
        data.chassis->slots[0].flag = 7;
    }
};

TEST_F(BeforeInitialize, QueriesUseTheContextsDatabase) {
    uintptr_t answer = 0;
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_GETUNITCOUNT, 0, (LPARAM)&answer), 1);
    EXPECT_EQ(answer, 3u);
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, (LPARAM)&answer), 1);
    EXPECT_EQ(pctest::list_length(reinterpret_cast<const CV_CHASSISDESC*>(answer)->picture[0].nested), 3u);
    fake::Module hub{0x47, 1, 1};
    EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_211, (WPARAM)fake::handle(hub), (LPARAM)&answer), 1);
    EXPECT_EQ(answer, 7u);
}

// The zeroed context has no database to fall back on. The chassis query still writes a null
// pointer, whereas the other two leave the answer alone, so the marker must be set again before
// the last query.
TEST_F(BeforeInitialize, WithoutAnyDatabaseNothingIsAnswered) {
    CV_PLUGINCTX empty = {};
    uintptr_t answer = kUntouched;
    EXPECT_EQ(DllMessage(&empty, DLLMSG_GETUNITCOUNT, 0, (LPARAM)&answer), 0);
    EXPECT_EQ(answer, kUntouched);
    EXPECT_EQ(DllMessage(&empty, DLLMSG_GETCHASSISDESC, CV_CHASSIS_STACK, (LPARAM)&answer), 0);
    EXPECT_EQ(answer, 0u);
    fake::Module hub{0x47, 1, 1};
    answer = kUntouched;
    EXPECT_EQ(DllMessage(&empty, DLLMSG_211, (WPARAM)fake::handle(hub), (LPARAM)&answer), 0);
    EXPECT_EQ(answer, kUntouched);
}

} // namespace

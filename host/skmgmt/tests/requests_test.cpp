// Request semantics against the simulated agent: parts, kinds, statuses, nesting, walks, rows, polls, sets.
#include "fixture.h"

#include <hostapi/skmgmt.h>

#include <cstring>
#include <deque>

namespace skmgmt_test {
namespace {

// The gaps matter to the tests: ifType and ifDescr have no row 3, pcomLedIndex has no row 4, and
// row 5 has an index but no program. The @type line declares an object without any instance, for
// the empty-table test. The @writable line leaves out sysName, which the read-only test depends
// on. Changing a row here changes row counts and error positions in several tests.
const char kData[] = R"(sysName.0 = STRING: unit-1
sysUpTime.0 = Timeticks: (1000) 0:00:10.00
dot1dBaseNumPorts.0 = INTEGER: 4
ifType.1 = INTEGER: 6
ifType.2 = INTEGER: 6
ifType.4 = INTEGER: 15
ifDescr.1 = STRING: port 1
ifDescr.2 = STRING: port 2
ifDescr.4 = STRING: port 4
ifMtu.1 = INTEGER: 1500
pcomLedIndex.1 = INTEGER: 1
pcomLedIndex.2 = INTEGER: 2
pcomLedIndex.3 = INTEGER: 3
pcomLedIndex.5 = INTEGER: 5
pcomLedIndex.6 = INTEGER: 6
pcomLedProgram.1 = Hex-STRING: 02 FF
pcomLedProgram.2 = Hex-STRING: 00 05 03
pcomLedProgram.3 = Hex-STRING: 02 00
pcomLedProgram.6 = Hex-STRING: 04 FF
qqEmptyColumn.1 = INTEGER: 1
sysContact.0 = STRING: ops
ebrMultiSwManualFilter.1 = INTEGER: 1
ebrMultiSwManualFilter.2 = INTEGER: 2
ebrIfSpeed.1 = Gauge32: 10
ebrIfOid.1 = OID: .1.3.6.1.2.1.26.4.10
dot1dStaticStatus.0.0.12.0.1.0.0 = INTEGER: 3
@type emptyTableStatus INTEGER
@writable sysContact ebrMultiSwManualFilter ebrIfSpeed ebrIfOid dot1dStaticStatus
)";

// Fixture for requests to an agent that holds kData. Each get stores its parts in the parts
// vector, so a test can issue a request and then look at what its callback saw.
class Requests : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        useAgent(kData);
    }

    // Runs a get and captures every part.
    int get(int (*issue)(CV_DATABLOCK*, HCV_GROUP, CV_GETRESPONSEPROC, void*, const void*, uint32_t), HCV_GROUP g,
            const void* instance, uint32_t count, uint32_t objects) {
        // Kept for as long as the test runs: a poll calls it back later.
        collectors.push_back([this, count, objects](CV_DATABLOCK* b, CV_RESPONSE* r) {
            // A counted request that meets the end of the table still has error words for the full
            // count, so the larger number is captured: 2 rows found of 4 asked for means 4 rows
            // are read. With no data, no rows are captured at all.
            uint32_t rows = r->status == CVS_NODATA ? 0 : std::max<uint32_t>(r->rowCount, count);
            if (r->rowCount == 0 && count == 0) rows = 0;
            parts.push_back(capture(b, r, objects, rows));
            return 0;
        });
        // The request gets a pointer to the stored function as its user word, and onGet calls
        // through it. A poll uses that pointer again on later ticks.
        return issue(block, g, onGet, &collectors.back(), instance, count);
    }

    std::vector<Part> parts;
    // A deque leaves its elements in place when more are added at the end, so pointers given to
    // earlier requests stay good. A vector could move them as it grows.
    std::deque<GetFn> collectors;
};

TEST_F(Requests, ScalarsAnswerOnePartWithInstanceZero) {
    HCV_GROUP g = defineNames({"sysName", "dot1dBaseNumPorts", "noSuchThing"}, CVG_SCALAR);
    ASSERT_EQ(get(ireqw, g, nullptr, 1, 3), 0);
    ASSERT_EQ(parts.size(), 1u);
    const Part& p = parts[0];
    EXPECT_EQ(p.status, 0u);
    // One object is unknown, so the part is only partly valid, yet the request itself succeeds
    // with status 0.
    EXPECT_EQ(p.flags, CVK_SOMEVALID | CVR_LASTPART);
    EXPECT_EQ(p.dataStatus, CVK_SOMEVALID);
    EXPECT_EQ(p.rowCount, 1u);
    EXPECT_EQ(p.firstRow, 1u);
    // Values are counted from 0 across the whole part: 3 objects in 1 row end at index 2.
    EXPECT_EQ(p.lastValueIndex, 2u);
    EXPECT_EQ(p.slot, 1u);
    EXPECT_EQ(p.texts[0], "unit-1");
    EXPECT_EQ(p.integers[1], 4);
    EXPECT_EQ(p.errors, (std::vector<uint32_t>{0, 0, agent::NoSuchObject}));
    EXPECT_EQ(p.instances[0], std::vector<uint32_t>{0});
    // The whole group goes out as one GET, with instance 0 added to each name.
    EXPECT_EQ(agent->transcript().back().toText(),
              "GET sysName.0, dot1dBaseNumPorts.0, noSuchThing.0 -> sysName.0 = STRING: \"unit-1\"; "
              "dot1dBaseNumPorts.0 = INTEGER: 4; noSuchThing.0: noSuchObject");
}

TEST_F(Requests, CallbackIssuingAWaitingRequestHasItAnsweredBeforeTheOuterReturns) {
    HCV_GROUP outer = defineNames({"sysName"}, CVG_SCALAR);
    HCV_GROUP inner = defineNames({"ifType"}, CVG_WALK);
    std::vector<std::string> events;
    GetFn innerFn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        events.push_back("inner rows " + std::to_string(r->rowCount));
        return 0;
    };
    GetFn outerFn = [&](CV_DATABLOCK* b, CV_RESPONSE*) {
        events.push_back("outer");
        // The inner request is issued while the outer one is still being answered. Its callback
        // has to run before ireqw returns, as the event order below proves; the host must not hold
        // it back until the outer callback ends.
        EXPECT_EQ(ireqw(b, inner, onGet, &innerFn, nullptr, 0), 0);
        events.push_back("outer after inner");
        return 0;
    };
    ASSERT_EQ(ireq(block, outer, onGet, &outerFn, nullptr, 1), 0);
    events.push_back("returned");
    // The three inner rows are ifType 1, 2 and 4. "returned" comes last, so ireq too has run its
    // callback by the time it returns.
    EXPECT_EQ(events, (std::vector<std::string>{"outer", "inner rows 3", "outer after inner", "returned"}));
}

TEST_F(Requests, ToTheEndWalkComesAsOnePartByDefault) {
    HCV_GROUP g = defineNames({"pcomLedIndex", "pcomLedProgram"}, CVG_WALK);
    // A null start with count 0 walks the table from its first row to its end.
    ASSERT_EQ(get(ireqw, g, nullptr, 0, 2), 0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].rowCount, 5u);
    EXPECT_EQ(parts[0].flags, CVK_SOMEVALID | CVR_LASTPART); // LED 5 has no program
    // Error words run row by row. LED 5 is the fourth row and its program the second object: 3 * 2
    // + 1 = 7. The row counts as found because its index exists.
    EXPECT_EQ(parts[0].errors[7], agent::NoSuchInstance);
    EXPECT_EQ(parts[0].instances, (std::vector<std::vector<uint32_t>>{{1}, {2}, {3}, {5}, {6}}));
}

TEST_F(Requests, MultiPartWalkMarksOnlyTheLastPart) {
    // Five rows at two to a part arrive as 2, 2 and 1. A consumer must therefore wait for
    // CVR_LASTPART before it treats the table as complete.
    skmgmt::setPartRows(2);
    HCV_GROUP g = defineNames({"pcomLedIndex"}, CVG_WALK);
    ASSERT_EQ(get(ireqw, g, nullptr, 0, 1), 0);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].flags, CVK_ALLVALID);
    EXPECT_EQ(parts[1].flags, CVK_ALLVALID);
    EXPECT_EQ(parts[2].flags, CVK_ALLVALID | CVR_LASTPART);
    EXPECT_EQ(parts[0].firstRow, 1u);
    EXPECT_EQ(parts[1].firstRow, 3u);
    EXPECT_EQ(parts[2].firstRow, 5u);
    EXPECT_EQ(parts[2].rowCount, 1u);
    // firstRow counts the rows found and not their instances: this part begins at row 3, and its
    // second row, the fourth found, has instance 5.
    EXPECT_EQ(parts[1].instances, (std::vector<std::vector<uint32_t>>{{3}, {5}}));
}

TEST_F(Requests, TableEndInsideAPartKeepsCountRowsWithErrorsPastTheEnd) {
    HCV_GROUP g = defineNames({"ifType", "ifDescr"}, CVG_WALK);
    // A walk begins after its start instance, so starting at {1} gives rows 2 and 4.
    CV_INSTANCE start{};
    start.count = 1;
    start.subIds[0] = 1;
    ASSERT_EQ(get(ireqw, g, &start, 4, 2), 0);
    ASSERT_EQ(parts.size(), 1u);
    const Part& p = parts[0];
    EXPECT_EQ(p.status, 0u);
    EXPECT_EQ(p.rowCount, 2u); // rows 2 and 4 were found
    EXPECT_EQ(p.flags, CVK_SOMEVALID | CVR_LASTPART);
    // Four rows were asked for with two objects each, so there are 8 error words although only 2
    // rows exist. The first 4 belong to the found rows, and the rest must be non-zero so that
    // nobody takes those places for values.
    ASSERT_EQ(p.errors.size(), 8u);
    EXPECT_EQ(std::vector<uint32_t>(p.errors.begin(), p.errors.begin() + 4), (std::vector<uint32_t>{0, 0, 0, 0}));
    for (size_t k = 4; k < 8; ++k) EXPECT_NE(p.errors[k], 0u) << k;
    EXPECT_EQ(p.texts[3], "port 4");
}

TEST_F(Requests, EmptyTableAnswersKindTwoWithNoRows) {
    // The object is known but has no instances. The agent did answer, so the status stays 0; a
    // silent agent gives CVS_NODATA instead.
    HCV_GROUP g = defineNames({"emptyTableStatus"}, CVG_WALK);
    ASSERT_EQ(get(ireqw, g, nullptr, 0, 1), 0);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].status, 0u);
    EXPECT_EQ(parts[0].rowCount, 0u);
    EXPECT_EQ(parts[0].flags, CVK_NONEVALID | CVR_LASTPART);
    EXPECT_EQ(parts[0].dataStatus, CVK_NONEVALID);
}

TEST_F(Requests, WalkNeverRunsIntoAnotherObject) {
    HCV_GROUP g = defineNames({"ifMtu"}, CVG_WALK);
    ASSERT_EQ(get(ireqw, g, nullptr, 0, 1), 0);
    EXPECT_EQ(parts[0].rowCount, 1u);
    EXPECT_EQ(agent->transcript().back().toText(), "GETBULK (0, 16) ifMtu -> ifMtu.1 = INTEGER: 1500; ifMtu.1: endOfMibView");
}

// The PDUs a read sends: a walk step of N rows is one GETBULK (0, N) of every column, a one-row lookup one
// GETNEXT of every column; a column that skips an index gives that row noSuchInstance.
struct ShapeCase {
    const char* name;
    uint32_t count;
    const char* request; // the one transcript line's request part
    uint32_t rows;
};

class RequestShapes : public Requests, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RequestShapes, OneRequestPerStepOfAllColumns) {
    HCV_GROUP g = defineNames({"pcomLedIndex", "pcomLedProgram"}, CVG_WALK);
    agent->clearTranscript();
    ASSERT_EQ(get(ireqw, g, nullptr, GetParam().count, 2), 0);
    ASSERT_EQ(agent->transcript().size(), 1u) << agent->transcriptText();
    std::string line = agent->transcript()[0].toText();
    EXPECT_EQ(line.substr(0, line.find(" ->")), GetParam().request);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].rowCount, GetParam().rows);
    // Row 4 (index 5) has no pcomLedProgram: noSuchInstance, and row 5 (index 6) its own value.
    if (GetParam().rows == 5) {
        EXPECT_EQ(parts[0].errors[7], agent::NoSuchInstance);
        EXPECT_EQ(parts[0].instances[4], std::vector<uint32_t>{6});
        EXPECT_EQ(parts[0].errors[9], 0u);
        EXPECT_EQ(parts[0].texts[9], "\x04\xFF");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RequestShapes,
    ::testing::Values(ShapeCase{"Lookup", 1, "GETNEXT pcomLedIndex, pcomLedProgram", 1},
                      ShapeCase{"StepOfFour", 4, "GETBULK (0, 4) pcomLedIndex, pcomLedProgram", 4},
                      ShapeCase{"StepPastTheEnd", 8, "GETBULK (0, 8) pcomLedIndex, pcomLedProgram", 5}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(Requests, RowsByNumberStartAtRowOneAndKeepGapsInPlace) {
    HCV_GROUP g = defineNames({"ifType", "ifDescr"}, CVG_ROWS);
    // For this kind of group the instance argument is a row number cast to a pointer, not the
    // address of a record. Row 0 means starting at row 1.
    ASSERT_EQ(get(ireqw, g, reinterpret_cast<const void*>(0), 4, 2), 0);
    ASSERT_EQ(parts.size(), 1u);
    const Part& p = parts[0];
    EXPECT_EQ(p.firstRow, 1u);
    EXPECT_EQ(p.rowCount, 4u);
    EXPECT_EQ(p.flags, CVK_SOMEVALID | CVR_LASTPART);
    EXPECT_EQ(p.instances, (std::vector<std::vector<uint32_t>>{{1}, {2}, {3}, {4}}));
    // Row 3 doesn't exist but keeps its place, with its two errors at indexes 4 and 5. Row 4 thus
    // stays at index 3 and its ifType is value 3 * 2 = 6. A walk would have left the gap out.
    EXPECT_EQ(p.errors, (std::vector<uint32_t>{0, 0, 0, 0, agent::NoSuchInstance, agent::NoSuchInstance, 0, 0}));
    EXPECT_EQ(p.integers[6], 15);
}

TEST_F(Requests, RowsZeroAndZeroReadEveryRow) {
    HCV_GROUP g = defineNames({"ifType"}, CVG_ROWS);
    ASSERT_EQ(get(ireqw, g, nullptr, 0, 1), 0);
    ASSERT_EQ(parts.size(), 1u);
    // With count 0 the read runs on to the last row there is. The missing row 3 neither ends it
    // nor drops out of the count.
    EXPECT_EQ(parts[0].rowCount, 4u);
    EXPECT_EQ(parts[0].firstRow, 1u);
}

TEST_F(Requests, RowsFromARowToTheEnd) {
    HCV_GROUP g = defineNames({"ifType"}, CVG_ROWS);
    ASSERT_EQ(get(ireqw, g, reinterpret_cast<const void*>(2), 0, 1), 0);
    EXPECT_EQ(parts[0].firstRow, 2u);
    // Rows 2, 3 and 4, with the gap at 3 counted.
    EXPECT_EQ(parts[0].rowCount, 3u);
}

// One way to get no answer. The function changes the agent or the block before the requests are
// issued.
struct SilentCase {
    const char* name;
    std::function<void(HostTest&, agent::Agent&, CV_DATABLOCK*)> arrange;
};
std::ostream& operator<<(std::ostream& os, const SilentCase& c) { return os << c.name; }

// Requests already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NoAnswer : public Requests, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(NoAnswer, EndsWithNoDataAndEveryValueInError) {
    GetParam().arrange(*this, *agent, block);
    HCV_GROUP g = defineNames({"sysName", "sysContact"}, CVG_SCALAR);
    // The waiting form hands the status back as its result. The plain form returns 0 and tells of
    // the silence only through the callback, so a caller of ireq has to look at the part's status.
    EXPECT_EQ(get(ireqw, g, nullptr, 1, 2), int(CVS_NODATA));
    EXPECT_EQ(get(ireq, g, nullptr, 1, 2), 0);
    ASSERT_EQ(parts.size(), 2u);
    for (const Part& p : parts) {
        EXPECT_EQ(p.status, CVS_NODATA);
        EXPECT_EQ(p.rowCount, 0u);
        EXPECT_EQ(p.flags, CVK_NONEVALID | CVR_LASTPART);
        EXPECT_EQ(p.dataStatus, CVK_NONEVALID);
    }
}

TEST_F(Requests, SilentAgentsPartStillHasARowOfErrorWords) {
    agent->setDown(true);
    HCV_GROUP g = defineNames({"sysName", "sysContact"}, CVG_WALK);
    std::vector<uint32_t> errors;
    // A function of its own is needed because get() captures no rows when there is no data. The
    // words are copied out during the callback, as the response is only looked at while it runs.
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE* r) {
        errors.assign(r->errors, r->errors + 2);
        return 0;
    };
    EXPECT_EQ(ireqw(block, g, onGet, &fn, nullptr, 0), int(CVS_NODATA));
    // Though rowCount is 0, there is one error word per object and each holds the status itself.
    // Code that checks errors without looking at rowCount still finds no valid value.
    EXPECT_EQ(errors, (std::vector<uint32_t>{CVS_NODATA, CVS_NODATA}));
}

// The agent is down, the community is unknown, its suffix names no loaded data set, or nothing
// answers at the address. All four must look the same to the caller. The override texts are
// literals, so the block may go on pointing at them after the function returns.
INSTANTIATE_TEST_SUITE_P(
    Agents, NoAnswer,
    ::testing::Values(SilentCase{"AgentDown", [](HostTest&, agent::Agent& a, CV_DATABLOCK*) { a.setDown(true); }},
                      SilentCase{"UnknownCommunity",
                                 [](HostTest&, agent::Agent&, CV_DATABLOCK* b) { b->communityOverride = "public"; }},
                      SilentCase{"UnknownSuffix",
                                 [](HostTest&, agent::Agent&, CV_DATABLOCK* b) { b->communityOverride = "s3cret:vsd9"; }},
                      SilentCase{"NoAgentAtAddress",
                                 [](HostTest&, agent::Agent&, CV_DATABLOCK* b) {
                                     const uint8_t other[4] = {10, 0, 0, 99};
                                     std::memcpy(b->addressOverride, other, 4);
                                 }}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

TEST_F(Requests, CommunitySuffixSelectsAnotherDataSet) {
    // This data is added under its own suffix beside the main set, which has "unit-1" as its name.
    // Reading "vsd two" shows that the suffix chose the set.
    agent->loadText("@community :vsd2\nsysName.0 = STRING: vsd two\n", "vsd.walk");
    block->communityOverride = "s3cret:vsd2";
    HCV_GROUP g = defineNames({"sysName"}, CVG_SCALAR);
    ASSERT_EQ(get(ireqw, g, nullptr, 1, 1), 0);
    EXPECT_EQ(parts[0].texts[0], "vsd two");
}

TEST_F(Requests, NullOrReleasedGroupAnswersAnErrorAndCallsNothing) {
    HCV_GROUP g = defineNames({"sysName"}, CVG_SCALAR);
    // The handle is used after its release on purpose. The host has to recognise it as dead in the
    // plain, waiting and polling forms, and in a second free.
    ASSERT_EQ(mgmtFreeGroup(g), 0);
    EXPECT_EQ(get(ireq, g, nullptr, 1, 1), int(CVS_FAILED));
    EXPECT_EQ(get(ireqw, nullptr, nullptr, 1, 1), int(CVS_FAILED));
    EXPECT_EQ(get(ireq_poll, g, nullptr, 1, 1), int(CVS_FAILED));
    EXPECT_NE(mgmtFreeGroup(g), 0);
    EXPECT_TRUE(parts.empty());
    // The refusal comes before anything is sent, so the agent has seen no request.
    EXPECT_TRUE(agent->transcript().empty());
}

TEST_F(Requests, MalformedGroupDefinitionsFail) {
    // The handle starts as a non-null value, so finding null afterwards proves that the failed
    // call cleared it. A caller can't then go on to use an old handle by mistake.
    HCV_GROUP g = reinterpret_cast<HCV_GROUP>(1);
    const char* none[] = {nullptr};
    EXPECT_NE(mgmtDefineNameGroup(&g, none, CVG_SCALAR, nullptr), 0);
    EXPECT_EQ(g, nullptr);
    const char* names[] = {"sysName", nullptr};
    // Kind 3 is not a group kind that can be defined, although the name list is in order.
    EXPECT_NE(mgmtDefineNameGroup(&g, names, 3, nullptr), 0);
    const CV_GROUPDEF unnamed[] = {{0, 1, nullptr, CVD_INTEGER, 4}, {0, 0, nullptr, CVD_END, 0}};
    EXPECT_NE(mgmtDefineGroup(&g, unnamed, CVG_SCALAR, nullptr), 0);
    // No failed definition may leave a half-built group behind.
    EXPECT_EQ(skmgmt::liveGroupCount(), 0u);
}

TEST_F(Requests, PollsRunOnlyOnTicksAndAdvanceUpTime) {
    HCV_GROUP g = defineNames({"sysUpTime"}, CVG_SCALAR);
    ASSERT_EQ(get(ireq_poll, g, nullptr, 1, 1), 0);
    // Issuing a poll sends no first answer; the callback waits for a tick.
    EXPECT_TRUE(parts.empty());
    // tick returns the number of polls it ran. The time moves on before the polls read it: 1000 +
    // 500 gives 1500 in the first part, and the second tick gives 2000.
    EXPECT_EQ(skmgmt::tick(500), 1);
    EXPECT_EQ(skmgmt::tick(500), 1);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].integers[0], 1500);
    EXPECT_EQ(parts[1].integers[0], 2000);
}

TEST_F(Requests, NoPollAfterItsGroupIsFreed) {
    HCV_GROUP g = defineNames({"sysUpTime"}, CVG_SCALAR);
    ASSERT_EQ(get(ireq_poll, g, nullptr, 1, 1), 0);
    ASSERT_EQ(mgmtFreeGroup(g), 0);
    // Freeing the group removes its polls at once, not at the next tick, so the callback can't run
    // with a dead group.
    EXPECT_EQ(skmgmt::pollCount(), 0u);
    EXPECT_EQ(skmgmt::tick(), 0);
    EXPECT_TRUE(parts.empty());
}

TEST_F(Requests, PollFreeingItsGroupInItsCallbackStopsRepeating) {
    HCV_GROUP g = defineNames({"sysUpTime"}, CVG_SCALAR);
    int calls = 0;
    GetFn fn = [&](CV_DATABLOCK*, CV_RESPONSE*) {
        ++calls;
        // The group goes away while its own poll is being answered. The host must finish this call
        // without touching the freed group and must not schedule the poll again, so the second
        // tick leaves calls at 1.
        mgmtFreeGroup(g);
        return 0;
    };
    ASSERT_EQ(ireq_poll(block, g, onGet, &fn, nullptr, 1), 0);
    skmgmt::tick();
    skmgmt::tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(Requests, PollOfAWalkKeepsItsOwnStartInstance) {
    HCV_GROUP g = defineNames({"ifType"}, CVG_WALK);
    {
        // The record lives only in this block and is changed before it ends, while the poll first
        // runs after that. The host therefore needs its own copy.
        CV_INSTANCE start{};
        start.count = 1;
        start.subIds[0] = 2;
        ASSERT_EQ(get(ireq_poll, g, &start, 1, 1), 0);
        start.subIds[0] = 0; // the caller's record changes or goes away
    }
    skmgmt::tick();
    ASSERT_EQ(parts.size(), 1u);
    // The walk still starts after {2} and finds 4. Had it used the changed record with {0}, it
    // would have found 1.
    EXPECT_EQ(parts[0].instances[0], std::vector<uint32_t>{4});
}

TEST_F(Requests, ClosingTheBlockCancelsItsPolls) {
    HCV_GROUP g = defineNames({"sysUpTime"}, CVG_SCALAR);
    ASSERT_EQ(get(ireq_poll, g, nullptr, 1, 1), 0);
    skmgmt::closeBlock(block);
    // The fixture must no longer hold the closed block.
    block = nullptr;
    EXPECT_EQ(skmgmt::tick(), 0);
    EXPECT_TRUE(parts.empty());
}

// ---- Sets

CV_VALUE integerValue(int32_t v, uint32_t syntax = 0) {
    // Everything not set here is zero, and a syntax of 0 leaves the choice of type to the object
    // being set.
    CV_VALUE cell{};
    cell.syntax = syntax;
    cell.intValue = v;
    return cell;
}

// One set with two variables: the request word, what is passed as the instance, and the instances
// at which the agent should see the first and the second variable.
struct SetCase {
    const char* name;
    uint32_t word;
    int instanceKind; // 0 none, 1 row number 2, 2 one instance {7}, 3 one instance per variable {1}, {2}
    std::vector<uint32_t> first, second;
};
std::ostream& operator<<(std::ostream& os, const SetCase& c) { return os << c.name; }

class SetForms : public Requests, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetForms, InstanceReadsAsTheWordSaysAndTheWordComesBack) {
    const SetCase& c = GetParam();
    // Some cases write to instances 0 and 7, which the data doesn't have, so the agent must be
    // allowed to create rows.
    agent->allowRowCreation("t", true);
    agent->defineTable("t", {"ebrMultiSwManualFilter"});
    // The same object is named twice, so the two variables can differ only in their instance. This
    // is what tells one shared instance from one per variable.
    const char* names[] = {"ebrMultiSwManualFilter", "ebrMultiSwManualFilter", nullptr};
    CV_VALUE values[2] = {integerValue(5), integerValue(6)};
    CV_VARLIST list{names, values};
    CV_INSTANCE inst[2] = {};
    inst[0].count = 1;
    inst[0].subIds[0] = c.instanceKind == 2 ? 7 : 1;
    inst[1].count = 1;
    inst[1].subIds[0] = 2;
    // The argument has three forms: a row number cast to a pointer, the address of one or two
    // instance records, or null. Nothing but the word tells the host which it is, so word and
    // argument have to match.
    const void* arg = c.instanceKind == 1 ? reinterpret_cast<const void*>(2) : c.instanceKind >= 2 ? inst : nullptr;
    std::vector<uint32_t> words;
    SetHandler h([&](CV_DATABLOCK*, CV_RESPONSE* r, uint32_t word) {
        words.push_back(word);
        EXPECT_EQ(r->flags, CVK_ALLVALID | CVR_LASTPART);
        return 0;
    });
    agent->declareObject("ebrMultiSwManualFilter", agent::Type::Integer);
    ASSERT_EQ(set_reqw(block, &list, onSet, c.word, arg), 0);
    // The callback runs once and gets the word back unchanged, so a plug-in can use it to tell
    // which set was answered.
    EXPECT_EQ(words, std::vector<uint32_t>{c.word});
    const agent::TranscriptEntry& e = agent->transcript().back();
    EXPECT_EQ(e.request[0].instance, c.first);
    EXPECT_EQ(e.request[1].instance, c.second);
}

// Row number 2 puts both variables at {2}, while a null argument read as a number is row 0 and
// means the scalar instance {0}. The single instance {7} serves both variables; the last case
// takes the two records in turn.
INSTANTIATE_TEST_SUITE_P(
    Words, SetForms,
    ::testing::Values(SetCase{"ScalarsWithNullInstance", 0x00000000, 0, {0}, {0}},
                      SetCase{"ByNumberRow", 0x40000001, 1, {2}, {2}},
                      SetCase{"ByNumberZeroIsScalar", 0x00000001, 0, {0}, {0}},
                      SetCase{"ByInstance", 0x04000002, 2, {7}, {7}},
                      SetCase{"InstancePerVariable", 0x01020022, 3, {1}, {2}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST_F(Requests, UnsetSyntaxTakesTheObjectsType) {
    CV_VALUE values[3] = {integerValue(100), {}, {}};
    const char text[] = "noc";
    // The length counts the octets without the terminator, so the agent should store just "noc".
    values[1].length = 3;
    values[1].octets = reinterpret_cast<const uint8_t*>(text);
    // Here the syntax is given, while the integer and the octet string leave it at 0. For an
    // object identifier the length counts its numbers, 9, not its bytes.
    values[2].syntax = CVV_OID;
    values[2].length = 9;
    const uint32_t mau[9] = {1, 3, 6, 1, 2, 1, 26, 4, 16};
    std::memcpy(values[2].oid, mau, sizeof mau);
    uint32_t status = 99;
    SetHandler h([&](CV_DATABLOCK*, CV_RESPONSE* r, uint32_t) {
        status = r->status;
        return 0;
    });
    CV_INSTANCE inst{};
    inst.count = 1;
    inst.subIds[0] = 1;
    // A Gauge32 and an object identifier by instance, then an octet-string scalar.
    const char* columns[] = {"ebrIfSpeed", "ebrIfOid", nullptr};
    // Values are matched to names by position, so they must lie side by side in the same order.
    // The two wanted here are apart in the first array and are copied together.
    CV_VALUE columnValues[2] = {values[0], values[2]};
    CV_VARLIST columnList{columns, columnValues};
    ASSERT_EQ(set_req(block, &columnList, onSet, CVQ_BYINSTANCE, &inst), 0);
    EXPECT_EQ(status, 0u);
    const char* scalar[] = {"sysContact", nullptr};
    CV_VARLIST scalarList{scalar, &values[1]};
    ASSERT_EQ(set_req(block, &scalarList, onSet, 0, nullptr), 0);
    EXPECT_EQ(status, 0u);
    // The value was given as a plain integer with no syntax. The agent holds it as a Gauge32
    // because that is the object's type.
    EXPECT_EQ(agent->value("ebrIfSpeed", {1}), agent::Value::makeUnsigned(agent::Type::Gauge32, 100));
    EXPECT_EQ(agent->value("sysContact", {0}), agent::Value::makeString("noc"));
    EXPECT_EQ(agent->value("ebrIfOid", {1}), agent::Value::makeOid({1, 3, 6, 1, 2, 1, 26, 4, 16}));
}

TEST_F(Requests, RejectedSetAnswersBadValueWithTheFailingVariablesErrorWord) {
    // Only the second variable is refused, so the answer has to show which one failed.
    agent->rejectSet("ebrMultiSwManualFilter", {2}, agent::BadValue);
    const char* names[] = {"ebrMultiSwManualFilter", "ebrMultiSwManualFilter", nullptr};
    CV_VALUE values[2] = {integerValue(1, CVV_INTEGER), integerValue(2, CVV_INTEGER)};
    CV_VARLIST list{names, values};
    CV_INSTANCE inst[2] = {};
    inst[0].count = inst[1].count = 1;
    inst[0].subIds[0] = 1;
    inst[1].subIds[0] = 2;
    Part p;
    SetHandler h([&](CV_DATABLOCK* b, CV_RESPONSE* r, uint32_t) {
        p = capture(b, r, 2, 1);
        return 0;
    });
    // A refused set still returns 0, since the request was carried out and answered. The refusal
    // shows only in the response, so callers have to check its status.
    ASSERT_EQ(set_reqw(block, &list, onSet, 0x22, inst), 0);
    EXPECT_EQ(p.status, CVS_BADVALUE);
    EXPECT_EQ(p.errors[0], 0u);
    EXPECT_NE(p.errors[1], 0u);
    // The second variable has an error word and the first has none, which makes the part partly
    // valid.
    EXPECT_EQ(p.flags, CVK_SOMEVALID | CVR_LASTPART);
    EXPECT_EQ(agent->value("ebrMultiSwManualFilter", {1}), agent::Value::makeInteger(1)); // nothing applied
}

TEST_F(Requests, SetOfAReadOnlyObjectIsRefusedWithKindTwo) {
    // sysName exists but isn't listed as writable in the data.
    const char* names[] = {"sysName", nullptr};
    CV_VALUE values[1] = {};
    values[0].length = 1;
    values[0].octets = reinterpret_cast<const uint8_t*>("x");
    CV_VARLIST list{names, values};
    Part p;
    SetHandler h([&](CV_DATABLOCK* b, CV_RESPONSE* r, uint32_t) {
        p = capture(b, r, 1, 1);
        return 0;
    });
    ASSERT_EQ(set_reqw(block, &list, onSet, 0, nullptr), 0);
    EXPECT_NE(p.status, 0u);
    // The only variable failed, so nothing is valid. With two variables and one failure the part
    // would be marked partly valid.
    EXPECT_EQ(p.flags, CVK_NONEVALID | CVR_LASTPART);
    EXPECT_EQ(p.errors[0], uint32_t(agent::NotWritable));
}

TEST_F(Requests, SetToASilentAgentAnswersNoData) {
    agent->setDown(true);
    const char* names[] = {"sysContact", nullptr};
    CV_VALUE values[1] = {integerValue(1)};
    CV_VARLIST list{names, values};
    uint32_t status = 0;
    SetHandler h([&](CV_DATABLOCK*, CV_RESPONSE* r, uint32_t) {
        status = r->status;
        return 0;
    });
    // Unlike a waiting get, which returns CVS_NODATA, a waiting set returns 0 even when nobody
    // answers. The callback still runs once the wait is over and carries the status.
    EXPECT_EQ(set_reqw(block, &list, onSet, 0, nullptr), 0);
    EXPECT_EQ(status, CVS_NODATA);
}

TEST_F(Requests, MalformedSetsAnswerAnErrorAndCallNothing) {
    const char* names[] = {"sysContact", nullptr};
    CV_VALUE values[1] = {integerValue(1)};
    CV_VARLIST list{names, values};
    const char* empty[] = {nullptr};
    CV_VARLIST emptyList{empty, values};
    CV_INSTANCE tooLong{};
    // The count is too large for an instance and must be refused before the numbers are read.
    tooLong.count = 64;
    int calls = 0;
    SetHandler h([&](CV_DATABLOCK*, CV_RESPONSE*, uint32_t) { return ++calls; });
    // In turn: no list, a list without names, an instance promised by the word but not given, an
    // instance that is too long, and no block. These faults are reported by the return value,
    // since no callback follows.
    EXPECT_EQ(set_req(block, nullptr, onSet, 0, nullptr), int(CVS_FAILED));
    EXPECT_EQ(set_req(block, &emptyList, onSet, 0, nullptr), int(CVS_FAILED));
    EXPECT_EQ(set_req(block, &list, onSet, CVQ_BYINSTANCE, nullptr), int(CVS_FAILED));
    EXPECT_EQ(set_req(block, &list, onSet, CVQ_BYINSTANCE, &tooLong), int(CVS_FAILED));
    EXPECT_EQ(set_req(nullptr, &list, onSet, 0, nullptr), int(CVS_FAILED));
    EXPECT_EQ(calls, 0);
}

TEST_F(Requests, TheCommunityAppearsInNoTranscriptOrLog) {
    HCV_GROUP g = defineNames({"sysName"}, CVG_SCALAR);
    get(ireqw, g, nullptr, 1, 1);
    // This suffix has no data, so the second get goes unanswered; the third is refused because its
    // group is freed. Answered, silent and refused requests thus each get a chance to write the
    // community into a text.
    block->communityOverride = "s3cret:vsd9";
    get(ireqw, g, nullptr, 1, 1);
    mgmtFreeGroup(g);
    get(ireqw, g, nullptr, 1, 1);
    EXPECT_EQ(skmgmt::transcriptText().find("s3cret"), std::string::npos);
    EXPECT_EQ(skmgmt::hostLogText().find("s3cret"), std::string::npos);
    // The unanswered request must be in the transcript. This shows that the searches above ran
    // over real text and didn't pass because nothing was recorded.
    EXPECT_NE(skmgmt::transcriptText().find("slot 1: GET sysName.0 -> no answer"), std::string::npos);
}

} // namespace
} // namespace skmgmt_test

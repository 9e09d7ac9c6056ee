/*
 * Drives an in-memory SNMP agent through get, getNext, set and getBulk and checks the answers, the
 * stored values and the transcript. Most cases start from one filtering table, loaded as text
 * whose directives say which objects may be written and how rows come and go. A request goes in
 * with a community and a list of variables; what it changed is then read back directly with value
 * and instances. Other cases build an agent of their own, where different data is needed.
 */
#include <agent/agent.h>

#include <gtest/gtest.h>

namespace {

using namespace agent;

// Two rows with status 3, plus the rules the tests lean on. An instance is six address octets and
// a port: @index takes the address from position 0 for 6 numbers and the port from position 6 for
// 1. Writing status 2 deletes a row, and writing 1 to the purge object empties the table. The
// receive port has no values here, so @type has to supply its type.
const char kFilterData[] = R"(# a stack unit's static filtering table
sysUpTime.0 = Timeticks: (1000) 0:00:10.00
dot1dStaticAddress.0.0.12.0.1.0.0 = Hex-STRING: 00 00 0C 00 01 00
dot1dStaticAllowedToGo.0.0.12.0.1.0.0 = Hex-STRING: F0 00
dot1dStaticStatus.0.0.12.0.1.0.0 = INTEGER: 3
dot1dStaticAddress.0.0.12.0.2.0.0 = Hex-STRING: 00 00 0C 00 02 00
dot1dStaticAllowedToGo.0.0.12.0.2.0.0 = Hex-STRING: 0F 00
dot1dStaticStatus.0.0.12.0.2.0.0 = INTEGER: 3
stackSwitchAddrFdbPurgeStaticEntries.0 = INTEGER: 2
ifType.1 = INTEGER: 6
@table dot1dStaticTable dot1dStaticAddress dot1dStaticReceivePort dot1dStaticAllowedToGo dot1dStaticStatus
@type dot1dStaticReceivePort INTEGER
@writable dot1dStaticAllowedToGo dot1dStaticStatus stackSwitchAddrFdbPurgeStaticEntries
@create dot1dStaticTable
@index dot1dStaticAddress 0 6
@index dot1dStaticReceivePort 6 1
@default dot1dStaticAllowedToGo = Hex-STRING: 00 00
@delete dot1dStaticStatus = 2
@purge stackSwitchAddrFdbPurgeStaticEntries = 1 dot1dStaticTable
)";

// The rows' instances in ascending order; the GETNEXT test depends on kRow1 coming before kRow2.
// kNew is absent from the data, so a set there has to create a row.
const Oid kRow1{0, 0, 12, 0, 1, 0, 0};
const Oid kRow2{0, 0, 12, 0, 2, 0, 0};
const Oid kNew{0, 0, 12, 0, 9, 0, 0};

class AgentTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so a set, fault or changed community in one
    // test does not reach the next.
    void SetUp() override { a.loadText(kFilterData, "filter.walk"); }

    // Reads leave the value at its default, while sets pass one. An empty instance means the start
    // of the column for GETNEXT.
    VarBind var(const std::string& object, const Oid& instance, Value v = Value{}) {
        return VarBind{object, instance, v, NoError};
    }

    // The name turns up again in the transcript entries; the second argument is the community that
    // requests must carry.
    Agent a{"unit 2", "s3cret"};
};

// Each variable gets its own result, so one failure does not spoil the others. A missing instance
// of a known object and an unknown object are told apart.
TEST_F(AgentTest, GetAnswersPerVariable) {
    Answer r = a.get("s3cret", {var("ifType", {1}), var("ifType", {9}), var("noSuchThing", {0})});
    ASSERT_TRUE(r.answered);
    ASSERT_EQ(r.vars.size(), 3u);
    EXPECT_EQ(r.vars[0].value, Value::makeInteger(6));
    EXPECT_EQ(r.vars[0].error, NoError);
    EXPECT_EQ(r.vars[1].error, NoSuchInstance);
    EXPECT_EQ(r.vars[2].error, NoSuchObject);
}

TEST_F(AgentTest, GetNextStaysInTheObjectsColumnInIndexOrder) {
    Answer r = a.getNext("s3cret", {var("dot1dStaticStatus", {})});
    EXPECT_EQ(r.vars[0].instance, kRow1);
    r = a.getNext("s3cret", {var("dot1dStaticStatus", kRow1)});
    EXPECT_EQ(r.vars[0].instance, kRow2);
    // kRow2 is the last row, so the walk ends here rather than moving on to another object.
    r = a.getNext("s3cret", {var("dot1dStaticStatus", kRow2)});
    EXPECT_EQ(r.vars[0].error, EndOfMibView);
    // Strictly after a shorter instance that is a prefix of the rows: the first row.
    r = a.getNext("s3cret", {var("dot1dStaticStatus", {0, 0, 12, 0, 1})});
    EXPECT_EQ(r.vars[0].instance, kRow1);
}

TEST_F(AgentTest, UnknownCommunityAndDownAgentAnswerNothing) {
    EXPECT_FALSE(a.get("public", {var("ifType", {1})}).answered);
    // The right community with a suffix for which no data set was loaded counts as unknown.
    EXPECT_FALSE(a.get("s3cret:vsd4", {var("ifType", {1})}).answered);
    a.setDown(true);
    EXPECT_FALSE(a.get("s3cret", {var("ifType", {1})}).answered);
    a.setDown(false);
    EXPECT_TRUE(a.get("s3cret", {var("ifType", {1})}).answered);
}

// errorIndex counts from 1. Status 4 is an ordinary value here, unlike the deleting 2, so the last
// set simply replaces the 3.
TEST_F(AgentTest, SetChecksTypeAndWritability) {
    Answer r = a.set("s3cret", {var("dot1dStaticStatus", kRow1, Value::makeString("x"))});
    EXPECT_EQ(r.status, WrongType);
    EXPECT_EQ(r.errorIndex, 1u);
    r = a.set("s3cret", {var("ifType", {1}, Value::makeInteger(7))});
    EXPECT_EQ(r.status, NotWritable);
    r = a.set("s3cret", {var("dot1dStaticStatus", kRow1, Value::makeInteger(4))});
    EXPECT_EQ(r.status, NoError);
    EXPECT_EQ(a.value("dot1dStaticStatus", kRow1), Value::makeInteger(4));
}

// The good variable comes first on purpose: an agent that applied variables while checking them
// would already have stored the 4 when it reached the wrong type. The final check therefore
// expects the loaded 3.
TEST_F(AgentTest, FailedSetChangesNothing) {
    Answer r = a.set("s3cret", {var("dot1dStaticStatus", kRow1, Value::makeInteger(4)),
                                var("dot1dStaticAllowedToGo", kRow1, Value::makeInteger(1))});
    EXPECT_EQ(r.status, WrongType);
    EXPECT_EQ(r.errorIndex, 2u);
    EXPECT_EQ(r.vars[0].error, NoError);
    EXPECT_EQ(r.vars[1].error, WrongType);
    EXPECT_EQ(a.value("dot1dStaticStatus", kRow1), Value::makeInteger(3));
}

// One written column is enough for a full row. From 0.0.12.0.9.0.0 the first six numbers become
// the address and the last one the port 0, while the allowed ports come from @default.
TEST_F(AgentTest, SetAtANewIndexCreatesTheRowWithIndexColumnsAndDefaults) {
    Answer r = a.set("s3cret", {var("dot1dStaticStatus", kNew, Value::makeInteger(3))});
    ASSERT_EQ(r.status, NoError);
    EXPECT_EQ(a.value("dot1dStaticAddress", kNew), Value::makeOctets({0, 0, 12, 0, 9, 0}));
    EXPECT_EQ(a.value("dot1dStaticReceivePort", kNew), Value::makeInteger(0));
    EXPECT_EQ(a.value("dot1dStaticAllowedToGo", kNew), Value::makeOctets({0, 0}));
}

TEST_F(AgentTest, NewIndexOfATableWithoutCreationIsRefused) {
    // Withdraws, after loading, the permission that @create gave in the data.
    a.allowRowCreation("dot1dStaticTable", false);
    Answer r = a.set("s3cret", {var("dot1dStaticStatus", kNew, Value::makeInteger(3))});
    EXPECT_EQ(r.status, NoCreation);
    EXPECT_FALSE(a.value("dot1dStaticAddress", kNew));
}

// The 2 is an order and not a value to keep: afterwards the status itself is gone along with the
// other columns, and the second row stays.
TEST_F(AgentTest, DeleteValueRemovesTheRowFromEveryColumn) {
    Answer r = a.set("s3cret", {var("dot1dStaticStatus", kRow1, Value::makeInteger(2))});
    ASSERT_EQ(r.status, NoError);
    EXPECT_FALSE(a.value("dot1dStaticStatus", kRow1));
    EXPECT_FALSE(a.value("dot1dStaticAddress", kRow1));
    EXPECT_FALSE(a.value("dot1dStaticAllowedToGo", kRow1));
    EXPECT_TRUE(a.value("dot1dStaticStatus", kRow2));
}

TEST_F(AgentTest, PurgeObjectEmptiesTheTable) {
    Answer r = a.set("s3cret", {var("stackSwitchAddrFdbPurgeStaticEntries", {0}, Value::makeInteger(1))});
    ASSERT_EQ(r.status, NoError);
    EXPECT_TRUE(a.instances("dot1dStaticAddress").empty());
    EXPECT_TRUE(a.instances("dot1dStaticStatus").empty());
    // An object outside the purged table keeps its value.
    EXPECT_EQ(a.value("ifType", {1}), Value::makeInteger(6));
}

// Counts that follow their table, and a purge that keeps the reserved rows (status 3 here).
TEST_F(AgentTest, CountsFollowTheirTableAndAPurgeKeepsReservedRows) {
    // Loaded on top of the fixture's data. The first count object has a stored 99, while the other
    // two exist just through @type and @count.
    a.loadText("stackSwitchAddrFdbStaticEntries.0 = INTEGER: 99\n"
               "@type stackSwitchAddrFdbNVStaticEntries Gauge32\n"
               "@count stackSwitchAddrFdbStaticEntries dot1dStaticTable\n"
               "@count stackSwitchAddrFdbNVStaticEntries dot1dStaticTable dot1dStaticStatus = 3\n"
               "@type otherEntries INTEGER\n"
               "@count otherEntries dot1dStaticTable dot1dStaticStatus != 3\n"
               "@reserved dot1dStaticTable dot1dStaticStatus = 3\n",
               "counts.walk");
    // Reads through GET, so the counts are checked as a client sees them. The order is all rows,
    // rows with status 3, rows with another status.
    auto counts = [&] {
        Answer r = a.get("s3cret", {var("stackSwitchAddrFdbStaticEntries", {0}),
                                    var("stackSwitchAddrFdbNVStaticEntries", {0}), var("otherEntries", {0})});
        return std::vector<int64_t>{r.vars[0].value.integer, r.vars[1].value.integer, r.vars[2].value.integer};
    };
    EXPECT_EQ(counts(), (std::vector<int64_t>{2, 2, 0})) << "the loaded 99 gives way to the table";
    EXPECT_EQ(a.value("stackSwitchAddrFdbNVStaticEntries", {0})->type, Type::Gauge32);
    // The steps build on each other and cannot be reordered. The new row has status 4, giving {3,
    // 2, 1}; the second row then changes from 3 to 4, giving {3, 1, 2}; deleting it leaves {2, 1,
    // 1}. The purge removes the new row and keeps the first, whose status 3 is reserved.
    struct Step {
        const char* what;
        VarBind set;
        std::vector<int64_t> expected;
    } steps[] = {
        {"an added row", var("dot1dStaticStatus", kNew, Value::makeInteger(4)), {3, 2, 1}},
        {"a changed status", var("dot1dStaticStatus", kRow2, Value::makeInteger(4)), {3, 1, 2}},
        {"a deleted row", var("dot1dStaticStatus", kRow2, Value::makeInteger(2)), {2, 1, 1}},
        {"a purge keeps the reserved row", var("stackSwitchAddrFdbPurgeStaticEntries", {0}, Value::makeInteger(1)),
         {1, 1, 0}},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(a.set("s3cret", {s.set}).status, NoError) << s.what;
        EXPECT_EQ(counts(), s.expected) << s.what;
    }
    EXPECT_EQ(a.instances("dot1dStaticAddress"), std::vector<Oid>{kRow1});
    // Erasing directly goes past the set rules, so even the reserved row can be removed, and the
    // counts must still follow.
    a.eraseValue("dot1dStaticStatus", kRow1);
    a.eraseValue("dot1dStaticAddress", kRow1);
    a.eraseValue("dot1dStaticAllowedToGo", kRow1);
    EXPECT_EQ(counts(), (std::vector<int64_t>{0, 0, 0})) << "direct changes count too";
}

// Two @count lines for one object add up: 1 row of aTable and 2 of bTable make 3. The @type line
// follows the @count lines that need it, and the load has to accept that order.
TEST(AgentPurge, APurgeObjectMayEmptySeveralTables) {
    Agent b("unit 1", "public");
    b.loadText("aStatus.1 = INTEGER: 1\nbStatus.4 = INTEGER: 1\nbStatus.5 = INTEGER: 1\nremoveAll.0 = INTEGER: 1\n"
               "@table aTable aStatus\n@table bTable bStatus\n@writable removeAll\n"
               "@purge removeAll = 2 aTable bTable\n@count entries aTable\n@count entries bTable\n"
               "@type entries INTEGER\n",
               "two.walk");
    EXPECT_EQ(b.value("entries", {0}), Value::makeInteger(3));
    ASSERT_EQ(b.set("public", {VarBind{"removeAll", {0}, Value::makeInteger(2), NoError}}).status, NoError);
    EXPECT_TRUE(b.instances("aStatus").empty());
    EXPECT_TRUE(b.instances("bStatus").empty());
    EXPECT_EQ(b.value("entries", {0}), Value::makeInteger(0));
}

// The new community replaces the old one instead of joining it.
TEST_F(AgentTest, AnotherCommunityIsAnsweredOnceSet) {
    a.setCommunity("other");
    EXPECT_FALSE(a.get("s3cret", {var("ifType", {1})}).answered);
    EXPECT_TRUE(a.get("other", {var("ifType", {1})}).answered);
}

// A fault on an instance shows in GET and also in GETNEXT, which still names the instance it
// reached. rejectSet with an empty instance covers the whole object, which is why the set on kRow2
// fails.
TEST_F(AgentTest, InjectedFaults) {
    a.failInstance("ifType", {1}, GenErr);
    a.rejectSet("dot1dStaticStatus", {}, BadValue);
    EXPECT_EQ(a.get("s3cret", {var("ifType", {1})}).vars[0].error, GenErr);
    Answer next = a.getNext("s3cret", {var("ifType", {})});
    EXPECT_EQ(next.vars[0].instance, Oid{1});
    EXPECT_EQ(next.vars[0].error, GenErr);
    EXPECT_EQ(a.set("s3cret", {var("dot1dStaticStatus", kRow2, Value::makeInteger(3))}).status, BadValue);
    a.clearFaults();
    EXPECT_EQ(a.get("s3cret", {var("ifType", {1})}).vars[0].error, NoError);
}

TEST_F(AgentTest, UpTimeAdvances) {
    a.advanceUpTime(500);
    EXPECT_EQ(a.value("sysUpTime", {0}), Value::makeUnsigned(Type::TimeTicks, 1500));
}

// A step is applied once per advanceUpTime call, whatever the amount: two calls add 2000, not 1000
// times 500. 4294967000 + 2000 passes 2^32 and leaves 1704, while the signed cost goes from 3 to
// -7 without wrapping. The copied data set steps as well.
TEST_F(AgentTest, SteppedObjectsMoveOnEveryTickAndWrapAt32Bits) {
    Agent b("unit 1", "public");
    b.loadText("@step ifInOctets 1000\n"
               "@step dot1dStpPortPathCost -5\n"
               "ifInOctets.1 = Counter32: 4294967000\n"
               "ifInOctets.2 = Counter32: 10\n"
               "dot1dStpPortPathCost.1 = INTEGER: 3\n"
               "@community :vsd2 copy\n",
               "steps.walk");
    b.advanceUpTime(500);
    b.advanceUpTime(500);
    EXPECT_EQ(b.value("ifInOctets", {1}), Value::makeUnsigned(Type::Counter32, 1704));
    EXPECT_EQ(b.value("ifInOctets", {2}), Value::makeUnsigned(Type::Counter32, 2010));
    EXPECT_EQ(b.value("dot1dStpPortPathCost", {1}), Value::makeInteger(-7));
    EXPECT_EQ(b.get("public:vsd2", {var("ifInOctets", {2})}).vars[0].value,
              Value::makeUnsigned(Type::Counter32, 2010));
}

// The first text has a known object but no number, the second a number but an object without data.
TEST(AgentSteps, AStepNeedsAnIntegerAndAKnownObject) {
    Agent a("unit 1", "public");
    EXPECT_THROW(a.loadText("@step ifInOctets many\nifInOctets.1 = Counter32: 1\n", "bad.walk"), DataFileError);
    EXPECT_THROW(a.loadText("@step ifOutOctets 5\n", "bad.walk"), DataFileError);
}

// Covers a line of each outcome. Reads report errors per variable; a set reports one status, with
// the index when it fails. The request with a wrong community is recorded as well, without showing
// what was sent.
TEST_F(AgentTest, TranscriptRecordsEveryRequestAndNeverTheCommunity) {
    a.get("s3cret", {var("ifType", {1}), var("ifType", {5})});
    a.getNext("s3cret", {var("dot1dStaticStatus", kRow2)});
    a.set("s3cret", {var("dot1dStaticStatus", kRow1, Value::makeInteger(2))});
    a.set("s3cret", {var("ifType", {1}, Value::makeInteger(1))});
    a.get("wrong", {var("ifType", {1})});
    EXPECT_EQ(a.transcriptText(),
              "GET ifType.1, ifType.5 -> ifType.1 = INTEGER: 6; ifType.5: noSuchInstance\n"
              "GETNEXT dot1dStaticStatus.0.0.12.0.2.0.0 -> dot1dStaticStatus.0.0.12.0.2.0.0: endOfMibView\n"
              "SET dot1dStaticStatus.0.0.12.0.1.0.0 = INTEGER: 2 -> noError\n"
              "SET ifType.1 = INTEGER: 1 -> notWritable (index 1)\n"
              "GET ifType.1 -> no answer\n");
    EXPECT_EQ(a.transcriptText().find("s3cret"), std::string::npos);
    EXPECT_EQ(a.transcript()[0].agent, "unit 2");
    EXPECT_LT(a.transcript()[0].sequence, a.transcript()[1].sequence);
}

} // namespace

namespace {

// GETBULK: the non-repeaters once, then repetition by repetition; a column at its end stays there, and a
// repetition with every column at its end is the last.
TEST(AgentBulk, AnswersRepetitionsUntilEveryColumnEnds) {
    agent::Agent a("slot 1", "c");
    a.loadText("sysName.0 = STRING: x\nifType.1 = INTEGER: 6\nifType.2 = INTEGER: 6\nifType.3 = INTEGER: 6\n"
               "ifDescr.1 = STRING: a\n");
    // One non-repeater and at most 10 repetitions. sysName is answered once, then the other two
    // columns take turns: ifType.2 and ifDescr.1, ifType.3 and the end of ifDescr, then both ends.
    // That third repetition is the last, and an ended column keeps naming its last instance.
    agent::Answer r = a.getBulk("c", {{"sysName", {}, {}, 0}, {"ifType", {1}, {}, 0}, {"ifDescr", {}, {}, 0}},
                                agent::Bulk{1, 10});
    ASSERT_TRUE(r.answered);
    EXPECT_EQ(a.transcript().back().toText(),
              "GETBULK (1, 10) sysName, ifType.1, ifDescr -> sysName.0 = STRING: \"x\"; ifType.2 = INTEGER: 6; "
              "ifDescr.1 = STRING: \"a\"; ifType.3 = INTEGER: 6; ifDescr.1: endOfMibView; ifType.3: endOfMibView; "
              "ifDescr.1: endOfMibView");
    EXPECT_TRUE(a.getBulk("wrong", {{"ifType", {}, {}, 0}}, agent::Bulk{0, 4}).vars.empty());
}

} // namespace

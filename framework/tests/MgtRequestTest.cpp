// The request members of CDataMgt against the fake host: issuing, decoding response parts into the
// right places, status merging, set handlers by sequence number and the set-list builders.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include <framework/DataMgt.h>

#include "fake/FakeHost.h"

namespace {

// Each entry gives the offset in the row, the item number, the variable name, the type and the
// maximum size; a CVD_END entry closes the list. The sizes add up to 4 + 60 = 64, the row size
// used throughout the table reads.
const CV_GROUPDEF kRowGroup[] = {
    {0, 2, "portIndex", CVD_INTEGER, 4},
    {4, 3, "portName", CVD_STRING, 60},
    {0, 0, NULL, CVD_END, 0},
};

// A data object that records every handler call.
class TestMgt : public CDataMgt {
public:
    TestMgt() : CDataMgt(200) {}
    struct Call {
        uint32_t status;
        int value;
    };
    std::vector<Call> calls;
    // The 7 is a marker: the set answer cases check that it travels back through the request to
    // whoever delivered the response.
    int OnResponse(CV_RESPONSE* response, int value) {
        calls.push_back(Call{response->status, value});
        return 7;
    }
    // MgtHandler turns a member of the derived class into the general handler type, so the result
    // must only be called on a TestMgt.
    MGT_HANDLER handler() { return MgtHandler(&TestMgt::OnResponse); }
};

class RequestTest : public ::testing::Test {
protected:
    // The order matters: the constructor takes its block from the fake host, so a reset after it
    // would pull the host state from under the object. For the same reason TearDown destroys the
    // object before it resets the host.
    void SetUp() override {
        fake::Reset();
        mgt = std::make_unique<TestMgt>();
    }
    void TearDown() override {
        mgt.reset();
        fake::Reset();
    }
    fake::Host& host() { return fake::host(); }
    CV_DATABLOCK* block() { return mgt->GetDataBlock(); }
    std::unique_ptr<TestMgt> mgt;
};

// Delivers the given parts, in order, to every get.
void Script(std::vector<fake::Part>* parts) {
    // Only the pointer is captured, so the vector must live as long as requests are issued. In
    // return a test can look at the parts afterwards and see what the request wrote into their
    // responses.
    fake::host().onGet = [parts](const fake::GetCall& call) {
        for (fake::Part& part : *parts) call.Deliver(part);
    };
}

// Turns the destinations of the row decodes into distances from the buffer's start. Scalar and
// table decodes are skipped, as they do not write row by row into the buffer.
std::vector<size_t> RowOffsets(const uint8_t* base) {
    std::vector<size_t> offsets;
    for (const fake::DecodeCall& d : fake::host().decodes)
        if (d.kind == fake::DecodeCall::Row) offsets.push_back(static_cast<uint8_t*>(d.destination) - base);
    return offsets;
}

// ---- Table reads --------------------------------------------------------------------------------------

TEST_F(RequestTest, TwoPartTableReadLandsRowsPartAfterPart) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID, 4);
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 2);
    Script(&parts);

    // 64 is the row size and 5 the value handed to the handler. The first part fills offsets 0 to
    // 192, so the second starts at 4 * 64 = 256.
    EXPECT_EQ(mgt->snmpGetTblW(kRowGroup, NULL, 4, 10, dest.data(), mgt->handler(), 64, 5), 0u);

    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{0, 64, 128, 192, 256, 320}));
    ASSERT_EQ(mgt->calls.size(), 1u);
    EXPECT_EQ(mgt->calls[0].value, 5);
    EXPECT_EQ(parts[0].response.groupDef, kRowGroup);
    EXPECT_EQ(host().LiveGroups(), 0u); // the context is released with its group
}

TEST_F(RequestTest, RowSizeDefaultsToTheSumOfMaximumSizes) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 3);
    Script(&parts);
    // Without a row size the request adds up the group's maximum sizes, 4 + 60 = 64, which is the
    // step between the offsets below.
    mgt->snmpGetRowsW(kRowGroup, 1, 3, 10, dest.data());
    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{0, 64, 128}));
    EXPECT_EQ(host().groups.back().kind, CVG_ROWS);
    // A read of rows passes its first row as a plain number in the instance pointer, so the
    // pointer must not be followed.
    EXPECT_EQ(host().gets.back().instance, reinterpret_cast<const void*>(1));
}

TEST_F(RequestTest, PartWithoutValidValuesKeepsItsRowsSpace) {
    std::vector<uint8_t> dest(512, 0xEE);
    fake::Part empty(0, CVK_NONEVALID, 4);
    fake::Part last(0, CVK_ALLVALID | CVR_LASTPART, 2);
    uint32_t afterEmpty = 0;
    // The parts are delivered by hand so that the block's result can be read between them, before
    // the second part merges into it.
    host().onGet = [&](const fake::GetCall& call) {
        call.Deliver(empty);
        afterEmpty = block()->result;
        call.Deliver(last);
    };

    mgt->snmpGetTblW(kRowGroup, NULL, 4, 10, dest.data(), mgt->handler(), 64);

    // The empty part decodes nothing but still counts its 4 rows, 4 * 64 = 256. Without that the
    // later rows would land in the places of the missing ones.
    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{256, 320}));
    EXPECT_EQ(dest[0], 0xEE); // untouched
    EXPECT_EQ(afterEmpty, CVS_NOVALUES);
    EXPECT_EQ(mgt->GetResultCode(), CVS_PARTIAL); // a later good part makes the read partial
}

TEST_F(RequestTest, NoDataEndsTheReadAtOnce) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    // The part claims four rows of valid values, and still the status alone decides: nothing is
    // decoded, the handler runs and the context is released without waiting for a last part.
    parts.emplace_back(CVS_NODATA, CVK_ALLVALID, 4); // not marked last
    Script(&parts);

    mgt->snmpGetTblW(kRowGroup, NULL, 4, 10, dest.data(), mgt->handler(), 64);

    EXPECT_TRUE(host().decodes.empty());
    ASSERT_EQ(mgt->calls.size(), 1u);
    EXPECT_EQ(mgt->calls[0].status, CVS_NODATA);
    EXPECT_EQ(mgt->GetResultCode(), 0u); // nothing merged
    EXPECT_EQ(host().LiveGroups(), 0u);
}

TEST_F(RequestTest, RowDecoderStopEndsThePartsRows) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID, 4);
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 2);
    Script(&parts);
    // The third decode call reports a stop and is not recorded. Only the two rows decoded before
    // it count, so the second part writes at 128 and 192. This differs from a part without valid
    // values, which keeps the space of all its rows.
    host().decodeRowStopAtCall = 3;

    mgt->snmpGetTblW(kRowGroup, NULL, 4, 10, dest.data(), NULL, 64);

    // The first part stops after two rows; the next part starts right after them.
    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{0, 64, 128, 192}));
}

TEST_F(RequestTest, RowsByInstanceNumberFromTheResponsesFirstRow) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    // The last argument is the number of the response's first row, here 5.
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 2, 5);
    Script(&parts);

    mgt->snmpGetRowsW(kRowGroup, 5, 2, 10, dest.data(), NULL, 64);
    // The switch belongs to the object, not to one request. It changes the row number given to the
    // decoder: rows 1 and 2 become 5 and 6. The table walk after it still counts from 1 although
    // the switch is on.
    mgt->SetRowsByInstance(TRUE);
    mgt->snmpGetRowsW(kRowGroup, 5, 2, 10, dest.data(), NULL, 64);
    mgt->snmpGetTblW(kRowGroup, NULL, 2, 10, dest.data(), NULL, 64); // walks always count from 1

    std::vector<uint16_t> rows;
    for (const fake::DecodeCall& d : host().decodes) rows.push_back(d.row);
    EXPECT_EQ(rows, (std::vector<uint16_t>{1, 2, 5, 6, 1, 2}));
}

TEST_F(RequestTest, RowDecodingSetsTheBlocksRowLengthFromTheTableShape) {
    ASSERT_EQ(mgt->AllocItemCells(11), CVS_OK);
    ASSERT_EQ(mgt->AllocTableItems(11, 4, 7), CVS_OK);
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 1);
    Script(&parts);
    mgt->snmpGetTblW(kRowGroup, NULL, 1, 11, dest.data(), NULL, 64);
    // The 7 comes from the shape stored in the cell of item 11, so the table item must be
    // allocated before the read is issued.
    EXPECT_EQ(block()->rowLength, 7u);
    EXPECT_EQ(parts[0].response.tableItem, 11);
}

// The three parts hold 2, 2 and 1 rows, so the handler calls add up to 1, then 1 + 3 = 4, then 4 +
// 1 = 5. The row places must not depend on how often the handler runs.
TEST_F(RequestTest, AHandlerSeesEveryPartOnlyWhenAskedAndRowsKeepTheirPlaces) {
    std::vector<uint8_t> dest(512);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID, 2, 1);
    parts.emplace_back(0, CVK_ALLVALID, 2, 3);
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 1, 5);
    Script(&parts);
    // 1. By default the handler runs once, after the last part.
    mgt->snmpGetRowsW(kRowGroup, 0, 5, 10, dest.data(), mgt->handler(), 64);
    EXPECT_EQ(mgt->calls.size(), 1u);
    // 2. Asked for, once per part; the next request is back to the default.
    mgt->SetHandlerEveryPart(TRUE);
    mgt->snmpGetRowsW(kRowGroup, 0, 5, 10, dest.data(), mgt->handler(), 64);
    mgt->SetHandlerEveryPart(FALSE);
    EXPECT_EQ(mgt->calls.size(), 4u);
    mgt->snmpGetRowsW(kRowGroup, 0, 5, 10, dest.data(), mgt->handler(), 64);
    EXPECT_EQ(mgt->calls.size(), 5u);
    // 3. Every part's rows are numbered by their places in the whole answer.
    std::vector<uint16_t> rows;
    for (size_t i = 0; i < 5; ++i) rows.push_back(host().decodes[i].row);
    EXPECT_EQ(rows, (std::vector<uint16_t>{1, 2, 3, 4, 5}));
}

TEST_F(RequestTest, AReadToTheEndWritesNoRowsBeyondTheTableShape) {
    // A table item of 4 rows; the agent answers 90 rows to a read of "every row", in two parts.
    ASSERT_EQ(mgt->AllocItemCells(11), CVS_OK);
    ASSERT_EQ(mgt->AllocTableItems(11, 4, 7), CVS_OK);
    // Room for exactly the four rows of the table item, so a fifth row would be written behind the
    // buffer.
    std::vector<uint8_t> dest(4 * 64);
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID, 3, 1);
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 87, 4);
    Script(&parts);
    // A row count of 0 reads to the end of the table, so the answer's length is up to the agent.
    // The bound is the table shape over all parts together: three rows from the first part and one
    // of the 87 in the second.
    mgt->snmpGetRowsW(kRowGroup, 0, 0, 11, dest.data(), NULL, 64);
    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{0, 64, 128, 192}));
    EXPECT_EQ(host().decodes.size(), 4u);
    // A read of a count is the plug-in's own bound: it gets every row it asked for.
    std::vector<uint8_t> larger(5 * 64);
    std::vector<fake::Part> five;
    five.emplace_back(0, CVK_ALLVALID | CVR_LASTPART, 5, 1);
    Script(&five);
    // Dropped so that the count below covers the second read alone.
    host().decodes.clear();
    mgt->snmpGetRowsW(kRowGroup, 0, 5, 11, larger.data(), NULL, 64);
    EXPECT_EQ(host().decodes.size(), 5u);
}

TEST_F(RequestTest, ScalarAndElementReadsUseTheHostDecoders) {
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART);
    Script(&parts);
    // What the scalar decoder returns becomes the result code, even though the part itself came
    // with status 0.
    host().decodeScalarsResult = 33;
    mgt->snmpGetW(kRowGroup);
    EXPECT_EQ(mgt->GetResultCode(), 33u);
    // With neither a row count nor a destination, the values go to the table item's elements, so
    // the table decoder is used and gets the item number.
    mgt->snmpGetTblW(kRowGroup, NULL, 0, 12, NULL);
    ASSERT_EQ(host().decodes.size(), 2u);
    EXPECT_EQ(host().decodes[0].kind, fake::DecodeCall::Scalars);
    EXPECT_EQ(host().decodes[1].kind, fake::DecodeCall::Table);
    EXPECT_EQ(host().decodes[1].tableItem, 12u);
}

TEST_F(RequestTest, GroupErrorBecomesTheResultAndTheRequestStillGoes) {
    // A failed group definition does not stop the request: the call still returns 0, and the error
    // is found only in the result code. A caller that checks just the return value would not
    // notice it.
    host().defineGroupError = 77;
    EXPECT_EQ(mgt->snmpGet(kRowGroup), 0u);
    EXPECT_EQ(mgt->GetResultCode(), 77u);
    EXPECT_EQ(host().gets.size(), 1u);
    // No answer came: release the context the fake left pending.
    delete static_cast<CMgtRequest*>(host().gets[0].user);
}

TEST_F(RequestTest, HostErrorIsReturned) {
    host().requestResult = 90;
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART);
    Script(&parts);
    // Unlike a group error, an error of the request itself is the return value of the call.
    EXPECT_EQ(mgt->snmpGetW(kRowGroup), 90u);
}

// ---- Status merge ---------------------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    uint32_t result, dataStatus;      // the block before the part
    uint32_t status, flags;           // the part
    uint32_t wantResult, wantDataStatus;
};

class StatusMerge : public RequestTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(StatusMerge, MergesThePartIntoTheBlock) {
    const MergeCase& c = GetParam();
    std::vector<fake::Part> parts;
    parts.emplace_back(c.status, c.flags | CVR_LASTPART);
    host().onGet = [&](const fake::GetCall& call) {
        // Set from inside the callback, when the request has already been issued, so the part
        // meets exactly these values whatever issuing did to the block before.
        block()->result = c.result;
        block()->dataStatus = c.dataStatus;
        call.Deliver(parts[0]);
    };
    mgt->snmpGetW(kRowGroup);
    EXPECT_EQ(mgt->GetResultCode(), c.wantResult);
    EXPECT_EQ(mgt->GetDataStatus(), c.wantDataStatus);
}

// Status 5 with valid values gives 110 after a result of 0 or 110, but 5 after an earlier error 7;
// a clean part after that 7 gives 110. For the data status, none valid after all valid (1), and
// all valid after none valid (2), both give 3, while 0 stays 0. CVR_KEEPSTATUS skips the
// softening: 5 replaces 110.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusMerge,
    ::testing::Values(MergeCase{"AllValidStaysOk", 0, 1, 0, CVK_ALLVALID, 0, 1},
                      MergeCase{"SinglePartHostErrorBecomesPartial", 0, 1, 5, CVK_ALLVALID, 110, 1},
                      MergeCase{"PartialStaysPartial", 110, 1, 5, CVK_ALLVALID, 110, 1},
                      MergeCase{"EarlierErrorTakesTheNewStatus", 7, 1, 5, CVK_ALLVALID, 5, 1},
                      MergeCase{"EarlierErrorWithCleanPartBecomesPartial", 7, 1, 0, CVK_ALLVALID, 110, 1},
                      MergeCase{"NoneValidGivesNoValues", 0, 1, 0, CVK_NONEVALID, 100, 3},
                      MergeCase{"SomeValidGivesPartial", 0, 2, 0, CVK_SOMEVALID, 110, 3},
                      MergeCase{"NoneValidThenAllValidIsSome", 0, 2, 0, CVK_ALLVALID, 0, 3},
                      MergeCase{"ResetDataStatusStays", 0, 0, 0, CVK_NONEVALID, 100, 0},
                      MergeCase{"KeepStatusTakesTheStatus", 110, 1, 5, CVK_NONEVALID | CVR_KEEPSTATUS, 5, 3}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// ---- Polls and retained contexts ---------------------------------------------------------------------------

TEST_F(RequestTest, PollKeepsItsContextUntilTheObjectDies) {
    EXPECT_EQ(mgt->snmpPoll(kRowGroup, mgt->handler(), 9), 0u);
    ASSERT_EQ(host().gets.size(), 1u);
    EXPECT_EQ(host().gets[0].kind, fake::GetCall::Poll);
    // A copy, so that the poll can be answered again and again without depending on the host's
    // list of calls.
    fake::GetCall poll = host().gets[0];
    for (int round = 0; round < 3; ++round) {
        // Each round ends with a last part. For a plain get that releases the context; a poll must
        // keep it, since the next round arrives with the same one.
        fake::Part part(0, CVK_ALLVALID | CVR_LASTPART);
        poll.Deliver(part);
    }
    EXPECT_EQ(mgt->calls.size(), 3u);
    EXPECT_EQ(host().LiveGroups(), 1u);
    // The object owns the contexts of its polls, so its destructor is what ends them and frees
    // their groups.
    mgt.reset();
    EXPECT_EQ(host().LiveGroups(), 0u);
}

TEST_F(RequestTest, PollOfRowsWritesTheSameRowsEachRound) {
    std::vector<uint8_t> dest(512);
    mgt->snmpPollRows(kRowGroup, 1, 3, 10, dest.data());
    fake::GetCall poll = host().gets[0];
    for (int round = 0; round < 2; ++round) {
        fake::Part first(0, CVK_ALLVALID, 2);
        fake::Part last(0, CVK_ALLVALID | CVR_LASTPART, 1);
        poll.Deliver(first);
        poll.Deliver(last);
    }
    // Within a round the second part continues at 2 * 64 = 128. After the last part the position
    // goes back to the start; otherwise the rounds would march on through the buffer.
    EXPECT_EQ(RowOffsets(dest.data()), (std::vector<size_t>{0, 64, 128, 0, 64, 128}));
}

TEST_F(RequestTest, OptionBitKeepsTheContextForTheBlock) {
    std::vector<fake::Part> parts;
    parts.emplace_back(0, CVK_ALLVALID | CVR_LASTPART);
    host().onGet = [&](const fake::GetCall& call) {
        // The option is read when the last part has been handled, so setting it just before the
        // delivery is early enough.
        block()->options |= CV_OPT_KEEPREQUEST;
        call.Deliver(parts[0]);
    };
    mgt->snmpGetW(kRowGroup);
    EXPECT_EQ(host().LiveGroups(), 1u);
    // The kept context has no owner inside the object, so the test releases it. The group goes
    // first, because its pointer is read from the context.
    CMgtRequest* kept = static_cast<CMgtRequest*>(host().gets[0].user);
    mgmtFreeGroup(kept->m_groupDef);
    delete kept;
}

// ---- Set handlers and sequence numbers --------------------------------------------------------------------------

TEST_F(RequestTest, SequenceNumbersRunFrom1To255AndStartOver) {
    std::vector<uint32_t> sequences;
    for (int i = 0; i < 256; ++i) {
        // The word holds the item in bits 16 to 23, here 5, and option bits at the bottom, here 2.
        // Registration fills only the top byte.
        uint32_t word = 0x00050002;
        mgt->RegisterSetHandler(&word, mgt->handler());
        sequences.push_back(word >> 24);
        EXPECT_EQ(word & 0x00FFFFFF, 0x00050002u);
    }
    EXPECT_EQ(sequences[0], 1u);
    EXPECT_EQ(sequences[254], 255u);
    // Number 256 does not fit in the byte and would leave 0, which means that no handler is
    // registered, so counting restarts at 1.
    EXPECT_EQ(sequences[255], 1u);
}

TEST_F(RequestTest, NoHandlerTakesNoSequenceNumber) {
    uint32_t word = 0x00050002;
    // Without a handler the word and the counter both stay as they are, so the next registration
    // still gets 1.
    mgt->RegisterSetHandler(&word, NULL);
    EXPECT_EQ(word, 0x00050002u);
    mgt->RegisterSetHandler(&word, mgt->handler());
    EXPECT_EQ(word >> 24, 1u);
}

TEST_F(RequestTest, LookupLeavesTheItemInTheWord) {
    uint32_t word = 0x00050002;
    mgt->RegisterSetHandler(&word, mgt->handler());
    EXPECT_EQ(mgt->LookupSetHandler(&word), mgt->handler());
    // The lookup consumes the word: the sequence number and the option bits go, and the item is
    // shifted down, so 0x01050002 becomes 5. A second lookup on the same word would find nothing.
    EXPECT_EQ(word, 5u);
    // Sequence 7 was not handed out, and the word after it has sequence 0. Both must answer
    // nullptr, so the caller has to check before calling.
    uint32_t unregistered = 0x07050000;
    EXPECT_EQ(mgt->LookupSetHandler(&unregistered), nullptr);
    uint32_t none = 0x00050000;
    EXPECT_EQ(mgt->LookupSetHandler(&none), nullptr);
}

TEST_F(RequestTest, PlainSetCarriesItemLowBitsAndSequence) {
    CV_VARLIST list = {NULL, NULL};
    CV_INSTANCE instance = {2, 0, {3, 1}};
    mgt->snmpSet(&list, mgt->handler(), &instance, CVQ_BYINSTANCE, 6);
    ASSERT_EQ(host().sets.size(), 1u);
    EXPECT_FALSE(host().sets[0].wait);
    // Read from the top: sequence 1, item 6, and the low bit value 2 from CVQ_BYINSTANCE.
    EXPECT_EQ(host().sets[0].word, 0x01060002u);
    EXPECT_EQ(host().sets[0].instance, &instance);
    mgt->snmpSetW(&list, NULL, NULL, 0, 0);
    EXPECT_TRUE(host().sets[1].wait);
    EXPECT_EQ(host().sets[1].word, 0u);
}

struct SetAnswerCase {
    const char* name;
    uint32_t status, flags;
    uint32_t wantResult;
};

class SetAnswer : public RequestTest, public ::testing::WithParamInterface<SetAnswerCase> {};

TEST_P(SetAnswer, SetsTheResultAndCallsTheHandlerWithTheItem) {
    const SetAnswerCase& c = GetParam();
    host().onSet = [&](const fake::SetCall& call) {
        fake::Part part(c.status, c.flags | CVR_LASTPART);
        // The handler's return value reaches the deliverer unchanged.
        EXPECT_EQ(call.Deliver(part), 7);
    };
    CV_VARLIST list = {NULL, NULL};
    mgt->snmpSetW(&list, mgt->handler(), NULL, 0, 6);
    EXPECT_EQ(mgt->GetResultCode(), c.wantResult);
    ASSERT_EQ(mgt->calls.size(), 1u);
    // The handler's value is the item given to the set, recovered from the word that travelled
    // with the request.
    EXPECT_EQ(mgt->calls[0].value, 6);
}

// The flags decide the result only when the status is 0: none valid gives 100 and some valid gives
// 110. A status of 101 is kept, though that part has no valid values either.
INSTANTIATE_TEST_SUITE_P(Cases, SetAnswer,
                         ::testing::Values(SetAnswerCase{"AllValidIsOk", 0, CVK_ALLVALID, 0},
                                           SetAnswerCase{"NothingValidIsNoValues", 0, CVK_NONEVALID, 100},
                                           SetAnswerCase{"SomeValidIsPartial", 0, CVK_SOMEVALID, 110},
                                           SetAnswerCase{"AgentErrorStays", 101, CVK_NONEVALID, 101}),
                         [](const ::testing::TestParamInfo<SetAnswerCase>& info) { return info.param.name; });

// ---- Set lists --------------------------------------------------------------------------------------------------

struct Record {
    // The offsets are repeated by hand in kScalarGroup, so a change to a member here must be made
    // there too.
    int32_t speed;   // 0
    int32_t mode;    // 4
    char name[8];    // 8
    uint8_t mac[6];  // 16
    char full[4];    // 22: a full field without its NUL
    uint8_t pad[2];
};

// The type of "mode" carries an extra bit above CVD_ENUM. The list builders must still treat it as
// an integer, which the checks on "mode" and on the count of 4 depend on.
const CV_GROUPDEF kScalarGroup[] = {
    {0, 1, "speed", CVD_INTEGER, 4},
    {4, 2, "mode", 0x40000 | CVD_ENUM, 4},
    {8, 3, "name", CVD_STRING, 8},
    {16, 4, "mac", CVD_OCTETS, 6},
    {22, 5, "full", CVD_STRING, 4},
    {0, 0, NULL, CVD_END, 0},
};

class VarListTest : public RequestTest {
protected:
    Record record{};
    CV_VARLIST list = {NULL, NULL};
    void SetUp() override {
        RequestTest::SetUp();
        record.speed = 100;
        record.mode = 2;
        strcpy(record.name, "abc");
        memcpy(record.full, "wxyz", 4);
        // A visible character directly behind the full field: a length search that ran past the
        // field's 4 bytes would not meet a NUL there and would report more than 4.
        memset(record.pad, '!', sizeof record.pad);
    }
    void TearDown() override {
        // Runs after each test, also where the list was not built, so FreeVarList has to accept a
        // list of two null pointers.
        CDataMgt::FreeVarList(&list);
        RequestTest::TearDown();
    }
};

TEST_F(VarListTest, IntegersAndStringsFromTheRecord) {
    // The marks are in the order 1, 3, 2 and the variables come out in that order, not in the
    // order of the group. An all-zero entry ends the marks.
    const CV_ITEMREF changes[] = {{1, 0, 0}, {3, 0, 0}, {2, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(mgt->BuildVarList(kScalarGroup, changes, &record, &list), 3u);
    EXPECT_STREQ(list.names[0], "speed");
    EXPECT_EQ(list.values[0].syntax, CVV_INTEGER);
    EXPECT_EQ(list.values[0].intValue, 100);
    EXPECT_STREQ(list.names[1], "name");
    EXPECT_EQ(list.values[1].syntax, CVV_OCTETS);
    EXPECT_EQ(list.values[1].length, 3);
    // The string is not copied: the value points into the record, which must therefore stay alive
    // and unchanged until the set has been sent. Its length leaves out the NUL.
    EXPECT_EQ(list.values[1].octets, reinterpret_cast<const uint8_t*>(record.name));
    EXPECT_STREQ(list.names[2], "mode");
    EXPECT_EQ(list.names[3], nullptr);
}

TEST_F(VarListTest, OctetStringsAreLeftOut) {
    const CV_ITEMREF changes[] = {{4, 0, 0}, {0, 0, 0}};
    // The mark matches "mac", but its type CVD_OCTETS is not put into a list. The result is a
    // valid list of no variables, closed by its null name.
    EXPECT_EQ(mgt->BuildVarList(kScalarGroup, changes, &record, &list), 0u);
    EXPECT_EQ(list.names[0], nullptr);
}

TEST_F(VarListTest, AStringNeverRunsPastItsField) {
    const CV_ITEMREF changes[] = {{5, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(mgt->BuildVarList(kScalarGroup, changes, &record, &list), 1u);
    // All 4 bytes of the field are characters, so the field size, not a NUL, ends the string.
    EXPECT_EQ(list.values[0].length, 4);
}

TEST_F(VarListTest, TableEntriesKeyOnTheirColumn) {
    // Item 9, column 1, row 4. With a row set, the key is the column, so 1 finds "speed"; item 9
    // is not in the group. The row does not move the read position, so the record passed in must
    // already be the right row.
    const CV_ITEMREF changes[] = {{9, 1, 4}, {0, 0, 0}};
    ASSERT_EQ(mgt->BuildVarList(kScalarGroup, changes, &record, &list), 1u);
    EXPECT_STREQ(list.names[0], "speed");
}

TEST_F(VarListTest, KeyZeroMatchesNothing) {
    // Both definitions have number 0. A mark whose key is 0 would match them if 0 were compared
    // like any other number.
    const CV_GROUPDEF unnumbered[] = {{0, 0, "a", CVD_INTEGER, 4}, {4, 0, "b", CVD_INTEGER, 4}, {0, 0, NULL, CVD_END, 0}};
    const CV_ITEMREF changes[] = {{9, 0, 4}, {0, 0, 0}}; // a table mark without a column
    EXPECT_EQ(mgt->BuildVarList(unnumbered, changes, &record, &list), 0u);
}

TEST_F(VarListTest, NeverMoreVariablesThanChangeEntries) {
    // Two definitions share number 1, so one mark could match twice. The list is held to one
    // variable per mark, with the closing null name right after it.
    const CV_GROUPDEF twice[] = {{0, 1, "a", CVD_INTEGER, 4}, {4, 1, "b", CVD_INTEGER, 4}, {0, 0, NULL, CVD_END, 0}};
    const CV_ITEMREF changes[] = {{1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(mgt->BuildVarList(twice, changes, &record, &list), 1u);
    EXPECT_EQ(list.names[1], nullptr);
}

TEST_F(VarListTest, NoListRecordIsNoSetList) {
    const CV_ITEMREF changes[] = {{1, 0, 0}, {0, 0, 0}};
    // The code comes back through the same return value as the count of variables, so a caller
    // must compare with CVS_NOSETLIST before using it as a count.
    EXPECT_EQ(mgt->BuildVarList(kScalarGroup, changes, &record, NULL), CVS_NOSETLIST);
    EXPECT_EQ(mgt->BuildGroupVarList(kScalarGroup, &record, NULL), CVS_NOSETLIST);
}

TEST_F(VarListTest, GroupListTakesEveryIntegerAndString) {
    // Without marks the group's own order applies: speed, mode, name, full. "mac" is left out
    // again, which makes 4 of 5.
    ASSERT_EQ(mgt->BuildGroupVarList(kScalarGroup, &record, &list), 4u);
    EXPECT_STREQ(list.names[3], "full");
    EXPECT_EQ(list.names[4], nullptr);
}

TEST(ChangeListHelpers, CountAndStableSortByRow) {
    // The rows are 3, 1, 3, 2. Sorted, columns 2 and 4 lead with rows 1 and 2, followed by columns
    // 1 and 3, which share row 3 and keep their order. The closing entry is not counted.
    CV_ITEMREF list[] = {{9, 1, 3}, {9, 2, 1}, {9, 3, 3}, {9, 4, 2}, {0, 0, 0}};
    EXPECT_EQ(CDataMgt::CountEntries(list), 4);
    EXPECT_EQ(CDataMgt::CountEntries(static_cast<const CV_ITEMREF*>(NULL)), 0);
    EXPECT_EQ(CDataMgt::SortByRow(list), 4);
    const uint8_t columns[] = {2, 4, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i].column, columns[i]);
    const uint32_t words[] = {5, 6, 0};
    EXPECT_EQ(CDataMgt::CountEntries(words), 2);
}

// ---- Automatic sets ---------------------------------------------------------------------------------------------

TEST_F(VarListTest, AutoSetSendsTheScalarMarksOnly) {
    // The first mark would find "speed" through its column 1, but it has a row and so belongs to a
    // table; the scalar set must pass over it.
    const CV_ITEMREF changes[] = {{9, 1, 4}, {1, 0, 0}, {3, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(mgt->snmpAutoSetW(kScalarGroup, changes, &record, 1, NULL, 0), 0u);
    ASSERT_EQ(host().sets.size(), 1u);
    EXPECT_EQ(host().sets[0].names, (std::vector<std::string>{"speed", "name"}));
    EXPECT_EQ(host().sets[0].texts[1], "abc");
    EXPECT_EQ(host().sets[0].instance, nullptr);
    EXPECT_EQ(host().sets[0].word, 0u);
}

TEST_F(VarListTest, AutoSetWithNothingToSendSendsNothing) {
    const CV_ITEMREF onlyTable[] = {{9, 1, 4}, {0, 0, 0}};
    const CV_ITEMREF onlyOctets[] = {{4, 0, 0}, {0, 0, 0}};
    // No scalar mark in one list, and only an octet string in the other. Both count as success
    // with 0, so a return of 0 does not prove that a set went out, and no handler will be called
    // for it.
    EXPECT_EQ(mgt->snmpAutoSet(kScalarGroup, onlyTable, &record, 1, NULL, 0), 0u);
    EXPECT_EQ(mgt->snmpAutoSet(kScalarGroup, onlyOctets, &record, 1, NULL, 0), 0u);
    EXPECT_TRUE(host().sets.empty());
}

TEST_F(VarListTest, FlagZeroAddsTheNotFirstBit) {
    const CV_ITEMREF changes[] = {{1, 0, 0}, {0, 0, 0}};
    mgt->snmpAutoSet(kScalarGroup, changes, &record, 0, mgt->handler(), 3);
    ASSERT_EQ(host().sets.size(), 1u);
    // Sequence 1, item 3, and the bit 0x8, which comes from the flag argument 0. With flag 1, as
    // in the sets above, the bit is absent.
    EXPECT_EQ(host().sets[0].word, 0x01030008u);
}

TEST_F(VarListTest, GroupSetSaysHowTheInstanceReads) {
    CV_INSTANCE instance = {1, 0, {4}};
    // TRUE says that the pointer is an instance record, which sets bit 0x2. In the next call FALSE
    // says that it is a plain number, which sets bit 0x1, and flag 0 adds 0x8, giving 9.
    mgt->snmpSetGroupW(kScalarGroup, &record, TRUE, &instance, 1, NULL, 2);
    mgt->snmpSetGroup(kScalarGroup, &record, FALSE, reinterpret_cast<const void*>(4), 0, NULL, 2);
    ASSERT_EQ(host().sets.size(), 2u);
    EXPECT_EQ(host().sets[0].word, 0x00020002u);
    EXPECT_EQ(host().sets[0].instance, &instance);
    EXPECT_EQ(host().sets[1].word, 0x00020009u);
    EXPECT_EQ(host().sets[0].names.size(), 4u);
}

TEST_F(VarListTest, GroupSetErrorBecomesTheResult) {
    host().setResult = 90;
    EXPECT_EQ(mgt->snmpSetGroupW(kScalarGroup, &record, FALSE, NULL, 1, NULL, 0), 90u);
    // The host's error is kept as the result code as well as returned, since no response will
    // arrive to set it.
    EXPECT_EQ(mgt->GetResultCode(), 90u);
}

// Per-port rows of 8 bytes: {admin i32, label char[4]}.
const CV_GROUPDEF kPortGroup[] = {
    {0, 21, "portAdmin", CVD_INTEGER, 4},
    {4, 22, "portLabel", CVD_STRING, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The layout must match kPortGroup: admin at offset 0, label at 4, 8 bytes in all.
struct PortRow {
    int32_t admin;
    char label[4];
};

class TableSetTest : public RequestTest {
protected:
    PortRow rows[4] = {{1, "p1"}, {2, "p2"}, {3, "p3"}, {4, "p4"}};
    // For the compact table sets the instance is the row number itself, so it is compared as a
    // number together with the names sent for that row.
    std::vector<std::pair<uintptr_t, std::vector<std::string>>> Sent() const {
        std::vector<std::pair<uintptr_t, std::vector<std::string>>> sent;
        for (const fake::SetCall& s : fake::host().sets) sent.push_back({uintptr_t(s.instance), s.names});
        return sent;
    }
};

TEST_F(TableSetTest, CompactTableSetGroupsChangesByRow) {
    const CV_ITEMREF changes[] = {{31, 21, 3}, {31, 21, 1}, {31, 22, 3}, {5, 0, 0}, {0, 0, 0}};
    // The row size 0 means the sum of the group's sizes, 4 + 4 = 8. Row 3 is then read at 2 * 8 =
    // 16, which gives admin 3 and label "p3". Its two marks stand apart in the list but go out as
    // one set, after row 1. The mark on item 5 belongs to another item and is ignored.
    EXPECT_EQ(mgt->snmpAutoSetCompactTblW(kPortGroup, changes, 31, rows, 0, 1, NULL, 0), 0u);
    using Sets = std::vector<std::pair<uintptr_t, std::vector<std::string>>>;
    EXPECT_EQ(Sent(), (Sets{{1, {"portAdmin"}}, {3, {"portAdmin", "portLabel"}}}));
    EXPECT_EQ(host().sets[1].values[0].intValue, 3);
    EXPECT_EQ(host().sets[1].texts[1], "p3");
    EXPECT_EQ(host().sets[0].word, 0x00000001u);
}

TEST_F(TableSetTest, RowWithoutVariablesIsSkippedAndLaterRowsStillGo) {
    // Row 2's mark names a column the group does not have.
    const CV_ITEMREF changes[] = {{31, 40, 2}, {31, 21, 4}, {0, 0, 0}};
    // Row 2 yields an empty list. It is not sent and does not end the walk, so row 4 still goes
    // out.
    EXPECT_EQ(mgt->snmpAutoSetCompactTblW(kPortGroup, changes, 31, rows, 8, 1, NULL, 0), 0u);
    using Sets = std::vector<std::pair<uintptr_t, std::vector<std::string>>>;
    EXPECT_EQ(Sent(), (Sets{{4, {"portAdmin"}}}));
}

TEST_F(TableSetTest, MarkOnRowZeroNamesNoRow) {
    // Rows count from 1, so row 0 would lie before the start of the array. The mark is dropped and
    // the one on row 1 is still sent.
    const CV_ITEMREF changes[] = {{31, 21, 0}, {31, 21, 1}, {0, 0, 0}};
    EXPECT_EQ(mgt->snmpAutoSetCompactTblW(kPortGroup, changes, 31, rows, 8, 1, NULL, 0), 0u);
    using Sets = std::vector<std::pair<uintptr_t, std::vector<std::string>>>;
    EXPECT_EQ(Sent(), (Sets{{1, {"portAdmin"}}}));
}

TEST_F(TableSetTest, FailedRowEndsTheWalkWithItsResult) {
    host().setResult = 90;
    const CV_ITEMREF changes[] = {{31, 21, 1}, {31, 21, 2}, {0, 0, 0}};
    EXPECT_EQ(mgt->snmpAutoSetCompactTbl(kPortGroup, changes, 31, rows, 8, 1, NULL, 0), 90u);
    // When the host does not take the request, the remaining rows are not tried, and row 2 is left
    // unsent.
    EXPECT_EQ(host().sets.size(), 1u);
    EXPECT_EQ(mgt->GetResultCode(), 90u);
}

TEST_F(TableSetTest, ARowTheAgentRefusedStaysTheResultWhenALaterRowGoesThrough) {
    // Row 1 refused (badValue), rows 2 and 3 accepted.
    host().onSet = [&](const fake::SetCall& call) {
        // The refusal comes in the agent's answer, not from issuing the set, so the walk goes on
        // to the other rows.
        bool refused = uintptr_t(call.instance) == 1;
        fake::Part part(refused ? uint32_t(CVS_BADVALUE) : 0u, (refused ? CVK_NONEVALID : CVK_ALLVALID) | CVR_LASTPART);
        call.Deliver(part);
    };
    const CV_ITEMREF changes[] = {{31, 21, 1}, {31, 21, 2}, {31, 21, 3}, {0, 0, 0}};
    // The return value only tells that the sets were issued. The refusal must be read from the
    // result code, where the clean answers for rows 2 and 3 do not overwrite it.
    EXPECT_EQ(mgt->snmpAutoSetCompactTblW(kPortGroup, changes, 31, rows, 8, 1, NULL, 0), 0u);
    EXPECT_EQ(host().sets.size(), 3u);
    EXPECT_EQ(mgt->GetResultCode(), uint32_t(CVS_BADVALUE));
}

TEST_F(TableSetTest, InstanceTableSetTakesOneInstancePerRow) {
    // Five entries for four rows: the array is indexed by the row number itself, so entry 0 is
    // unused.
    CV_INSTANCE instances[5] = {};
    const CV_ITEMREF changes[] = {{31, 21, 2}, {0, 0, 0}};
    mgt->snmpAutoSetTblW(kPortGroup, changes, 31, rows, 8, instances, 0, NULL, 0);
    ASSERT_EQ(host().sets.size(), 1u);
    // Row 2 takes instances[2] but its values from rows[1], as the record array starts with row 1.
    // The word 0xA is 0x2 for an instance record plus 0x8 for flag 0.
    EXPECT_EQ(host().sets[0].instance, &instances[2]);
    EXPECT_EQ(host().sets[0].word, 0x0000000Au);
    EXPECT_EQ(host().sets[0].values[0].intValue, 2);
}

TEST_F(TableSetTest, NoMarkOnTheTableSendsNothing) {
    const CV_ITEMREF changes[] = {{5, 0, 0}, {0, 0, 0}};
    // The only mark names item 5, not table 31. No row is found, and as with the scalar sets this
    // is a success without a request.
    EXPECT_EQ(mgt->snmpAutoSetCompactTblW(kPortGroup, changes, 31, rows, 8, 1, NULL, 0), 0u);
    EXPECT_TRUE(host().sets.empty());
}

} // namespace

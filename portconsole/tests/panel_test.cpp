// DErovaza front panels: LED programs, LED answers in one and several parts, media reads and card types,
// poll versus read redraws, and failed links of the chain.
#include "test_support.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using pctest::kAllValid;
using pctest::kLast;
using pctest::PluginTest;
using pctest::Response;
using Lines = std::vector<std::string>;

// ---- LED programs ----

struct ProgramCase {
    const char* name;
    std::vector<uint8_t> octets;
    // The value's own error status, handed to tz_led_state beside the value; anything but 0 has to
    // win over well-formed octets.
    uint32_t error;
    // Steady codes keep their number as the state, while changing codes 2, 3 and 4 become states
    // 6, 7 and 9, so that one number selects the colour.
    int state;
    uint32_t colour;
};

// gtest finds PrintTo through the namespace of its argument, so it must stay beside the type; a
// failing case then shows its name instead of raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// A second octet of 0xFF means steady, and the first octet read as signed is the state: 0xFE gives
// -2. A second octet of 0, or none, means off. Any other second octet means changing: the code is
// the first octet, or the third when the first is 0, so {0, 5, 3} is changing code 3 and gives
// state 7. States without a colour of their own show 25, the colour of an unlit LED.
const ProgramCase kPrograms[] = {
    {"Steady2", {2, 0xFF}, 0, 2, 24},
    {"Steady3", {3, 0xFF, 9}, 0, 3, 23},
    {"Steady4", {4, 0xFF}, 0, 4, 22},
    {"SteadyOtherCodeIsOffColour", {5, 0xFF}, 0, 5, 25},
    {"SteadyNegativeCode", {0xFE, 0xFF}, 0, -2, 25},
    {"ChangingFromThirdOctet", {0, 5, 3}, 0, 7, 27},
    {"Changing2", {2, 1}, 0, 6, 28},
    {"Changing4", {4, 0x80}, 0, 9, 26},
    {"ChangingUnknownCode", {5, 1}, 0, 0, 25},
    {"ChangingZeroWithoutThirdOctet", {0, 5}, 0, 0, 25},
    {"SecondOctetZeroIsOff", {2, 0}, 0, 0, 25},
    {"OneOctetIsOff", {2}, 0, 0, 25},
    {"NoOctetsIsOff", {}, 0, 0, 25},
    {"ValueInErrorIsOff", {2, 0xFF}, 5, 0, 25},
};

class LedProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(LedProgram, DecodesToStateAndColour) {
    const ProgramCase& c = GetParam();
    CV_VALUE v;
    memset(&v, 0, sizeof v);
    v.syntax = CVV_OCTETS;
    v.length = (uint16_t)c.octets.size();
    // The value only points at the octets of the case, which live as long as kPrograms. For an
    // empty program the pointer is set to null explicitly, so that the decoder meets length 0
    // without data.
    v.octets = c.octets.empty() ? nullptr : c.octets.data();
    int state = tz_led_state(&v, c.error);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(tz_led_colour(state), c.colour);
}

// The case name becomes part of the test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Panel, LedProgram, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& i) { return std::string(i.param.name); });

TEST(CardTypes, MediaValuesMapPerSubType) {
    // Each tuple is sub-type, media value, expected card. The same value means different cards by
    // sub-type: 2 gives 25 on 200, 1 on 201 and 19 on 202. Card 0 stands for no card, as for the
    // unlisted value 8 on 200 or for any value tried here on 203 and 206.
    const std::tuple<uint32_t, int32_t, uint32_t> cases[] = {
        {200, 1, 0}, {200, 2, 25}, {200, 3, 4}, {200, 4, 4}, {200, 5, 20}, {200, 6, 21}, {200, 7, 22}, {200, 8, 0},
        {201, 1, 25}, {201, 2, 1}, {201, 3, 3}, {201, 4, 5}, {201, 5, 7}, {201, 6, 6}, {201, 7, 8}, {208, 2, 1},
        {201, 0, 0}, {202, 2, 19}, {202, 3, 19}, {202, 5, 7}, {202, 6, 16}, {202, 7, 16}, {202, 8, 4},
        {202, 9, 1}, {202, 10, 5}, {205, 8, 4}, {205, 4, 0}, {203, 2, 0}, {206, 8, 0},
    };
    for (auto [subType, value, card] : cases) EXPECT_EQ(tz_card_type(subType, value), card) << subType << "/" << value;
}

// ---- Panel reads ----

// A stack whose slot 3 holds the module of the test; panel updates are kept as text.
class Panel : public PluginTest {
protected:
    // The log is cleared last, after initialisation, so that tests can compare the whole log with
    // the requests they cause themselves.
    Panel() {
        DllInitialize(&data.ctx);
        block.database = &data.db;
        host().log.clear();
    }
    // Slot numbers count from 1 and the array from 0, so slot 3 is slots[2].
    void subType(uint32_t t) { data.chassis->slots[kSlot - 1].subType = t; }
    // Gives the recorded calls in order, one line each, so that tests can check sequence as well
    // as content. An operation that is neither SETLED nor SETCARD is written as a redraw; its r
    // number is 4 on the read road and 5 on the poll road.
    Lines ops() const {
        Lines out;
        for (const fake::PanelOp& p : fake::host().panelOps) {
            char buf[96];
            if (p.op == CV_PANEL_SETLED)
                snprintf(buf, sizeof buf, "led %u p%d n%d c%u", (unsigned)p.a, CV_LEDPOS_PORT(p.b), CV_LEDPOS_NUMBER(p.b),
                         (unsigned)p.c);
            else if (p.op == CV_PANEL_SETCARD)
                snprintf(buf, sizeof buf, "card %u p%u t%u", (unsigned)p.a, (unsigned)p.b, (unsigned)p.c);
            else
                snprintf(buf, sizeof buf, "redraw %u r%u s%u", (unsigned)p.a, (unsigned)p.b, (unsigned)p.c);
            out.push_back(buf);
        }
        return out;
    }
    // LED colours by "p<port> n<led>", from the SETLED calls.
    std::map<std::string, uint32_t> leds() const {
        // Port 0 stands for the module's own LEDs. If an LED is set twice the later colour wins.
        // Looking up a missing name with [] adds it with colour 0, which matches no expected
        // colour, so a forgotten LED still fails its check.
        std::map<std::string, uint32_t> m;
        for (const fake::PanelOp& p : fake::host().panelOps)
            if (p.op == CV_PANEL_SETLED) {
                // The fourth word of each LED call must be the slot, the same 3 as kSlot.
                EXPECT_EQ(p.d, 3u);
                m["p" + std::to_string(CV_LEDPOS_PORT(p.b)) + " n" + std::to_string(CV_LEDPOS_NUMBER(p.b))] = p.c;
            }
        return m;
    }
    // An LED answer part: rows {index, descr, program} for the given indexes; LED i shows steady
    // colour code 2 when i is even, 3 when odd, so each entry's colour tells which entry it came from.
    static Response ledPart(std::vector<int> indexes, uint32_t flags, uint16_t firstRow = 1) {
        // firstRow has to continue the numbering of the part before: after a part with rows 1 to
        // 30 the next one starts at 31.
        Response r(kSlot, flags, firstRow);
        for (int i : indexes)
            r.row({Response::Int(i), Response::Octets({'L'}), Response::Octets({(uint8_t)(i % 2 ? 3 : 2), 0xFF})}, {(uint32_t)i});
        return r;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
    // The counterpart of ledPart: odd entries carry steady code 3, which shows as 23, and even
    // ones code 2, which shows as 24. Neighbouring entries always differ, so an index off by one
    // is noticed.
    static uint32_t colourOf(int entry) { return entry % 2 ? 23 : 24; }
    // Calls the callback directly, without a request. The user word chooses the redraw: 0 gives r4
    // as for a read, 1 gives r5 as for a poll.
    int led(Response& r, uintptr_t user = 0) { return tz_led_cb(&block, r.get(), (void*)user); }

    static constexpr uint32_t kSlot = 3;
    CV_DATABLOCK block = {};
};

TEST_F(Panel, EaSinglePartAnswerSetsModulePortAndOptionLeds) {
    subType(200);
    // Forty rows are sent but the model uses 34: 1 to 6 for the module, 7 to 30 for twelve ports
    // with two LEDs each, 31 to 34 for port 13. The size check below proves that the surplus rows
    // light nothing.
    Response r = ledPart(range(1, 40), kLast);
    EXPECT_EQ(led(r), 0);
    auto m = leds();
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m["p0 n" + std::to_string(k)], colourOf(k)) << k;
    for (int p = 1; p <= 12; ++p) {
        // Port 1 takes entries 7 and 8, port 12 takes 29 and 30, and the option port follows at
        // 31.
        EXPECT_EQ(m["p" + std::to_string(p) + " n1"], colourOf(5 + 2 * p));
        EXPECT_EQ(m["p" + std::to_string(p) + " n2"], colourOf(6 + 2 * p));
    }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(m["p13 n" + std::to_string(n)], colourOf(30 + n));
    EXPECT_EQ(m.size(), 6u + 24u + 4u);
    EXPECT_EQ(ops().back(), "redraw 0 r4 s3");
}

TEST_F(Panel, EfPort13TakesEntries31To37InItsOrder) {
    subType(201);
    Response r(kSlot, kLast);
    // LEDs 5 and 6 of port 13 take their entries crosswise, 5 from 36 and 6 from 35. The three
    // last entries get different colours so that reading them in plain order would fail.
    const int entries[] = {31, 32, 33, 34, 35, 36, 37};
    for (int i : entries) // entry 35 off, 36 steady 4, 37 steady 2
        r.row({Response::Int(i), Response::Octets({}), Response::Octets(i == 35 ? std::vector<uint8_t>{2, 0}
                                                                       : i == 36 ? std::vector<uint8_t>{4, 0xFF}
                                                                                 : std::vector<uint8_t>{2, 0xFF})});
    led(r);
    auto m = leds();
    EXPECT_EQ(m["p13 n5"], 22u) << "LED 5 from entry 36";
    EXPECT_EQ(m["p13 n6"], 25u) << "LED 6 from entry 35";
    EXPECT_EQ(m["p13 n7"], 24u);
}

TEST_F(Panel, EeSinglePartOf54RowsLightsPorts1To24) {
    subType(203);
    Response r = ledPart(range(1, 54), kLast);
    led(r);
    auto m = leds();
    for (int p = 13; p <= 24; ++p) {
        // Port 13 takes entries 31 and 32, port 24 takes 53 and 54. This continues the 5 + 2p rule
        // of the first twelve ports without a gap for an option port.
        EXPECT_EQ(m["p" + std::to_string(p) + " n1"], colourOf(31 + 2 * (p - 13))) << p;
        EXPECT_EQ(m["p" + std::to_string(p) + " n2"], colourOf(32 + 2 * (p - 13))) << p;
    }
    // count() is used because [] would add the missing name and spoil the size check on the next
    // line.
    EXPECT_EQ(m.count("p25 n1"), 0u);
    EXPECT_EQ(m.size(), 6u + 48u);
}

TEST_F(Panel, MultiPartAnswerBuildsOneTableSoLaterPortsDoNotGoDark) {
    subType(203);
    // Without CVR_LASTPART the callback only fills its table and returns 0. Were the table cleared
    // for each part, the second one would turn the module and ports 1 to 12 dark.
    Response first = ledPart(range(1, 30), kAllValid, 1);
    Response second = ledPart(range(31, 54), kLast, 31);
    EXPECT_EQ(led(first), 0);
    EXPECT_TRUE(ops().empty()) << "LEDs are pushed once the answer is whole";
    led(second);
    auto m = leds();
    EXPECT_EQ(m["p0 n1"], colourOf(1));
    EXPECT_EQ(m["p1 n1"], colourOf(7));
    EXPECT_EQ(m["p24 n2"], colourOf(54));
    EXPECT_EQ(m.size(), 6u + 48u);
    EXPECT_EQ(ops().back(), "redraw 0 r4 s3");
}

TEST_F(Panel, NextAnswerStartsFromAClearTable) {
    subType(200);
    Response full = ledPart(range(1, 40), kLast);
    led(full);
    // leds() folds all recorded calls together, so the calls of the first answer are dropped to
    // leave only what the second one sets.
    fake::host().panelOps.clear();
    Response sparse = ledPart({1}, kLast);
    led(sparse);
    auto m = leds();
    EXPECT_EQ(m["p0 n1"], colourOf(1));
    // An entry that is missing from the answer is still pushed, as unlit, so an LED that was on
    // before does go out on the panel.
    EXPECT_EQ(m["p0 n2"], 25u) << "entry 2 of the earlier answer is not kept";
    EXPECT_EQ(m["p13 n4"], 25u);
}

// An answer whose last part carries nothing is never shown; the next answer, even one whose first part
// carries no values either, must not show that answer's LEDs as its own.
TEST_F(Panel, AnswerCutShortLeavesNothingForTheNext) {
    subType(200);
    Response started = ledPart(range(1, 30), kAllValid, 1);
    // This part ends the answer but carries a failure status, so the 30 entries already gathered
    // must be discarded without an LED call or a redraw.
    Response cut(kSlot, CVR_LASTPART, 31);
    cut.status(CVS_NODATA);
    led(started);
    led(cut);
    EXPECT_TRUE(ops().empty());
    // The flags claim no valid values, so this part alone cannot be relied on to start a fresh
    // table. With the old entries still there, p0 n1 would show 23 from entry 1 and p12 n2 would
    // show 24 from entry 30, instead of 25.
    Response emptyFirst(kSlot, 0, 1);
    Response last = ledPart({31}, kLast, 31);
    led(emptyFirst);
    led(last);
    auto m = leds();
    EXPECT_EQ(m["p0 n1"], 25u) << "entry 1 of the answer cut short is not kept";
    EXPECT_EQ(m["p12 n2"], 25u);
    EXPECT_EQ(m["p13 n1"], colourOf(31));
    EXPECT_EQ(ops().back(), "redraw 0 r4 s3");
}

TEST_F(Panel, XxPortsTakeFourLedsFromEntry7) {
    subType(205);
    Response r = ledPart(range(1, 22), kLast);
    led(r);
    auto m = leds();
    // Port p, LED n comes from entry 2 + 4p + n: port 1 starts at entry 7 and port 4 ends at entry
    // 22, the last row sent.
    for (int p = 1; p <= 4; ++p)
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(m["p" + std::to_string(p) + " n" + std::to_string(n)], colourOf(2 + 4 * p + n));
    EXPECT_EQ(m.size(), 6u + 16u);
}

// The first six entries mean the same on each model, so they are shown even when the port layout
// is unknown; the message is printed and the redraw still follows.
TEST_F(Panel, UnsupportedSubTypeGetsModuleLedsAndTheRedraw) {
    subType(206);
    Response r = ledPart(range(1, 10), kLast);
    led(r);
    EXPECT_EQ(leds().size(), 6u);
    EXPECT_EQ(host().printed, Lines{"Unsupported DErovaza type 206\n"});
    EXPECT_EQ(ops().back(), "redraw 0 r4 s3");
}

TEST_F(Panel, RowsWithBadOrFailedIndexesAreSkipped) {
    subType(200);
    // The bad rows come first so that the last one, entry 3, proves that a skipped row does not
    // end the reading. The second argument of Int and Octets is the error status of that value.
    Response r(kSlot, kLast | CVR_SOMEFAILED);
    auto steady2 = [] { return Response::Octets({2, 0xFF}); };
    r.row({Response::Int(-1), Response::Octets({}), steady2()});
    r.row({Response::Int(128), Response::Octets({}), steady2()});
    r.row({Response::Int(100000), Response::Octets({}), steady2()});
    r.row({Response::Int(1, 2), Response::Octets({}), steady2()}); // index in error
    r.row({Response::Int(2), Response::Octets({}), Response::Octets({2, 0xFF}, 2)}); // program in error
    r.row({Response::Int(3), Response::Octets({}), steady2()});
    EXPECT_EQ(led(r), 0) << "the redraw's result";
    auto m = leds();
    EXPECT_EQ(m["p0 n1"], 25u);
    EXPECT_EQ(m["p0 n2"], 25u);
    EXPECT_EQ(m["p0 n3"], 24u);
}

TEST_F(Panel, LastPartReturnsTheRedrawResultOtherPartsTheirStatus) {
    subType(200);
    // 42 is a value chosen to be recognised: it can reach the caller only through the redraw, so
    // it tells that result from a part's own status.
    fake::host().redrawResult = 42;
    Response partial = ledPart({1}, kAllValid | CVR_SOMEFAILED);
    EXPECT_EQ(led(partial), (int)CVS_PARTIAL);
    Response last = ledPart({2}, kLast, 2);
    EXPECT_EQ(led(last), 42);
}

TEST_F(Panel, AnswerWithoutDataOrValuesEndsTheLink) {
    subType(200);
    Response none(kSlot, kLast);
    none.status(CVS_NODATA);
    EXPECT_EQ(led(none), (int)CVS_NODATA);
    EXPECT_EQ(block.result, CVS_NODATA);
    Response invalid(kSlot, CVK_NONEVALID | CVR_LASTPART);
    // Reset so that the check below cannot pass on what the first answer left behind. An answer
    // without valid values returns CVS_NOVALUES but records CVS_NODATA in the block.
    block.result = 0;
    EXPECT_EQ(led(invalid), (int)CVS_NOVALUES);
    EXPECT_EQ(block.result, CVS_NODATA);
    EXPECT_TRUE(ops().empty());
}

// ---- Poll and read roads ----

struct RoadCase {
    const char* name;
    // Chooses the entry point. A poll sends its first request with ireq_poll and user word 1, a
    // read with ireqw and user word 0.
    bool poll;
    const char* request;
    const char* redraw;
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class Road : public Panel, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(Road, LedOnlyModelRequestsTheLedTableAndRedrawsByRoad) {
    subType(203);
    // The fake host answers inside the request call and hands the user word back to the callback.
    // The redraw's 7 therefore travels back through callback and request to become the result of
    // tz_panel_poll or tz_panel_read.
    host().responder = [](CV_DATABLOCK* b, const fake::Request& req) {
        Response r = ledPart({1, 2}, kLast);
        return req.proc(b, r.get(), (void*)req.user);
    };
    host().redrawResult = 7;
    int result = GetParam().poll ? tz_panel_poll(&block, kSlot) : tz_panel_read(&block, kSlot);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(host().log, Lines{GetParam().request});
    EXPECT_EQ(ops().back(), GetParam().redraw);
}

const RoadCase kRoads[] = {
    {"Poll", true, "ireq_poll pcomLedIndex user=1 inst= count=0", "redraw 0 r5 s3"},
    {"Read", false, "ireqw pcomLedIndex user=0 inst= count=0", "redraw 0 r4 s3"},
};

INSTANTIATE_TEST_SUITE_P(Panel, Road, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.name); });

// Scripted answers per group: the ifType walk, the media reads and the LED table.
class MediaChain : public Panel {
protected:
    // A group without a scripted answer returns 0 and its callback does not run, so the chain
    // stops at that link. A test adds only the groups it needs; the LED table always has an
    // answer, so a chain that gets that far ends in a redraw.
    MediaChain() {
        host().responder = [this](CV_DATABLOCK* b, const fake::Request& req) {
            auto it = answers.find(req.group);
            if (it == answers.end()) return 0;
            Response r = it->second(req);
            return req.proc(b, r.get(), (void*)req.user);
        };
        answers["pcomLedIndex"] = [](const fake::Request&) { return ledPart({1}, kLast); };
    }
    std::map<std::string, std::function<Response(const fake::Request&)>> answers;
};

TEST_F(MediaChain, XxReadsInterfaces2To5AndJackType8OfInterface4IsCard4OnPort3) {
    subType(205);
    // Type 6 makes the plug-in read the jack type of that interface. The card's port is the
    // interface number less 1, so interfaces 2 to 5 are ports 1 to 4.
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kAllValid | CVR_LASTPART);
        for (uint32_t ifIndex = 2; ifIndex <= 5; ++ifIndex) r.row({Response::Int(6)}, {ifIndex});
        return r;
    };
    answers["ifJackType"] = [](const fake::Request& req) {
        uint32_t ifIndex = req.instance[0] + 1; // the walk answers the interface after the instance
        Response r(kSlot, kLast);
        r.row({Response::Int(ifIndex == 4 ? 8 : 2)}, {ifIndex, 1});
        return r;
    };
    EXPECT_EQ(tz_panel_read(&block, kSlot), 0);
    // Each jack read names the instance before the one it wants, so inst=3.1.1 is answered for
    // interface 4. The jack reads come in interface order and the LED table is asked for once,
    // after the last of them.
    EXPECT_EQ(host().log, (Lines{"ireqw ifType user=0 inst=1.1.1 count=4", "ireqw ifJackType user=0 inst=1.1.1 count=1",
                                 "ireqw ifJackType user=0 inst=2.1.1 count=1", "ireqw ifJackType user=0 inst=3.1.1 count=1",
                                 "ireqw ifJackType user=0 inst=4.1.1 count=1", "ireqw pcomLedIndex user=0 inst= count=0"}));
    Lines o = ops();
    // The cards are set before the first redraw, which would otherwise draw the old ones. Jack
    // type 2 gives card 19 and type 8 gives card 4.
    EXPECT_EQ(Lines(o.begin(), o.begin() + 5),
              (Lines{"card 3 p1 t19", "card 3 p2 t19", "card 3 p3 t4", "card 3 p4 t19", "redraw 0 r4 s3"}));
    EXPECT_EQ(o.back(), "redraw 0 r4 s3");
}

TEST_F(MediaChain, IfTypeAnswerInTwoPartsRedrawsAndReadsTheLedsOnce) {
    subType(205);
    // The answers map yields one response per request, so this test replaces the responder to call
    // the callback twice for a single ifType request.
    host().responder = [this](CV_DATABLOCK* b, const fake::Request& req) {
        if (req.group == "ifType") {
            for (uint32_t first : {2u, 4u}) {
                // The first part holds interfaces 2 and 3 from row 1, the second holds 4 and 5
                // from row 3. Only the second has the last-part flag, and it alone may lead to the
                // redraw and the LED request.
                Response r(kSlot, kAllValid | (first == 4 ? (uint32_t)CVR_LASTPART : 0u), (uint16_t)(first - 1));
                // Type 23 calls for no media read, so each port gets card 0 and the log stays at
                // two requests.
                for (uint32_t ifIndex = first; ifIndex < first + 2; ++ifIndex) r.row({Response::Int(23)}, {ifIndex});
                req.proc(b, r.get(), (void*)req.user);
            }
            return 0;
        }
        auto it = answers.find(req.group);
        if (it == answers.end()) return 0;
        Response r = it->second(req);
        return req.proc(b, r.get(), (void*)req.user);
    };
    tz_panel_read(&block, kSlot);
    EXPECT_EQ(host().log, (Lines{"ireqw ifType user=0 inst=1.1.1 count=4", "ireqw pcomLedIndex user=0 inst= count=0"}));
    Lines o = ops();
    EXPECT_EQ(Lines(o.begin(), o.begin() + 5),
              (Lines{"card 3 p1 t0", "card 3 p2 t0", "card 3 p3 t0", "card 3 p4 t0", "redraw 0 r4 s3"}));
    EXPECT_EQ(std::count(o.begin(), o.end(), "redraw 0 r4 s3"), 2) << "one after the media, one after the LEDs";
}

TEST_F(MediaChain, PollRoadCarriesUserWord1AlongTheChain) {
    subType(200);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        // Type 53 on this model leads to a read of kvlAtmPortConnector. Interface 14 is asked for
        // as instance 1.13, and connector value 5 gives card 20 on port 13.
        r.row({Response::Int(53)}, {14});
        return r;
    };
    answers["kvlAtmPortConnector"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        r.row({Response::Int(5)}, {1, 14});
        return r;
    };
    tz_panel_poll(&block, kSlot);
    // Only the first request is made with ireq_poll; the later ones use ireqw. The road is
    // remembered by user word 1 alone, and losing it at any link would turn the final r5 into r4.
    EXPECT_EQ(host().log, (Lines{"ireq_poll ifType user=1 inst=13.1.1 count=1",
                                 "ireqw kvlAtmPortConnector user=1 inst=1.13 count=1",
                                 "ireqw pcomLedIndex user=1 inst= count=0"}));
    Lines o = ops();
    EXPECT_EQ(o[0], "card 3 p13 t20");
    EXPECT_EQ(o[1], "redraw 0 r5 s3");
    EXPECT_EQ(o.back(), "redraw 0 r5 s3");
}

TEST_F(MediaChain, FddiInterfaceReadsBothPortsAndPlacesThemFrom13) {
    subType(201);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        // One interface of type 15 causes two reads, one for each FDDI port, with instances 1.0
        // and 1.1.
        r.row({Response::Int(15)}, {14});
        return r;
    };
    answers["ePORTPMDType"] = [](const fake::Request& req) {
        Response r(kSlot, kLast);
        // The answer names the port after the one in the request, so 1.0 is answered as 1.1. The
        // card's port is 12 plus that second number: 1 goes to port 13 and 2 to port 14.
        r.row({Response::Int(req.instance[1] == 0 ? 2 : 7)}, {1, req.instance[1] + 1});
        return r;
    };
    tz_panel_read(&block, kSlot);
    EXPECT_EQ(Lines(host().log.begin(), host().log.begin() + 3),
              (Lines{"ireqw ifType user=0 inst=13.1.1 count=2", "ireqw ePORTPMDType user=0 inst=1.0 count=1",
                     "ireqw ePORTPMDType user=0 inst=1.1 count=1"}));
    Lines o = ops();
    EXPECT_EQ(Lines(o.begin(), o.begin() + 2), (Lines{"card 3 p13 t1", "card 3 p14 t8"}));
}

struct IfTypeCase {
    const char* name;
    int32_t ifType;
    uint32_t flags;
    Lines cards; // SETCARD lines before the redraw
};

void PrintTo(const IfTypeCase& c, std::ostream* os) { *os << c.name; }

// Two rules add up here. An answer with failed values sets card 0 for the row, and an unknown type
// sets card 0 by itself, so type 23 in a partial answer sets it twice. Type 1 sets nothing of its
// own.
const IfTypeCase kIfTypes[] = {
    {"OtherSetsNothing", 1, kLast, {}},
    {"OtherInPartialAnswerShowsEmpty", 1, kLast | CVR_SOMEFAILED, {"card 3 p13 t0"}},
    {"UnknownTypeShowsEmpty", 23, kLast, {"card 3 p13 t0"}},
    {"UnknownTypeInPartialAnswerTwice", 23, kLast | CVR_SOMEFAILED, {"card 3 p13 t0", "card 3 p13 t0"}},
};

class IfTypeRows : public MediaChain, public ::testing::WithParamInterface<IfTypeCase> {};

TEST_P(IfTypeRows, SetCardsByTypeAndRunningStatus) {
    subType(200);
    const IfTypeCase c = GetParam();
    answers["ifType"] = [c](const fake::Request&) {
        Response r(kSlot, c.flags);
        r.row({Response::Int(c.ifType)}, {14});
        return r;
    };
    tz_panel_read(&block, kSlot);
    Lines o = ops();
    // The lines up to the first redraw are the card settings; the LED calls come after it and are
    // left out of the comparison.
    auto redraw = std::find(o.begin(), o.end(), "redraw 0 r4 s3");
    EXPECT_EQ(Lines(o.begin(), redraw), c.cards);
}

INSTANTIATE_TEST_SUITE_P(Panel, IfTypeRows, ::testing::ValuesIn(kIfTypes),
                         [](const ::testing::TestParamInfo<IfTypeCase>& i) { return std::string(i.param.name); });

TEST_F(MediaChain, FailedMediaReadShowsTheSlotEmpty) {
    subType(202);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        r.row({Response::Int(6)}, {14});
        return r;
    };
    // The failed answer has no row to name an interface, yet port 13 is set to card 0. A
    // successful answer without a row, tested further down, sets no card at all.
    answers["ifJackType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        r.status(CVS_NODATA);
        return r;
    };
    tz_panel_read(&block, kSlot);
    EXPECT_EQ(ops()[0], "card 3 p13 t0");
}

TEST_F(MediaChain, FailedIfTypeReadRequestsNoLeds) {
    subType(202);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        r.status(CVS_NODATA);
        return r;
    };
    // The chain ends at its first link: the failure is returned and kept in the block, and neither
    // cards nor LEDs are touched.
    EXPECT_EQ(tz_panel_read(&block, kSlot), (int)CVS_NODATA);
    EXPECT_EQ(host().log.size(), 1u);
    EXPECT_EQ(block.result, CVS_NODATA);
    EXPECT_TRUE(ops().empty());
}

TEST_F(MediaChain, GroupsThatCouldNotBeDefinedAreNeverRequested) {
    subType(202);
    // The fixture has already defined the groups, so they are dropped before failingGroups is set.
    // tz_define_groups must run after that, as it is the call that has to meet the failures.
    fake::host().groups.clear();
    tz_free_groups();
    fake::Reset();
    host().failingGroups = {"ifJackType", "pcomLedIndex"};
    tz_define_groups(&data.ctx);
    host().log.clear();
    host().responder = [this](CV_DATABLOCK* b, const fake::Request& req) {
        Response r(kSlot, kLast);
        r.row({Response::Int(6)}, {14});
        return req.proc(b, r.get(), (void*)req.user);
    };
    EXPECT_EQ(tz_panel_read(&block, kSlot), (int)CVS_FAILED) << "the LED request on the missing table";
    EXPECT_EQ(host().log, Lines{"ireqw ifType user=0 inst=13.1.1 count=2"});
    // The jack type cannot be read, so port 13 gets card 0 and the redraw still takes place. Only
    // then does the LED request fail and give the result.
    EXPECT_EQ(ops(), (Lines{"card 3 p13 t0", "redraw 0 r4 s3"}));
    // This model has no media to read and goes straight to the missing LED table, so the log does
    // not grow.
    subType(203);
    EXPECT_EQ(tz_panel_poll(&block, kSlot), (int)CVS_FAILED);
    EXPECT_EQ(host().log.size(), 1u);
}

TEST_F(Panel, MediaAnswerWithoutARowSetsNoCard) {
    subType(202);
    Response empty(kSlot, kLast);
    EXPECT_EQ(tz_pmd_cb(&block, empty.get(), nullptr), 0);
    EXPECT_TRUE(ops().empty());
}

TEST_F(Panel, ResponseSlotOutsideTheChassisReadsNoSubType) {
    // Slot 0 less 1 would wrap to a huge index, and the other two lie beyond the array. Each must
    // read as sub-type 0 without touching the slots.
    for (uint32_t slot : {0u, CV_MAXSLOTS + 1, 0xFFFFFFFFu}) {
        host().printed.clear();
        Response r(slot, kLast);
        r.row({Response::Int(1), Response::Octets({}), Response::Octets({2, 0xFF})});
        tz_led_cb(&block, r.get(), nullptr);
        EXPECT_EQ(host().printed, Lines{"Unsupported DErovaza type 0\n"}) << slot;
    }
}

TEST_F(Panel, BlockWithoutDatabaseUsesTheKeptOne) {
    subType(200);
    // With no database in the block, the sub-type has to come from the one given to DllInitialize.
    block.database = nullptr;
    Response r = ledPart({1}, kLast);
    led(r);
    EXPECT_EQ(ops().back(), "redraw 0 r4 s3");
}



// ---- Values a broken agent may send ----

std::vector<uint8_t> repeated(size_t n, std::vector<uint8_t> head) {
    // Fills up with 0xFF to n octets, so n must not be smaller than the head. For 300 and {2,
    // 0xFF} the result is a 2 followed by 299 octets of 0xFF, which still reads as steady code 2.
    head.resize(n, 0xFF);
    return head;
}

struct HostileLedCase {
    const char* name;
    Response::Cell index;
    Response::Cell program;
    uint32_t colour; // of LED 1 of port 1 (entry 7)
};

void PrintTo(const HostileLedCase& c, std::ostream* os) { *os << c.name; }

// The index may be an integer or the unsigned syntax 0x42, and the program must be at least two
// octets; a long program is accepted and its tail ignored. In the other cases entry 7 stays empty
// and its LED shows 25, never a leftover colour.
const HostileLedCase kHostileLeds[] = {
    {"WellFormedRowForComparison", Response::Int(7), Response::Octets({2, 0xFF}), 24},
    {"IndexAsOid", Response::Oid({7}), Response::Octets({2, 0xFF}), 25},
    {"IndexAsOctets", Response::Octets({7}), Response::Octets({2, 0xFF}), 25},
    {"IndexAsGauge", Response::Raw(0x42, 7), Response::Octets({2, 0xFF}), 24},
    {"IndexAsIpAddress", Response::Raw(0x40, 7), Response::Octets({2, 0xFF}), 25},
    {"ProgramAsOid", Response::Int(7), Response::Oid({2, 0xFF}), 25},
    {"ProgramAsInteger300", Response::Int(7), Response::Int(300), 25},
    {"ProgramOfOctetsWithoutPointer", Response::Int(7), Response::Raw(CVV_OCTETS, 300), 25},
    {"ProgramOfNoOctets", Response::Int(7), Response::Octets({}), 25},
    {"ProgramOfOneOctet", Response::Int(7), Response::Octets({2}), 25},
    {"ProgramOf300Octets", Response::Int(7), Response::Octets(repeated(300, {2, 0xFF})), 24},
};

class HostileLedRows : public Panel, public ::testing::WithParamInterface<HostileLedCase> {};

TEST_P(HostileLedRows, ValueOfTheWrongSyntaxOrSizeShowsNoLed) {
    subType(200);
    Response r(kSlot, kLast);
    r.row({GetParam().index, Response::Octets({'L'}), GetParam().program}, {7});
    EXPECT_EQ(led(r), 0);
    auto m = leds();
    EXPECT_EQ(m["p1 n1"], GetParam().colour);
    // The total of 34 is the same as for a well-formed answer: a bad row costs its own LED only.
    EXPECT_EQ(m.size(), 6u + 24u + 4u) << "every LED of the model is still set";
}

INSTANTIATE_TEST_SUITE_P(Panel, HostileLedRows, ::testing::ValuesIn(kHostileLeds),
                         [](const ::testing::TestParamInfo<HostileLedCase>& i) { return std::string(i.param.name); });

TEST_F(Panel, LedIndexesOutsideTheTableNameNoLed) {
    subType(200);
    Response r(kSlot, kLast);
    for (int32_t index : {-1, 128, INT32_MAX, INT32_MIN})
        r.row({Response::Int(index), Response::Octets({'L'}), Response::Octets({2, 0xFF})});
    // As an unsigned value this is far above the table, while read as signed it would be -1; both
    // readings must be refused.
    r.row({Response::Raw(0x42, -1), Response::Octets({'L'}), Response::Octets({2, 0xFF})}); // 4294967295
    EXPECT_EQ(led(r), 0);
    for (const auto& [led, colour] : leds()) EXPECT_EQ(colour, 25u) << led;
}

TEST_F(MediaChain, InterfacesOutsideTheCardPortsAreNotRead) {
    subType(205);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        // Interface 65 would be port 64. Interface 0 has no port before it, and the two largest
        // values turn negative when read as signed. None may cause a media read or a card call.
        for (uint32_t ifIndex : {0u, 65u, 0x80000000u, 0xFFFFFFFFu}) r.row({Response::Int(6)}, {ifIndex});
        r.row({Response::Int(6)}, {}); // a row without an instance
        return r;
    };
    tz_panel_read(&block, kSlot);
    EXPECT_EQ(host().log, (Lines{"ireqw ifType user=0 inst=1.1.1 count=4", "ireqw pcomLedIndex user=0 inst= count=0"}));
    // The redraw after the ifType answer comes even though no row was usable.
    EXPECT_EQ(ops().at(0), "redraw 0 r4 s3") << "no card set";
}

TEST_F(MediaChain, IfTypeOfTheWrongSyntaxShowsTheSlotEmpty) {
    subType(200);
    answers["ifType"] = [](const fake::Request&) {
        Response r(kSlot, kLast);
        // The number 6 is held as an object identifier, so it must not be taken for interface type
        // 6. The row still names interface 14, and port 13 is shown empty.
        r.row({Response::Oid({6})}, {14});
        return r;
    };
    tz_panel_read(&block, kSlot);
    EXPECT_EQ(host().log.at(1), "ireqw pcomLedIndex user=0 inst= count=0") << "no media read";
    EXPECT_EQ(ops().at(0), "card 3 p13 t0");
}

struct HostileMediaCase {
    const char* name;
    uint32_t subType;
    Response::Cell value;
    std::vector<uint32_t> instance;
    Lines cards;
};

void PrintTo(const HostileMediaCase& c, std::ostream* os) { *os << c.name; }

// A value of the wrong syntax on a good port sets card 0; a port outside the array sets nothing.
// On 201 the port is 12 plus the second number, and 0xFFFFFFFF + 12 wraps to 11 in 32 bits, which
// looks like a real port, so the range must be checked before the sum. On 202 the port is the
// first number less 1, so 14 gives 13 and 0 gives none.
const HostileMediaCase kHostileMedia[] = {
    {"WellFormedForComparison", 202, Response::Int(8), {14, 1}, {"card 3 p13 t4"}},
    {"ValueAsOidIsNoCard", 202, Response::Oid({8}), {14, 1}, {"card 3 p13 t0"}},
    {"ValueAsOctetsIsNoCard", 201, Response::Octets({2}), {1, 1}, {"card 3 p13 t0"}},
    {"FddiPortBeyondTheCards", 201, Response::Int(2), {1, 0xFFFFFFFFu}, {}},
    {"FddiPortOverflowingAnInt", 201, Response::Int(2), {1, 0x7FFFFFFFu}, {}},
    {"ExInterfaceZero", 202, Response::Int(8), {0}, {}},
    {"ExInterfaceBeyondTheCards", 202, Response::Int(8), {66}, {}},
    {"OtherTypeHugeInterface", 206, Response::Int(8), {0xFFFFFFFFu}, {}},
};

class HostileMedia : public Panel, public ::testing::WithParamInterface<HostileMediaCase> {};

TEST_P(HostileMedia, CardOnlyForAPortOfTheCardArray) {
    const HostileMediaCase& c = GetParam();
    subType(c.subType);
    Response r(kSlot, kLast);
    r.row({c.value}, c.instance);
    // Called directly, without the ifType link before it. The list is compared whole, which also
    // shows that a media answer sets its card without a redraw of its own.
    tz_pmd_cb(&block, r.get(), nullptr);
    EXPECT_EQ(ops(), c.cards);
}

INSTANTIATE_TEST_SUITE_P(Panel, HostileMedia, ::testing::ValuesIn(kHostileMedia),
                         [](const ::testing::TestParamInfo<HostileMediaCase>& i) { return std::string(i.param.name); });

} // namespace

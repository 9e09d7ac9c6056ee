// The procedure views' descriptors as the host reads them, and the text and code tables the views and
// their data managers share: MAC address texts, the dialog's address reading, capability and MAU codes.
#include "test_support.h"

#include <memory>

#include "pc_autoneg.h"
#include "pc_filtad.h"

namespace {

using pctest::PluginTest;
using pctest::ptr_word;
using pctest::word_at;

// ---- Descriptors ----

class Descriptors : public PluginTest {
protected:
    // The library hands the descriptor back by writing its address into the variable whose address
    // travels as the last message parameter, and its return value of 1 says that it did. An EXPECT
    // is used because gtest's fatal assertions need a function returning void.
    const CV_VIEWDESC* desc(uint32_t id) {
        uintptr_t answer = 0;
        EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_GETVIEWDESC, id, (LPARAM)&answer), 1) << id;
        return reinterpret_cast<const CV_VIEWDESC*>(answer);
    }
    // The closing pair with control 0 is added before the loop stops, so its context is compared
    // too. A list with no control of its own therefore still gives one pair, as {0, 270} does for
    // view 126.
    static std::vector<std::pair<int, int>> pairs(const CV_HELPINFO* h) {
        std::vector<std::pair<int, int>> out;
        for (const CV_HELPPAIR* p = h->pairs;; ++p) {
            out.push_back({p->controlId, p->context});
            if (p->controlId == 0) break;
        }
        return out;
    }
    // A record ends the list only when its control is 0 and its flags are all ones; control 0 with
    // other flags would be listed. The ending record is left out of the result, unlike in pairs().
    static std::vector<uint32_t> controls(const CV_VIEWCTL* c) {
        std::vector<uint32_t> out;
        for (; !(c->controlId == 0 && c->flags == 0xFFFFFFFFu); ++c) {
            EXPECT_EQ(c->flags, 0x40u) << c->controlId;
            out.push_back(c->controlId);
        }
        return out;
    }
};

// The words are read by byte offset and not by field name, so a field that moves inside the
// structure fails here even though the code still compiles. Procedure addresses are compared as
// 32-bit words.
TEST_F(Descriptors, AddressFiltersHasItsRecordsCellsHelpAndControls) {
    const CV_VIEWDESC* d = desc(112);
    EXPECT_EQ(word_at(d, 0x00, 4), 60u);
    EXPECT_EQ(word_at(d, 0x04, 4), 1012u);
    EXPECT_EQ(word_at(d, 0x08, 4), 1012u);
    EXPECT_EQ(word_at(d, 0x0C, 4), 120u) << "items 1 to 15";
    EXPECT_EQ(word_at(d, 0x14, 4), ptr_word((void*)filtad_view_proc));
    EXPECT_EQ(word_at(d, 0x24, 4), 0u) << "no display fields";
    EXPECT_EQ(word_at(d, 0x28, 4), 0u) << "no commands";
    EXPECT_STREQ(d->helpInfo->helpFile, "ledghelp.hlp");
    EXPECT_EQ(pairs(d->helpInfo), (std::vector<std::pair<int, int>>{
                                      {34, 54}, {35, 55}, {20, 64}, {21, 68}, {19, 70}, {17, 71}, {4000, 198}, {0, 270}}));
    EXPECT_EQ(controls(d->controls), (std::vector<uint32_t>{1000, 20, 19, 21, 17}));
}

TEST_F(Descriptors, AutoNegotiateRunsRestartAsActionOne) {
    const CV_VIEWDESC* d = desc(126);
    EXPECT_EQ(word_at(d, 0x04, 4), 388u);
    EXPECT_EQ(word_at(d, 0x08, 4), 388u);
    EXPECT_EQ(word_at(d, 0x0C, 4), 0u);
    EXPECT_EQ(word_at(d, 0x14, 4), ptr_word((void*)autoneg_view_proc));
    // A fatal check, since the lines below index the command list and would read through a null
    // pointer.
    ASSERT_NE(d->commands, nullptr);
    EXPECT_EQ(word_at(&d->commands[0], 0, 4), 1017u);
    EXPECT_EQ(word_at(&d->commands[0], 4, 4), 1u);
    EXPECT_EQ(word_at(&d->commands[0], 8, 4), 1u);
    // The record after the single command has id 0.
    EXPECT_EQ(d->commands[1].commandId, 0u);
    EXPECT_STREQ(d->helpInfo->helpFile, "corbhelp.hlp");
    EXPECT_EQ(pairs(d->helpInfo), (std::vector<std::pair<int, int>>{{0, 270}}));
    EXPECT_EQ(controls(d->controls), (std::vector<uint32_t>{1000, 1011, 1012, 101, 102, 103, 104}));
}

TEST_F(Descriptors, CreateDataGivesEachViewItsCallbackTable) {
    CV_DATABLOCK block = {};
    host().createDataResult = &block;
    uintptr_t answer = 0;
    for (uint32_t id : {112u, 126u}) EXPECT_EQ(DllMessage(&data.ctx, DLLMSG_CREATEDATA, id, (LPARAM)&answer), 1) << id;
    // Both views must ask for the same class and user value, so two equal lines are expected; a
    // missing or additional host call would change the list.
    EXPECT_EQ(host().log, (std::vector<std::string>{"mgmtCreateData class=2001 user=0", "mgmtCreateData class=2001 user=0"}));
    EXPECT_EQ(filtad_data_class.fnAction, filtad_action);
    EXPECT_EQ(filtad_data_class.fnExtra, nullptr);
    EXPECT_EQ(autoneg_data_class.fnAction, autoneg_action);
    EXPECT_EQ(autoneg_data_class.fnFree, autoneg_free);
}

// Without an edit record every command goes to the host's default processing.
TEST_F(Descriptors, CommandsWithoutAnEditRecordAreTheHosts) {
    // The procedures reach their data from the instance through the view to the block. All three
    // are zeroed except for these links, so the chain can be followed but holds no edit record at
    // its end.
    CV_DATABLOCK block = {};
    HCV_UIVIEW__ view = {};
    view.dataBlock = &block;
    CV_VIEWINST inst = {};
    inst.view = &view;
    for (UINT id : {20u, 19u, 17u, 1012u, 4033u})
        EXPECT_EQ(filtad_view_proc(NULL, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0, &inst), 0) << id;
    for (UINT id : {106u, 1011u, 1012u, 1017u})
        EXPECT_EQ(autoneg_view_proc(NULL, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0, &inst), 0) << id;
    EXPECT_TRUE(host().log.empty()) << "nothing marked, nothing asked";
}

// ---- MAC address texts ----

struct MacCase {
    const char* name;
    const char* text;
    // When set, an odd first octet is refused: 01-a0-c9-12-34-56 fails with true and parses with
    // false.
    bool evenFirst;
    bool valid;
    // Compared only when valid is true; refused rows leave it empty.
    uint8_t mac[6];
};
// gtest finds this by argument-dependent lookup and prints the row's name in a failure instead of
// the structure's bytes.
void PrintTo(const MacCase& c, std::ostream* os) { *os << c.name; }

// Each name becomes part of a test name, so it must be unique in the table and hold only letters,
// digits and underscores.
const MacCase kMacCases[] = {
    {"PairsJoinedByDashes", "02-a0-c9-12-34-56", true, true, {0x02, 0xA0, 0xC9, 0x12, 0x34, 0x56}},
    {"UpperCaseJoinedByColons", "02:A0:C9:12:34:56", true, true, {0x02, 0xA0, 0xC9, 0x12, 0x34, 0x56}},
    {"MixedSeparatorsAndCase", "0a.B0:c9-1D.34:5e", false, true, {0x0A, 0xB0, 0xC9, 0x1D, 0x34, 0x5E}},
    {"BlankAndMoreAfterwards", "02-a0-c9-12-34-56 x y", true, true, {0x02, 0xA0, 0xC9, 0x12, 0x34, 0x56}},
    {"OddFirstOctetRefusedByTheDialog", "01-a0-c9-12-34-56", true, false, {}},
    {"OddFirstOctetAcceptedForStations", "01-a0-c9-12-34-56", false, true, {0x01, 0xA0, 0xC9, 0x12, 0x34, 0x56}},
    {"FivePairsTooShort", "02-a0-c9-12-34", true, false, {}},
    {"LetterBeyondF", "02-a0-c9-12-3g-56", true, false, {}},
    {"AllZeroText", "00-00-00-00-00-00", false, false, {}},
    {"OtherSeparator", "02_a0-c9-12-34-56", false, false, {}},
    {"CharacterRightAfterTheSixthPair", "02-a0-c9-12-34-56x", false, false, {}},
    {"Empty", "", false, false, {}},
};

class MacText : public ::testing::TestWithParam<MacCase> {};

TEST_P(MacText, ParsesSixPairsOrRefuses) {
    const MacCase& c = GetParam();
    // No row has 0xEE as its first octet, so finding it afterwards shows that nothing was stored
    // there. Rows such as LetterBeyondF start with good pairs: a parser that stored octets as it
    // went would leave 0x02 behind.
    uint8_t mac[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(pc_parse_mac(c.text, c.evenFirst, mac), c.valid);
    if (c.valid) {
        EXPECT_EQ(std::vector<uint8_t>(mac, mac + 6), std::vector<uint8_t>(c.mac, c.mac + 6));
    } else {
        EXPECT_EQ(mac[0], 0xEE) << "a refused text writes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, MacText, ::testing::ValuesIn(kMacCases),
                         [](const ::testing::TestParamInfo<MacCase>& i) { return std::string(i.param.name); });

// The parameterised tests run under the suite name Views/MacText, so this plain test can share the
// name MacText without mixing two fixture classes in one suite.
TEST(MacText, FormatsLowerCaseJoinedByDashes) {
    const uint8_t mac[6] = {0x02, 0xA0, 0xC9, 0x0F, 0x00, 0xFF};
    // Six pairs of digits, five dashes and the NUL: 12 + 5 + 1 = 18.
    char text[18];
    pc_format_mac(text, sizeof text, mac);
    EXPECT_STREQ(text, "02-a0-c9-0f-00-ff");
}

// ---- Response values as text ----

struct ValueTextCase {
    const char* name;
    uint32_t syntax;
    std::vector<uint8_t> octets; // on the heap at their exact size, so that ASan sees an over-read
    int32_t word;                // the length word when no octets are given (no pointer then)
    // The text is limited by maxChars or by size less one for the NUL, whichever is smaller: 300
    // octets with 81 and 80 give 80 characters, and six octets with 4 and 80 give three.
    size_t size, maxChars;       // the field, also of its exact size
    std::string text;
    bool taken;
};
void PrintTo(const ValueTextCase& c, std::ostream* os) { *os << c.name; }

const ValueTextCase kValueTexts[] = {
    {"OctetsTaken", CVV_OCTETS, {'a', 'b', 'c'}, 0, 81, 80, "abc", true},
    {"CutAtMaxChars", CVV_OCTETS, std::vector<uint8_t>(300, 'x'), 0, 81, 80, std::string(80, 'x'), true},
    {"CutAtTheFieldSize", CVV_OCTETS, {'a', 'b', 'c', 'd', 'e', 'f'}, 0, 4, 80, "abc", true},
    {"ExactlyTheField", CVV_OCTETS, {'a', 'b', 'c'}, 0, 4, 80, "abc", true},
    {"NoOctets", CVV_OCTETS, {}, 0, 81, 80, "", true},
    {"OctetsWithoutPointer", CVV_OCTETS, {}, 300, 81, 80, "", false},
    {"OidIsNoText", CVV_OID, {}, 2, 81, 80, "", false},
    {"IntegerIsNoText", CVV_INTEGER, {}, 300, 81, 80, "", false},
    {"IpAddressIsNoText", 0x40, {}, 4, 81, 80, "", false},
    {"TimeTicksIsNoText", 0x43, {}, 100, 81, 80, "", false},
    {"InErrorIsNoText", 0, {}, 0, 81, 80, "", false},
};

class ValueText : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(ValueText, TakesOnlyOctetStringsBoundedAndNulEnded) {
    const ValueTextCase& c = GetParam();
    CV_VALUE v;
    memset(&v, 0, sizeof v);
    v.syntax = c.syntax;
    std::unique_ptr<uint8_t[]> octets;
    if (!c.octets.empty()) {
        octets.reset(new uint8_t[c.octets.size()]);
        memcpy(octets.get(), c.octets.data(), c.octets.size());
        v.length = (uint16_t)c.octets.size();
        v.octets = octets.get();
    } else if (c.syntax == CVV_OID) {
        // An identifier's words lie where the octet pointer would be, so the syntax has to be
        // checked before that pointer is followed or the length believed.
        v.length = (uint16_t)c.word;
        v.oid[0] = 0x41414141; // where an octet string keeps its pointer
        v.oid[1] = 3;
    } else {
        // With octet syntax this sets the length while the pointer stays null: 300 must be
        // refused, but 0 is a valid empty text.
        v.intValue = c.word;
    }
    std::unique_ptr<char[]> field(new char[c.size]);
    // The filling leaves no NUL in the field, so the string comparison below finds an end only if
    // the function wrote one. This holds for refused values as well, which must leave an empty
    // text.
    memset(field.get(), '#', c.size);
    EXPECT_EQ(pc_value_text(field.get(), c.size, &v, c.maxChars), c.taken);
    EXPECT_EQ(std::string(field.get()), c.text);
}

INSTANTIATE_TEST_SUITE_P(Views, ValueText, ::testing::ValuesIn(kValueTexts),
                         [](const ::testing::TestParamInfo<ValueTextCase>& i) { return std::string(i.param.name); });

TEST(ValueText, NoValueOrNoFieldTakesNothing) {
    // The field starts with a text so that the empty result proves it was cleared. The last call
    // has no field at all, and nothing may be written.
    char field[4] = "abc";
    EXPECT_FALSE(pc_value_text(field, sizeof field, nullptr, 80));
    EXPECT_STREQ(field, "");
    EXPECT_FALSE(pc_value_text(nullptr, 0, nullptr, 80));
}

// ---- The Add/Modify dialog's address reading ----

struct AddressCase {
    const char* name;
    FILTAD_ADDRKIND kind;
    std::string text;
    // A malformed MAC address gives 0, while a text that is too long or a missing choice gives a
    // CVS_ status code.
    uint32_t result;
    uint32_t type; // of the entry afterwards (it starts as 9)
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

const AddressCase kAddressCases[] = {
    {"MacAccepted", FILTAD_KIND_MAC, "02-a0-c9-12-34-56", FILTAD_ACCEPTED, FILTAD_MAC},
    {"BadMacLeavesTheEntry", FILTAD_KIND_MAC, "02-a0-c9", 0, 9},
    {"KvlnetOf31Characters", FILTAD_KIND_KVLNET, std::string(31, '1'), FILTAD_ACCEPTED, FILTAD_KVLNET_ADDR},
    {"KvlnetOf32CharactersIsTooLong", FILTAD_KIND_KVLNET, std::string(32, '1'), CVS_BADNAMELEN, 9},
    {"KvlnetEmptyIsLeftToTheAction", FILTAD_KIND_KVLNET, "", FILTAD_ACCEPTED, FILTAD_KVLNET_ADDR},
    {"IpAddress", FILTAD_KIND_IP, "10.0.0.5", FILTAD_ACCEPTED, FILTAD_IP_ADDR},
    {"IpOf32CharactersIsTooLong", FILTAD_KIND_IP, std::string(32, 'h'), CVS_BADNAMELEN, 9},
    {"NoChoice", FILTAD_KIND_NONE, "02-a0-c9-12-34-56", CVS_BADADDRTYPE, 9},
};

class DialogAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DialogAddress, ReadsIntoTheEntryByTheChosenKind) {
    const AddressCase& c = GetParam();
    FILTAD_ENTRY e = {};
    // A starting value that must survive a refusal, so the type shows whether the entry was
    // touched.
    e.type = 9;
    EXPECT_EQ(filtad_read_address(&e, c.kind, c.text.c_str()), c.result);
    EXPECT_EQ(e.type, c.type);
    // The type tells which text member was filled; refused rows keep 9 and skip both comparisons.
    if (c.type == FILTAD_KVLNET_ADDR) {
        EXPECT_EQ(std::string(e.kvlnetText), c.text);
    }
    if (c.type == FILTAD_IP_ADDR) {
        EXPECT_EQ(std::string(e.ipText), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DialogAddress, ::testing::ValuesIn(kAddressCases),
                         [](const ::testing::TestParamInfo<AddressCase>& i) { return std::string(i.param.name); });

// ---- Auto-negotiation codes ----

TEST(AutonegCodes, CapabilityBitsGiveTheirCode) {
    // Whole combinations are matched, not single bits: 33792 is 32768 + 1024 and gives 7, while
    // 2048 alone or all bits set fall back to 1. Two masks, 780 and 101376, share code 10.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {1, 1}, {0, 1}, {1024, 3}, {3072, 4}, {32768, 5}, {98304, 6}, {33792, 7}, {99328, 8}, {35840, 9},
        {101376, 10}, {780, 10}, {2048, 1}, {0xFFFFFFFF, 1},
    };
    for (auto [bits, code] : cases) EXPECT_EQ(autoneg_capability_code(bits), code) << bits;
}

TEST(AutonegCodes, CodesGiveTheBitsASetSends) {
    // For codes 3 to 10 this reverses the table above, but 780 does not survive the round trip: it
    // reads as 10, which sends 101376. Codes without a mask, such as 0, 1 and 11, send 0.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {2, 32}, {3, 1024}, {4, 3072}, {5, 32768}, {6, 98304}, {7, 33792}, {8, 99328}, {9, 35840}, {10, 101376},
        {0, 0}, {1, 0}, {11, 0},
    };
    for (auto [code, bits] : cases) EXPECT_EQ(autoneg_capability_bits(code), bits) << code;
}

TEST(AutonegCodes, MauTypeFromTheIdentifiersLastSubIdentifier) {
    // An empty vector may give a null pointer, so with a count of 0 the answer must be 1 without
    // reading an identifier. An unlisted type such as 99 gives the same 1.
    auto code = [](std::vector<uint32_t> oid) { return autoneg_mau_code(oid.data(), (uint32_t)oid.size()); };
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 10}), 3u);
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 13}), 4u);
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 17}), 5u);
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 16}), 6u);
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 5}), 2u);
    EXPECT_EQ(code({1, 3, 6, 1, 2, 1, 26, 4, 99}), 1u);
    EXPECT_EQ(code({}), 1u);
    // Longer identifiers name the type at sub-identifier 14.
    EXPECT_EQ(code({1, 3, 6, 1, 4, 1, 36, 2, 18, 1, 1, 4, 1, 11, 7, 7}), 4u);
}

// The types are picked one by one and not as a range: 203 lies between 202 and 205, yet port 4
// stays 4 there and becomes 5 for its neighbours.
TEST(AutonegCodes, SomeModulesIndexTheirPortsFromOne) {
    for (uint32_t t : {202u, 205u, 206u, 207u}) EXPECT_EQ(autoneg_agent_port(t, 4), 5u) << t;
    for (uint32_t t : {0x41u, 200u, 203u}) EXPECT_EQ(autoneg_agent_port(t, 4), 4u) << t;
}

} // namespace

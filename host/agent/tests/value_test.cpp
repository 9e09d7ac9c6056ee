/*
 * Checks the conversion between Value and the text that snmpwalk prints for it. One table lists
 * texts with the Value that parseValue must return, and a second lists texts it must refuse by
 * throwing. The last tests go the other way with toText(), first by parsing its output again and
 * then against exact Timeticks strings.
 */
#include <agent/agent.h>

#include <gtest/gtest.h>

namespace {

using agent::Type;
using agent::Value;

// A text and the Value it must parse to; the name only labels the test.
struct ParseCase {
    const char* name;
    const char* text;
    Value expected;
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class ParseValue : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValue, ReadsWhatSnmpwalkPrints) {
    EXPECT_EQ(agent::parseValue(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseValue,
    ::testing::Values(
        ParseCase{"Integer", "INTEGER: 36", Value::makeInteger(36)},
        ParseCase{"NegativeInteger", "INTEGER: -2147483648", Value::makeInteger(INT32_MIN)},
        ParseCase{"EnumLabel", "INTEGER: up(1)", Value::makeInteger(1)},
        ParseCase{"Counter", "Counter32: 4294967295", Value::makeUnsigned(Type::Counter32, 4294967295u)},
        ParseCase{"Gauge", "Gauge32: 100000000", Value::makeUnsigned(Type::Gauge32, 100000000)},
        ParseCase{"TimeticksWithText", "Timeticks: (8640123) 1 day, 0:00:01.23",
                  Value::makeUnsigned(Type::TimeTicks, 8640123)},
        ParseCase{"PlainString", "STRING: DErovaza 740EA, HW=B01 SW=V2.1",
                  Value::makeString("DErovaza 740EA, HW=B01 SW=V2.1")},
        ParseCase{"QuotedString", "STRING: \"say \\\"hi\\\" \\\\ bye\"", Value::makeString("say \"hi\" \\ bye")},
        ParseCase{"EmptyString", "STRING: ", Value::makeString("")},
        ParseCase{"EmptyStringWithoutType", "\"\"", Value::makeString("")},
        ParseCase{"HexString", "Hex-STRING: 00 00 0C 00 01 00 ",
                  Value::makeOctets({0x00, 0x00, 0x0C, 0x00, 0x01, 0x00})},
        ParseCase{"EmptyHex", "Hex-STRING: ", Value::makeOctets({})},
        ParseCase{"NumericOid", "OID: .1.3.6.1.4.1.36.2.15.11.12.1",
                  Value::makeOid({1, 3, 6, 1, 4, 1, 36, 2, 15, 11, 12, 1})},
        ParseCase{"EnterprisesOid", "OID: enterprises.36.2.15", Value::makeOid({1, 3, 6, 1, 4, 1, 36, 2, 15})},
        ParseCase{"ModuleOid", "OID: SNMPv2-SMI::enterprises.36", Value::makeOid({1, 3, 6, 1, 4, 1, 36})},
        ParseCase{"MauTypeOid", "OID: dot3MauType100BaseTXFD", Value::makeOid({1, 3, 6, 1, 2, 1, 26, 4, 16})},
        ParseCase{"IpAddress", "IpAddress: 10.1.2.254", Value::makeIpAddress(10, 1, 2, 254)},
        ParseCase{"WrongTypeNote", "Wrong Type (should be INTEGER): Gauge32: 5",
                  Value::makeUnsigned(Type::Gauge32, 5)}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A text that must be refused; no result is needed.
struct BadCase {
    const char* name;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.name; }

class RejectValue : public ::testing::TestWithParam<BadCase> {};

// The parser reports a bad text as std::invalid_argument; the file and line of a DataFileError
// belong to the loading of a data file.
TEST_P(RejectValue, Throws) { EXPECT_THROW(agent::parseValue(GetParam().text), std::invalid_argument); }

// Several cases lie just past a limit: 2147483648 is one more than a signed 32-bit integer holds,
// and 256 is one more than an address octet holds. A number without a type is refused too, since
// nothing says what kind of value it is.
INSTANTIATE_TEST_SUITE_P(
    Values, RejectValue,
    ::testing::Values(BadCase{"NoType", "36"}, BadCase{"UnknownType", "Counter64: 5"},
                      BadCase{"IntegerOverflow", "INTEGER: 2147483648"}, BadCase{"IntegerText", "INTEGER: many"},
                      BadCase{"NegativeCounter", "Counter32: -1"}, BadCase{"OddHex", "Hex-STRING: 0 1"},
                      BadCase{"UnterminatedQuote", "STRING: \"abc"}, BadCase{"IpFiveOctets", "IpAddress: 1.2.3.4.5"},
                      BadCase{"IpOctetRange", "IpAddress: 1.2.3.256"}, BadCase{"UnknownOidLabel", "OID: foo.1"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(ValueText, RoundTripsThroughTheParser) {
    // The samples include what a careless writer would break: a negative number, quotes and a
    // backslash that need escaping, and octets with zeros and a high bit.
    const Value values[] = {
        Value::makeInteger(-7),
        Value::makeUnsigned(Type::TimeTicks, 17280001),
        Value::makeString("a \"quoted\" \\ text"),
        Value::makeOctets({0x01, 0x80, 0xC2, 0x00, 0x00, 0x0E}),
        Value::makeOid({1, 3, 6, 1, 2, 1, 26, 4, 10}),
        Value::makeIpAddress(192, 0, 2, 7),
    };
    // The text is added to a failure message because the loop runs through several values.
    for (const Value& v : values) EXPECT_EQ(agent::parseValue(v.toText()), v) << v.toText();
}

TEST(ValueText, TimeticksReadLikeSnmpwalk) {
    // Ticks are hundredths of a second: 12345 is 123.45 seconds, or 2 minutes and 3.45 seconds.
    EXPECT_EQ(Value::makeUnsigned(Type::TimeTicks, 12345).toText(), "Timeticks: (12345) 0:02:03.45");
    // A day is 8640000 ticks and an hour 360000, so two days and one hour make 17640000.
    EXPECT_EQ(Value::makeUnsigned(Type::TimeTicks, 8640000 * 2 + 360000).toText(),
              "Timeticks: (17640000) 2 days, 1:00:00.00");
}

} // namespace

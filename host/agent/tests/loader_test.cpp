/*
 * Checks how walk text and its directives become an agent's data, and how bad text is refused.
 * Good input is loaded from a string or a file and read back with value, instances and objectType.
 * Bad input has to raise a DataFileError that names file and line and leaves the agent as it was.
 * Further cases cover several loads on one agent and separate data sets chosen by community
 * suffix.
 */
#include <agent/agent.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using agent::Agent;
using agent::DataFileError;
using agent::Oid;
using agent::Type;
using agent::Value;

// Gathers the oddities of real snmpwalk output: a carriage return, a module prefix, quoted and
// bare strings, a trailing blank, values running over several lines, a bare "" and notes in place
// of values.
TEST(DataFile, LoadsACapturedWalkAsItIs) {
    Agent a("slot 1", "public");
    a.loadText("# captured with snmpwalk -OsbeU\n"
               "sysDescr.0 = STRING: DErovaza 740EA, HW=B01\r\n"
               "sysUpTime.0 = Timeticks: (4711) 0:00:47.11\n"
               "SNMPv2-MIB::sysName.0 = STRING: \"bridge-1\"\n"
               "ifType.1 = INTEGER: 6\n"
               "ifType.2 = INTEGER: 15\n"
               "dot1dStaticAllowedToGo.0.0.12.0.1.0.0 = Hex-STRING: F0 00 \n"
               "ifPhysAddress.1 = Hex-STRING: 00 00 0C 00 01 00 00 00 0C 00 01 00 00 00 0C 00\n"
               "00 00 0C \n"
               "sysContact.0 = STRING: \"two\n"
               "lines\"\n"
               "ifAlias.2 = \"\"\n"
               "ifInOctets.3 = No Such Instance currently exists at this OID\n"
               "ifOutOctets.1 = No more variables left in this MIB View (It is past the end of the MIB tree)\n",
               "walk.txt");
    EXPECT_EQ(a.value("sysDescr", {0}), Value::makeString("DErovaza 740EA, HW=B01"));
    EXPECT_EQ(a.value("sysName", {0}), Value::makeString("bridge-1"));
    EXPECT_EQ(a.value("sysUpTime", {0}), Value::makeUnsigned(Type::TimeTicks, 4711));
    EXPECT_EQ(a.instances("ifType"), (std::vector<Oid>{{1}, {2}}));
    EXPECT_EQ(a.value("dot1dStaticAllowedToGo", {0, 0, 12, 0, 1, 0, 0}), Value::makeOctets({0xF0, 0x00}));
    // The value wraps in the text: 16 octets on the first line and 3 on the next must arrive as
    // one value of 19.
    EXPECT_EQ(a.value("ifPhysAddress", {1})->octets.size(), 19u);
    EXPECT_EQ(a.value("sysContact", {0}), Value::makeString("two\nlines"));
    EXPECT_EQ(a.value("ifAlias", {2}), Value::makeString(""));
    // A "No Such Instance" note is no value, so it must not bring the object into being either.
    EXPECT_FALSE(a.objectType("ifInOctets"));
}

// The line is counted within the case's own text, from 1, and the reason is just a part of the
// expected message.
struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};

// googletest uses this to print a failing parameter; without it the struct would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

class BrokenDataFile : public ::testing::TestWithParam<BrokenCase> {};

// A bad line names file and line, and nothing of the file is loaded, not even its good lines.
TEST_P(BrokenDataFile, NamesFileAndLineAndLoadsNothing) {
    Agent a("slot 1", "public");
    a.loadText("sysName.0 = STRING: kept\n", "base.txt");
    try {
        a.loadText(std::string("sysName.0 = STRING: replaced\nsysLocation.0 = STRING: lab\n") + GetParam().text,
                   "broken.txt");
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), "broken.txt");
        EXPECT_EQ(e.line(), GetParam().line + 2);
        std::string what = e.what();
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with file and line.
        EXPECT_EQ(what.rfind("broken.txt:" + std::to_string(GetParam().line + 2) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
    }
    // The earlier load survives, and the good line ahead of the error has left nothing behind.
    EXPECT_EQ(a.value("sysName", {0}), Value::makeString("kept"));
    EXPECT_FALSE(a.objectType("sysLocation"));
}

// When two lines clash, the later one is blamed, as in Duplicate and TypeClash. An unterminated
// string is reported where it opens, though it runs on to the next line. The lambda turns the name
// into part of the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenDataFile,
    ::testing::Values(
        BrokenCase{"NoEquals", "sysName.0 STRING: x\n", 1, "expected"},
        BrokenCase{"NoInstance", "sysName = STRING: x\n", 1, "no instance"},
        BrokenCase{"BadInstance", "ifType.a.1 = INTEGER: 1\n", 1, "bad instance"},
        BrokenCase{"BadName", "1abc.0 = INTEGER: 1\n", 1, "bad object name"},
        BrokenCase{"BadValue", "ifType.1 = INTEGER: six\n", 1, "bad INTEGER"},
        BrokenCase{"UnknownType", "ifHCInOctets.1 = Counter64: 5\n", 1, "unsupported type"},
        BrokenCase{"TypeClash", "ifType.1 = INTEGER: 6\nifType.2 = STRING: x\n", 2, "is INTEGER, not STRING"},
        BrokenCase{"Duplicate", "ifType.1 = INTEGER: 6\nifType.1 = INTEGER: 7\n", 2, "duplicate instance"},
        BrokenCase{"Unterminated", "sysContact.0 = STRING: \"open\nstill open\n", 1, "unterminated"},
        BrokenCase{"UnknownDirective", "@frobnicate x\n", 1, "unknown directive"},
        BrokenCase{"WritableWithoutType", "@writable fooStatus\n", 1, "has no type"},
        BrokenCase{"CreateWithoutTable", "@create fooTable\n", 1, "no @table"},
        BrokenCase{"ColumnInTwoTables", "@table a x y\n@table b y\n", 2, "is a column of a"},
        BrokenCase{"BadDelete", "@delete fooStatus = two\n", 1, "@delete"},
        BrokenCase{"CountOfNoTable", "n.0 = INTEGER: 1\n@count n fooTable\n", 2, "no @table fooTable"},
        BrokenCase{"CountOfAString", "n.0 = STRING: x\n@table t c\n@count n t\n", 3, "is STRING, not a count"},
        BrokenCase{"CountWithoutType", "@table t c\n@count n t\n", 2, "n has no type"},
        BrokenCase{"CountByAnotherColumn", "n.0 = INTEGER: 1\n@table t c\n@count n t d = 1\n", 3,
                   "d is no column of t"},
        BrokenCase{"CountOfAColumn", "@table t c\n@count c t\n", 2, "c is a column of t"},
        BrokenCase{"BadCountTest", "n.0 = INTEGER: 1\n@table t c\n@count n t c < 1\n", 3, "@count: expected"},
        BrokenCase{"BadReserved", "@table t c\n@reserved t c = x\n", 2, "@reserved: expected"},
        BrokenCase{"ReservedOfNoTable", "@reserved t c = 3\n", 1, "no @table t"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Repeating an instance within one text is an error, but a later load may replace it. Instances
// the overlay does not mention stay.
TEST(DataFile, LaterFilesOverrideInstancesOfEarlierOnes) {
    Agent a("slot 1", "public");
    a.loadText("ifType.1 = INTEGER: 6\nifType.2 = INTEGER: 6\n", "base.txt");
    a.loadText("ifType.2 = INTEGER: 15\n", "overlay.txt");
    EXPECT_EQ(a.value("ifType", {1}), Value::makeInteger(6));
    EXPECT_EQ(a.value("ifType", {2}), Value::makeInteger(15));
}

// Lines after @community belong to the named set until the next such line; a bare @community goes
// back to the base, whose name is "". With "copy" the set starts from the base data, otherwise
// empty. What is written in a set does not reach the base.
TEST(DataFile, CommunitySectionsMakeDataSets) {
    Agent a("slot 1", "public");
    a.loadText("sysName.0 = STRING: base\n"
               "@community :vsd2 copy\n"
               "bridgeGroupPortLocalTag.2 = INTEGER: 2\n"
               "@community :vsd3\n"
               "bridgeGroupPortLocalTag.2 = INTEGER: 3\n"
               "@community\n"
               "sysLocation.0 = STRING: lab\n",
               "vsd.txt");
    EXPECT_EQ(a.dataSets(), (std::vector<std::string>{"", ":vsd2", ":vsd3"}));
    EXPECT_EQ(a.value("sysName", {0}, ":vsd2"), Value::makeString("base")); // copied from base
    EXPECT_FALSE(a.value("sysName", {0}, ":vsd3"));                         // a fresh set
    EXPECT_EQ(a.value("bridgeGroupPortLocalTag", {2}, ":vsd3"), Value::makeInteger(3));
    EXPECT_FALSE(a.value("bridgeGroupPortLocalTag", {2}));
    EXPECT_EQ(a.value("sysLocation", {0}), Value::makeString("lab"));
}

// A file that cannot be opened raises the same exception type as a bad line, so a caller needs one
// handler for both.
TEST(DataFile, UnreadableFileIsAnErrorNamingIt) {
    Agent a("slot 1", "public");
    try {
        a.loadFile("/nonexistent/agent.walk");
        FAIL();
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/agent.walk");
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos);
    }
}

TEST(DataFile, LoadsFromDisk) {
    // TempDir ends with a path separator, so the file name can be appended directly.
    std::string path = testing::TempDir() + "agent_loader_test.walk";
    {
        // The inner block closes the stream, so the text is written out before loadFile reads it.
        std::ofstream out(path);
        out << "ifType.1 = INTEGER: 6\n";
    }
    Agent a("slot 1", "public");
    a.loadFile(path);
    EXPECT_EQ(a.value("ifType", {1}), Value::makeInteger(6));
    // Reached even if the check above fails, since EXPECT_EQ does not leave the test.
    std::remove(path.c_str());
}

} // namespace

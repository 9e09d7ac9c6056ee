// The text dump that tests and the host program print: every cell kind, selection and an open drop-down.
#include <fstream>
#include <sstream>

#include <widgetkit/driver.h>

#include "fixture.h"

namespace {

using namespace wkfixture;

// Binary mode keeps the golden file's line ends as they are, so the comparison is byte for byte. A
// file that cannot be opened reads as "", which the caller has to tell from a real dump.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Dump : public GridTest {};

TEST_F(Dump, ShowsTitlesRowsCellsAndTheOpenDropDown) {
    // The line break in the last title, like the quotes and the backslash in row 2, pins how the
    // dump writes such characters.
    parent_.setLayout({"MAC Address", "Port", "RL", "BP", "13\n 1"}, 2, 1);
    // Toggles cover the three readings of viewCell: state 0 shows the first picture, state 1 the
    // alternative one, and -1 shows none.
    parent_.addRow(0, {text("Filter mode"), text("---"), text("---"), toggle(bitmap(158), bitmap(157), 0),
                       toggle(bitmap(158), bitmap(157), -1)});
    parent_.addRow(1, {text("01-80-c2-00-00-10"), text("3"), toggle(bitmap(156), bitmap(155), 1),
                       toggle(bitmap(153), bitmap(154), 0), toggle(bitmap(153), bitmap(154), 1)});
    parent_.addRow(2, {text("00-00-0c-\"x\"\\"), text(""), toggle(bitmap(156), bitmap(155), -1),
                       picture(bitmap(154)), picture(bitmap(153))});
    parent_.addRow(3, {text("", PTC_EDIT), text("ENET", PTC_LIST), picture(bitmap(166), PTC_BUTTON),
                       text("Name", PTC_EDIT2), text("")});
    parent_.row(3)->cellKinds[4] = 4; // a kind the grid does not know
    // One cell under five columns: viewCell reports a column beyond the row's own count as not
    // present.
    parent_.addRow(4, {text("short row")});
    SendMessageA(grid(), LB_ADDSTRING, 0, 0); // no record yet
    parent_.fill = {"ENET", "DSAP", "SNAP"};
    parent_.fillSelection = 1;
    ASSERT_TRUE(wktest::ClickCell(grid(), 3, 1));

    // The path is relative, so the test has to run from the directory that holds golden.
    std::string expected = readFile("golden/grid_dump.txt");
    ASSERT_FALSE(expected.empty()) << "golden/grid_dump.txt";
    EXPECT_EQ(wktest::Dump(grid()), expected) << wktest::Dump(grid());
}

TEST_F(Dump, ShowsTheOpenEditorWithItsText) {
    parent_.setLayout({"Name"});
    parent_.addRow(0, {text("Uplink", PTC_EDIT2)});
    parent_.maxLength = 20;
    // One click both selects the row and opens the editor, hence sel=0 and the editor line in the
    // dump.
    ASSERT_TRUE(wktest::ClickCell(grid(), 0, 0));
    EXPECT_EQ(wktest::Dump(grid()),
              "widgetkit id=1025 columns=1 fixed=1 header=1 rows=1 sel=0\n"
              "  column 0 \"Name\" width=40 flag=1\n"
              "  row 0 selected\n"
              "    0 edit2 \"Uplink\"\n"
              "  editor row=0 column=0 max=20 \"Uplink\"\n");
}

TEST_F(Dump, AnythingButAGridDumpsEmpty) {
    EXPECT_EQ(wktest::Dump(parent_.window()), "");
    EXPECT_EQ(wktest::Dump(NULL), "");
    EXPECT_FALSE(wktest::ClickCell(parent_.window(), 0, 0));
}

} // namespace

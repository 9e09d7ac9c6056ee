// The Protocol Values picker as the Protocol Filters view runs it, and the drop-down of the protocol
// column: its entries, the kind it selects, and each entry freed once however the drop-down ends.
#include <widgetkit/driver.h>
#include <win32_test.h>

#include "ProtocolHost.h"

namespace bridgetest {
namespace {

// What the picker showed when it opened: its list's rows, selection and edit text.
struct PickerSeen {
    std::vector<std::string> rows;
    int selection = -2;
    std::string edit;
    std::string caption;
};

class ProtocolPicker : public ProtocolHost {
protected:
    void SetUp() override {
        ProtocolHost::SetUp();
        ProtocolBridge bridge;
        bridge.ports = 2;
        bridge.filters = {{1, "08-00", "C0", 1}, {2, "42", "C0", 1}, {3, "12-34-56-78-9A", "C0", 1}};
        StartAgent(bridge);
        ASSERT_NE(OpenProtocols(), nullptr);
    }
    // Clicks the row's List button; the driver acts on the picker after reading what it shows.
    PickerSeen RunPicker(int row, std::function<void(HWND)> act) {
        PickerSeen seen;
        win32test::SetModalDriver([&seen, act](HWND dialog) {
            HWND listBox = GetDlgItem(dialog, 1043);
            seen.rows = win32test::Items(listBox);
            seen.selection = win32test::Selection(listBox);
            seen.edit = win32test::Text(GetDlgItem(dialog, 1044));
            seen.caption = win32test::Text(dialog);
            act(dialog);
        });
        EXPECT_TRUE(wktest::ClickCell(list, row, 2));
        win32test::SetModalDriver(nullptr);
        return seen;
    }
};

TEST_F(ProtocolPicker, OffersTheRowsKindTableWithTheRowsValueSelected) {
    PickerSeen seen = RunPicker(1, [](HWND dialog) { win32test::Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(seen.caption, "Protocol Values");
    ASSERT_EQ(seen.rows.size(), 11u);
    EXPECT_EQ(seen.rows[0], " 00             | Null LSAP");
    EXPECT_EQ(seen.edit, " 42             | Bridge spanning tree");
    EXPECT_EQ(seen.selection, 5);
}

TEST_F(ProtocolPicker, SelectsNoRowForAValueNoRowBeginsWith) {
    PickerSeen seen = RunPicker(2, [](HWND dialog) { win32test::Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(seen.rows.size(), 131u);
    EXPECT_EQ(seen.selection, -1);
    EXPECT_EQ(Text(list, 2, 1), "12-34-56-78-9A");
}

TEST_F(ProtocolPicker, StartsOnRowZeroForAnEmptyValue) {
    ASSERT_TRUE(ClickToolbar(1005));
    wktest::CloseEditor(list);
    PickerSeen seen = RunPicker(3, [](HWND dialog) { win32test::Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(seen.rows.size(), 234u);
    EXPECT_EQ(seen.selection, 0);
    EXPECT_EQ(seen.edit, "");
}

TEST_F(ProtocolPicker, OkTakesTheEditsText) {
    RunPicker(0, [](HWND dialog) {
        win32test::Type(GetDlgItem(dialog, 1044), "81-37 typed");
        win32test::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(Text(list, 0, 1), "81-37 typed");
    EXPECT_TRUE(Enabled(CV_IDAPPLY));
    EXPECT_EQ(wktest::OpenEditor(list).column, 1);
}

// Typed texts of any length or bytes: a valid value is taken at most a table row long, anything else
// leaves the row's value as it was and is refused with a message.
struct PickerTextCase {
    const char* name;
    std::string typed;
    std::string cell;
    bool refused = true;
};

class PickerTexts : public ProtocolPicker, public ::testing::WithParamInterface<PickerTextCase> {};

TEST_P(PickerTexts, AreTakenBoundedOrLeftOut) {
    const std::string typed = GetParam().typed;
    RunPicker(0, [&typed](HWND dialog) {
        SetWindowTextA(GetDlgItem(dialog, 1044), typed.c_str());
        win32test::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(Text(list, 0, 1), GetParam().cell);
    EXPECT_EQ(BoxTexts(), GetParam().refused ? std::vector<std::string>{"Invalid protocol value!"}
                                             : std::vector<std::string>{});
}

const std::string kLoaded = " 08-00          | IP protocol (ARPAnet)";
INSTANTIATE_TEST_SUITE_P(
    Texts, PickerTexts,
    ::testing::Values(PickerTextCase{"Empty", "", kLoaded},
                      PickerTextCase{"VeryLongValue", "81-37" + std::string(2000, 'y'), "81-37" + std::string(65, 'y'), false},
                      PickerTextCase{"VeryLongDigits", std::string(2000, '8'), kLoaded},
                      PickerTextCase{"ControlCharacters", "\x01\x02\x03\x04\x05", kLoaded},
                      PickerTextCase{"PrintfDirectives", "%s%s%s%n", kLoaded},
                      PickerTextCase{"NonAscii", "\xe4\xf6-\xfc\xdf", kLoaded}),
    [](const ::testing::TestParamInfo<PickerTextCase>& info) { return std::string(info.param.name); });

TEST_F(ProtocolPicker, CancelLeavesATypedTextOutButKeepsARowChosenInTheList) {
    // 1. Typed, then Cancel: the row keeps its value.
    RunPicker(0, [](HWND dialog) {
        win32test::Type(GetDlgItem(dialog, 1044), "81-37");
        win32test::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(Text(list, 0, 1), " 08-00          | IP protocol (ARPAnet)");
    wktest::CloseEditor(list);
    EXPECT_TRUE(BoxTexts().empty());
    // 2. A row chosen in the list is the value at once, Cancel or not.
    RunPicker(0, [](HWND dialog) {
        win32test::ChooseText(GetDlgItem(dialog, 1043), " 08-06          | Address resolution protocol (ARPAnet)");
        win32test::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(Text(list, 0, 1), " 08-06          | Address resolution protocol (ARPAnet)");
}

TEST_F(ProtocolPicker, ASelectionCancelledInTheListGoesBackToTheValuesRow) {
    PickerSeen after;
    RunPicker(1, [&after](HWND dialog) {
        HWND listBox = GetDlgItem(dialog, 1043);
        win32test::Choose(listBox, -1);
        after.selection = win32test::Selection(listBox);
        win32test::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(after.selection, 5);
}

// ---------------------------------------------------------------------------------------------------

TEST_F(ProtocolPicker, TheDropDownOffersTheThreeKindsWithTheRowsKindChosen) {
    ASSERT_TRUE(wktest::ClickCell(list, 1, 0));
    std::string dump = wktest::Dump(list);
    EXPECT_NE(dump.find("dropdown row=1 column=0 sel=1\n    - \"ENET\"\n    - \"DSAP\"\n    - \"SNAP\"\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(wktest::CloseEditor(list), 1);
    EXPECT_EQ(Text(list, 1, 0), "DSAP");
}

// Each way a drop-down ends hands its entries back; the sanitizers see a second free or a read of a
// freed entry's text.
TEST_F(ProtocolPicker, EntriesOfAnOpenDropDownSurviveARebuildAndAreFreedOnce) {
    ASSERT_TRUE(wktest::ClickCell(list, 0, 3)); // a change, so that Undo is enabled
    ASSERT_TRUE(wktest::ClickCell(list, 0, 0));
    ASSERT_TRUE(ClickToolbar(1011)); // Undo rebuilds with the drop-down open
    EXPECT_EQ(Rows(list), 3);
    ASSERT_TRUE(wktest::ClickCell(list, 2, 0));
    EXPECT_EQ(wktest::ChooseEntry(list, 2, 0, "SNAP"), 1);
    ASSERT_TRUE(wktest::ClickCell(list, 1, 0));
    EXPECT_EQ(wktest::ChooseEntry(list, 1, 0, "DSAP"), 1);
}

TEST_F(ProtocolPicker, AnOpenDropDownEndsWithTheWindow) {
    ASSERT_TRUE(wktest::ClickCell(list, 0, 0));
    ASSERT_TRUE(win32test::PressEnter(window)); // OK away from the OK button: the focus moves there first
    ASSERT_TRUE(wktest::ClickCell(list, 1, 0));
    Close();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ProtocolPicker, NoEntryChosenIsAnInvalidProtocolType) {
    ASSERT_TRUE(wktest::ClickCell(list, 0, 0));
    wktest::EditorState editor = wktest::OpenEditor(list);
    ASSERT_TRUE(editor.list);
    SendMessageA(editor.window, CB_SETCURSEL, WPARAM(-1), 0);
    ASSERT_TRUE(win32test::PressEnter(window)); // the dropped list takes Enter: its (empty) selection is chosen
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Invalid protocol type!");
    EXPECT_EQ(Text(list, 0, 0), "ENET");
}

} // namespace
} // namespace bridgetest

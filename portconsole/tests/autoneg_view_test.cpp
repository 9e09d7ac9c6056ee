// The Auto Negotiate view (126) in the stand-in host, for port 2 of the sample switch: what it shows,
// how the advertised list edits the advertised code, and what Apply, OK and Restart send.
#include "view_host.h"

#include "pc_autoneg.h"
#include "resource.h"

namespace {

using pcview::SwitchHost;
using Lines = std::vector<std::string>;

class AutoNegotiate : public SwitchHost {
protected:
    AutoNegotiate() {
        open("TM526EX Auto Negotiation", 2);
        // sets() hands over the SETs seen so far and empties the list, so this drops whatever
        // opening the view sent and each later call returns the new ones.
        sets();
    }
    std::vector<std::string> items(int id) const { return win32test::Items(item(id)); }
    std::vector<LPARAM> data(int id) const { return win32test::ItemData(item(id)); }
    void click(int id) { ASSERT_TRUE(win32test::Click(item(id))); }
    void choose(int list, const std::string& text) { ASSERT_TRUE(win32test::ChooseText(item(list), text)); }
    uint32_t editAdvertised() const { return static_cast<AUTONEG_INFO*>(block()->editRecord)->advertised; }
};

TEST_F(AutoNegotiate, ShowsThePortsIdentificationStatusAndCapabilities) {
    EXPECT_EQ(text(IDC_AN_SYSNAME), "unit-1");
    EXPECT_EQ(text(IDC_AN_TYPE), "Switch 526EX");
    EXPECT_EQ(text(IDC_AN_PORTS), "12");
    EXPECT_EQ(text(IDC_AN_SLOT), "1");
    EXPECT_EQ(text(IDC_AN_PORT), "2");
    EXPECT_EQ(win32test::CheckState(item(IDC_AN_ENABLE)), BST_CHECKED);
    EXPECT_EQ(text(IDC_AN_SIGNALING), "Detected");
    EXPECT_EQ(text(IDC_AN_CONFIG), "Complete");
    EXPECT_EQ(text(IDC_AN_MAUTYPE), "10mbs Full-duplex");
    EXPECT_EQ(items(IDC_AN_AVAILABLE),
              (Lines{"10mbs  Half-Duplex", "10mbs  Full-Duplex", "100mbs Half-Duplex", "100mbs Full-Duplex"}));
    EXPECT_EQ(items(IDC_AN_ADVERTISED), (Lines{"10mbs  Half-Duplex", "100mbs Half-Duplex", "100mbs Full-Duplex"}));
    // The item data identifies an entry by a code: 3, the value of 10mbs half-duplex, is also what
    // the edit record holds when that entry stands alone.
    EXPECT_EQ(data(IDC_AN_ADVERTISED), (std::vector<LPARAM>{3, 5, 6}));
    EXPECT_EQ(items(IDC_AN_RECEIVED), (Lines{"10mbs Half-Duplex", "10mbs Full-Duplex"}));
}

TEST_F(AutoNegotiate, ApplyingTheEnableBoxAloneSendsTheAdminStatus) {
    click(IDC_AN_ENABLE);
    click(CV_IDAPPLY);
    EXPECT_EQ(sets(), Lines{"SET ifMauAutoNegAdminStatus.2.1 = INTEGER: 2 -> noError"});
    EXPECT_TRUE(isOpen());
}

// The edit record keeps its last valid code while the list passes through combinations without
// one, so list and record can disagree until a later entry completes a combination.
TEST_F(AutoNegotiate, AdvertisedListSetsTheCodeOnlyForACombinationItNames) {
    // 1. Empty the advertised list: the last deletion matches no code and leaves 3.
    for (const char* e : {"100mbs Full-Duplex", "100mbs Half-Duplex", "10mbs  Half-Duplex"}) {
        choose(IDC_AN_ADVERTISED, e);
        click(IDC_AN_DELETE);
    }
    EXPECT_TRUE(items(IDC_AN_ADVERTISED).empty());
    EXPECT_EQ(editAdvertised(), 3u);
    // 2. H10 and F100 name no code; H100 then gives 8.
    choose(IDC_AN_AVAILABLE, "10mbs  Half-Duplex");
    click(IDC_AN_ADD);
    choose(IDC_AN_AVAILABLE, "100mbs Full-Duplex");
    click(IDC_AN_ADD);
    EXPECT_EQ(editAdvertised(), 3u);
    choose(IDC_AN_AVAILABLE, "100mbs Half-Duplex");
    click(IDC_AN_ADD);
    EXPECT_EQ(editAdvertised(), 8u);
    click(CV_IDAPPLY);
    // The list is back to the three entries it opened with, yet Apply sends them: the mark set by
    // editing decides, not a comparison with the value read.
    EXPECT_EQ(sets(), Lines{"SET ifMauAutoNegCapAdvertised.2.1 = INTEGER: 99328 -> noError"});
}

// Add marks item 12 even when the list did not grow, and that mark is enough to enable OK.
TEST_F(AutoNegotiate, AddingAListedEntryAddsNothingButMarksTheList) {
    choose(IDC_AN_AVAILABLE, "100mbs Half-Duplex");
    click(IDC_AN_ADD);
    EXPECT_EQ(items(IDC_AN_ADVERTISED).size(), 3u);
    EXPECT_TRUE(guiIsItemMarked(view_, cvMakeItemRef(12, 12)));
    EXPECT_TRUE(win32test::IsEnabled(item(CV_IDOK)));
}

// The refresh has to reach untouched items, here the new sysName, while the cleared box and the
// shortened list keep the operator's state.
TEST_F(AutoNegotiate, RefreshLeavesTheOperatorsUnappliedChoice) {
    choose(IDC_AN_ADVERTISED, "100mbs Full-Duplex");
    click(IDC_AN_DELETE);
    click(IDC_AN_ENABLE);
    unit()->setValue("sysName", {0}, agent::Value::makeOctets({'u', '2'}));
    SendMessageA(window(), WM_COMMAND, MAKEWPARAM(CV_IDREFRESH, BN_CLICKED), 0); // the template has no Refresh
    EXPECT_EQ(text(IDC_AN_SYSNAME), "u2");
    EXPECT_EQ(win32test::CheckState(item(IDC_AN_ENABLE)), BST_UNCHECKED);
    EXPECT_EQ(items(IDC_AN_ADVERTISED).size(), 2u);
}

// The restart goes out at the click on Restart and leaves its mark behind. OK finds that mark, has
// nothing to send for it and must still take it as a success, or the view would stay open.
TEST_F(AutoNegotiate, RestartRunsTheActionAndOkThenSendsNoMore) {
    click(IDC_AN_RESTART);
    EXPECT_EQ(sets(), Lines{"SET ifMauAutoNegRestart.2.1 = INTEGER: 1 -> noError"});
    click(CV_IDOK);
    EXPECT_EQ(sets(), Lines{});
    EXPECT_FALSE(isOpen()) << "the restart mark applies as nothing to send";
}

// After a refusal the change mark has to stay, since without it a second OK would have nothing to
// send.
TEST_F(AutoNegotiate, RefusedSetKeepsTheViewOpenForAnotherTry) {
    unit()->rejectSet("ifMauAutoNegAdminStatus", {}, agent::WrongValue);
    click(IDC_AN_ENABLE);
    click(CV_IDOK);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(guiViewHasChanges(view_));
}

} // namespace

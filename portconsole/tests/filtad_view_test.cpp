// The Address Filters view (112) and its Add/Modify dialog in the stand-in host, on the sample switch:
// what is shown, and what each operator action sends, shows and writes.
#include "view_host.h"

#include <unistd.h>

#include "resource.h"

namespace {

using pcview::SwitchHost;
using Lines = std::vector<std::string>;

const char kView[] = "TM526EX Address Filter";

// GoogleTest builds a new fixture object for each test, so each test starts with a freshly opened
// view and an edit one test makes to the fixture does not carry over through it.
class AddressFilters : public SwitchHost {
protected:
    AddressFilters() { open(kView); }

    // Rows and columns count from 1, and row is the number in the whole table rather than the
    // position on the page. An id of 0 gives a null window, so callers keep to rows between
    // topRow() and topRow() + pageRows() - 1.
    HWND cell(int row, int column) const {
        UINT id = guiScrollCellId(view_, IDC_FILTAD_TABLE, row, column);
        return id ? item((int)id) : nullptr;
    }
    int pageRows() const { return guiScrollPageRows(view_, IDC_FILTAD_TABLE); }
    int topRow() const { return guiScrollTopRow(view_, IDC_FILTAD_TABLE); }
    // The port-mask states of a shown row, ports 1 to 14, as "0" and "1" ("-" for a hidden cell).
    std::string mask(int row) const {
        // Character p of the result belongs to port p, and '1' means the port is filtered.
        // "000011111111--" therefore reads: 1 to 4 open, 5 to 12 filtered, 13 and 14 not shown.
        std::string s;
        for (int p = 1; p <= 14; ++p) {
            HWND c = cell(row, p);
            s += win32test::IsVisible(c) ? (state(c) ? '1' : '0') : '-';
        }
        return s;
    }
    std::string address(int row) const { return win32test::Text(cell(row, FILTAD_COL_ADDRESS)); }
    int rowCount() { return (int)SendMessageA(window(), VWM_GETROWCOUNT, IDC_FILTAD_TABLE, 0); }
    // ASSERT_TRUE returns only from this helper, which must be void for that reason. A failed
    // click marks the test as failed, but the test's next statement still runs.
    void select(int row) { ASSERT_TRUE(win32test::Click(cell(row, FILTAD_COL_SELECT))); }
    void click(int id) { ASSERT_TRUE(win32test::Click(item(id))); }
    // Runs the next Add/Modify dialog with these steps.
    void onDialog(std::function<void(HWND)> steps) {
        // The driver must be set before the click that opens the dialog, because it runs during
        // that click. The steps are copied into it since it outlives this call, and the caption is
        // stored now because the dialog is gone by the time the test looks at it.
        win32test::SetModalDriver([this, steps](HWND d) {
            dialogCaption = win32test::Text(d);
            steps(d);
        });
    }
    static HWND dlgItem(HWND d, int id) { return GetDlgItem(d, id); }
    // The typed text replaces what the field held. A refused address leaves the dialog open, so
    // steps that type one must go on with a valid address or with Cancel.
    static void okWith(HWND d, const std::string& address) {
        win32test::Type(dlgItem(d, IDC_AF_ADDRESS), address);
        win32test::Click(dlgItem(d, IDOK));
    }
    std::string dialogCaption;
};

TEST_F(AddressFilters, ShowsTheUnitAndItsEntries) {
    EXPECT_EQ(text(IDC_FILTAD_DESCR), "unit-1");
    EXPECT_EQ(text(IDC_FILTAD_TYPE), "Switch 526EX");
    EXPECT_EQ(text(IDC_FILTAD_PORTS), "12");
    EXPECT_EQ(text(IDC_FILTAD_SLOT), "1");
    EXPECT_EQ(text(IDC_FILTAD_STATIC), "3");
    EXPECT_EQ(text(IDC_FILTAD_MAXSTATIC), "100");
    EXPECT_EQ(text(IDC_FILTAD_NV), "2");
    EXPECT_EQ(text(IDC_FILTAD_MAXNV), "50");
    EXPECT_EQ(text(IDC_FILTAD_ADD), "W 3240");
    EXPECT_EQ(text(IDC_FILTAD_SAVE), "W 3243");
    // The row whose status is invalid is not listed.
    EXPECT_EQ(rowCount(), 3);
    ASSERT_GE(pageRows(), 2);
    EXPECT_EQ(address(1), "02-a0-c9-00-00-01");
    EXPECT_EQ(mask(1), "000011111111--") << "ports 5 to 12 filtered; 13 and 14 hidden on a 12-port unit";
    EXPECT_EQ(address(2), "02-a0-c9-00-00-02");
    EXPECT_EQ(mask(2), "000000000000--");
    EXPECT_EQ(win32test::Text(cell(1, 1)), "ZB 3244 ZB 3245");
    EXPECT_EQ(win32test::Text(cell(1, FILTAD_COL_SELECT)), "ZB 3250 ZB 3249");
    EXPECT_FALSE(win32test::IsVisible(cell(1, FILTAD_COL_LABEL1 + 12))) << "label 13";
    // The view answers the row count per container id: 3 for the filter table, 1 for an id such as
    // 17 that is not that table.
    EXPECT_EQ(SendMessageA(window(), VWM_GETROWCOUNT, 17, 0), 1) << "any other container";
}

// An agent that answers its objects with other types than theirs: a value that is not of its object's
// kind (text, number, address) counts as in error.
TEST_F(AddressFilters, ValuesOfOtherTypesShowAsNothing) {
    // 1. the scalars and the first table row answered with other types; 2. Refresh.
    unit()->setValue("sysName", {0}, agent::Value::makeOid({1, 3, 6, 1, 4, 1}));
    unit()->setValue("sysDescr", {0}, agent::Value::makeInteger(300));
    unit()->setValue("stackSwitchAddrFdbStaticEntries", {0}, agent::Value::makeString("many"));
    unit()->setValue("stackSwitchAddrFdbMaxStaticEntries", {0}, agent::Value::makeIpAddress(127, 0, 0, 1));
    unit()->setValue("stackSwitchAddrFdbMaxNVStaticEntries", {0}, agent::Value::makeUnsigned(agent::Type::Gauge32, 7));
    // A table index is the six address octets followed by a 0, so this one names
    // 02-a0-c9-00-00-02.
    agent::Oid second{2, 0xA0, 0xC9, 0, 0, 2, 0};
    // The object identifier holds a 3, the number a listed entry has as its status, so a reader
    // that ignored the type could still take the row as valid.
    unit()->setValue("dot1dStaticStatus", second, agent::Value::makeOid({3}));
    click(CV_IDREFRESH);
    // 3. the fields stay empty or 0, the row of the odd status is not listed, nothing else changes.
    EXPECT_EQ(text(IDC_FILTAD_DESCR), "");
    EXPECT_EQ(text(IDC_FILTAD_TYPE), "");
    EXPECT_EQ(text(IDC_FILTAD_STATIC), "0");
    EXPECT_EQ(text(IDC_FILTAD_MAXSTATIC), "0");
    EXPECT_EQ(text(IDC_FILTAD_MAXNV), "7") << "a Gauge32 is a number as the host takes it";
    EXPECT_EQ(text(IDC_FILTAD_PORTS), "12");
    EXPECT_EQ(rowCount(), 2);
    // The third entry moves up into row 2, which shows that the walk passes over the odd row and
    // goes on.
    EXPECT_EQ(address(2), "08-00-2b-00-00-10");
}

TEST_F(AddressFilters, AddressOfAnotherSizeEndsTheTable) {
    agent::Oid second{2, 0xA0, 0xC9, 0, 0, 2, 0};
    // The value has 300 octets where an address has 6. Unlike a status of the wrong type, which
    // costs one row, this ends the reading: the valid entry behind it, 08-00-2b-00-00-10, is not
    // listed either and one row remains.
    unit()->setValue("dot1dStaticAddress", second, agent::Value::makeOctets(std::vector<uint8_t>(300, 2)));
    click(CV_IDREFRESH);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(address(1), "02-a0-c9-00-00-01");
}

// Answers split into parts of a few rows read as one: every walk step goes on after its fourth row.
class AddressFiltersInParts : public AddressFilters, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(AddressFiltersInParts, ShowEveryEntry) {
    // 1. ten more entries; 2. answers in parts; 3. Refresh.
    for (uint32_t i = 1; i <= 10; ++i) {
        agent::Oid index{8, 0, 0x2B, 0x50, 0, i, 0};
        unit()->setValue("dot1dStaticAddress", index, agent::Value::makeOctets({8, 0, 0x2B, 0x50, 0, (uint8_t)i}));
        // The highest bit of the first octet is port 1, so FF F0 sets the bits of ports 1 to 12.
        unit()->setValue("dot1dStaticAllowedToGo", index, agent::Value::makeOctets({0xFF, 0xF0}));
        unit()->setValue("dot1dStaticStatus", index, agent::Value::makeInteger(3));
    }
    // The part size has to be in place before Refresh, since that click is what reads the agent
    // again. The table then holds the 3 sample entries and the 10 new ones.
    skmgmt::setPartRows(GetParam());
    click(CV_IDREFRESH);
    EXPECT_EQ(rowCount(), 13);
    EXPECT_EQ(text(IDC_FILTAD_PORTS), "12");
    EXPECT_EQ(text(IDC_FILTAD_DESCR), "unit-1");
    EXPECT_EQ(address(1), "02-a0-c9-00-00-01");
}

// The test runs once for each size. Thirteen rows do not fit in a part of 1, 2 or 3 rows, so each
// run has to join several parts.
INSTANTIATE_TEST_SUITE_P(AddressFilters, AddressFiltersInParts, ::testing::Values(1u, 2u, 3u));

TEST_F(AddressFilters, PortCountOfAUnitOfTypeNineNeedsDatabaseAttributeFour) {
    block()->typeId = 9;
    // The block and the database are changed directly, not on the agent, so the view is told by
    // VWM_DATACHANGED instead of by Refresh. Type and attribute count together: with type 9,
    // attribute 3 gives NA and attribute 4 gives the port count.
    host_->database()->database()->attribute = 3;
    SendMessageA(window(), VWM_DATACHANGED, 0, 0);
    EXPECT_EQ(text(IDC_FILTAD_PORTS), "NA");
    EXPECT_EQ(text(IDC_FILTAD_STATIC), "3") << "the other numbers show";
    host_->database()->database()->attribute = 4;
    SendMessageA(window(), VWM_DATACHANGED, 0, 0);
    EXPECT_EQ(text(IDC_FILTAD_PORTS), "12");
}

TEST_F(AddressFilters, UnavailableItemShowsNA) {
    // Items count from 1 and cells from 0, hence index 7 for item 8. The flag is OR-ed in so that
    // the other status bits stay as they are.
    block()->cells[7].status |= CVI_UNAVAILABLE; // item 8, the maximum static entries
    SendMessageA(window(), VWM_DATACHANGED, 0, 0);
    EXPECT_EQ(text(IDC_FILTAD_MAXSTATIC), "NA");
}

TEST_F(AddressFilters, DeleteWithoutASelectionSendsNothing) {
    click(IDC_FILTAD_DELETE);
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: No filter selected"});
    // The box is raised without an owner window.
    EXPECT_EQ(win32test::MessageBoxes().at(0).owner, nullptr);
    EXPECT_EQ(sets(), Lines{});
}

TEST_F(AddressFilters, SelectedEntryIsDeletedOnTheAgentAndFromTheTable) {
    // 1. select row 2; 2. Delete.
    select(2);
    EXPECT_EQ(state(cell(2, FILTAD_COL_SELECT)), 1);
    select(1);
    EXPECT_EQ(state(cell(2, FILTAD_COL_SELECT)), 0) << "one row selected at a time";
    select(2);
    // Reading the list of SETs also empties it, so this call drops whatever came before and the
    // next check sees the delete alone.
    sets();
    click(IDC_FILTAD_DELETE);
    // Deleting means writing status 2 (invalid) to the entry's index: 2.160.201.0.0.2 is
    // 02-a0-c9-00-00-02 in decimal.
    EXPECT_EQ(sets(), Lines{"SET dot1dStaticStatus.2.160.201.0.0.2.0 = INTEGER: 2 -> noError"});
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(address(2), "08-00-2b-00-00-10");
    // The entry that moved up into row 2 must not inherit the selection of the deleted one, or a
    // second Delete would remove it too.
    EXPECT_EQ(state(cell(2, FILTAD_COL_SELECT)), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AddressFilters, RefusedDeleteKeepsTheEntryAndSaysSo) {
    // The agent refuses the SET with genErr. The row must then stay in the table, because the
    // entry still exists on the agent.
    unit()->rejectSet("dot1dStaticStatus", {}, agent::GenErr);
    select(1);
    click(IDC_FILTAD_DELETE);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: Generic SNMP Error"});
    EXPECT_EQ(state(cell(1, FILTAD_COL_SELECT)), 0) << "the selection is released";
}

TEST_F(AddressFilters, DeleteAllAskedNoSendsNothingYesPurges) {
    // The hook answers the confirmation box in place of the operator. Both questions are recorded,
    // whichever answer is given, so two equal texts are expected below.
    win32test::SetMessageBoxHook([](const win32test::MessageBoxRecord&) { return IDNO; });
    click(IDC_FILTAD_DELETEALL);
    EXPECT_EQ(sets(), Lines{});
    win32test::SetMessageBoxHook([](const win32test::MessageBoxRecord&) { return IDYES; });
    click(IDC_FILTAD_DELETEALL);
    // The purge is one SET on a scalar of the unit, not one SET per entry. The table is checked
    // after a Refresh, which reads the emptied list.
    EXPECT_EQ(sets(), Lines{"SET stackSwitchAddrFdbPurgeStaticEntries.0 = INTEGER: 1 -> noError"});
    EXPECT_EQ(boxes(), (Lines{"Tessamux 520: Confirm delete of Filter", "Tessamux 520: Confirm delete of Filter"}));
    click(CV_IDREFRESH);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(address(1), "") << "a row without an entry shows nothing";
}

TEST_F(AddressFilters, AddedAddressIsSetAndSelected) {
    onDialog([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_PORT1 + 4)); // port 5 may be reached
        okWith(d, "02-A0-C9-12-34-56");
    });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(dialogCaption, "Add Filter");
    // Status and port list travel in one SET. Port 5 is the fifth bit from the top, 0x80 >> 4 =
    // 0x08, so the list is 08 00; 0x12, 0x34 and 0x56 appear in the index as 18, 52 and 86.
    EXPECT_EQ(sets(), Lines{"SET dot1dStaticStatus.2.160.201.18.52.86.0 = INTEGER: 3, "
                            "dot1dStaticAllowedToGo.2.160.201.18.52.86.0 = Hex-STRING: 08 00 -> noError"});
    EXPECT_EQ(rowCount(), 4);
    // The new entry goes to the end of the table, behind 08-00-2b-00-00-10, and is not sorted in
    // by address. The typed upper-case digits show in lower case.
    int row = 4;
    // If row 4 lies below the page it has no cell to read, so the two row checks are skipped.
    if (row >= topRow() + pageRows()) row = -1;
    if (row > 0) {
        EXPECT_EQ(address(row), "02-a0-c9-12-34-56");
        EXPECT_EQ(state(cell(row, FILTAD_COL_SELECT)), 1);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AddressFilters, AddedRowBelowThePageScrollsItIntoView) {
    // Entries enough to fill more than a page, then one more.
    int page = pageRows();
    // Two entries more than a page, on top of the three of the sample, make sure that the added
    // row starts out below the visible part.
    for (int i = 0; i < page + 2; ++i) {
        agent::Oid index{8, 0, 0x2B, 0x50, 0, (uint32_t)i, 0};
        unit()->setValue("dot1dStaticAddress", index, agent::Value::makeOctets({8, 0, 0x2B, 0x50, 0, (uint8_t)i}));
        unit()->setValue("dot1dStaticAllowedToGo", index, agent::Value::makeOctets({0xFF, 0xF0}));
        unit()->setValue("dot1dStaticStatus", index, agent::Value::makeInteger(3));
    }
    click(CV_IDREFRESH);
    int n = rowCount();
    ASSERT_EQ(n, 3 + page + 2);
    onDialog([](HWND d) { okWith(d, "0a-00-00-00-00-01"); });
    click(IDC_FILTAD_ADD);
    ASSERT_EQ(rowCount(), n + 1);
    // New row n + 1: top n + 1 - page / 2, pulled back so that the last page ends at the last row.
    int expectTop = n + 1 - page / 2;
    // With a page of 10 rows, n is 15 and the new row is 16. The first guess is 16 - 5 = 11, but
    // 11 + 10 - 1 = 20 is past row 16, so the top becomes 16 - 10 + 1 = 7 and rows 7 to 16 show.
    if (expectTop + page - 1 > n + 1) expectTop = n + 1 - page + 1;
    EXPECT_EQ(topRow(), expectTop);
    EXPECT_EQ(address(n + 1), "0a-00-00-00-00-01");
    EXPECT_EQ(state(cell(n + 1, FILTAD_COL_SELECT)), 1);
}

// The duplicate is found before anything goes to the agent, so no SET is sent. The row already
// listed does not become selected; only the rows on the page are checked, as others have no cells.
TEST_F(AddressFilters, AddOfAListedAddressIsADuplicate) {
    onDialog([](HWND d) { okWith(d, "02-a0-c9-00-00-02"); });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(sets(), Lines{});
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: Duplicate Address"});
    EXPECT_EQ(rowCount(), 3);
    for (int r = topRow(); r < topRow() + pageRows(); ++r) EXPECT_EQ(state(cell(r, FILTAD_COL_SELECT)), 0) << r;
}

TEST_F(AddressFilters, CancelledAddSendsNothing) {
    onDialog([](HWND d) { win32test::Click(dlgItem(d, IDCANCEL)); });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(sets(), Lines{});
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(AddressFilters, KvlnetAddressIsResolvedByTheHost) {
    onDialog([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        okWith(d, "1.12");
    });
    click(IDC_FILTAD_ADD);
    Lines s = sets();
    ASSERT_EQ(s.size(), 1u);
    // 170.0.4.0.12.4 is aa-00-04-00-0c-04. Its last two octets are 1 * 1024 + 12 = 1036 = 0x040C,
    // low octet first. Only the start of the line is compared, so the port list does not matter
    // here.
    EXPECT_EQ(s[0].rfind("SET dot1dStaticStatus.170.0.4.0.12.4.0 = INTEGER: 3", 0), 0u) << s[0];
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(AddressFilters, UnknownKvlnetNameIsAGenericError) {
    onDialog([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        // The dialog accepts this text, since no "Invalid Address" box appears. The failure comes
        // afterwards, when the name is resolved, and it stops the add before a SET is sent.
        okWith(d, "nosuchnode");
    });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(sets(), Lines{});
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: Generic SNMP Error"});
}

TEST_F(AddressFilters, ModifyWithoutASelectionSaysSo) {
    click(IDC_FILTAD_MODIFY);
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: No filter selected"});
}

TEST_F(AddressFilters, DoubleClickModifiesTheRowToANewAddress) {
    onDialog([](HWND d) {
        EXPECT_EQ(win32test::Text(dlgItem(d, IDC_AF_ADDRESS)), "02-a0-c9-00-00-01");
        EXPECT_FALSE(win32test::IsVisible(dlgItem(d, IDC_AF_MAC)));
        okWith(d, "02-a0-c9-00-00-09");
    });
    select(1);
    ASSERT_TRUE(win32test::DoubleClick(cell(1, FILTAD_COL_SELECT)));
    EXPECT_EQ(dialogCaption, "Modify Filter");
    // The address is part of the index, so a changed address needs two SETs: the new entry is
    // created first and the old one is then set to invalid. The port list F0 00 (ports 1 to 4) is
    // carried over from the old entry.
    EXPECT_EQ(sets(), (Lines{"SET dot1dStaticStatus.2.160.201.0.0.9.0 = INTEGER: 3, "
                             "dot1dStaticAllowedToGo.2.160.201.0.0.9.0 = Hex-STRING: F0 00 -> noError",
                             "SET dot1dStaticStatus.2.160.201.0.0.1.0 = INTEGER: 2 -> noError"}));
    // The changed entry keeps its place in row 1 and the row count stays 3, while the selection is
    // released.
    EXPECT_EQ(address(1), "02-a0-c9-00-00-09");
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(state(cell(1, FILTAD_COL_SELECT)), 0);
}

// An entry added by its KVLnet address is modified as any other: the typed text is its new MAC address.
TEST_F(AddressFilters, ModifyOfAKvlnetEntrySendsTheTypedMacAddress) {
    // 1. add by KVLnet address 1.12 (aa-00-04-00-0c-04), row 4.
    onDialog([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        okWith(d, "1.12");
    });
    click(IDC_FILTAD_ADD);
    ASSERT_EQ(rowCount(), 4);
    // Drops the SET of the add, so that the check below sees just the two of the modify.
    sets();
    // 2. modify row 4 to a MAC address.
    onDialog([](HWND d) {
        EXPECT_EQ(win32test::Text(dlgItem(d, IDC_AF_ADDRESS)), "aa-00-04-00-0c-04");
        okWith(d, "02-a0-c9-00-00-0a");
    });
    select(4);
    click(IDC_FILTAD_MODIFY);
    // 3. the new address is set, the old row removed, the table and the list file show the new one.
    EXPECT_EQ(sets(), (Lines{"SET dot1dStaticStatus.2.160.201.0.0.10.0 = INTEGER: 3, "
                             "dot1dStaticAllowedToGo.2.160.201.0.0.10.0 = Hex-STRING: 00 00 -> noError",
                             "SET dot1dStaticStatus.170.0.4.0.12.4.0 = INTEGER: 2 -> noError"}));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(rowCount(), 4);
    if (4 < topRow() + pageRows()) {
        EXPECT_EQ(address(4), "02-a0-c9-00-00-0a");
    }
    // mkdtemp writes the final name into this buffer, so it must be a writable array that ends in
    // XXXXXX.
    char tmpl[] = "/tmp/pc-views-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = dir + "/stack.lis";
    win32test::SetFileDialogHook([&](const win32test::FileDialogRecord&) -> std::optional<std::string> { return path; });
    click(IDC_FILTAD_SAVE);
    std::string list = pcview::readFile(path);
    // The list file writes addresses in upper case at the start of a line. The leading line break
    // and the two blanks after it tie the match to the address column.
    EXPECT_NE(list.find("\n02-A0-C9-00-00-0A  "), std::string::npos) << list;
    EXPECT_EQ(list.find("AA-00-04-00-0C-04"), std::string::npos) << list;
    // The file has to go first, as rmdir removes only an empty directory.
    remove(path.c_str());
    rmdir(dir.c_str());
}

TEST_F(AddressFilters, ModifyOfAKvlnetEntryToAnInvalidMacAddressSaysSoAndSendsNothing) {
    onDialog([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        okWith(d, "1.12");
    });
    click(IDC_FILTAD_ADD);
    sets();
    onDialog([](HWND d) {
        // Modify reads the text as a MAC address even though this entry was added by its KVLnet
        // address. The refusal leaves the dialog open, so the next step cancels it.
        okWith(d, "1.13"); // a KVLnet text: not a MAC address
        win32test::Click(dlgItem(d, IDCANCEL));
    });
    select(4);
    click(IDC_FILTAD_MODIFY);
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: Invalid Address"});
    EXPECT_EQ(sets(), Lines{});
}

TEST_F(AddressFilters, SavedListFollowsTheTable) {
    char tmpl[] = "/tmp/pc-views-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = dir + "/stack.lis";
    std::string offered;
    // The hook takes the place of the file dialog: it checks what the view asked for and returns
    // the path picked. The offered name is copied out so that it can be compared after the click.
    win32test::SetFileDialogHook([&](const win32test::FileDialogRecord& r) -> std::optional<std::string> {
        offered = r.initialFile;
        EXPECT_EQ(r.filters.at(0).second, "*.lis");
        EXPECT_EQ(r.flags, (DWORD)(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN));
        return path;
    });
    click(IDC_FILTAD_SAVE);
    EXPECT_EQ(offered, "addr_flt.lis");
    // The whole file is compared, so a change to the list layout or to the sample entries needs a
    // new golden file.
    EXPECT_EQ(pcview::readFile(path), pcview::readFile(pcview::sourcePath("tests/golden/filtad_sample.lis")));
    EXPECT_TRUE(boxes().empty());
    remove(path.c_str());
    rmdir(dir.c_str());
}

TEST_F(AddressFilters, SaveIntoAMissingFolderIsAGenericError) {
    win32test::SetFileDialogHook([](const win32test::FileDialogRecord&) -> std::optional<std::string> {
        return std::string("/nonexistent/folder/x.lis");
    });
    click(IDC_FILTAD_SAVE);
    // The failure is reported twice: a general box for the operator and an error line that names
    // the path.
    EXPECT_EQ(boxes(), Lines{"Tessamxu 520: Generic SNMP Error"});
    EXPECT_EQ(errors(), Lines{"STACK740: unable to open /nonexistent/folder/x.lis"});
}

TEST_F(AddressFilters, CancelledSaveWritesNothing) {
    click(IDC_FILTAD_SAVE); // no hook: the dialog is cancelled
    EXPECT_EQ(win32test::FileDialogs().size(), 1u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AddressFilters, ClosingReleasesEveryEntry) {
    // An entry is selected first, so that closing is checked while a selection is held.
    select(1);
    host_->shutdown();
    EXPECT_EQ(leaks_.leakedBlocks(), 0u);
}

// ---- The Add/Modify dialog's ports and address reading ----

// The mask a dialog gives: the dialog runs from Add (or Modify of row 1) with the steps, and the entry
// the data manager was asked to set is read back from the agent's port list.
class AddressDialog : public AddressFilters {
protected:
    std::string addWith(std::function<void(HWND)> steps) {
        // The steps run before the address is typed, so they see the dialog as it opened and only
        // have to set the ports.
        onDialog([steps](HWND d) {
            steps(d);
            okWith(d, "02-00-00-00-00-77");
        });
        click(IDC_FILTAD_ADD);
        Lines s = sets();
        // "Hex-STRING: " has 12 characters, and the 5 after it are the two octets, such as "08
        // 00". Without a SET the result is empty, which no caller expects, so the test fails on
        // the comparison.
        return s.empty() ? "" : s.at(0).substr(s.at(0).find("Hex-STRING: ") + 12, 5);
    }
};

TEST_F(AddressDialog, AddStartsWithEveryShownPortFilteredAndOkKeepsThem) {
    std::string allowed = addWith([](HWND d) {
        EXPECT_FALSE(win32test::IsVisible(dlgItem(d, IDC_AF_PORT1 + 12))) << "port 13";
        EXPECT_FALSE(win32test::IsVisible(dlgItem(d, IDC_AF_LABEL1 + 13))) << "label 14";
        // The port buttons have consecutive ids from IDC_AF_PORT1 on, so port p is at offset p -
        // 1. State 1 means filtered.
        for (int p = 1; p <= 12; ++p) EXPECT_EQ(state(dlgItem(d, IDC_AF_PORT1 + p - 1)), 1) << p;
        EXPECT_EQ(win32test::CheckState(dlgItem(d, IDC_AF_ALLPORTS)), BST_UNCHECKED);
        EXPECT_FALSE(win32test::IsEnabled(dlgItem(d, IDC_AF_IP)));
        EXPECT_EQ(win32test::Text(dlgItem(d, IDC_AF_PORT1)), "B 3244 B 3245");
    });
    EXPECT_EQ(allowed, "00 00") << "mask 0x3FFF: filtered on every port";
}

TEST_F(AddressDialog, OnlyTheLastPickedPortStaysOpen) {
    std::string allowed = addWith([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_PORT1 + 4));
        // Picking port 7 closes port 5 again. In the mask port p is bit p - 1, so 0x3FFF without
        // bit 6 is 0x3FBF; in the octets port 7 is 0x80 >> 6 = 0x02.
        win32test::Click(dlgItem(d, IDC_AF_PORT1 + 6));
        EXPECT_EQ(state(dlgItem(d, IDC_AF_PORT1 + 4)), 1);
        EXPECT_EQ(state(dlgItem(d, IDC_AF_PORT1 + 6)), 0);
    });
    EXPECT_EQ(allowed, "02 00") << "mask 0x3FBF: port 7 may be reached";
}

TEST_F(AddressDialog, SelectAllPortsKeepsEveryPortOpen) {
    std::string allowed = addWith([](HWND d) {
        win32test::Click(dlgItem(d, IDC_AF_ALLPORTS));
        // With all ports selected, a click on one port does not close it or the others. The mask 0
        // opens all 14 bits, but the octets sent stop at port 12: FF F0 and not FF FC.
        win32test::Click(dlgItem(d, IDC_AF_PORT1 + 2));
        EXPECT_EQ(state(dlgItem(d, IDC_AF_PORT1 + 2)), 0);
    });
    EXPECT_EQ(allowed, "FF F0") << "mask 0";
}

TEST_F(AddressDialog, ModifyOfAnEntryWithSeveralOpenPortsStartsWithAllPortsChecked) {
    // The values are set inside the dialog and compared after it closes. A result still at -1
    // shows that the dialog did not run.
    int open = -1, allPorts = -1;
    onDialog([&](HWND d) {
        allPorts = win32test::CheckState(dlgItem(d, IDC_AF_ALLPORTS));
        open = 0;
        // Hidden ports count too: 1 to 4 plus 13 and 14 make 6. More than one open port cannot be
        // shown as a single pick, which is why the all-ports box starts checked.
        for (int p = 1; p <= 14; ++p) open += state(dlgItem(d, IDC_AF_PORT1 + p - 1)) == 0;
        win32test::Click(dlgItem(d, IDCANCEL));
    });
    select(1); // mask 0x0FF0: ports 1 to 4 and the hidden 13 and 14 open
    click(IDC_FILTAD_MODIFY);
    EXPECT_EQ(open, 6);
    EXPECT_EQ(allPorts, BST_CHECKED);
}

TEST_F(AddressDialog, InvalidAddressKeepsTheDialogOpen) {
    int boxesWhileOpen = -1;
    onDialog([&](HWND d) {
        // The lowest bit of the first octet, 0x01, marks a group address. The second text has the
        // right kind of digits but is no address in KVLnet form.
        okWith(d, "01-00-00-00-00-01"); // a group address
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        okWith(d, std::string(32, '1'));
        // Counted before Cancel, which shows that both refusals came while the dialog was open and
        // that the second OK was still handled.
        boxesWhileOpen = (int)win32test::MessageBoxes().size();
        win32test::Click(dlgItem(d, IDCANCEL));
    });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(boxesWhileOpen, 2);
    EXPECT_EQ(boxes(), (Lines{"Tessamxu 520: Invalid Address", "Tessamxu 520: Invalid Address"}));
    EXPECT_EQ(sets(), Lines{});
}

TEST_F(AddressDialog, OverLongAndControlTextsAreRefusedAndALongValidOneTaken) {
    onDialog([&](HWND d) {
        okWith(d, "\x01\x02%s%n%x-00-00-00-00-01");
        okWith(d, std::string(300, 'f'));
        win32test::Click(dlgItem(d, IDC_AF_KVLNET));
        okWith(d, std::string(300, '1'));
        // The choice must go back to MAC, or the last text would be read as a KVLnet address. The
        // three texts before it give one box each, and the fourth closes the dialog with a single
        // SET.
        win32test::Click(dlgItem(d, IDC_AF_MAC));
        okWith(d, "02-a0-c9-12-34-57 " + std::string(300, '%')); // the rest after a blank is not looked at
    });
    click(IDC_FILTAD_ADD);
    EXPECT_EQ(boxes(), Lines(3, "Tessamxu 520: Invalid Address"));
    Lines s = sets();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].rfind("SET dot1dStaticStatus.2.160.201.18.52.87.0 = INTEGER: 3", 0), 0u) << s[0];
}

TEST_F(AddressDialog, ContextHelpGoesToTheParentAsModifyHelp) {
    std::vector<std::pair<WPARAM, LPARAM>> seen;
    onDialog([&](HWND d) {
        HWND parent = GetParent(d);
        // The spy is in place just around this one message and is removed before the Help button
        // is clicked, so that what the button sends is not counted in seen.
        win32test::SetMessageSpy([&, parent](const win32test::MessageRecord& m) {
            if (m.hwnd == parent && m.message == VWM_CONTEXTHELP) seen.push_back({m.wParam, m.lParam});
        });
        SendMessageA(d, VWM_CONTEXTHELP, 0, MAKELPARAM(10, 10));
        win32test::SetMessageSpy(nullptr);
        win32test::Click(dlgItem(d, IDC_AF_HELP));
        win32test::Click(dlgItem(d, IDCANCEL));
    });
    select(1);
    click(IDC_FILTAD_MODIFY);
    ASSERT_EQ(seen.size(), 1u);
    // The parent gets a number for the dialog instead of the point: the 10, 10 sent to the dialog
    // is not passed on and lParam arrives as 0.
    EXPECT_EQ(seen[0], (std::pair<WPARAM, LPARAM>{6, 0}));
    ASSERT_FALSE(win32test::HelpCalls().empty());
    EXPECT_EQ(win32test::HelpCalls().back().file, "ledghelp.hlp");
    EXPECT_EQ(win32test::HelpCalls().back().data, 270u);
}

} // namespace

// Dialog control sets and field bindings on the stand-in Win32's controls: the change list they keep for
// the host, how each control kind and value type shows and reads a value, and the Security Summary's
// binding of its fields by group.
#include "test_support.h"

#include <win32_test.h>

#include <memory>

#include "pc_security.h"

namespace {

using pctest::PluginTest;

// kOther is a real control that no field is bound to, which lets tests send a change that belongs
// to no field.
enum : int {
    kEdit = 201,
    kCombo = 202,
    kList = 203,
    kStatic = 204,
    kOther = 205,
};

// A field bound to one record of the test.
class RecordField : public FieldBinding {
public:
    // Fills the binding's members directly. The offset says where in the record the value starts,
    // and its default of 0 reaches Record::number.
    RecordField(void* record, int ctlId, uint8_t group, int fieldId, int kind, uint16_t type, uint16_t offset = 0) {
        m_record = record;
        m_ctlId = ctlId;
        m_group = group;
        m_fieldId = fieldId;
        m_ctlKind = kind;
        m_valueType = type;
        m_offset = offset;
    }
    // Source and edit are the same record, so a value read from a control is what the next
    // Exchange(0) shows.
    int BindRecords() override {
        m_source = m_edit = m_record;
        return 1;
    }

private:
    void* m_record;
};

// number comes first to sit at offset 0, and its 7 lies outside the selections used here, so an
// unwanted store is noticed. text has room for 11 characters and the terminator.
struct Record {
    uint32_t number = 7;
    uint32_t other = 0;
    char text[12] = "";
    uint8_t mac[6] = {0x08, 0x00, 0x2B, 0x01, 0x02, 0x03};
};

// A dialog with an edit, a drop-down list, a list box, a static, OK and Apply (disabled), and a set of 4
// field slots over it.
class ControlSets : public PluginTest {
protected:
    // The controls are made before any field is added, because AddField looks up a field's window
    // at that moment. Init has to come before ResetLists, which puts the first change list into
    // the view.
    ControlSets() {
        dialog = CreateWindowExA(0, "Static", "dialog", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
        for (auto c : {std::pair<int, const char*>{kEdit, "Edit"}, {kCombo, "ComboBox"}, {kList, "ListBox"},
                       {kStatic, "Static"}, {kOther, "Edit"}})
            CreateWindowExA(0, c.second, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, dialog, (HMENU)(intptr_t)c.first, NULL, NULL);
        // Both buttons start disabled, so a test can see OnFieldChanged enable them.
        for (int id : {CV_IDOK, CV_IDAPPLY})
            CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 20, dialog, (HMENU)(intptr_t)id,
                            NULL, NULL);
        // Index 0 is None, 1 is Manual and 2 is Auto; the selection tests rely on three entries
        // being there.
        for (const char* t : {"None", "Manual", "Auto"}) SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, (LPARAM)t);
        set.Init(dialog, &view, &block, 4);
        set.ResetLists();
    }
    ~ControlSets() override { win32test::Reset(); }
    // The set keeps the pointer and owns the field from here on; it is returned so that a test can
    // adjust its members.
    RecordField* add(RecordField* f) {
        set.AddField(f);
        return f;
    }
    // Reads one entry past the count so that the closing zero entry is compared too: a count of 2
    // gives three values. The second bound stops at the array's end when the list is full.
    std::vector<uint32_t> entries() const {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i <= set.m_changes->count && i < CS_MAXCHANGES; ++i)
            out.push_back(cvItemRefToU32(set.m_changes->entries[i]));
        return out;
    }
    HWND item(int id) const { return GetDlgItem(dialog, id); }

    HWND dialog = NULL;
    HCV_UIVIEW__ view = {};
    CV_DATABLOCK block = {};
    Record record;
    // Declared after view and therefore destroyed before it, which matters because the set's
    // destructor clears view.changeList.
    ControlSet set;
};

// Packs an item reference into one number that EXPECT_EQ can compare and print.
uint32_t ref(uint8_t item, uint8_t column, uint16_t row) { return cvItemRefToU32(cvMakeItemRef(item, column, row)); }

TEST_F(ControlSets, ListsAreTheHostViewsChangeList) {
    EXPECT_EQ(view.changeList, set.m_changes->entries);
    EXPECT_EQ(host().liveBlocks, 3) << "the field table and two lists";
    set.ResetLists();
    EXPECT_EQ(view.changeList, set.m_changes->entries) << "each new list";
    EXPECT_EQ(host().liveBlocks, 3) << "the old lists are freed";
}

TEST_F(ControlSets, SameFieldTwiceLeavesOneEntryWithTheLaterPort) {
    add(new RecordField(&record, kEdit, 10, 2, CS_KIND_EDIT, CS_VALUE_UINT));
    set.m_port = 3;
    set.OnFieldChanged(dialog, kEdit);
    set.m_port = 5;
    set.OnFieldChanged(dialog, kEdit);
    EXPECT_EQ(entries(), (std::vector<uint32_t>{ref(10, 2, 5), 0}));
}

// The list must be readable by the host after any change, so the zero entry is checked after two
// changes and again after the third has taken its place.
TEST_F(ControlSets, FieldsGiveEntriesInTheirOrderEndedByAZeroEntry) {
    add(new RecordField(&record, kEdit, 10, 2, CS_KIND_EDIT, CS_VALUE_UINT));
    add(new RecordField(&record, kCombo, 10, 4, CS_KIND_COMBOSEL, CS_VALUE_UINT));
    add(new RecordField(&record, kList, 11, 9, CS_KIND_LISTLIST, CS_VALUE_MAC));
    set.m_port = 1;
    set.OnFieldChanged(dialog, kEdit);
    set.OnFieldChanged(dialog, kCombo);
    EXPECT_EQ(entries(), (std::vector<uint32_t>{ref(10, 2, 1), ref(10, 4, 1), 0}));
    set.OnFieldChanged(dialog, kList);
    EXPECT_EQ(entries(), (std::vector<uint32_t>{ref(10, 2, 1), ref(10, 4, 1), ref(11, 9, 1), 0}));
    EXPECT_EQ(set.m_changes->count, 3u);
}

// One free place is left for two changes: the first takes the last entry and the second is
// dropped. With no room for a zero entry in the array, the end member behind it has to stay 0 to
// close the list.
TEST_F(ControlSets, FullListTakesNoMoreAndStaysZeroEnded) {
    add(new RecordField(&record, kEdit, 10, 2, CS_KIND_EDIT, CS_VALUE_UINT));
    add(new RecordField(&record, kCombo, 10, 4, CS_KIND_COMBOSEL, CS_VALUE_UINT));
    // Item 12 belongs to neither field, so no filled entry can be mistaken for one of theirs and
    // updated in place.
    for (uint8_t i = 0; i < CS_MAXCHANGES - 1; ++i) set.m_changes->entries[i] = cvMakeItemRef(12, i + 1, 1);
    set.m_changes->count = CS_MAXCHANGES - 1;
    set.OnFieldChanged(dialog, kEdit);
    set.OnFieldChanged(dialog, kCombo);
    EXPECT_EQ(set.m_changes->count, (uint32_t)CS_MAXCHANGES);
    EXPECT_EQ(cvItemRefToU32(set.m_changes->entries[CS_MAXCHANGES - 1]), ref(10, 2, 0));
    EXPECT_EQ(set.m_changes->end, 0u);
}

TEST_F(ControlSets, ControlOfNoFieldStillEnablesOkAndApply) {
    EXPECT_FALSE(win32test::IsEnabled(item(CV_IDAPPLY)));
    set.OnFieldChanged(dialog, kOther);
    EXPECT_TRUE(win32test::IsEnabled(item(CV_IDAPPLY)));
    EXPECT_TRUE(win32test::IsEnabled(item(CV_IDOK)));
    EXPECT_EQ(set.m_changes->count, 0u);
}

TEST_F(ControlSets, WithoutAChangeListNothingHappens) {
    utilFree(set.m_changes);
    // Cleared by hand because the block is already freed; the set would otherwise write to it now
    // and free it again when destroyed.
    set.m_changes = NULL;
    set.OnFieldChanged(dialog, kOther);
    EXPECT_FALSE(win32test::IsEnabled(item(CV_IDOK)));
}

// Exchange(1) reads the control into the record and sets m_changed; Exchange(0) shows the record
// and clears it. Empty text is not taken as 0, so the 12 survives and is shown again.
TEST_F(ControlSets, IntegerReadStoresTheNumberAndAnEmptyControlKeepsTheValue) {
    RecordField* f = add(new RecordField(&record, kEdit, 10, 2, CS_KIND_EDIT, CS_VALUE_UINT));
    SetWindowTextA(item(kEdit), "12");
    f->Exchange(1);
    EXPECT_EQ(record.number, 12u);
    EXPECT_TRUE(f->m_changed);
    SetWindowTextA(item(kEdit), "");
    f->Exchange(1);
    EXPECT_EQ(record.number, 12u);
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(item(kEdit)), "12");
    EXPECT_FALSE(f->m_changed);
}

// A MAC address is for display only: it appears in lower-case hex with hyphens, and a different
// address typed into the control leaves the whole record as it was.
TEST_F(ControlSets, MacReadChangesNothing) {
    RecordField* f = add(new RecordField(&record, kEdit, 11, 9, CS_KIND_EDIT, CS_VALUE_MAC, offsetof(Record, mac)));
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(item(kEdit)), "08-00-2b-01-02-03");
    SetWindowTextA(item(kEdit), "01-02-03-04-05-06");
    Record before = record;
    f->Exchange(1);
    EXPECT_EQ(memcmp(&record, &before, sizeof record), 0);
}

// With m_oneBased the value is the index plus 1: 3 selects index 2, and reading index 0 gives the
// text "1" and the number 1.
TEST_F(ControlSets, OneBasedSelectionShowsValueThreeAsTheThirdEntry) {
    RecordField* f = add(new RecordField(&record, kCombo, 10, 2, CS_KIND_COMBOSEL, CS_VALUE_UINT));
    f->m_oneBased = TRUE;
    record.number = 3;
    f->Exchange(0);
    EXPECT_EQ(win32test::Selection(item(kCombo)), 2);
    SendMessageA(item(kCombo), CB_SETCURSEL, 0, 0);
    f->Exchange(1);
    EXPECT_STREQ(f->m_text, "1");
    EXPECT_EQ(record.number, 1u);
}

// CB_GETCURSEL answers -1 when nothing is selected; stored as it is, that would turn the record's
// 7 into 0xFFFFFFFF.
TEST_F(ControlSets, SelectionReadWithoutASelectionStoresNothing) {
    RecordField* f = add(new RecordField(&record, kCombo, 10, 6, CS_KIND_COMBOSEL, CS_VALUE_UINT));
    SendMessageA(item(kCombo), CB_SETCURSEL, (WPARAM)-1, 0);
    f->Exchange(1);
    EXPECT_EQ(record.number, 7u) << "not 0xFFFFFFFF";
}

TEST_F(ControlSets, ListSelectionAndListEntries) {
    for (const char* t : {"1", "2", "3"}) SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, (LPARAM)t);
    RecordField* sel = add(new RecordField(&record, kList, 10, 1, CS_KIND_LISTSEL, CS_VALUE_UINT));
    sel->m_oneBased = TRUE;
    record.number = 2;
    sel->Exchange(0);
    EXPECT_EQ(win32test::Selection(item(kList)), 1);

    // Showing a CS_KIND_LISTLIST field adds its text to the entries already there: "line" comes
    // last and "1" is still at index 0, which the read below depends on.
    RecordField* lines = add(new RecordField(&record, kList, 11, 9, CS_KIND_LISTLIST, CS_VALUE_STRING, offsetof(Record, text)));
    // Leaves the twelfth byte of text for the terminator.
    lines->m_size = 11;
    pc_copy_text(record.text, sizeof record.text, "line");
    lines->Exchange(0);
    EXPECT_EQ(win32test::Items(item(kList)).back(), "line");
    SendMessageA(item(kList), LB_SETCURSEL, 0, 0);
    lines->Exchange(1);
    EXPECT_STREQ(record.text, "1") << "the selected line";
}

// m_size counts characters without the terminator, so a size of 5 cuts both directions to five
// characters and needs six bytes in the record.
TEST_F(ControlSets, StringShowsAndStoresAtMostItsSize) {
    RecordField* f = add(new RecordField(&record, kEdit, 1, 2, CS_KIND_EDIT, CS_VALUE_STRING, offsetof(Record, text)));
    f->m_size = 5;
    pc_copy_text(record.text, sizeof record.text, "abcdefgh");
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(item(kEdit)), "abcde");
    SetWindowTextA(item(kEdit), "0123456789");
    f->Exchange(1);
    EXPECT_STREQ(record.text, "01234");
}

struct TextCase {
    const char* name;
    int control; // kEdit or kList (its one line selected)
    std::string text;
    uint16_t size;
    std::string stored; // "-" when the field keeps its value
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class OperatorText : public ControlSets, public ::testing::WithParamInterface<TextCase> {};

// The field is a buffer of exactly its size and its NUL, so a write past it is a sanitizer report.
TEST_P(OperatorText, IsStoredWithinItsFieldOrNotAtAll) {
    const TextCase& c = GetParam();
    std::unique_ptr<char[]> field(new char[c.size + 1]);
    memcpy(field.get(), "-", 2);
    RecordField* f = add(new RecordField(field.get(), c.control, 1, 2,
                                         c.control == kEdit ? CS_KIND_EDIT : CS_KIND_LISTLIST, CS_VALUE_STRING));
    f->m_size = c.size;
    if (c.control == kEdit) {
        SetWindowTextA(item(kEdit), c.text.c_str());
    } else {
        SendMessageA(item(kList), LB_ADDSTRING, 0, (LPARAM)c.text.c_str());
        SendMessageA(item(kList), LB_SETCURSEL, 0, 0);
    }
    f->Exchange(1);
    EXPECT_EQ(std::string(field.get()), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    ControlSets, OperatorText,
    ::testing::Values(TextCase{"EmptyKeepsTheValue", kEdit, "", 81, "-"},
                      TextCase{"OverLongEditIsCutToTheField", kEdit, std::string(300, 'e'), 81, std::string(81, 'e')},
                      TextCase{"OverLongForTheBufferIsCut", kEdit, std::string(300, 'e'), 200, std::string(127, 'e')},
                      TextCase{"ControlCharactersAreTakenAsTyped", kEdit, "a\x01\tb", 81, "a\x01\tb"},
                      TextCase{"OverLongLineIsNotRead", kList, std::string(300, 'l'), 81, "-"},
                      TextCase{"LineFillingTheBufferIsCut", kList, std::string(127, 'l'), 20, std::string(20, 'l')}),
    [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

// Two callbacks that refuse everything: the first judges the finished text, the second the field
// itself.
BOOL RejectAll(const char*) { return FALSE; }
BOOL RejectField(FieldBinding*) { return FALSE; }

// The control must keep "old" in all three rounds: a refused or missing text leaves it alone
// rather than blanking it.
TEST_F(ControlSets, FilterPredicateAndEmptyTextShowNothing) {
    RecordField* f = add(new RecordField(&record, kStatic, 1, 5, CS_KIND_STATIC, CS_VALUE_UINT));
    SetWindowTextA(item(kStatic), "old");
    f->m_textFilter = RejectAll;
    f->Exchange(0);
    f->m_textFilter = NULL;
    f->m_predicate = RejectField;
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(item(kStatic)), "old");
    f->m_predicate = NULL;
    f->m_valueType = 99; // a type without text
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(item(kStatic)), "old");
}

// AddField answers the number of fields held, so the refused fifth one gives 4 just as the last
// accepted one did. The extra field lives on the stack, and the set must not keep it or it would
// delete it.
TEST_F(ControlSets, FieldBeyondTheCapacityIsNotAddedAndStaysTheCallers) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.AddField(new RecordField(&record, kEdit, 1, i, CS_KIND_EDIT, CS_VALUE_UINT)), i + 1);
    RecordField extra(&record, kOther, 1, 9, CS_KIND_EDIT, CS_VALUE_UINT);
    EXPECT_EQ(set.AddField(&extra), 4);
    EXPECT_EQ(set.IndexOfControl(kOther), -1);
    EXPECT_EQ(set.FieldAt(4), nullptr);
    EXPECT_EQ(set.FieldAt(0)->m_hwnd, item(kEdit)) << "the control is looked up when added";
    EXPECT_EQ(set.FieldAt(0)->m_view, &view);
}

// Two of the four slots are filled, so Next has to end the walk at the empty third slot and not
// run to the capacity.
TEST_F(ControlSets, IterationStopsAtTheFirstEmptySlot) {
    add(new RecordField(&record, kEdit, 1, 1, CS_KIND_EDIT, CS_VALUE_UINT));
    add(new RecordField(&record, kCombo, 1, 2, CS_KIND_EDIT, CS_VALUE_UINT));
    int n = 0;
    for (FieldBinding* f = set.First(); f; f = set.Next()) ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(set.IndexOfControl(kCombo), 1);
}

TEST(ControlSetLife, DestructionFreesEverythingAndClearsTheHostsPointer) {
    fake::Reset();
    HCV_UIVIEW__ view = {};
    {
        // The inner block makes the destructor run before the checks, while view still exists.
        ControlSet set;
        set.Init(NULL, &view, NULL, 28);
        set.ResetLists();
        set.AddField(new RecordField(nullptr, 1, 1, 1, CS_KIND_EDIT, CS_VALUE_UINT));
        EXPECT_NE(view.changeList, nullptr);
    }
    EXPECT_EQ(view.changeList, nullptr);
    EXPECT_EQ(fake::host().liveBlocks, 0);
}

// The single allocation Init makes for its field table fails. The set must then behave as one with
// no capacity: AddField refuses the field, which stays on the stack, and iteration ends at once.
TEST(ControlSetLife, FieldTableWithoutMemoryFailsInit) {
    fake::Reset();
    fake::host().failAllocs = 1;
    ControlSet set;
    EXPECT_EQ(set.Init(NULL, NULL, NULL, 28), 0);
    RecordField field(nullptr, 1, 1, 1, CS_KIND_EDIT, CS_VALUE_UINT);
    EXPECT_EQ(set.AddField(&field), 0);
    EXPECT_EQ(set.First(), nullptr);
}

// ---- The Security Summary's binding by group ----

class SecurityBinding : public ::testing::Test {
protected:
    SecurityBinding() {
        for (SEC_INFO* r : {&cur, &edit}) {
            // The comparison serves as an index, 0 for cur and 1 for edit, so the two records get
            // separate tables and a mixed-up binding shows.
            r->portTable = ports[r == &edit];
            r->logTable = logs[r == &edit];
            r->tablePorts = 2;
        }
        set.m_srcHeader = &cur;
        set.m_editHeader = &edit;
        set.m_srcPort = &cur.portTable[2];
        set.m_editPort = &edit.portTable[2];
        set.m_srcAuth = cur.portTable[2].authAddr[0];
        set.m_editAuth = edit.portTable[2].authAddr[0];
    }
    SEC_INFO cur = {}, edit = {};
    // Three rows for two ports, because the table is indexed by port number and port 2 is at index
    // 2.
    SEC_PORTINFO ports[2][3] = {};
    SEC_LOGENTRY logs[2][SEC_LOGROWS] = {};
    SecurityControlSet set;
};

// Each group picks its own pair of records, and the index counts within the group. An authorized
// address takes 7 bytes, so index 3 lies 3 * 7 = 21 bytes past m_editAuth.
TEST_F(SecurityBinding, EachGroupBindsItsRecords) {
    SecurityField f(&set);
    f.m_group = SEC_GROUP_HEADER;
    EXPECT_EQ(f.BindRecords(), 1);
    EXPECT_EQ(f.m_source, &cur);
    EXPECT_EQ(f.m_edit, &edit);
    f.m_group = SEC_GROUP_PORT;
    f.BindRecords();
    EXPECT_EQ(f.m_edit, &edit.portTable[2]);
    f.m_group = SEC_GROUP_AUTH;
    f.m_index = 3;
    f.BindRecords();
    EXPECT_EQ(f.m_source, cur.portTable[2].authAddr[3]);
    EXPECT_EQ(f.m_edit, (uint8_t*)set.m_editAuth + 21);
    f.m_group = SEC_GROUP_LOG;
    f.m_index = 23;
    f.BindRecords();
    EXPECT_EQ(f.m_source, &cur.logTable[23]);
    EXPECT_EQ(f.m_edit, &edit.logTable[23]);
}

TEST_F(SecurityBinding, OtherGroupsBindNothing) {
    SecurityField f(&set);
    f.m_group = 2;
    // A recognizable address that is set beforehand, so that an untouched pointer can be told from
    // a cleared one.
    f.m_edit = &ports;
    EXPECT_EQ(f.BindRecords(), 0);
    EXPECT_EQ(f.m_edit, (void*)&ports) << "unchanged";
}

// Both indexes are the first beyond their tables. A known group with such an index must end with a
// null record, whereas an unknown group leaves the pointers alone.
TEST_F(SecurityBinding, ElementsBeyondTheTablesBindNothing) {
    SecurityField f(&set);
    f.m_group = SEC_GROUP_AUTH;
    f.m_index = SEC_AUTHSLOTS;
    f.BindRecords();
    EXPECT_EQ(f.m_edit, nullptr);
    f.m_group = SEC_GROUP_LOG;
    f.m_index = SEC_LOGROWS;
    f.BindRecords();
    EXPECT_EQ(f.m_edit, nullptr);
}

} // namespace

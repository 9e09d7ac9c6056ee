// Control sets and field bindings on real controls of the stand-in Win32 (the fake host gives the host
// memory): the change list, the exchanges by control kind and value type, and the set's lifetime.
#include "test_support.h"

#include <win32_test.h>

#include "pc_ctlset.h"
#include "pc_security.h"

namespace {

using pctest::PluginTest;

enum : int { kEdit = 10, kCombo = 11, kList = 12, kOther = 13 };

// A window with an edit, a drop-down list, a list box and disabled OK and Apply buttons; a security set
// bound to a header and a port record.
class ControlSets : public PluginTest {
protected:
    ControlSets() {
        dialog = CreateWindowExA(0, "Static", "dlg", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
        child("Edit", kEdit, 0);
        child("ComboBox", kCombo, CBS_DROPDOWNLIST);
        child("ListBox", kList, LBS_NOTIFY);
        child("Button", CV_IDOK, WS_DISABLED);
        child("Button", CV_IDAPPLY, WS_DISABLED);
        for (const char* t : {"None", "Manual", "Auto"}) SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, (LPARAM)t);
        set = new SecurityControlSet;
        sec_control_set = set;
        set->Init(dialog, &view, &block, 4);
        set->ResetLists();
        set->m_srcHeader = set->m_editHeader = &header;
        set->m_srcPort = set->m_editPort = &port;
        set->m_srcAuth = set->m_editAuth = &port.authAddr[0][0];
    }
    ~ControlSets() override {
        delete set;
        sec_control_set = NULL;
        EXPECT_EQ(view.changeList, nullptr) << "the set's list leaves the view with it";
        EXPECT_EQ(host().liveBlocks, 0);
        win32test::Reset();
    }
    void child(const char* cls, int id, DWORD style) {
        CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, dialog, (HMENU)(uintptr_t)id, NULL, NULL);
    }
    SecurityField* field(int ctl, uint8_t group, int id, uint16_t offset, int kind, uint16_t type, uint16_t size = 0) {
        auto* f = new SecurityField;
        f->m_ctlId = ctl;
        f->m_group = group;
        f->m_fieldId = id;
        f->m_offset = offset;
        f->m_ctlKind = kind;
        f->m_valueType = type;
        f->m_size = size;
        set->AddField(f);
        return f;
    }
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (int i = 0; i < CS_MAXCHANGES && set->m_changes->entries[i].item; ++i) {
            CV_ITEMREF e = set->m_changes->entries[i];
            out.push_back(std::to_string(e.item) + "." + std::to_string(e.column) + "." + std::to_string(e.row));
        }
        return out;
    }
    void setText(int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

    HWND dialog;
    HCV_UIVIEW__ view = {};
    CV_DATABLOCK block = {};
    SEC_INFO header = {};
    SEC_PORTINFO port = {};
    SecurityControlSet* set;
};

TEST_F(ControlSets, ResetListsHandsTheHostViewTheChangeList) {
    EXPECT_EQ(view.changeList, set->m_changes->entries);
    EXPECT_EQ(host().liveBlocks, 3) << "the field table and two lists";
}

TEST_F(ControlSets, ChangingOneFieldTwiceKeepsOneEntryWithTheLatestPort) {
    field(kEdit, SEC_GROUP_PORT, 6, offsetof(SEC_PORTINFO, maxAutoAuth), CS_EDIT, CS_UNSIGNED);
    set->m_port = 3;
    setText(kEdit, "4");
    set->OnFieldChanged(dialog, kEdit);
    set->m_port = 5;
    setText(kEdit, "5");
    set->OnFieldChanged(dialog, kEdit);
    EXPECT_EQ(changes(), std::vector<std::string>{"10.6.5"});
    EXPECT_EQ(set->m_changes->count, 1u);
    EXPECT_EQ(port.maxAutoAuth, 5u);
}

TEST_F(ControlSets, FieldsChangedInTurnListInThatOrder) {
    field(kEdit, SEC_GROUP_PORT, 6, offsetof(SEC_PORTINFO, maxAutoAuth), CS_EDIT, CS_UNSIGNED);
    field(kCombo, SEC_GROUP_PORT, 2, offsetof(SEC_PORTINFO, mode), CS_COMBOSEL, CS_UNSIGNED)->m_oneBased = TRUE;
    field(kList, SEC_GROUP_AUTH, 9, 0, CS_LISTENTRIES, CS_MAC);
    set->m_port = 1;
    setText(kEdit, "2");
    set->OnFieldChanged(dialog, kEdit);
    SendDlgItemMessageA(dialog, kCombo, CB_SETCURSEL, 2, 0);
    set->OnFieldChanged(dialog, kCombo);
    EXPECT_EQ(changes(), (std::vector<std::string>{"10.6.1", "10.2.1"}));
    EXPECT_EQ(set->m_changes->entries[2].item, 0) << "a zero entry ends the list";
    set->OnFieldChanged(dialog, kList);
    EXPECT_EQ(changes().size(), 3u);
    EXPECT_EQ(port.mode, 3u) << "the third entry, one-based";
}

TEST_F(ControlSets, ControlWithoutAFieldStillEnablesOkAndApply) {
    set->OnFieldChanged(dialog, kOther);
    EXPECT_TRUE(changes().empty());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CV_IDOK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CV_IDAPPLY)));
}

TEST_F(ControlSets, IntegerFieldStoresItsTextAndAnEmptyControlKeepsTheValue) {
    FieldBinding* f = field(kEdit, SEC_GROUP_PORT, 3, offsetof(SEC_PORTINFO, violations), CS_EDIT, CS_UNSIGNED);
    port.violations = 7;
    setText(kEdit, "12");
    f->Exchange(1);
    EXPECT_EQ(port.violations, 12u);
    setText(kEdit, "");
    f->Exchange(1);
    EXPECT_EQ(port.violations, 12u);
    EXPECT_TRUE(f->m_changed);
    f->Exchange(0);
    EXPECT_EQ(win32test::Text(GetDlgItem(dialog, kEdit)), "12");
    EXPECT_FALSE(f->m_changed);
}

TEST_F(ControlSets, AddressFieldThatIsReadChangesNothing) {
    FieldBinding* f = field(kList, SEC_GROUP_AUTH, 9, 0, CS_LISTENTRIES, CS_MAC);
    SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, (LPARAM) "08-00-2b-00-00-01");
    SendDlgItemMessageA(dialog, kList, LB_SETCURSEL, 0, 0);
    f->Exchange(1);
    EXPECT_STREQ(f->m_text, "08-00-2b-00-00-01");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(port.authAddr[0][i], 0) << i;
}

TEST_F(ControlSets, OneBasedSelectionShowsAndReadsByPosition) {
    FieldBinding* f = field(kCombo, SEC_GROUP_PORT, 2, offsetof(SEC_PORTINFO, mode), CS_COMBOSEL, CS_UNSIGNED);
    f->m_oneBased = TRUE;
    port.mode = 3;
    f->Exchange(0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, kCombo, CB_GETCURSEL, 0, 0), 2);
    SendDlgItemMessageA(dialog, kCombo, CB_SETCURSEL, 0, 0);
    f->Exchange(1);
    EXPECT_STREQ(f->m_text, "1");
    EXPECT_EQ(port.mode, 1u);
}

TEST_F(ControlSets, StringFieldIsBoundedToItsSize) {
    FieldBinding* f = field(kEdit, SEC_GROUP_HEADER, 2, offsetof(SEC_INFO, sysName), CS_EDIT, CS_STRING, 81);
    std::string longText(120, 'n');
    setText(kEdit, longText.c_str());
    f->Exchange(1);
    EXPECT_EQ(std::string(header.sysName), std::string(80, 'n'));
    EXPECT_EQ(header.model[0], '\0') << "nothing beyond the field";
}

TEST_F(ControlSets, TextFilterAndEmptyTextShowNothing) {
    FieldBinding* f = field(kList, SEC_GROUP_AUTH, 9, 0, CS_LISTENTRIES, CS_MAC);
    f->m_textFilter = sec_mac_filter;
    f->m_index = 0;
    f->Exchange(0); // an all-zero slot
    memcpy(port.authAddr[1], "\x08\x00\x2b\x00\x00\x09", 6);
    f->m_index = 1;
    f->Exchange(0);
    EXPECT_EQ(win32test::Items(GetDlgItem(dialog, kList)), std::vector<std::string>{"08-00-2b-00-00-09"});
    FieldBinding* name = field(kEdit, SEC_GROUP_HEADER, 2, offsetof(SEC_INFO, sysName), CS_EDIT, CS_STRING, 81);
    setText(kEdit, "kept");
    name->Exchange(0);
    EXPECT_EQ(win32test::Text(GetDlgItem(dialog, kEdit)), "kept") << "an empty string leaves the control";
}

TEST_F(ControlSets, FieldBeyondTheCapacityIsNotTaken) {
    for (int i = 0; i < 4; ++i) field(kEdit, SEC_GROUP_PORT, i, 0, CS_EDIT, CS_UNSIGNED);
    SecurityField extra;
    EXPECT_EQ(set->AddField(&extra), 4);
    EXPECT_EQ(set->FieldAt(4), nullptr);
    int n = 0;
    for (FieldBinding* f = set->First(); f; f = set->Next()) ++n;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(set->IndexOfControl(kEdit), 0);
    EXPECT_EQ(set->IndexOfControl(kOther), -1);
}

TEST_F(ControlSets, BindingsFollowTheGroup) {
    SEC_LOGENTRY log[SEC_LOGROWS] = {};
    header.logTable = log;
    SecurityField f;
    f.m_group = SEC_GROUP_LOG;
    f.m_index = 3;
    EXPECT_EQ(f.BindRecords(), 1);
    EXPECT_EQ(f.m_edit, reinterpret_cast<uint8_t*>(log) + 3 * 44);
    f.m_group = SEC_GROUP_AUTH;
    f.m_index = 2;
    f.BindRecords();
    EXPECT_EQ(f.m_edit, &port.authAddr[0][0] + 14);
    f.m_group = 7;
    EXPECT_EQ(f.BindRecords(), 0);
    EXPECT_EQ(f.m_edit, &port.authAddr[0][0] + 14) << "unchanged";
}

} // namespace

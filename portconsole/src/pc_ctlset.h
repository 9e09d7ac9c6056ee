// Dialog control sets and field bindings: a view that binds its controls itself keeps one field binding
// per control (where its value lives in the view's records, how it shows in the control and how it is
// read back) in a control set, and the set keeps the change list that the host view hands to the data
// manager's set callback on OK and Apply. The Security Summary is the one view that uses them
// (pc_security.h has its forms of the two classes).
#pragma once

#include "portconsole.h"

enum : uint32_t {
    CS_MAXCHANGES = 32, // entries of a change list
    CS_TEXTSIZE = 128,  // a field's text buffer
};

// A change list, allocated with utilAlloc. The host reads it as a zero-ended CV_ITEMREF list: the word
// after the last entry stays 0, so even a full list ends with a zero entry.
struct CS_CHANGELIST {
    CV_ITEMREF entries[CS_MAXCHANGES];
    uint32_t end;
    uint32_t count; // entries in use
};
static_assert(sizeof(CS_CHANGELIST) == 136, "32 entries, the closing word and the count");
static_assert(offsetof(CS_CHANGELIST, end) == 128);
static_assert(offsetof(CS_CHANGELIST, count) == 132);

class FieldBinding;

// One slot of a set's field table; the first word holds the field (NULL = an empty slot).
struct CS_FIELDSLOT {
    FieldBinding* field;
    uint32_t reserved[3];
};
static_assert(sizeof(CS_FIELDSLOT) == 16);

// Control kinds: how a field's text is shown in and read from its control.
enum : int {
    CS_KIND_STATIC = 1,    // SetWindowText / GetWindowText
    CS_KIND_EDIT = 2,      // the same
    CS_KIND_COMBOLIST = 3, // CB_ADDSTRING / the combo box's text
    CS_KIND_COMBOSEL = 4,  // CB_SETCURSEL / CB_GETCURSEL, as a number
    CS_KIND_LISTLIST = 5,  // LB_ADDSTRING / the selected line
    CS_KIND_LISTSEL = 6,   // LB_SETCURSEL / LB_GETCURSEL, as a number
    CS_KIND_CELL = 10,     // a column of a multi-column list: the view fills the list itself
    CS_KIND_MULTILIST = 11,
};

// Value types: how the text and the bound value convert.
enum : uint16_t {
    CS_VALUE_STRING = 2, // at most m_size characters; the bound field holds m_size + 1 bytes
    CS_VALUE_UINT = 5,   // 4 bytes, "%lu"
    CS_VALUE_MAC = 24,   // 6 bytes, shown as "%02x-..."; never stored from text
};

// The set of fields of one dialog and its two change lists. It owns its fields (deleted with it), the
// field table and the lists (utilAlloc / utilFree).
class ControlSet {
public:
    ControlSet();
    virtual ~ControlSet();
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    // A control changed: reads it into its field, records the field's change entry, enables OK and Apply.
    virtual void OnFieldChanged(HWND dialog, int controlId);

    // 1, or 0 when the field table cannot be allocated (then no field can be added).
    int Init(HWND dialog, HCV_UIVIEW view, CV_DATABLOCK* block, int capacity);
    // Two new, empty lists; the host view's change list points at m_changes from then on.
    void ResetLists();
    void ClearChangeList();
    void ClearSavedList();
    // Adds the field to the next slot (the set then owns it) and answers the field count; a field beyond
    // the capacity is not added and stays the caller's.
    int AddField(FieldBinding* field);
    FieldBinding* First();
    FieldBinding* Next();
    FieldBinding* FieldAt(int index) const;
    int IndexOfControl(int controlId) const;

    HWND m_hDlg;
    CV_DATABLOCK* m_block;
    HCV_UIVIEW m_view;
    CS_CHANGELIST* m_changes; // the list handed to the host
    CS_CHANGELIST* m_saved;   // where the view parks the change list
    int m_fieldCount;
    int m_cursor;
    int m_capacity;
    CS_FIELDSLOT* m_fields;
    int m_port; // the shown port, the row of every change entry

protected:
    // Records {item, column, row}: an entry of the same item and column takes the new row, else the entry
    // is appended while the list has room.
    void RecordChange(CV_ITEMREF entry);

private:
    static void ClearList(CS_CHANGELIST* list);
};

// One control bound to one value (or one element of an array) of the view's records.
class FieldBinding {
public:
    FieldBinding();
    virtual ~FieldBinding();
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    // Sets m_source and m_edit for the coming exchange; 1 when it did.
    virtual int BindRecords() = 0;
    // 0 shows the bound value in the control, 1 reads the control into the bound value.
    void Exchange(int direction);

    int m_index;     // element index of a field that stands for one element of an array
    int m_count;     // elements (1 for a plain field)
    BOOL m_oneBased; // selection values are the control's index + 1
    int m_ctlId;
    int m_fieldId;   // the field's number within its group: the column of its change entries
    HCV_UIVIEW m_view;
    FieldBinding* m_parent;
    HWND m_hwnd;     // looked up when the field is added
    int m_ctlKind;
    BOOL (*m_textFilter)(const char* text); // a text it rejects is not shown
    int m_row;       // a scroll-container cell's row
    int m_column;    // the column of a multi-column list's cell
    BOOL m_changed;  // 1 after a read, 0 after a showing
    uint8_t m_group; // also the item of its change entries
    uint16_t m_offset;
    uint16_t m_valueType;
    uint16_t m_size; // maximum characters of a string value
    BOOL (*m_predicate)(FieldBinding* field); // a field it rejects is not shown
    void* m_source;
    void* m_edit;    // values are shown from and read into m_edit
    char m_text[CS_TEXTSIZE];

private:
    void FormatValue();
    void StoreValue();
    void ShowText();
    void ReadText();
};

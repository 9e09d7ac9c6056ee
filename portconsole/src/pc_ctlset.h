// Dialog control sets and field bindings: a view's own table of bindings, one per control, each knowing
// where its value lives in the view's records, how to show it and how to read it back, and the change
// list the host hands to the data manager's set callback on OK or Apply. The Security Summary is the
// one view that uses them.
#pragma once

#include "portconsole.h"

struct SEC_INFO;
struct SEC_PORTINFO;
struct SEC_LOGENTRY;

enum : int {
    CS_MAXCHANGES = 32,
    CS_TEXTMAX = 128,
};

// A change list from utilAlloc: 32 entries, a word that stays 0 (so even a full list ends with a zero
// entry), and the number of entries in use. Read up to its first entry whose item is 0.
struct CS_CHANGELIST {
    CV_ITEMREF entries[CS_MAXCHANGES];
    uint32_t closing;
    uint32_t count;
};
static_assert(sizeof(CS_CHANGELIST) == 136, "the change list is a 136-byte block");

class FieldBinding;

// One slot of a set's field table (16 bytes); the first word holds the field, 0 = empty.
struct CS_FIELDSLOT {
    FieldBinding* field;
    uint32_t reserved[3];
};
static_assert(sizeof(CS_FIELDSLOT) == 16);

// Control kinds of a field.
enum : int {
    CS_STATIC = 1,
    CS_EDIT = 2,
    CS_COMBOLIST = 3,
    CS_COMBOSEL = 4,
    CS_LISTENTRIES = 5,
    CS_LISTSEL = 6,
    CS_LISTCELL = 10, // a cell of a multi-column list, and that list: the view fills such a list itself
    CS_LISTCOLUMNS = 11,
};

// Value types of a field.
enum : uint16_t {
    CS_STRING = 2,
    CS_UNSIGNED = 5,
    CS_MAC = 24,
};

// The base: the dialog, the view and its block, the fields, and the change lists. Heap objects the view
// makes at WM_INITDIALOG and deletes with its window; deleting the set deletes its fields.
class ControlSet {
public:
    ControlSet();
    virtual ~ControlSet();
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;

    // A control changed: read it into its field, record the change, enable OK and Apply.
    virtual void OnFieldChanged(HWND dialog, int controlId);

    int Init(HWND dialog, HCV_UIVIEW view, CV_DATABLOCK* block, int capacity);
    void ResetLists();
    void ClearChangeList();
    void ClearSavedList();
    int AddField(FieldBinding* field);
    FieldBinding* First();
    FieldBinding* Next();
    FieldBinding* FieldAt(int index);
    int IndexOfControl(int controlId);

    HWND m_hDlg;
    CV_DATABLOCK* m_block;
    HCV_UIVIEW m_view;
    CS_CHANGELIST* m_changes; // the host view's change list
    CS_CHANGELIST* m_saved;   // where the view parks the change list
    int m_fieldCount;
    int m_cursor;
    int m_capacity;
    CS_FIELDSLOT* m_fields;
    int m_port; // the row of every change entry
};

// The Security Summary's set: the records the view shows, set at every showing of a port.
class SecurityControlSet : public ControlSet {
public:
    SEC_INFO* m_srcHeader = nullptr;
    SEC_INFO* m_editHeader = nullptr;
    SEC_PORTINFO* m_srcPort = nullptr;
    SEC_PORTINFO* m_editPort = nullptr;
    uint8_t* m_srcAuth = nullptr;
    uint8_t* m_editAuth = nullptr;
    SEC_LOGENTRY* m_editLog = nullptr;
};

class FieldBinding {
public:
    FieldBinding();
    virtual ~FieldBinding() = default;
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    // Sets m_source and m_edit for the coming exchange; 1 when it did.
    virtual int BindRecords() = 0;
    // 0 shows the bound value in the control, 1 reads the control into the bound value.
    void Exchange(int direction);

    int m_index;
    int m_count;
    BOOL m_oneBased;
    int m_ctlId;
    int m_fieldId;
    HCV_UIVIEW m_view;
    FieldBinding* m_parent;
    HWND m_hwnd;
    int m_ctlKind;
    BOOL (*m_textFilter)(const char* text);
    int m_row;
    int m_column;
    BOOL m_changed;
    uint8_t m_group;
    uint16_t m_offset;
    uint16_t m_valueType;
    uint16_t m_size;
    BOOL (*m_predicate)(FieldBinding* field);
    uint8_t* m_source;
    uint8_t* m_edit;
    char m_text[CS_TEXTMAX];

private:
    void FormatValue();
    void StoreText();
    void ShowText();
    void ReadText();
};

// Binds by its group to the records of the view's one SecurityControlSet (sec_control_set).
class SecurityField : public FieldBinding {
public:
    int BindRecords() override;
};

// The one control set of the open Security Summary (library-wide; one such view at a time).
extern SecurityControlSet* sec_control_set;

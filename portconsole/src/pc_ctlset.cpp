// Dialog control sets and field bindings, and the Security Summary's form of the field (its records
// come from the field's own set, so that every open Security Summary binds to its own data block).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pc_security.h"

// ---------------------------------------------------------------------------------------------------
// ControlSet

ControlSet::ControlSet()
    : m_hDlg(NULL), m_block(NULL), m_view(NULL), m_changes(NULL), m_saved(NULL), m_fieldCount(0), m_cursor(0),
      m_capacity(0), m_fields(NULL), m_port(0) {}

ControlSet::~ControlSet() {
    // AddField fills the slots from 0 without gaps, so stopping at the first empty slot still
    // reaches every field. Next reads only the slot table and never the field just deleted, which
    // is why the table is freed after the loop.
    for (FieldBinding* f = First(); f; f = Next()) delete f;
    utilFree(m_fields);
    // The host must not read a list that is gone; a list of its own it keeps.
    if (m_view && m_changes && m_view->changeList == m_changes->entries) m_view->changeList = NULL;
    utilFree(m_changes);
    utilFree(m_saved);
}

int ControlSet::Init(HWND dialog, HCV_UIVIEW view, CV_DATABLOCK* block, int capacity) {
    m_hDlg = dialog;
    m_view = view;
    m_block = block;
    m_fieldCount = 0;
    m_cursor = 0;
    // A negative capacity counts as 0, so the size computed below cannot wrap to a huge value.
    m_capacity = capacity > 0 ? capacity : 0;
    m_fields = (CS_FIELDSLOT*)utilAlloc((UINT)(m_capacity * sizeof(CS_FIELDSLOT)));
    if (!m_fields) {
        // With no table and no capacity, AddField refuses every field and the iteration finds
        // none.
        m_capacity = 0;
        return 0;
    }
    memset(m_fields, 0, m_capacity * sizeof(CS_FIELDSLOT)); // every slot starts empty
    return 1;
}

void ControlSet::ClearList(CS_CHANGELIST* list) {
    // Accepts NULL so that ResetLists can pass on the result of a failed allocation.
    if (list) memset(list, 0, sizeof *list);
}

void ControlSet::ResetLists() {
    // The host view still points at the old entries until the last statement of this function
    // replaces the pointer, so nothing that reads the view's list may run in between.
    utilFree(m_changes);
    utilFree(m_saved);
    m_changes = (CS_CHANGELIST*)utilAlloc(sizeof(CS_CHANGELIST));
    m_saved = (CS_CHANGELIST*)utilAlloc(sizeof(CS_CHANGELIST));
    ClearList(m_changes);
    ClearList(m_saved);
    // Without a list the host sees no changes rather than a freed one.
    if (m_view) m_view->changeList = m_changes ? m_changes->entries : NULL;
}

// Empties the list in place. The host's pointer to the entries stays valid, unlike after
// ResetLists, which needs to hand over a new one.
void ControlSet::ClearChangeList() { ClearList(m_changes); }
void ControlSet::ClearSavedList() { ClearList(m_saved); }

int ControlSet::AddField(FieldBinding* field) {
    // A refused field leaves the count as it was, so a caller sees the refusal by comparing the
    // count and still has to delete the field.
    if (!field || !m_fields || m_fieldCount >= m_capacity) return m_fieldCount;
    m_fields[m_fieldCount].field = field;
    // The window is looked up once, here, so Init must have set the dialog, the control must
    // already exist and the field's m_ctlId must be filled in beforehand.
    field->m_hwnd = GetDlgItem(m_hDlg, field->m_ctlId);
    field->m_view = m_view;
    return ++m_fieldCount;
}

FieldBinding* ControlSet::First() {
    // First and Next share this one cursor, so a second walk started inside a loop would disturb
    // the outer one. FieldAt leaves it alone.
    m_cursor = 0;
    return m_fields && m_capacity > 0 ? m_fields[0].field : NULL;
}

FieldBinding* ControlSet::Next() {
    // The cursor stays on the last slot, so further calls at the end keep answering NULL.
    if (!m_fields || m_cursor + 1 >= m_capacity) return NULL;
    ++m_cursor;
    return m_fields[m_cursor].field;
}

FieldBinding* ControlSet::FieldAt(int index) const {
    if (!m_fields || index < 0 || index >= m_capacity) return NULL;
    return m_fields[index].field;
}

int ControlSet::IndexOfControl(int controlId) const {
    for (int i = 0; m_fields && i < m_capacity; ++i)
        if (m_fields[i].field && m_fields[i].field->m_ctlId == controlId) return i;
    return -1;
}

void ControlSet::RecordChange(CV_ITEMREF entry) {
    // Limiting the count keeps the search and the append inside the array. The caller must have
    // checked that m_changes exists.
    uint32_t count = m_changes->count < CS_MAXCHANGES ? m_changes->count : CS_MAXCHANGES;
    for (uint32_t i = 0; i < count; ++i) {
        CV_ITEMREF& e = m_changes->entries[i];
        if (e.item == entry.item && e.column == entry.column) {
            // One entry per item and column: if a field is changed on port 3 and then on port 5,
            // its single entry ends up with row 5.
            e.row = entry.row;
            return;
        }
    }
    // A full list takes no more entries: the word after it must stay the closing zero.
    if (count >= CS_MAXCHANGES) return;
    m_changes->entries[count++] = entry;
    m_changes->count = count;
    // Closes the list behind the new entry. After the 32nd entry there is no slot left, and the
    // word that follows the array, zero since the list was cleared, closes it.
    if (count < CS_MAXCHANGES) m_changes->entries[count] = cvMakeItemRef(0);
}

void ControlSet::OnFieldChanged(HWND dialog, int controlId) {
    if (!m_changes) return;
    int i = IndexOfControl(controlId);
    if (i >= (int)CS_MAXCHANGES) return;
    // A control without a field gives -1. Nothing is read or recorded then, but the buttons are
    // still enabled.
    FieldBinding* field = i >= 0 ? FieldAt(i) : NULL;
    if (field) {
        // The value goes into the edit record before its change entry is listed, so an entry never
        // refers to a value not yet read.
        field->Exchange(1);
        RecordChange(cvMakeItemRef(field->m_group, (uint8_t)(field->m_fieldId & 0xFF), (uint16_t)m_port));
    }
    EnableWindow(GetDlgItem(dialog, CV_IDAPPLY), TRUE);
    EnableWindow(GetDlgItem(dialog, CV_IDOK), TRUE);
}

// ---------------------------------------------------------------------------------------------------
// FieldBinding

FieldBinding::FieldBinding()
    : m_index(0), m_count(1), m_oneBased(FALSE), m_ctlId(0), m_fieldId(0), m_view(NULL), m_parent(NULL), m_hwnd(NULL),
      m_ctlKind(0), m_textFilter(NULL), m_row(0), m_column(0), m_changed(FALSE), m_group(0), m_offset(0),
      m_valueType(0), m_size(0), m_predicate(NULL), m_source(NULL), m_edit(NULL) {
    m_text[0] = '\0';
}

FieldBinding::~FieldBinding() {}

void FieldBinding::FormatValue() {
    const uint8_t* value = (const uint8_t*)m_edit + m_offset;
    switch (m_valueType) {
    case CS_VALUE_STRING: {
        // At most 127 characters fit the text buffer: with m_size 200 the limit is 127, with
        // m_size 20 it is 20. The bounded length also copes with a value that has no closing zero.
        size_t max = m_size < CS_TEXTSIZE - 1 ? m_size : CS_TEXTSIZE - 1;
        size_t n = strnlen((const char*)value, max);
        memcpy(m_text, value, n);
        m_text[n] = '\0';
        break;
    }
    case CS_VALUE_UINT: {
        uint32_t v;
        // Copied bytewise, because m_offset need not be aligned for a 32-bit read.
        memcpy(&v, value, sizeof v);
        snprintf(m_text, sizeof m_text, "%lu", (unsigned long)v);
        break;
    }
    case CS_VALUE_MAC:
        pc_format_mac(m_text, sizeof m_text, value);
        break;
    default:
        break; // no text: the field is not shown
    }
}

void FieldBinding::StoreValue() {
    uint8_t* value = (uint8_t*)m_edit + m_offset;
    switch (m_valueType) {
    case CS_VALUE_STRING: {
        size_t n = strnlen(m_text, m_size);
        memcpy(value, m_text, n);
        // With m_size 8 and a text of ten characters, eight are copied and the zero goes to byte
        // 8, the ninth byte of the bound field.
        value[n] = '\0';
        break;
    }
    case CS_VALUE_UINT: {
        uint32_t v = (uint32_t)strtoul(m_text, NULL, 10);
        memcpy(value, &v, sizeof v);
        break;
    }
    default:
        break; // addresses are rebuilt by the view from its list
    }
}

void FieldBinding::ShowText() {
    switch (m_ctlKind) {
    case CS_KIND_STATIC:
    case CS_KIND_EDIT:
        SetWindowTextA(m_hwnd, m_text);
        break;
    case CS_KIND_COMBOLIST:
        SendMessageA(m_hwnd, CB_ADDSTRING, 0, (LPARAM)m_text);
        break;
    case CS_KIND_COMBOSEL:
        SendMessageA(m_hwnd, CB_SETCURSEL, (WPARAM)(strtol(m_text, NULL, 10) - (m_oneBased ? 1 : 0)), 0);
        break;
    case CS_KIND_LISTLIST:
        SendMessageA(m_hwnd, LB_ADDSTRING, 0, (LPARAM)m_text);
        break;
    case CS_KIND_LISTSEL:
        SendMessageA(m_hwnd, LB_SETCURSEL, (WPARAM)(strtol(m_text, NULL, 10) - (m_oneBased ? 1 : 0)), 0);
        break;
    default:
        break; // 7 to 9 have no control; 10 and 11 are filled by the view
    }
}

void FieldBinding::ReadText() {
    switch (m_ctlKind) {
    case CS_KIND_STATIC:
    case CS_KIND_EDIT:
    case CS_KIND_COMBOLIST:
        GetWindowTextA(m_hwnd, m_text, sizeof m_text);
        break;
    case CS_KIND_COMBOSEL: {
        // No selection reads as no text, so that it stores nothing.
        LRESULT i = SendMessageA(m_hwnd, CB_GETCURSEL, 0, 0);
        if (i != CB_ERR) snprintf(m_text, sizeof m_text, "%d", (int)i + (m_oneBased ? 1 : 0));
        break;
    }
    case CS_KIND_LISTLIST: {
        LRESULT i = SendMessageA(m_hwnd, LB_GETCURSEL, 0, 0);
        if (i == LB_ERR) break;
        LRESULT n = SendMessageA(m_hwnd, LB_GETTEXTLEN, (WPARAM)i, 0);
        // The length excludes the closing zero, so it must be below the buffer size; otherwise the
        // text stays empty.
        if (n >= 0 && n < (LRESULT)sizeof m_text) SendMessageA(m_hwnd, LB_GETTEXT, (WPARAM)i, (LPARAM)m_text);
        break;
    }
    case CS_KIND_LISTSEL: {
        LRESULT i = SendMessageA(m_hwnd, LB_GETCURSEL, 0, 0);
        if (i != LB_ERR) snprintf(m_text, sizeof m_text, "%d", (int)i + (m_oneBased ? 1 : 0));
        break;
    }
    default:
        break;
    }
}

void FieldBinding::Exchange(int direction) {
    // Controls numbered above 4000 are cells of a scroll container, and their row is the low word
    // of the cell position. It is refreshed on each exchange because the field serves whichever
    // row is current.
    if (m_ctlId > 4000) m_row = LOWORD(guiScrollCellPos(m_view, (UINT)m_ctlId));
    // Empty text means there is no value: nothing is shown in one direction and nothing is stored
    // in the other. Clearing it first keeps the text of an earlier exchange from being used again.
    m_text[0] = '\0';
    if (direction == 0) {
        BindRecords();
        if (m_edit) FormatValue();
        // The tests run from left to right, so the predicate and the filter are only called when
        // there is a text to judge.
        if (m_text[0] && (!m_predicate || m_predicate(this)) && (!m_textFilter || m_textFilter(m_text))) ShowText();
        m_changed = FALSE;
        return;
    }
    ReadText();
    // The records are bound anew on every exchange, since the set's record pointers or the field's
    // index may have changed since the last one.
    BindRecords();
    if (m_text[0] && m_edit) StoreValue();
    m_changed = TRUE;
}

// ---------------------------------------------------------------------------------------------------
// SecurityField

int SecurityField::BindRecords() {
    SecurityControlSet* s = m_set;
    // Leaves m_source and m_edit as they were, as does an unknown group below.
    if (!s) return 0;
    switch (m_group) {
    case SEC_GROUP_HEADER:
        m_source = s->m_srcHeader;
        m_edit = s->m_editHeader;
        return 1;
    case SEC_GROUP_PORT:
        m_source = s->m_srcPort;
        m_edit = s->m_editPort;
        return 1;
    case SEC_GROUP_AUTH: {
        bool in = m_index >= 0 && m_index < (int)SEC_AUTHSLOTS;
        // Each slot spans seven elements of the array, so slot 2 starts at element 14. An index
        // out of range gives NULL and not a pointer outside the array.
        m_source = in && s->m_srcAuth ? s->m_srcAuth + 7 * m_index : NULL;
        m_edit = in && s->m_editAuth ? s->m_editAuth + 7 * m_index : NULL;
        // Also answers 1 when the pointers are NULL. Exchange therefore tests m_edit and not this
        // result before it touches a value.
        return 1;
    }
    case SEC_GROUP_LOG: {
        bool in = m_index >= 0 && m_index < (int)SEC_LOGROWS;
        // The log rows hang off the header record, so both the header and its table may be absent,
        // and each is tested before the row is added.
        SEC_LOGENTRY* shown = s->m_srcHeader ? s->m_srcHeader->logTable : NULL;
        SEC_LOGENTRY* edit = s->m_editHeader ? s->m_editHeader->logTable : NULL;
        m_source = in && shown ? shown + m_index : NULL;
        m_edit = in && edit ? edit + m_index : NULL;
        return 1;
    }
    default:
        return 0;
    }
}

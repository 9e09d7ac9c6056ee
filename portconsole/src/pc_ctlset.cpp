// Dialog control sets and field bindings (see pc_ctlset.h).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pc_ctlset.h"
#include "pc_security.h"

SecurityControlSet* sec_control_set;

// ---------------------------------------------------------------------------------------------------
// ControlSet

ControlSet::ControlSet()
    : m_hDlg(NULL), m_block(NULL), m_view(NULL), m_changes(NULL), m_saved(NULL), m_fieldCount(0), m_cursor(0),
      m_capacity(0), m_fields(NULL), m_port(0) {}

ControlSet::~ControlSet() {
    for (FieldBinding* f = First(); f; f = Next()) delete f;
    utilFree(m_fields);
    m_fields = NULL;
    if (m_view && m_changes && m_view->changeList == m_changes->entries) m_view->changeList = NULL;
    utilFree(m_changes);
    utilFree(m_saved);
    m_changes = m_saved = NULL;
}

int ControlSet::Init(HWND dialog, HCV_UIVIEW view, CV_DATABLOCK* block, int capacity) {
    m_hDlg = dialog;
    m_view = view;
    m_block = block;
    m_capacity = capacity;
    m_fieldCount = 0;
    m_cursor = 0;
    // utilAlloc zeroes: every slot starts empty. Without memory the set holds no field.
    m_fields = (CS_FIELDSLOT*)utilAlloc((UINT)(capacity * sizeof(CS_FIELDSLOT)));
    if (!m_fields) m_capacity = 0;
    return 1;
}

void ControlSet::ResetLists() {
    if (m_view && m_changes && m_view->changeList == m_changes->entries) m_view->changeList = NULL;
    utilFree(m_changes);
    utilFree(m_saved);
    m_changes = (CS_CHANGELIST*)utilAlloc(sizeof(CS_CHANGELIST));
    m_saved = (CS_CHANGELIST*)utilAlloc(sizeof(CS_CHANGELIST));
    ClearChangeList();
    ClearSavedList();
    if (m_view && m_changes) m_view->changeList = m_changes->entries;
}

void ControlSet::ClearChangeList() {
    if (m_changes) memset(m_changes, 0, sizeof *m_changes);
}

void ControlSet::ClearSavedList() {
    if (m_saved) memset(m_saved, 0, sizeof *m_saved);
}

int ControlSet::AddField(FieldBinding* field) {
    if (m_fieldCount < m_capacity) {
        m_fields[m_fieldCount].field = field;
        field->m_hwnd = GetDlgItem(m_hDlg, field->m_ctlId);
        field->m_view = m_view;
        ++m_fieldCount;
    }
    return m_fieldCount;
}

FieldBinding* ControlSet::First() {
    m_cursor = 0;
    return m_capacity > 0 ? m_fields[0].field : NULL;
}

FieldBinding* ControlSet::Next() {
    if (m_cursor + 1 >= m_capacity) return NULL;
    ++m_cursor;
    return m_fields[m_cursor].field;
}

FieldBinding* ControlSet::FieldAt(int index) {
    return index >= 0 && index < m_capacity ? m_fields[index].field : NULL;
}

int ControlSet::IndexOfControl(int controlId) {
    for (int i = 0; i < m_capacity; ++i)
        if (m_fields[i].field && m_fields[i].field->m_ctlId == controlId) return i;
    return -1;
}

void ControlSet::OnFieldChanged(HWND dialog, int controlId) {
    if (!m_changes) return;
    int i = IndexOfControl(controlId);
    if (i >= CS_MAXCHANGES) return;
    FieldBinding* field = i >= 0 ? m_fields[i].field : NULL;
    if (field) {
        field->Exchange(1);
        CV_ITEMREF entry = cvMakeItemRef(field->m_group, (uint8_t)(field->m_fieldId & 0xFF), (uint16_t)m_port);
        uint32_t n = m_changes->count;
        uint32_t k = 0;
        for (; k < n && k < (uint32_t)CS_MAXCHANGES; ++k)
            if (m_changes->entries[k].item == entry.item && m_changes->entries[k].column == entry.column) break;
        if (k < n && k < (uint32_t)CS_MAXCHANGES) {
            m_changes->entries[k] = entry; // its row becomes the current port
        } else if (n < (uint32_t)CS_MAXCHANGES) {
            m_changes->entries[n] = entry;
            m_changes->count = n + 1;
        }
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

void FieldBinding::FormatValue() {
    const uint8_t* v = m_edit + m_offset;
    switch (m_valueType) {
    case CS_STRING: {
        size_t max = m_size < CS_TEXTMAX - 1 ? m_size : CS_TEXTMAX - 1;
        size_t n = strnlen((const char*)v, max);
        memcpy(m_text, v, n);
        m_text[n] = '\0';
        break;
    }
    case CS_UNSIGNED: {
        uint32_t value;
        memcpy(&value, v, sizeof value);
        snprintf(m_text, sizeof m_text, "%lu", (unsigned long)value);
        break;
    }
    case CS_MAC:
        pc_format_mac(m_text, sizeof m_text, v);
        break;
    default:
        break; // no text: the field is not shown
    }
}

void FieldBinding::StoreText() {
    uint8_t* v = m_edit + m_offset;
    switch (m_valueType) {
    case CS_STRING:
        // The field holds m_size bytes: at most m_size - 1 characters and the closing NUL.
        if (m_size > 0) pc_copy_text((char*)v, m_size, m_text);
        break;
    case CS_UNSIGNED: {
        uint32_t value = (uint32_t)strtoul(m_text, NULL, 10);
        memcpy(v, &value, sizeof value);
        break;
    }
    default:
        break; // addresses are rebuilt from the address list by the view
    }
}

void FieldBinding::ShowText() {
    int selection = atoi(m_text) - (m_oneBased ? 1 : 0);
    switch (m_ctlKind) {
    case CS_STATIC:
    case CS_EDIT:
        SetWindowTextA(m_hwnd, m_text);
        break;
    case CS_COMBOLIST:
        SendMessageA(m_hwnd, CB_ADDSTRING, 0, (LPARAM)m_text);
        break;
    case CS_COMBOSEL:
        SendMessageA(m_hwnd, CB_SETCURSEL, (WPARAM)selection, 0);
        break;
    case CS_LISTENTRIES:
        SendMessageA(m_hwnd, LB_ADDSTRING, 0, (LPARAM)m_text);
        break;
    case CS_LISTSEL:
        SendMessageA(m_hwnd, LB_SETCURSEL, (WPARAM)selection, 0);
        break;
    default:
        break; // no control, or a list the view fills itself
    }
}

void FieldBinding::ReadText() {
    LRESULT i;
    switch (m_ctlKind) {
    case CS_STATIC:
    case CS_EDIT:
    case CS_COMBOLIST:
        GetWindowTextA(m_hwnd, m_text, sizeof m_text);
        break;
    case CS_COMBOSEL:
        i = SendMessageA(m_hwnd, CB_GETCURSEL, 0, 0);
        if (i != CB_ERR) snprintf(m_text, sizeof m_text, "%d", (int)i + (m_oneBased ? 1 : 0));
        break;
    case CS_LISTENTRIES:
        i = SendMessageA(m_hwnd, LB_GETCURSEL, 0, 0);
        if (i != LB_ERR && SendMessageA(m_hwnd, LB_GETTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof m_text)
            SendMessageA(m_hwnd, LB_GETTEXT, (WPARAM)i, (LPARAM)m_text);
        break;
    case CS_LISTSEL:
        i = SendMessageA(m_hwnd, LB_GETCURSEL, 0, 0);
        if (i != LB_ERR) snprintf(m_text, sizeof m_text, "%d", (int)i + (m_oneBased ? 1 : 0));
        break;
    default:
        break;
    }
}

void FieldBinding::Exchange(int direction) {
    if (m_ctlId > 4000) m_row = LOWORD(guiScrollCellPos(m_view, (UINT)m_ctlId));
    if (direction == 0) {
        BindRecords();
        m_text[0] = '\0';
        if (m_edit) FormatValue();
        if (m_text[0] && (!m_predicate || m_predicate(this)) && (!m_textFilter || m_textFilter(m_text))) ShowText();
        m_changed = FALSE;
    } else {
        m_text[0] = '\0';
        ReadText();
        BindRecords();
        if (m_text[0] && m_edit) StoreText(); // an empty control leaves the value alone
        m_changed = TRUE;
    }
}

// ---------------------------------------------------------------------------------------------------
// SecurityField

static uint8_t* sec_row(void* table, size_t stride, int index) {
    return table ? (uint8_t*)table + stride * (size_t)index : NULL;
}

int SecurityField::BindRecords() {
    SecurityControlSet* set = sec_control_set;
    if (!set) return 0;
    switch (m_group) {
    case SEC_GROUP_HEADER:
        m_source = (uint8_t*)set->m_srcHeader;
        m_edit = (uint8_t*)set->m_editHeader;
        return 1;
    case SEC_GROUP_PORT:
        m_source = (uint8_t*)set->m_srcPort;
        m_edit = (uint8_t*)set->m_editPort;
        return 1;
    case SEC_GROUP_AUTH:
        m_source = sec_row(set->m_srcAuth, SEC_AUTHSLOTSIZE, m_index);
        m_edit = sec_row(set->m_editAuth, SEC_AUTHSLOTSIZE, m_index);
        return 1;
    case SEC_GROUP_LOG:
        m_source = sec_row(set->m_srcHeader ? set->m_srcHeader->logTable : NULL, sizeof(SEC_LOGENTRY), m_index);
        m_edit = sec_row(set->m_editHeader ? set->m_editHeader->logTable : NULL, sizeof(SEC_LOGENTRY), m_index);
        return 1;
    default:
        return 0;
    }
}

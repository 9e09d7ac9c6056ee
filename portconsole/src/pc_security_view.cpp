// The Security Summary view (124): a procedure view over the security data manager's records. It binds
// its controls itself through a SecurityControlSet of SecurityFields, shows the module's security totals,
// one port's settings and authorised stations at a time and the violation log, and collects the
// operator's changes in the set's change list, which is the host view's: OK, Apply, Refresh, Cancel and
// Help are the host's default processing, whose Apply hands the list to sec_set.
#include <stdio.h>
#include <string.h>

#include <new>

#include "pc_security.h"
#include "resource.h"

// Head of the chain of open views, through which sec_view_proc finds the set that belongs to a
// dialog. WM_INITDIALOG builds the set and fills the fixed lists; each VWM_DATACHANGED then shows
// one port by binding the source and edit pointers, copying the source into the edit record and
// exchanging the fields with the controls. Commands change the edit record through OnFieldChanged,
// and a result of 0 passes OK, Apply and the rest on to the host. m_savedPort carries the shown
// port across an Apply and the read after it. With "Apply to all ports" ticked, port record 0
// serves as the template and the earlier changes wait in m_saved.
SecurityControlSet* sec_views;

enum : int {
    // sec_fields has 18 rows, so ten slots are spare. A row beyond the capacity would be deleted
    // in sec_make_set and never shown.
    SEC_FIELD_SLOTS = 28,     // field slots of the set
    SEC_ADDRESS_LIMIT = 17,   // characters of the "Address" edit
    SEC_MAXADDR_CHOICES = 255, // the "Max Addresses" list offers at most 0 to this
};

// The fields in set order: control, group, field id, bound value, control kind, value type and size,
// elements, 1-based selection, list column, the address filter.
struct SEC_FIELDDEF {
    int ctlId;
    uint8_t group;
    int fieldId;
    // Counted from the start of the group's own structure: header, port record or log row.
    uint16_t offset;
    int kind;
    uint16_t valueType;
    // Set for text values; numbers and addresses carry 0.
    uint16_t size;
    int count;
    // Set when the value 1 stands for the first line of the control, as with the port list; "Max
    // Addresses" starts at 0, so there the value is the line index.
    BOOL oneBased;
    int column;
    bool stationFilter;
};

// The offsets are narrowed to 16 bits to fit SEC_FIELDDEF, so a bound member must lie below byte
// 65536 of its structure.
#define SEC_HDR(member) (uint16_t) offsetof(SEC_INFO, member)
#define SEC_PORT(member) (uint16_t) offsetof(SEC_PORTINFO, member)
#define SEC_LOG(member) (uint16_t) offsetof(SEC_LOGENTRY, member)

// The log rows must stay last: sec_show_port leaves its loop at the first field of the log group,
// and a row placed after it would not be exchanged.
static const SEC_FIELDDEF sec_fields[] = {
    {IDC_SEC_MODULE, SEC_GROUP_HEADER, 1, SEC_HDR(moduleName), CS_KIND_STATIC, CS_VALUE_STRING, 81, 1, FALSE, 0, false},
    {IDC_SEC_DESCR, SEC_GROUP_HEADER, 2, SEC_HDR(sysName), CS_KIND_STATIC, CS_VALUE_STRING, 81, 1, FALSE, 0, false},
    {IDC_SEC_REVISION, SEC_GROUP_HEADER, 4, SEC_HDR(revision), CS_KIND_STATIC, CS_VALUE_STRING, 81, 1, FALSE, 0, false},
    {IDC_SEC_PORTS, SEC_GROUP_HEADER, 5, SEC_HDR(portCount), CS_KIND_STATIC, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_SLOT, SEC_GROUP_HEADER, 6, SEC_HDR(slot), CS_KIND_STATIC, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_VIOLATIONS, SEC_GROUP_HEADER, 8, SEC_HDR(violations), CS_KIND_STATIC, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_LOGMAX, SEC_GROUP_HEADER, 9, SEC_HDR(logMaxEntries), CS_KIND_STATIC, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_TYPE, SEC_GROUP_HEADER, 15, SEC_HDR(model), CS_KIND_STATIC, CS_VALUE_STRING, 81, 1, FALSE, 0, false},
    {IDC_SEC_PORTLIST, SEC_GROUP_PORT, 1, SEC_PORT(index), CS_KIND_LISTSEL, CS_VALUE_UINT, 0, 1, TRUE, 0, false},
    {IDC_SEC_MODE, SEC_GROUP_PORT, 2, SEC_PORT(mode), CS_KIND_COMBOSEL, CS_VALUE_UINT, 0, 1, TRUE, 0, false},
    {IDC_SEC_PORTVIOL, SEC_GROUP_PORT, 3, SEC_PORT(violations), CS_KIND_STATIC, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_RESPONSE, SEC_GROUP_PORT, 4, SEC_PORT(response), CS_KIND_COMBOSEL, CS_VALUE_UINT, 0, 1, TRUE, 0, false},
    {IDC_SEC_MAXADDR, SEC_GROUP_PORT, 6, SEC_PORT(maxAutoAuth), CS_KIND_COMBOSEL, CS_VALUE_UINT, 0, 1, FALSE, 0, false},
    {IDC_SEC_STATIONS, SEC_GROUP_AUTH, 9, 0, CS_KIND_LISTLIST, CS_VALUE_MAC, 0, SEC_AUTHSLOTS, FALSE, 0, true},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 1, SEC_LOG(port), CS_KIND_CELL, CS_VALUE_UINT, 0, SEC_LOGROWS, FALSE, 3, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 2, SEC_LOG(address), CS_KIND_CELL, CS_VALUE_MAC, 0, SEC_LOGROWS, FALSE, 4, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 3, SEC_LOG(resets), CS_KIND_CELL, CS_VALUE_UINT, 0, SEC_LOGROWS, FALSE, 1, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 4, SEC_LOG(timeText), CS_KIND_CELL, CS_VALUE_STRING, 20, SEC_LOGROWS, FALSE, 2, false},
};

// The position decides the stored value: the line index plus 1 is the mode, which sec_mode_shows
// relies on too.
static const char* const sec_mode_texts[] = {"None", "Manual", "Auto"};
static const char* const sec_response_texts[] = {"Filter", "Filter and Log", "Shutdown and Log"};
// Shared by the log and its title line, so that their columns stand under each other.
static const int sec_log_tabs[] = {3, 30, 120, 150};
// The column order must match the format string in sec_list_log.
static const char sec_log_titles[] = "Resets\tTime\tPort\tUnauthorized Address";

// ---------------------------------------------------------------------------------------------------
// The open views

static SecurityControlSet* sec_set_of(HWND dialog) {
    // A dialog has no set before WM_INITDIALOG has built one, when building failed, and after
    // WM_DESTROY; the result is then NULL.
    for (SecurityControlSet* s = sec_views; s; s = s->m_next)
        if (s->m_hDlg == dialog) return s;
    return NULL;
}

static void sec_forget(SecurityControlSet* set) {
    // The walk holds the address of the link and not the element, so the head and a later element
    // are taken out by the same assignment. The set itself is not freed here.
    for (SecurityControlSet** s = &sec_views; *s; s = &(*s)->m_next) {
        if (*s == set) {
            *s = set->m_next;
            return;
        }
    }
}

// The record as last read, or NULL when the set has no data block.
static SEC_INFO* sec_cur(SecurityControlSet* set) {
    return set->m_block ? (SEC_INFO*)set->m_block->curRecord : NULL;
}
// The record that collects the operator's changes, or NULL when the set has no data block.
static SEC_INFO* sec_edt(SecurityControlSet* set) {
    return set->m_block ? (SEC_INFO*)set->m_block->editRecord : NULL;
}

static LRESULT sec_send(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageA(dialog, id, msg, wParam, lParam);
}
static bool sec_checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
static void sec_enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

uint32_t sec_selected_port(HWND dialog) {
    LRESULT i = sec_send(dialog, IDC_SEC_PORTLIST, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? 0 : (uint32_t)i + 1;
}

// Port 0 becomes index -1, which clears the selection.
static void sec_select_port_line(HWND dialog, uint32_t port) {
    sec_send(dialog, IDC_SEC_PORTLIST, LB_SETCURSEL, (WPARAM)((int)port - 1), 0);
}

// ---------------------------------------------------------------------------------------------------
// Binding and showing

// Points the set at port p: normal binding from the current record, or (all ports) from the edit record
// with the template as the shown port record.
static void sec_bind(SecurityControlSet* set, uint32_t p, bool allPorts) {
    SEC_INFO* cur = sec_cur(set);
    SEC_INFO* edit = sec_edt(set);
    SEC_PORTINFO* editPort = sec_port_record(edit, p);
    set->m_editHeader = edit;
    set->m_editPort = editPort;
    // authAddr[0] is the first slot, so the pointer reaches the whole address array as octets. A
    // missing port record gives NULL here and below.
    set->m_editAuth = editPort ? editPort->authAddr[0] : NULL;
    set->m_editLog = edit ? edit->logTable : NULL;
    if (allPorts) {
        set->m_srcHeader = edit;
        set->m_srcPort = sec_port_record(edit, 0);
        // The addresses come from port p itself, although the other port values come from the
        // template.
        set->m_srcAuth = editPort ? editPort->authAddr[0] : NULL;
    } else {
        SEC_PORTINFO* curPort = sec_port_record(cur, p);
        set->m_srcHeader = cur;
        set->m_srcPort = curPort;
        set->m_srcAuth = curPort ? curPort->authAddr[0] : NULL;
    }
}

// The edit header takes the shown header's fields and log rows.
static void sec_copy_header(SEC_INFO* to, const SEC_INFO* from) {
    // With all ports ticked, source and target are the same edit record and there is nothing to
    // copy. A selectedPort of 0 set by sec_all_ports therefore survives the showing.
    if (!to || !from || to == from) return;
    pc_copy_text(to->moduleName, sizeof to->moduleName, from->moduleName);
    pc_copy_text(to->sysName, sizeof to->sysName, from->sysName);
    pc_copy_text(to->revision, sizeof to->revision, from->revision);
    to->portCount = from->portCount;
    to->slot = from->slot;
    to->upTime = from->upTime;
    to->violations = from->violations;
    to->logMaxEntries = from->logMaxEntries;
    to->selectedPort = from->selectedPort;
    pc_copy_text(to->model, sizeof to->model, from->model);
    // The rows are copied only between two different tables, because memcpy must not be given
    // overlapping memory.
    if (to->logTable && from->logTable && to->logTable != from->logTable)
        memcpy(to->logTable, from->logTable, SEC_LOGROWS * sizeof(SEC_LOGENTRY));
}

// The log lines of the selected port (or of every port with "Show all ports"), in row order.
static void sec_list_log(SecurityControlSet* set, HWND dialog) {
    // Lines are only appended here, so the caller empties the list box first. Rows come from the
    // source header, which is the edit record while all ports are ticked.
    const SEC_INFO* shown = set->m_srcHeader;
    uint32_t selected = sec_selected_port(dialog);
    if (!shown || !shown->logTable || selected == 0) return;
    bool all = sec_checked(dialog, IDC_SEC_SHOWALL);
    for (uint32_t n = 0; n < SEC_LOGROWS; ++n) {
        const SEC_LOGENTRY* row = &shown->logTable[n];
        // A row with port 0 is unused. With port 3 selected, a row of port 5 is listed only when
        // "Show all ports" is ticked.
        if (row->port == 0 || (!all && row->port != selected)) continue;
        char time[sizeof row->timeText];
        pc_copy_text(time, sizeof time, row->timeText);
        char address[24];
        pc_format_mac(address, sizeof address, row->address);
        char line[96];
        snprintf(line, sizeof line, "%u\t%s\t%d\t%s", (unsigned)row->resets, time, (int)row->port, address);
        sec_send(dialog, IDC_SEC_LOG, LB_ADDSTRING, 0, (LPARAM)line);
    }
}

// "Max Addresses": 0 to the shown port's maxAuth.
static void sec_fill_max_addresses(SecurityControlSet* set, HWND dialog) {
    // Emptying the box also drops its selection, so the caller has to set it again.
    sec_send(dialog, IDC_SEC_MAXADDR, CB_RESETCONTENT, 0, 0);
    if (!set->m_editPort) return;
    uint32_t max = set->m_editPort->maxAuth;
    if (max > (uint32_t)SEC_MAXADDR_CHOICES) max = SEC_MAXADDR_CHOICES;
    for (uint32_t i = 0; i <= max; ++i) {
        char text[16];
        snprintf(text, sizeof text, "%d", (int)i);
        sec_send(dialog, IDC_SEC_MAXADDR, CB_ADDSTRING, 0, (LPARAM)text);
    }
}

static void sec_append_change(CS_CHANGELIST* list, CV_ITEMREF entry) {
    // A full or missing list drops the entry, and the caller is not told.
    if (!list || list->count >= CS_MAXCHANGES) return;
    list->entries[list->count++] = entry;
}

// Shows port p: binds it, copies what is shown into the edit record and, unless "Apply to all ports" is
// on, fills the controls and drops the changes not yet applied.
static void sec_show_port(SecurityControlSet* set, HWND dialog, uint32_t p) {
    SEC_INFO* cur = sec_cur(set);
    SEC_INFO* edit = sec_edt(set);
    bool allPorts = sec_checked(dialog, IDC_SEC_ALLPORTS);

    if (allPorts && edit && cur) {
        const SEC_PORTINFO* tmpl = sec_port_record(edit, 0);
        // A module may report more ports than there are shown records, so the smaller number
        // bounds the copy.
        uint32_t last = cur->portCount < SEC_SHOWNPORTS ? cur->portCount : SEC_SHOWNPORTS;
        for (uint32_t q = 1; tmpl && q <= last; ++q) {
            SEC_PORTINFO* to = sec_port_record(edit, q);
            // Port p and the port shown before it are left out; p receives the template further
            // down, when the source is copied into the edit record.
            if (to && q != p && q != (uint32_t)set->m_port) *to = *tmpl;
        }
    }
    sec_bind(set, p, allPorts);
    // In normal binding this overwrites the port's edit record with the values last read, so edits
    // not yet applied are lost on a change of port. With all ports ticked, it gives port p the
    // template. It has to come before the refill of "Max Addresses", which reads maxAuth from the
    // edit record.
    if (set->m_srcPort && set->m_editPort && set->m_srcPort != set->m_editPort) *set->m_editPort = *set->m_srcPort;
    sec_copy_header(set->m_editHeader, set->m_srcHeader);
    set->m_port = (int)p;

    // While all ports are set, the frozen controls keep showing the port's maximum.
    LRESULT frozen = sec_send(dialog, IDC_SEC_MAXADDR, CB_GETCURSEL, 0, 0);
    // The refill loses the selection, which is why it was read beforehand. It also has to come
    // before the loop, where the field's exchange selects a line again.
    sec_fill_max_addresses(set, dialog);

    if (!allPorts) {
        for (FieldBinding* f = set->First(); f; f = set->Next()) {
            // The log columns share one list box line, so sec_list_log writes complete lines in
            // place of an exchange for each column.
            if (f->m_group == SEC_GROUP_LOG) {
                sec_send(dialog, IDC_SEC_LOG, LB_RESETCONTENT, 0, 0);
                sec_list_log(set, dialog);
                break;
            }
            // A field of this kind adds a line for an element, so lines of the port shown before
            // must go first.
            if (f->m_ctlKind == CS_KIND_LISTLIST) SendMessageA(f->m_hwnd, LB_RESETCONTENT, 0, 0);
            for (int i = 0; i < f->m_count; ++i) {
                // Exchange works on the element that m_index names; the station field runs through
                // its SEC_AUTHSLOTS slots this way.
                f->m_index = i;
                f->Exchange(0);
            }
        }
        set->ResetLists();
    } else {
        if (frozen != CB_ERR) sec_send(dialog, IDC_SEC_MAXADDR, CB_SETCURSEL, (WPARAM)frozen, 0);
        // The pending changes are parked (as item 1, which the set ignores) and every port field of the
        // shown port becomes a change, so that the set gives them to every port.
        if (set->m_changes && set->m_saved) {
            // With two changes pending, m_saved receives two entries and m_changes ends with
            // twelve: those two, then the five port fields, the station field and the four log
            // fields of sec_fields, as far as CS_MAXCHANGES allows.
            set->ClearSavedList();
            uint32_t n = set->m_changes->count < CS_MAXCHANGES ? set->m_changes->count : CS_MAXCHANGES;
            for (uint32_t i = 0; i < n; ++i) {
                CV_ITEMREF e = set->m_changes->entries[i];
                e.item = SEC_GROUP_HEADER;
                sec_append_change(set->m_saved, e);
            }
            set->ClearChangeList();
            for (uint32_t i = 0; i < set->m_saved->count; ++i) sec_append_change(set->m_changes, set->m_saved->entries[i]);
            for (FieldBinding* f = set->First(); f; f = set->Next())
                if (f->m_group == SEC_GROUP_PORT || f->m_group == SEC_GROUP_AUTH || f->m_group == SEC_GROUP_LOG)
                    sec_append_change(set->m_changes, cvMakeItemRef(f->m_group, (uint8_t)f->m_fieldId, (uint16_t)p));
        }
    }
    // Comes last because it reads the mode from the edit record and the number of lines in the
    // station list, both of which have just been renewed.
    sec_enable_controls(set, dialog, p);
}

void sec_enable_controls(SecurityControlSet* set, HWND dialog, uint32_t p) {
    bool allPorts = sec_checked(dialog, IDC_SEC_ALLPORTS);
    if (allPorts) {
        for (int id = IDC_SEC_INFOFRAME; id <= IDC_SEC_SHOWALL; ++id) sec_enable(dialog, id, false);
        sec_enable(dialog, IDC_SEC_PORTLIST, false);
        sec_enable(dialog, IDC_SEC_ALLPORTS, true);
        sec_enable_stations(dialog, false);
        return;
    }
    if (p == 0) {
        for (int id = IDC_SEC_INFOFRAME; id <= IDC_SEC_SHOWALL; ++id) sec_enable(dialog, id, false);
        sec_enable(dialog, IDC_SEC_PORTLIST, true);
        return;
    }
    // The view edits ports 1 to 14 only: a port above them is shown, but nothing can be changed for it;
    // nor for a port the unit does not have (a port view of a port beyond the port count).
    if (p > SEC_SHOWNPORTS || !sec_port_record(sec_edt(set), p)) {
        for (int id = IDC_SEC_INFOFRAME; id <= IDC_SEC_SHOWALL; ++id) sec_enable(dialog, id, false);
        sec_enable(dialog, IDC_SEC_PORTLIST, set->m_scope == SEC_SCOPE_MODULE);
        return;
    }
    for (int id = IDC_SEC_INFOFRAME; id <= IDC_SEC_SHOWALL; ++id) sec_enable(dialog, id, true);
    sec_enable(dialog, IDC_SEC_PORTLIST, set->m_scope == SEC_SCOPE_MODULE);
    const SEC_PORTINFO* port = sec_port_record(sec_edt(set), p);
    if (port && port->mode == SEC_MODE_AUTO) {
        sec_enable(dialog, IDC_SEC_MAXADDR, true);
    } else {
        sec_enable(dialog, IDC_SEC_MAXADDR, false);
        WPARAM entry = set->m_editPort ? (WPARAM)set->m_editPort->maxAuth : (WPARAM)-1;
        sec_send(dialog, IDC_SEC_MAXADDR, CB_SETCURSEL, entry, 0);
    }
    sec_enable_stations(dialog, true);
}

// ---------------------------------------------------------------------------------------------------
// Commands

// Port selection, from the list (control 122) or with no control (0).
static LRESULT sec_port_selection(SecurityControlSet* set, HWND dialog, int controlId) {
    uint32_t p = sec_selected_port(dialog);
    // Every port is shown, so that a change can only ever go to the port on the screen; ports above 14
    // are shown with their controls disabled.
    SEC_INFO* cur = sec_cur(set);
    if (p >= 1 && cur && p <= cur->portCount) {
        if (controlId == IDC_SEC_PORTLIST && sec_send(dialog, IDC_SEC_PORTLIST, LB_GETITEMDATA, p - 1, 0) == 0) {
            MessageBoxA(set->m_view->hwndHost, "No Security support available", pc_caption_confirm, MB_OK);
            p = set->m_savedPort ? set->m_savedPort : 1;
            sec_select_port_line(dialog, p);
        }
        sec_enable_controls(set, dialog, p);
        sec_show_port(set, dialog, p);
    }
    set->m_savedPort = p;
    SEC_INFO* edit = sec_edt(set);
    if (edit) edit->selectedPort = p;
    set->OnFieldChanged(dialog, controlId);
    return 1;
}

static LRESULT sec_mode_change(SecurityControlSet* set, HWND dialog, int controlId) {
    // Stores the new mode in the edit record first, since sec_enable_controls decides by that
    // record whether "Max Addresses" is open.
    set->OnFieldChanged(dialog, controlId);
    // The list on the screen empties; the edit record keeps its addresses.
    sec_send(dialog, IDC_SEC_STATIONS, LB_RESETCONTENT, 0, 0);
    sec_enable_controls(set, dialog, sec_selected_port(dialog));
    return 1;
}

static LRESULT sec_field_change(SecurityControlSet* set, HWND dialog, int controlId) {
    set->OnFieldChanged(dialog, controlId);
    return 1;
}

static LRESULT sec_all_ports(SecurityControlSet* set, HWND dialog, int) {
    // A view opened for one port may not address the others: the tick is taken back, and the 0
    // lets sec_command carry on as if no handler had run.
    if (set->m_scope == SEC_SCOPE_PORT) {
        CheckDlgButton(dialog, IDC_SEC_ALLPORTS, BST_UNCHECKED);
        return 0;
    }
    SEC_INFO* edit = sec_edt(set);
    if (!edit) return 1;
    if (sec_checked(dialog, IDC_SEC_ALLPORTS)) {
        uint32_t p = sec_selected_port(dialog);
        SEC_PORTINFO* port = sec_port_record(edit, p);
        SEC_PORTINFO* tmpl = sec_port_record(edit, 0);
        set->m_srcHeader = set->m_editHeader = edit;
        set->m_srcPort = port;
        set->m_srcAuth = port ? port->authAddr[0] : NULL;
        set->m_editPort = tmpl;
        set->m_editAuth = tmpl ? tmpl->authAddr[0] : NULL;
        // The template takes the port's edit record, including edits not yet applied, and
        // sec_show_port then spreads it to the other ports.
        if (port && tmpl && port != tmpl) *tmpl = *port;
        edit->selectedPort = 0; // every port
        sec_show_port(set, dialog, p);
        // Kept so that clearing the tick, or the read after an Apply, returns to this port.
        set->m_savedPort = p;
        sec_enable(dialog, IDC_SEC_PORTLIST, false);
    } else {
        edit->selectedPort = sec_selected_port(dialog);
        if (set->m_changes && set->m_saved) {
            set->ClearChangeList();
            for (uint32_t i = 0; i < set->m_saved->count; ++i) sec_append_change(set->m_changes, set->m_saved->entries[i]);
            set->ClearSavedList();
        }
        sec_enable(dialog, IDC_SEC_PORTLIST, true);
        // The line must be selected before sec_port_selection runs, because that function takes
        // its port from the list. m_savedPort is used here and only then cleared.
        sec_select_port_line(dialog, set->m_savedPort);
        set->m_savedPort = 0;
        sec_port_selection(set, dialog, 0);
    }
    sec_enable_controls(set, dialog, edit->selectedPort);
    return 1;
}

// This alters the display alone, so no change is recorded.
static LRESULT sec_show_all(SecurityControlSet* set, HWND dialog, int) {
    sec_send(dialog, IDC_SEC_LOG, LB_RESETCONTENT, 0, 0);
    sec_list_log(set, dialog);
    return 1;
}

struct SEC_COMMAND {
    int controlId;
    UINT code;
    // A result other than 0 ends the handling of the message; 0 lets sec_command go on to the
    // dialog buttons and the host.
    LRESULT (*handler)(SecurityControlSet* set, HWND dialog, int controlId);
};

static const SEC_COMMAND sec_commands[] = {
    {IDC_SEC_PORTLIST, LBN_SELCHANGE, sec_port_selection},
    {IDC_SEC_MODE, CBN_SELCHANGE, sec_mode_change},
    {IDC_SEC_RESPONSE, CBN_SELCHANGE, sec_field_change},
    {IDC_SEC_MAXADDR, CBN_SELCHANGE, sec_field_change},
    {IDC_SEC_ALLPORTS, BN_CLICKED, sec_all_ports},
    {IDC_SEC_SHOWALL, BN_CLICKED, sec_show_all},
    {IDC_SEC_ADD, BN_CLICKED, sec_add_station},
    {IDC_SEC_REMOVE, BN_CLICKED, sec_remove_station},
    {IDC_SEC_PURGE, BN_CLICKED, sec_purge_stations},
};

static LRESULT sec_command(SecurityControlSet* set, HWND dialog, WPARAM wParam) {
    int id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    for (const SEC_COMMAND& c : sec_commands) {
        // The notification code must match as well, so other notifications of the same control,
        // such as a combo box opening, run no handler.
        if (c.controlId != id || c.code != code) continue;
        LRESULT r = c.handler(set, dialog, id);
        if (r) return r;
        break;
    }
    switch (id) {
    case CV_IDOK:
    case CV_IDCANCEL:
        set->m_savedPort = 0;
        break;
    case CV_IDAPPLY:
        // The showing after the next read returns to the port shown now.
        if (set->m_savedPort == 0) set->m_savedPort = sec_selected_port(dialog);
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Messages

// One line per port, its item data the port's maxAuth (0: no security support).
static void sec_fill_port_list(SecurityControlSet* set, HWND dialog) {
    // Lines are appended, so the list must be empty on entry. Line p - 1 has to be port p, because
    // sec_selected_port works the number out from the index.
    SEC_INFO* cur = sec_cur(set);
    if (!cur) return;
    for (uint32_t p = 1; p <= cur->portCount; ++p) {
        const SEC_PORTINFO* port = sec_port_record(cur, p);
        char text[16];
        snprintf(text, sizeof text, "%d", (int)p);
        LRESULT i = sec_send(dialog, IDC_SEC_PORTLIST, LB_ADDSTRING, 0, (LPARAM)text);
        // A port without a record gets 0, and choosing it brings up the "No Security support
        // available" message.
        if (i >= 0) sec_send(dialog, IDC_SEC_PORTLIST, LB_SETITEMDATA, (WPARAM)i, port ? (LPARAM)port->maxAuth : 0);
    }
}

static SecurityControlSet* sec_make_set(HWND dialog, HCV_UIVIEW view) {
    SecurityControlSet* set = new (std::nothrow) SecurityControlSet;
    if (!set) return NULL;
    if (!set->Init(dialog, view, view->dataBlock, SEC_FIELD_SLOTS)) {
        // A set whose Init failed is deleted at once, and the view then stays unbound.
        delete set;
        return NULL;
    }
    set->ResetLists();
    for (const SEC_FIELDDEF& d : sec_fields) {
        SecurityField* f = new (std::nothrow) SecurityField(set);
        // If memory runs out, the field is left out and the view carries on with the others.
        if (!f) continue;
        f->m_ctlId = d.ctlId;
        f->m_group = d.group;
        f->m_fieldId = d.fieldId;
        f->m_offset = d.offset;
        f->m_ctlKind = d.kind;
        f->m_valueType = d.valueType;
        f->m_size = d.size;
        f->m_count = d.count;
        f->m_oneBased = d.oneBased;
        f->m_column = d.column;
        // The filter refuses 00-00-00-00-00-00, which is the text of an unused address slot.
        f->m_textFilter = d.stationFilter ? sec_is_station_text : NULL;
        int before = set->m_fieldCount;
        // An unchanged count means that the set did not take the field, which is then still owned
        // here. A field it took is freed together with the set.
        if (set->AddField(f) == before) delete f; // beyond the capacity: not the set's
    }
    return set;
}

static LRESULT sec_init_dialog(HWND dialog, CV_VIEWINST* inst) {
    inst->hwndDlg = dialog;
    HCV_UIVIEW view = inst->view;
    SecurityControlSet* set = sec_make_set(dialog, view);
    // Without a set the dialog stays open but inert: sec_view_proc finds nothing for it and
    // answers 0.
    if (!set) return 0;
    set->m_next = sec_views;
    sec_views = set;

    view->helpInfo = (CV_HELPINFO*)&sec_help;
    pc_colours = view->colours;
    HICON icon = LoadIconA(view->module, MAKEINTRESOURCEA(IDI_PORTCONSOLE));
    if (icon) sec_send(dialog, IDC_SEC_ICON, STM_SETICON, (WPARAM)icon, 0);
    sec_send(dialog, IDC_SEC_ADDRESS, EM_LIMITTEXT, SEC_ADDRESS_LIMIT, 0);
    sec_fill_port_list(set, dialog);

    SEC_INFO* cur = sec_cur(set);
    uint32_t shown = 0;
    // Port 0 in the data block means the whole module, and no port is shown until one is selected.
    // Another value limits the view to the port named by the record's selectedPort.
    if (!set->m_block || set->m_block->port == 0) {
        set->m_scope = SEC_SCOPE_MODULE;
        set->m_port = 0;
        sec_enable_controls(set, dialog, 0);
    } else {
        set->m_scope = SEC_SCOPE_PORT;
        shown = cur ? cur->selectedPort : 0;
        set->m_port = (int)shown;
        sec_enable_controls(set, dialog, shown);
        sec_select_port_line(dialog, shown);
        SetFocus(GetDlgItem(dialog, IDC_SEC_PORTLIST));
    }
    sec_bind(set, shown, false);

    for (const char* t : sec_mode_texts) sec_send(dialog, IDC_SEC_MODE, CB_ADDSTRING, 0, (LPARAM)t);
    for (const char* t : sec_response_texts) sec_send(dialog, IDC_SEC_RESPONSE, CB_ADDSTRING, 0, (LPARAM)t);
    // A list box expands tab characters only if it has the LBS_USETABSTOPS style, so both controls
    // need it in the dialog template.
    for (int id : {IDC_SEC_LOG, IDC_SEC_LOGTITLES})
        sec_send(dialog, id, LB_SETTABSTOPS, sizeof sec_log_tabs / sizeof sec_log_tabs[0], (LPARAM)sec_log_tabs);
    sec_send(dialog, IDC_SEC_LOGTITLES, LB_ADDSTRING, 0, (LPARAM)sec_log_titles);
    return 1;
}

static void sec_data_changed(SecurityControlSet* set, HWND dialog) {
    SEC_INFO* cur = sec_cur(set);
    // A port list that the first read could not fill is filled by the first read that brings ports.
    if (cur && cur->portCount && sec_send(dialog, IDC_SEC_PORTLIST, LB_GETCOUNT, 0, 0) == 0) {
        sec_fill_port_list(set, dialog);
        if (set->m_scope == SEC_SCOPE_PORT) sec_select_port_line(dialog, cur->selectedPort);
    }
    uint32_t p;
    // A noted port takes precedence over the line selected now and is used once. After that the
    // list selection decides.
    if (set->m_savedPort == 0) {
        p = sec_selected_port(dialog);
    } else {
        sec_select_port_line(dialog, set->m_savedPort);
        p = set->m_savedPort;
        set->m_savedPort = 0;
    }
    // Set before the showing, so that the header copy in sec_show_port carries the port into the
    // edit record too.
    if (cur) cur->selectedPort = p;
    sec_show_port(set, dialog, p);
}

LRESULT CV_STDCALL sec_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM, CV_VIEWINST* inst) {
    HCV_UIVIEW view = inst ? inst->view : NULL;
    if (!view) return 0;
    if (msg == WM_INITDIALOG) return sec_init_dialog(dialog, inst);
    SecurityControlSet* set = sec_set_of(dialog);
    if (!set) return 0; // nothing is bound
    switch (msg) {
    case WM_DESTROY:
        // The set leaves the chain before it is freed, so a later search cannot reach freed
        // memory.
        sec_forget(set);
        delete set; // its fields and lists with it
        return 0;
    case WM_COMMAND:
        return sec_command(set, dialog, wParam);
    case VWM_DATACHANGED:
        sec_data_changed(set, dialog);
        return 1;
    case VWM_SETDONE: {
        // CheckDlgButton sends no BN_CLICKED, so sec_all_ports does not run. The next
        // VWM_DATACHANGED finds the box clear and shows the port from the current record.
        CheckDlgButton(dialog, IDC_SEC_ALLPORTS, BST_UNCHECKED);
        SEC_INFO* cur = sec_cur(set);
        if (cur) cur->selectedPort = set->m_savedPort;
        return 0;
    }
    default:
        return 0;
    }
}

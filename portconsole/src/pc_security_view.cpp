// The Security Summary view (124) and its authorised stations: a procedure view that binds its controls
// to the security records through one SecurityControlSet, keeps the change list the host hands to the
// data manager's set on OK and Apply, and leaves OK, Apply, Refresh, Cancel and Help to the host.
#include <stdio.h>
#include <string.h>

#include <new>

#include "pc_ctlset.h"
#include "pc_security.h"
#include "resource.h"

enum : int {
    SEC_SCOPE_MODULE = 0, // opened for the whole module: the operator picks the port
    SEC_SCOPE_PORT = 1,
    SEC_SHOWNPORTS = 14,   // ports the view shows
    SEC_FIELDSLOTS = 28,
    SEC_MAXLIST = 64,      // entries of the "Max Addresses" list
    SEC_ADDRESSMAX = 17,   // characters of the "Address" edit
};

static const char sec_prop_state[] = "portconsole.security";

// What one open Security Summary keeps: its control set, the port to show again, and its scope. The
// library-wide sec_control_set is the set of the dialog whose message is being handled, so the fields'
// bindings always read their own view's records.
struct SEC_VIEWSTATE {
    SecurityControlSet* set;
    uint32_t savedPort;
    int scope;
};

static SEC_VIEWSTATE* sec_state(HWND dialog) { return (SEC_VIEWSTATE*)GetPropA(dialog, sec_prop_state); }

// ---------------------------------------------------------------------------------------------------
// Fields

struct SEC_FIELDDEF {
    int ctlId;
    uint8_t group;
    int fieldId;
    uint16_t offset;
    int kind;
    uint16_t type;
    uint16_t size;
    BOOL oneBased;
    int count;
    int column;
    bool macFilter;
};

#define SEC_HDR(field) (uint16_t) offsetof(SEC_INFO, field)
#define SEC_PRT(field) (uint16_t) offsetof(SEC_PORTINFO, field)
#define SEC_LOG(field) (uint16_t) offsetof(SEC_LOGENTRY, field)

static const SEC_FIELDDEF sec_fields[] = {
    {IDC_SEC_MODULE, SEC_GROUP_HEADER, 1, SEC_HDR(moduleName), CS_STATIC, CS_STRING, 81, FALSE, 1, 0, false},
    {IDC_SEC_DESCR, SEC_GROUP_HEADER, 2, SEC_HDR(sysName), CS_STATIC, CS_STRING, 81, FALSE, 1, 0, false},
    {IDC_SEC_REVISION, SEC_GROUP_HEADER, 4, SEC_HDR(revision), CS_STATIC, CS_STRING, 81, FALSE, 1, 0, false},
    {IDC_SEC_PORTS, SEC_GROUP_HEADER, 5, SEC_HDR(portCount), CS_STATIC, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_SLOT, SEC_GROUP_HEADER, 6, SEC_HDR(slot), CS_STATIC, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_VIOLATIONS, SEC_GROUP_HEADER, 8, SEC_HDR(violations), CS_STATIC, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_LOGMAX, SEC_GROUP_HEADER, 9, SEC_HDR(logMaxEntries), CS_STATIC, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_TYPE, SEC_GROUP_HEADER, 15, SEC_HDR(model), CS_STATIC, CS_STRING, 81, FALSE, 1, 0, false},
    {IDC_SEC_PORTLIST, SEC_GROUP_PORT, 1, SEC_PRT(index), CS_LISTSEL, CS_UNSIGNED, 0, TRUE, 1, 0, false},
    {IDC_SEC_MODE, SEC_GROUP_PORT, 2, SEC_PRT(mode), CS_COMBOSEL, CS_UNSIGNED, 0, TRUE, 1, 0, false},
    {IDC_SEC_PORTVIOLATIONS, SEC_GROUP_PORT, 3, SEC_PRT(violations), CS_STATIC, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_RESPONSE, SEC_GROUP_PORT, 4, SEC_PRT(response), CS_COMBOSEL, CS_UNSIGNED, 0, TRUE, 1, 0, false},
    {IDC_SEC_MAXADDR, SEC_GROUP_PORT, 6, SEC_PRT(maxAutoAuth), CS_COMBOSEL, CS_UNSIGNED, 0, FALSE, 1, 0, false},
    {IDC_SEC_STATIONS, SEC_GROUP_AUTH, 9, 0, CS_LISTENTRIES, CS_MAC, 0, FALSE, (int)SEC_AUTHSLOTS, 0, true},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 1, SEC_LOG(port), CS_LISTCELL, CS_UNSIGNED, 0, FALSE, (int)SEC_LOGROWS, 3, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 2, SEC_LOG(address), CS_LISTCELL, CS_MAC, 0, FALSE, (int)SEC_LOGROWS, 4, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 3, SEC_LOG(resets), CS_LISTCELL, CS_UNSIGNED, 0, FALSE, (int)SEC_LOGROWS, 1, false},
    {IDC_SEC_LOG, SEC_GROUP_LOG, 4, SEC_LOG(timeText), CS_LISTCELL, CS_STRING, 20, FALSE, (int)SEC_LOGROWS, 2, false},
};

BOOL sec_mac_filter(const char* text) {
    uint8_t mac[6];
    return pc_parse_mac(text, false, mac) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------------
// Helpers

static SEC_INFO* sec_cur(SecurityControlSet* set) { return (SEC_INFO*)set->m_block->curRecord; }
static SEC_INFO* sec_edt(SecurityControlSet* set) { return (SEC_INFO*)set->m_block->editRecord; }

// Port record p of a record, within the ports the current record reports.
static SEC_PORTINFO* sec_record(SecurityControlSet* set, SEC_INFO* info, uint32_t p) {
    SEC_INFO* cur = sec_cur(set);
    if (!info || !info->portTable || p > cur->portCount || p > SEC_MAXPORTS) return NULL;
    return &info->portTable[p];
}

static uint32_t sec_selected_port(HWND dialog) {
    LRESULT i = SendDlgItemMessageA(dialog, IDC_SEC_PORTLIST, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? 0 : (uint32_t)i + 1;
}

static void sec_select_line(HWND dialog, uint32_t port) {
    SendDlgItemMessageA(dialog, IDC_SEC_PORTLIST, LB_SETCURSEL, port ? (WPARAM)(port - 1) : (WPARAM)-1, 0);
}

static bool sec_mode_shows(HWND dialog, uint32_t mode) {
    return SendDlgItemMessageA(dialog, IDC_SEC_MODE, CB_GETCURSEL, 0, 0) == (LRESULT)(mode - 1);
}

static bool sec_checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

static void sec_enable_item(HWND dialog, int id, bool on) {
    HWND control = GetDlgItem(dialog, id);
    if (control) EnableWindow(control, on ? TRUE : FALSE);
}

static void sec_box(HWND dialog, const char* text, const char* caption, UINT type) {
    SecurityControlSet* set = sec_control_set;
    HWND owner = set && set->m_view ? set->m_view->hwndHost : dialog;
    MessageBoxA(owner, text, caption, type);
}

// ---------------------------------------------------------------------------------------------------
// Binding, enabling, showing

static void sec_bind(SecurityControlSet* set, uint32_t p, bool allPorts) {
    SEC_INFO* cur = sec_cur(set);
    SEC_INFO* edit = sec_edt(set);
    SEC_PORTINFO* editPort = sec_record(set, edit, p);
    if (allPorts) {
        set->m_srcHeader = edit;
        set->m_srcPort = sec_record(set, edit, 0);
        set->m_srcAuth = editPort ? &editPort->authAddr[0][0] : NULL;
    } else {
        set->m_srcHeader = cur;
        set->m_srcPort = sec_record(set, cur, p);
        set->m_srcAuth = set->m_srcPort ? &set->m_srcPort->authAddr[0][0] : NULL;
    }
    set->m_editHeader = edit;
    set->m_editPort = editPort;
    set->m_editAuth = editPort ? &editPort->authAddr[0][0] : NULL;
    set->m_editLog = edit->logTable;
}

static void sec_enable_address(HWND dialog, bool enabled) {
    bool manual = sec_mode_shows(dialog, 2);
    LRESULT lines = SendDlgItemMessageA(dialog, IDC_SEC_STATIONS, LB_GETCOUNT, 0, 0);
    sec_enable_item(dialog, IDC_SEC_ADDRESS, manual);
    sec_enable_item(dialog, IDC_SEC_ADD, manual && enabled);
    sec_enable_item(dialog, IDC_SEC_REMOVE, enabled && lines >= 1 && manual);
    sec_enable_item(dialog, IDC_SEC_PURGE, enabled); // together with the port controls
}

static void sec_enable(HWND dialog, uint32_t p) {
    SEC_VIEWSTATE* state = sec_state(dialog);
    SecurityControlSet* set = sec_control_set;
    HWND list = GetDlgItem(dialog, IDC_SEC_PORTLIST);
    if (sec_checked(dialog, IDC_SEC_ALLPORTS)) {
        for (int id = IDC_SEC_FIRSTPORTCONTROL; id <= IDC_SEC_LASTPORTCONTROL; ++id) sec_enable_item(dialog, id, false);
        EnableWindow(list, FALSE);
        sec_enable_item(dialog, IDC_SEC_ALLPORTS, true);
        sec_enable_address(dialog, false);
        return;
    }
    if (p == 0) {
        for (int id = IDC_SEC_FIRSTPORTCONTROL; id <= IDC_SEC_LASTPORTCONTROL; ++id) sec_enable_item(dialog, id, false);
        EnableWindow(list, TRUE);
        return;
    }
    for (int id = IDC_SEC_FIRSTPORTCONTROL; id <= IDC_SEC_LASTPORTCONTROL; ++id) sec_enable_item(dialog, id, true);
    EnableWindow(list, state && state->scope == SEC_SCOPE_MODULE ? TRUE : FALSE);
    SEC_PORTINFO* port = set ? sec_record(set, sec_edt(set), p) : NULL;
    bool autoMode = port && port->mode == 3;
    sec_enable_item(dialog, IDC_SEC_MAXADDR, autoMode);
    if (!autoMode && set && set->m_editPort)
        SendDlgItemMessageA(dialog, IDC_SEC_MAXADDR, CB_SETCURSEL, (WPARAM)set->m_editPort->maxAuth, 0);
    sec_enable_address(dialog, true);
}

static void sec_list_log(HWND dialog) {
    SecurityControlSet* set = sec_control_set;
    SEC_INFO* src = set ? set->m_srcHeader : NULL;
    uint32_t p = sec_selected_port(dialog);
    if (!src || !src->logTable || p == 0) return;
    bool all = sec_checked(dialog, IDC_SEC_SHOWALL);
    for (uint32_t n = 0; n < SEC_LOGROWS; ++n) {
        const SEC_LOGENTRY* row = &src->logTable[n];
        if (row->port == 0 || !(all || row->port == p)) continue;
        char address[24], line[96];
        pc_format_mac(address, sizeof address, row->address);
        snprintf(line, sizeof line, "%u\t%.19s\t%d\t%s", (unsigned)row->resets, row->timeText, (int)row->port, address);
        SendDlgItemMessageA(dialog, IDC_SEC_LOG, LB_ADDSTRING, 0, (LPARAM)line);
    }
}

static void sec_copy_header(SEC_INFO* to, const SEC_INFO* from) {
    memcpy(to->moduleName, from->moduleName, sizeof to->moduleName);
    memcpy(to->sysName, from->sysName, sizeof to->sysName);
    memcpy(to->revision, from->revision, sizeof to->revision);
    to->portCount = from->portCount;
    to->slot = from->slot;
    to->upTime = from->upTime;
    to->violations = from->violations;
    to->logMaxEntries = from->logMaxEntries;
    to->selectedPort = from->selectedPort;
    memcpy(to->model, from->model, sizeof to->model);
    if (to->logTable && from->logTable) memcpy(to->logTable, from->logTable, SEC_LOGROWS * sizeof(SEC_LOGENTRY));
}

static void sec_show_port(HWND dialog, uint32_t p) {
    SecurityControlSet* set = sec_control_set;
    if (!set) return;
    SEC_INFO* cur = sec_cur(set);
    SEC_INFO* edit = sec_edt(set);
    bool all = sec_checked(dialog, IDC_SEC_ALLPORTS);

    if (all && edit->portTable) {
        uint32_t last = cur->portCount < (uint32_t)SEC_SHOWNPORTS ? cur->portCount : (uint32_t)SEC_SHOWNPORTS;
        for (uint32_t q = 1; q <= last; ++q)
            if (q != p && q != (uint32_t)set->m_port) edit->portTable[q] = edit->portTable[0];
    }
    sec_bind(set, p, all);
    if (set->m_srcPort && set->m_editPort && set->m_srcPort != set->m_editPort) *set->m_editPort = *set->m_srcPort;
    if (set->m_srcHeader && set->m_editHeader && set->m_srcHeader != set->m_editHeader)
        sec_copy_header(set->m_editHeader, set->m_srcHeader);
    set->m_port = (int)p;

    HWND maxList = GetDlgItem(dialog, IDC_SEC_MAXADDR);
    SendMessageA(maxList, CB_RESETCONTENT, 0, 0);
    SEC_PORTINFO* editPort = sec_record(set, edit, p);
    if (editPort) {
        uint32_t top = editPort->maxAuth < (uint32_t)SEC_MAXLIST ? editPort->maxAuth : (uint32_t)SEC_MAXLIST;
        for (uint32_t k = 0; k <= top; ++k) {
            char text[12];
            snprintf(text, sizeof text, "%d", (int)k);
            SendMessageA(maxList, CB_ADDSTRING, 0, (LPARAM)text);
        }
    }

    if (!all) {
        for (FieldBinding* f = set->First(); f; f = set->Next()) {
            if (f->m_group == SEC_GROUP_LOG) {
                SendDlgItemMessageA(dialog, IDC_SEC_LOG, LB_RESETCONTENT, 0, 0);
                sec_list_log(dialog);
                break;
            }
            if (f->m_ctlKind == CS_LISTENTRIES) SendMessageA(f->m_hwnd, LB_RESETCONTENT, 0, 0);
            for (int k = 0; k < f->m_count; ++k) {
                f->m_index = k;
                f->Exchange(0);
            }
        }
        set->ResetLists(); // changes not yet applied are dropped
    } else if (set->m_changes && set->m_saved) {
        // The changes made so far are parked (as item 1, which the set ignores) and every port field of
        // the shown port becomes a change: the set gives them to every port.
        CS_CHANGELIST* changes = set->m_changes;
        set->ClearSavedList();
        for (uint32_t k = 0; k < changes->count && k < (uint32_t)CS_MAXCHANGES; ++k) {
            set->m_saved->entries[k] = changes->entries[k];
            set->m_saved->entries[k].item = 1;
        }
        set->m_saved->count = changes->count;
        set->ClearChangeList();
        memcpy(changes->entries, set->m_saved->entries, sizeof changes->entries);
        changes->count = set->m_saved->count;
        for (FieldBinding* f = set->First(); f; f = set->Next()) {
            if (f->m_group != SEC_GROUP_PORT && f->m_group != SEC_GROUP_AUTH && f->m_group != SEC_GROUP_LOG) continue;
            if (changes->count >= (uint32_t)CS_MAXCHANGES) break;
            changes->entries[changes->count++] = cvMakeItemRef(f->m_group, (uint8_t)f->m_fieldId, (uint16_t)p);
        }
    }
    sec_enable(dialog, p);
}

// ---------------------------------------------------------------------------------------------------
// Commands

static LRESULT sec_port_selection(HWND dialog, int control) {
    SEC_VIEWSTATE* state = sec_state(dialog);
    SecurityControlSet* set = sec_control_set;
    if (!state || !set) return 1;
    uint32_t p = sec_selected_port(dialog);
    if (p >= 1 && p <= SEC_SHOWNPORTS) {
        if (control && SendDlgItemMessageA(dialog, IDC_SEC_PORTLIST, LB_GETITEMDATA, (WPARAM)(p - 1), 0) == 0) {
            sec_box(dialog, "No Security support available", pc_caption_confirm, MB_OK);
            p = state->savedPort ? state->savedPort : 1;
            sec_select_line(dialog, p);
        }
        sec_enable(dialog, p);
        sec_show_port(dialog, p);
    }
    state->savedPort = p;
    sec_edt(set)->selectedPort = p;
    set->OnFieldChanged(dialog, control);
    return 1;
}

static LRESULT sec_mode_change(HWND dialog, int control) {
    if (!sec_control_set) return 1;
    sec_control_set->OnFieldChanged(dialog, control);
    SendDlgItemMessageA(dialog, IDC_SEC_STATIONS, LB_RESETCONTENT, 0, 0); // the edit record keeps its slots
    sec_enable(dialog, sec_selected_port(dialog));
    return 1;
}

static LRESULT sec_field_change(HWND dialog, int control) {
    if (sec_control_set) sec_control_set->OnFieldChanged(dialog, control);
    return 1;
}

static LRESULT sec_apply_all(HWND dialog, int) {
    SEC_VIEWSTATE* state = sec_state(dialog);
    SecurityControlSet* set = sec_control_set;
    if (!state || !set) return 0;
    SEC_INFO* edit = sec_edt(set);
    LRESULT handled = 1;
    if (state->scope == SEC_SCOPE_PORT) {
        CheckDlgButton(dialog, IDC_SEC_ALLPORTS, BST_UNCHECKED);
        handled = 0;
    } else if (sec_checked(dialog, IDC_SEC_ALLPORTS)) {
        uint32_t p = sec_selected_port(dialog);
        SEC_PORTINFO* port = sec_record(set, edit, p);
        SEC_PORTINFO* templ = sec_record(set, edit, 0);
        if (p == 0 || !port || !templ) {
            CheckDlgButton(dialog, IDC_SEC_ALLPORTS, BST_UNCHECKED); // no port shown: nothing to apply to all
        } else {
            set->m_srcHeader = set->m_editHeader = edit;
            set->m_srcPort = port;
            set->m_srcAuth = &port->authAddr[0][0];
            set->m_editPort = templ;
            set->m_editAuth = &templ->authAddr[0][0];
            *templ = *port;
            edit->selectedPort = 0; // every port
            sec_show_port(dialog, p);
            state->savedPort = p;
            sec_enable_item(dialog, IDC_SEC_PORTLIST, false);
        }
    } else {
        edit->selectedPort = sec_selected_port(dialog);
        if (set->m_changes && set->m_saved) {
            *set->m_changes = *set->m_saved;
            set->ClearSavedList();
        }
        sec_enable_item(dialog, IDC_SEC_PORTLIST, true);
        if (state->savedPort) sec_select_line(dialog, state->savedPort);
        state->savedPort = 0;
        sec_port_selection(dialog, 0); // the port afresh, with new lists
    }
    sec_enable(dialog, edit->selectedPort);
    return handled;
}

static LRESULT sec_show_all(HWND dialog, int) {
    SendDlgItemMessageA(dialog, IDC_SEC_LOG, LB_RESETCONTENT, 0, 0);
    sec_list_log(dialog);
    return 1;
}

// Writes the list of authorised stations into the shown port's edit record.
static void sec_rebuild(HWND dialog) {
    SecurityControlSet* set = sec_control_set;
    uint32_t p = sec_selected_port(dialog);
    if (!set || p < 1 || p > SEC_SHOWNPORTS || !set->m_editPort) return;
    SEC_PORTINFO* port = set->m_editPort;
    memset(port->authAddr, 0, sizeof port->authAddr);
    HWND list = GetDlgItem(dialog, IDC_SEC_STATIONS);
    LRESULT lines = SendMessageA(list, LB_GETCOUNT, 0, 0);
    if (lines < 0) lines = 0;
    port->currAuth = (uint32_t)lines;
    for (LRESULT i = 0; i < lines && i < (LRESULT)SEC_AUTHSLOTS; ++i) {
        char text[81] = "";
        uint8_t mac[6];
        bool fits = SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof text;
        if (fits) SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        if (!fits || !pc_parse_mac(text, false, mac)) {
            sec_box(dialog, "Invalid MacAddress", "Error", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        memcpy(port->authAddr[i], mac, sizeof mac);
    }
    set->OnFieldChanged(dialog, IDC_SEC_STATIONS);
}

static LRESULT sec_add_station(HWND dialog, int) {
    SecurityControlSet* set = sec_control_set;
    char text[CS_TEXTMAX] = "";
    GetDlgItemTextA(dialog, IDC_SEC_ADDRESS, text, sizeof text);
    SEC_PORTINFO* port = set ? set->m_editPort : NULL;
    uint32_t limit = port ? (sec_mode_shows(dialog, 3) ? port->maxAutoAuth : port->maxAuth) : 0;
    if (limit > SEC_AUTHSLOTS) limit = SEC_AUTHSLOTS; // the port record holds eight addresses
    HWND list = GetDlgItem(dialog, IDC_SEC_STATIONS);
    uint8_t mac[6];
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) >= (LRESULT)limit) {
        sec_box(dialog, "Max Addresses reached!\nRemove before adding more.", "Invalid Entry", MB_OK | MB_ICONEXCLAMATION);
    } else if (SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text) != LB_ERR) {
        sec_box(dialog, "Duplicate Address", "Invalid Entry", MB_OK | MB_ICONEXCLAMATION);
    } else if (!pc_parse_mac(text, false, mac)) {
        sec_box(dialog, "Invalid Address", "Invalid Entry", MB_OK | MB_ICONEXCLAMATION);
    } else {
        LRESULT i = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
        if (i >= 0) {
            SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
            sec_enable_item(dialog, IDC_SEC_REMOVE, true);
            sec_enable_item(dialog, IDC_SEC_PURGE, true);
            SendMessageA(list, LB_SETCURSEL, (WPARAM)i, 0);
            sec_rebuild(dialog);
        }
    }
    return 1;
}

static LRESULT sec_remove_station(HWND dialog, int) {
    HWND list = GetDlgItem(dialog, IDC_SEC_STATIONS);
    LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (sel != LB_ERR) SendMessageA(list, LB_DELETESTRING, (WPARAM)sel, 0);
    SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
    sec_enable(dialog, sec_selected_port(dialog));
    sec_rebuild(dialog);
    return 1;
}

static LRESULT sec_purge(HWND dialog, int) {
    SecurityControlSet* set = sec_control_set;
    uint32_t p = sec_selected_port(dialog);
    SEC_PORTINFO* port = set && p >= 1 && p <= SEC_SHOWNPORTS ? sec_record(set, sec_edt(set), p) : NULL;
    if (!port) return 1;
    memset(port->authAddr, 0, sizeof port->authAddr);
    port->purge = 1;
    SendDlgItemMessageA(dialog, IDC_SEC_STATIONS, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
    sec_enable(dialog, p);
    set->OnFieldChanged(dialog, IDC_SEC_STATIONS);
    // Every pending change is dropped: the purge alone is applied, at once.
    set->ResetLists();
    if (set->m_changes) {
        set->m_changes->entries[0] = cvMakeItemRef(SEC_GROUP_PORT, 8, (uint16_t)p);
        set->m_changes->count = 1;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CV_IDAPPLY, 0), 0);
    return 1;
}

struct SEC_COMMAND {
    int id;
    UINT code;
    LRESULT (*handler)(HWND dialog, int control);
};

static const SEC_COMMAND sec_commands[] = {
    {IDC_SEC_PORTLIST, LBN_SELCHANGE, sec_port_selection},
    {IDC_SEC_MODE, CBN_SELCHANGE, sec_mode_change},
    {IDC_SEC_RESPONSE, CBN_SELCHANGE, sec_field_change},
    {IDC_SEC_MAXADDR, CBN_SELCHANGE, sec_field_change},
    {IDC_SEC_ALLPORTS, BN_CLICKED, sec_apply_all},
    {IDC_SEC_SHOWALL, BN_CLICKED, sec_show_all},
    {IDC_SEC_ADD, BN_CLICKED, sec_add_station},
    {IDC_SEC_REMOVE, BN_CLICKED, sec_remove_station},
    {IDC_SEC_PURGE, BN_CLICKED, sec_purge},
};

static LRESULT sec_command(HWND dialog, WPARAM wParam) {
    SEC_VIEWSTATE* state = sec_state(dialog);
    int id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    for (const SEC_COMMAND& c : sec_commands) {
        if (c.id != id || c.code != code) continue;
        LRESULT r = c.handler(dialog, id);
        if (r) return r;
        break;
    }
    if (!state || code != BN_CLICKED) return 0;
    switch (id) {
    case CV_IDOK:
        state->savedPort = 0;
        break;
    case CV_IDAPPLY:
        if (state->savedPort == 0) state->savedPort = sec_selected_port(dialog); // shown again after the read
        break;
    case CV_IDCANCEL:
        state->savedPort = 0;
        break;
    default:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Messages

static BOOL sec_init_dialog(HWND dialog, CV_VIEWINST* inst) {
    inst->hwndDlg = dialog;
    HCV_UIVIEW view = inst->view;
    CV_DATABLOCK* block = view->dataBlock;
    SEC_INFO* cur = block ? (SEC_INFO*)block->curRecord : NULL;
    if (!cur || !block->editRecord) return FALSE;
    SEC_VIEWSTATE* state = new (std::nothrow) SEC_VIEWSTATE{NULL, 0, SEC_SCOPE_MODULE};
    SecurityControlSet* set = new (std::nothrow) SecurityControlSet;
    if (!state || !set) {
        delete state;
        delete set;
        return FALSE;
    }
    state->set = set;
    SetPropA(dialog, sec_prop_state, (HANDLE)state);
    sec_control_set = set;

    set->Init(dialog, view, block, SEC_FIELDSLOTS);
    set->ResetLists();
    for (const SEC_FIELDDEF& d : sec_fields) {
        SecurityField* f = new (std::nothrow) SecurityField;
        if (!f) continue;
        f->m_ctlId = d.ctlId;
        f->m_group = d.group;
        f->m_fieldId = d.fieldId;
        f->m_offset = d.offset;
        f->m_ctlKind = d.kind;
        f->m_valueType = d.type;
        f->m_size = d.size;
        f->m_oneBased = d.oneBased;
        f->m_count = d.count;
        f->m_column = d.column;
        f->m_textFilter = d.macFilter ? sec_mac_filter : NULL;
        if (set->AddField(f) == 0 || set->FieldAt(set->m_fieldCount - 1) != f) delete f; // beyond the capacity
    }

    view->helpInfo = (CV_HELPINFO*)&sec_help;
    HICON icon = LoadIconA(view->module, MAKEINTRESOURCEA(IDI_PORTCONSOLE));
    if (icon) SendDlgItemMessageA(dialog, IDC_SEC_ICON, STM_SETICON, (WPARAM)icon, 0);
    SendDlgItemMessageA(dialog, IDC_SEC_ADDRESS, EM_LIMITTEXT, SEC_ADDRESSMAX, 0);

    HWND ports = GetDlgItem(dialog, IDC_SEC_PORTLIST);
    for (uint32_t p = 1; p <= cur->portCount; ++p) {
        char text[12];
        snprintf(text, sizeof text, "%d", (int)p);
        LRESULT i = SendMessageA(ports, LB_ADDSTRING, 0, (LPARAM)text);
        LPARAM maxAuth = cur->portTable ? (LPARAM)cur->portTable[p].maxAuth : 0;
        if (i >= 0) SendMessageA(ports, LB_SETITEMDATA, (WPARAM)i, maxAuth);
    }

    if (block->port == 0) {
        state->scope = SEC_SCOPE_MODULE;
        set->m_port = 0;
        sec_enable(dialog, 0);
    } else {
        state->scope = SEC_SCOPE_PORT;
        set->m_port = (int)cur->selectedPort;
        sec_enable(dialog, cur->selectedPort);
        sec_select_line(dialog, cur->selectedPort);
        SetFocus(ports);
    }
    sec_bind(set, (uint32_t)set->m_port, false);

    static const char* const modes[] = {"None", "Manual", "Auto"};
    static const char* const responses[] = {"Filter", "Filter and Log", "Shutdown and Log"};
    for (const char* m : modes) SendDlgItemMessageA(dialog, IDC_SEC_MODE, CB_ADDSTRING, 0, (LPARAM)m);
    for (const char* r : responses) SendDlgItemMessageA(dialog, IDC_SEC_RESPONSE, CB_ADDSTRING, 0, (LPARAM)r);

    static const INT tabs[] = {3, 30, 120, 150};
    SendDlgItemMessageA(dialog, IDC_SEC_LOG, LB_SETTABSTOPS, 4, (LPARAM)tabs);
    SendDlgItemMessageA(dialog, IDC_SEC_LOGTITLES, LB_SETTABSTOPS, 4, (LPARAM)tabs);
    SendDlgItemMessageA(dialog, IDC_SEC_LOGTITLES, LB_ADDSTRING, 0, (LPARAM) "Resets\tTime\tPort\tUnauthorized Address");
    return TRUE;
}

static void sec_data_changed(HWND dialog) {
    SEC_VIEWSTATE* state = sec_state(dialog);
    SecurityControlSet* set = sec_control_set;
    if (!state || !set) return;
    uint32_t p;
    if (state->savedPort == 0) {
        p = sec_selected_port(dialog);
    } else {
        sec_select_line(dialog, state->savedPort);
        p = state->savedPort;
        state->savedPort = 0;
    }
    sec_cur(set)->selectedPort = p;
    sec_show_port(dialog, p);
}

LRESULT CV_STDCALL sec_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM, CV_VIEWINST* inst) {
    if (!inst || !inst->view) return 0;
    if (msg == WM_INITDIALOG) return sec_init_dialog(dialog, inst);
    SEC_VIEWSTATE* state = sec_state(dialog);
    if (!state) return 0;
    sec_control_set = state->set; // the bindings read this dialog's records
    switch (msg) {
    case WM_DESTROY:
        RemovePropA(dialog, sec_prop_state);
        delete state->set; // its fields and lists with it
        delete state;
        sec_control_set = NULL;
        return 0;
    case WM_COMMAND:
        return sec_command(dialog, wParam);
    case VWM_DATACHANGED:
        sec_data_changed(dialog);
        return 1;
    case VWM_SETDONE:
        CheckDlgButton(dialog, IDC_SEC_ALLPORTS, BST_UNCHECKED);
        sec_cur(state->set)->selectedPort = state->savedPort;
        return 0;
    default:
        return 0;
    }
}

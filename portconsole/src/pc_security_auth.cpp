// The authorised stations of the Security Summary ("Address Authorization"): the shown port's address
// list with Add, Remove and Purge. Add and Remove change the list and write it into the edit record's
// address slots, for the next OK or Apply; Purge applies at once.
#include <string.h>

#include "pc_security.h"
#include "resource.h"

// The list box on the screen is the working copy of the authorised addresses. Add and Remove alter
// its lines, and sec_rebuild_stations then parses the lines again into the slots of m_editPort and
// reports the change through OnFieldChanged. Purge skips that path: it clears the slots, sets the
// purge flag, replaces the change list with a single entry and sends the dialog an Apply. The
// enabling of the buttons is read back from the mode box and the list, so it has to run after both
// have their new contents.
static const char sec_caption_invalid[] = "Invalid Entry";

enum : int {
    SEC_LINE_MAX = 80, // characters of a line the rebuild reads
    SEC_TEXT_MAX = 127,
    SEC_ADDRESS_CHARS = 17, // six pairs and five separators
};

// A station is an address, not its spelling: the all-zero address is none in any separators.
bool sec_parse_station(const char* text, uint8_t mac[6]) {
    static const uint8_t zero[6] = {0};
    uint8_t parsed[6];
    if (!pc_parse_mac(text, false, parsed) || memcmp(parsed, zero, sizeof zero) == 0) return false;
    memcpy(mac, parsed, sizeof parsed);
    return true;
}

BOOL sec_is_station_text(const char* text) {
    uint8_t mac[6];
    return sec_parse_station(text, mac) ? TRUE : FALSE;
}

static LRESULT sec_stations(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageA(dialog, IDC_SEC_STATIONS, msg, wParam, lParam);
}

// Line i of the list into line (SEC_TEXT_MAX + 1 bytes), read as up to 80 characters; empty when the
// line is longer than the buffer.
static void sec_station_line(HWND dialog, LRESULT i, char* line) {
    line[0] = '\0';
    LRESULT n = sec_stations(dialog, LB_GETTEXTLEN, (WPARAM)i, 0);
    if (n >= 0 && n <= SEC_TEXT_MAX) sec_stations(dialog, LB_GETTEXT, (WPARAM)i, (LPARAM)line);
    line[SEC_LINE_MAX] = '\0';
}

// Whether a line of the list gives the same station, in whatever spelling.
static bool sec_station_listed(HWND dialog, const uint8_t mac[6]) {
    LRESULT lines = sec_stations(dialog, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < lines; ++i) {
        char line[SEC_TEXT_MAX + 1];
        sec_station_line(dialog, i, line);
        uint8_t listed[6];
        if (sec_parse_station(line, listed) && memcmp(listed, mac, 6) == 0) return true;
    }
    return false;
}

// Modes count from 1 and combo box lines from 0. The cast comes before the subtraction, so mode 0
// gives -1, which is also the CB_ERR of a box with no selection.
static bool sec_mode_shows(HWND dialog, uint32_t mode) {
    return SendDlgItemMessageA(dialog, IDC_SEC_MODE, CB_GETCURSEL, 0, 0) == (LRESULT)mode - 1;
}

void sec_enable_stations(HWND dialog, bool enabled) {
    bool manual = sec_mode_shows(dialog, SEC_MODE_MANUAL);
    bool lines = sec_stations(dialog, LB_GETCOUNT, 0, 0) > 0;
    EnableWindow(GetDlgItem(dialog, IDC_SEC_ADDRESS), manual);
    EnableWindow(GetDlgItem(dialog, IDC_SEC_ADD), manual && enabled);
    EnableWindow(GetDlgItem(dialog, IDC_SEC_REMOVE), enabled && lines && manual);
    // Purge goes with the port controls.
    EnableWindow(GetDlgItem(dialog, IDC_SEC_PURGE), enabled);
}

static void sec_invalid_entry(SecurityControlSet* set, const char* text) {
    MessageBoxA(set->m_view->hwndHost, text, sec_caption_invalid, MB_OK | MB_ICONEXCLAMATION);
}

void sec_rebuild_stations(SecurityControlSet* set, HWND dialog) {
    uint32_t p = sec_selected_port(dialog);
    SEC_PORTINFO* port = set->m_editPort;
    if (p < 1 || p > SEC_SHOWNPORTS || !port) return;
    memset(port->authAddr, 0, sizeof port->authAddr);
    LRESULT lines = sec_stations(dialog, LB_GETCOUNT, 0, 0);
    if (lines < 0) lines = 0;
    if (lines > (LRESULT)SEC_AUTHSLOTS) lines = SEC_AUTHSLOTS; // the record holds 8 slots
    port->currAuth = (uint32_t)lines;
    for (LRESULT i = 0; i < lines; ++i) {
        char line[SEC_TEXT_MAX + 1];
        sec_station_line(dialog, i, line);
        uint8_t mac[6];
        if (!sec_parse_station(line, mac)) {
            MessageBoxA(set->m_view->hwndHost, "Invalid MacAddress", "Error", MB_OK | MB_ICONEXCLAMATION);
            return; // the slots before it stay written; no change is recorded
        }
        memcpy(port->authAddr[i], mac, sizeof mac);
    }
    set->OnFieldChanged(dialog, IDC_SEC_STATIONS);
}

LRESULT sec_add_station(SecurityControlSet* set, HWND dialog, int) {
    char text[SEC_TEXT_MAX + 1] = "";
    GetDlgItemTextA(dialog, IDC_SEC_ADDRESS, text, sizeof text);
    const SEC_PORTINFO* port = set->m_editPort;
    uint32_t limit = 0;
    if (port) limit = sec_mode_shows(dialog, SEC_MODE_AUTO) ? port->maxAutoAuth : port->maxAuth;
    if (limit > SEC_AUTHSLOTS) limit = SEC_AUTHSLOTS; // the list never outgrows the record's slots

    if ((uint32_t)sec_stations(dialog, LB_GETCOUNT, 0, 0) >= limit) {
        sec_invalid_entry(set, "Max Addresses reached!\nRemove before adding more.");
        return 1;
    }
    uint8_t mac[6];
    bool valid = sec_parse_station(text, mac);
    if (valid && sec_station_listed(dialog, mac)) {
        sec_invalid_entry(set, "Duplicate Address");
        return 1;
    }
    if (!valid) {
        sec_invalid_entry(set, "Invalid Address");
        return 1;
    }
    // The address as typed; what follows it (a blank and anything after it) is not part of it.
    text[SEC_ADDRESS_CHARS] = '\0';
    LRESULT line = sec_stations(dialog, LB_ADDSTRING, 0, (LPARAM)text);
    if (line < 0) return 1;
    SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
    EnableWindow(GetDlgItem(dialog, IDC_SEC_REMOVE), TRUE);
    EnableWindow(GetDlgItem(dialog, IDC_SEC_PURGE), TRUE);
    sec_stations(dialog, LB_SETCURSEL, (WPARAM)line, 0);
    sec_rebuild_stations(set, dialog);
    return 1;
}

// With no line selected nothing is deleted, but the record is still rebuilt. The controls are
// updated after the deletion, so taking out the last line also disables Remove.
LRESULT sec_remove_station(SecurityControlSet* set, HWND dialog, int) {
    LRESULT line = sec_stations(dialog, LB_GETCURSEL, 0, 0);
    if (line != LB_ERR) sec_stations(dialog, LB_DELETESTRING, (WPARAM)line, 0);
    SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
    sec_enable_controls(set, dialog, sec_selected_port(dialog));
    sec_rebuild_stations(set, dialog);
    return 1;
}

LRESULT sec_purge_stations(SecurityControlSet* set, HWND dialog, int) {
    uint32_t p = sec_selected_port(dialog);
    SEC_PORTINFO* port = sec_port_record(set->m_block ? (SEC_INFO*)set->m_block->editRecord : NULL, p);
    // Record 0 is the template for all ports, so a missing selection must stop here.
    if (p < 1 || p > SEC_SHOWNPORTS || !port) return 1;
    memset(port->authAddr, 0, sizeof port->authAddr);
    port->purge = 1;
    sec_stations(dialog, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextA(dialog, IDC_SEC_ADDRESS, "");
    sec_enable_controls(set, dialog, p);
    set->OnFieldChanged(dialog, IDC_SEC_STATIONS);

    // Every pending change goes: the purge alone is applied, at once and without a question.
    set->ResetLists();
    if (set->m_changes) {
        // Item 8 has no row in sec_fields, so its entry is made by hand.
        set->m_changes->entries[0] = cvMakeItemRef(SEC_GROUP_PORT, 8, (uint16_t)p);
        set->m_changes->count = 1;
    }
    // SendMessageA returns after the Apply has been processed; sec_command notes the shown port on
    // the way.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(CV_IDAPPLY, 0), 0);
    return 1;
}

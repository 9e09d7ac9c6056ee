// The Auto Negotiate view (126): shows one port's auto-negotiation record, lets the operator enable or
// disable auto-negotiation and move capabilities between the available and the advertised lists, and
// leaves OK, Apply, Refresh, Cancel, Help and Restart (action 1, the descriptor's command) to the host.
#include <stdio.h>
#include <string.h>

#include "pc_autoneg.h"
#include "resource.h"

// Capability values of the list entries' item data.
enum : LPARAM {
    // These values must stay consecutive and start at AUTONEG_H10, because autoneg_recompute
    // subtracts it to get a bit number: AUTONEG_F100 gives 6 - 3 = 3, which is bit 0x8 of the set.
    AUTONEG_H10 = 3,
    AUTONEG_F10 = 4,
    AUTONEG_H100 = 5,
    AUTONEG_F100 = 6,
};

// Slots a table row leaves out are zero-filled, so a NULL text marks the end of a row with fewer
// than four entries.
struct PC_CAPENTRY {
    const char* text;
    // Stored as the list box item data. The advertised code is worked out from this and not from
    // the text, whose blanks differ between codes.
    LPARAM data;
};

// The entries of a capability code (codes 7 to 10 write "10mbs" with two blanks).
static const PC_CAPENTRY autoneg_entries[11][4] = {
    /* 0 */ {},
    /* 1 */ {},
    /* 2 */ {{"10mbs Half-Duplex", AUTONEG_H10}},
    /* 3 */ {{"10mbs Half-Duplex", AUTONEG_H10}},
    /* 4 */ {{"10mbs Half-Duplex", AUTONEG_H10}, {"10mbs Full-Duplex", AUTONEG_F10}},
    /* 5 */ {{"100mbs Half-Duplex", AUTONEG_H100}},
    /* 6 */ {{"100mbs Half-Duplex", AUTONEG_H100}, {"100mbs Full-Duplex", AUTONEG_F100}},
    /* 7 */ {{"10mbs  Half-Duplex", AUTONEG_H10}, {"100mbs Half-Duplex", AUTONEG_H100}},
    /* 8 */ {{"10mbs  Half-Duplex", AUTONEG_H10}, {"100mbs Half-Duplex", AUTONEG_H100}, {"100mbs Full-Duplex", AUTONEG_F100}},
    /* 9 */ {{"10mbs  Half-Duplex", AUTONEG_H10}, {"10mbs  Full-Duplex", AUTONEG_F10}, {"100mbs Half-Duplex", AUTONEG_H100}},
    /* 10 */
    {{"10mbs  Half-Duplex", AUTONEG_H10}, {"10mbs  Full-Duplex", AUTONEG_F10}, {"100mbs Half-Duplex", AUTONEG_H100},
     {"100mbs Full-Duplex", AUTONEG_F100}},
};

// The advertised code of a set of entries, H10 F10 H100 F100 as bits 0 to 3; 0 when no code matches.
static uint32_t autoneg_code_of(unsigned present) {
    // The inverse of autoneg_entries for codes 3 to 10. For example, half-duplex 10 with both 100
    // entries is 0x1 + 0x4 + 0x8 = 0xD, code 8. Codes 2 and 3 list the same single entry, and 3 is
    // the one given back.
    switch (present) {
    case 0x1: return 3;
    case 0x3: return 4;
    case 0x4: return 5;
    case 0xC: return 6;
    case 0x5: return 7;
    case 0xD: return 8;
    case 0x7: return 9;
    case 0xF: return 10;
    // Reached by the empty set and by mixtures such as full-duplex 10 alone (0x2).
    default: return 0;
    }
}

// The record's value is the index into these three tables, so the order of the texts is fixed by
// the values and a new text can only go at the end.
static const char* const autoneg_signaling_texts[] = {"None", "Detected", "Not Detected"};
static const char* const autoneg_config_texts[] = {"None", "Other", "Configuring", "Complete", "Disabled",
                                                   "Parallel Detect Fail"};
static const char* const autoneg_mau_texts[] = {"None", "Unknown", "10mbs", "10mbs Half-duplex", "10mbs Full-duplex",
                                                "100mbs Half-duplex", "100mbs Full-duplex"};

// Values the tables do not name show as "Unknown".
static const char* autoneg_text(const char* const* texts, size_t count, uint32_t value) {
    // The value is unsigned, so one comparison covers the whole range: with the three signaling
    // texts, 2 gives "Not Detected" and 3 gives "Unknown".
    return value < count ? texts[value] : "Unknown";
}
// The table argument must be the array itself. A pointer would make sizeof yield the wrong count.
#define AUTONEG_TEXT(table, value) autoneg_text(table, sizeof table / sizeof table[0], value)

static void autoneg_fill_list(HWND dialog, int id, uint32_t code) {
    HWND list = GetDlgItem(dialog, id);
    if (!list) return;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The list has already been emptied, so a code outside the table shows as an empty list and
    // never indexes past the last row.
    if (code > 10) return;
    for (const PC_CAPENTRY& e : autoneg_entries[code]) {
        // Codes 0 and 1 stop here at once and leave the list empty.
        if (!e.text) break;
        LRESULT i = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)e.text);
        // LB_ADDSTRING answers the position the line really got, which in a sorted list box is not
        // the order of adding. Its error values are negative, and then there is no line to attach
        // data to.
        if (i >= 0) SendMessageA(list, LB_SETITEMDATA, (WPARAM)i, e.data);
    }
}

static void autoneg_set_text(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    if (control) SetWindowTextA(control, text);
}

static void autoneg_set_number(HWND dialog, int id, uint32_t value) {
    // The longest value, 4294967295, takes ten digits and the closing zero.
    char text[16];
    snprintf(text, sizeof text, "%lu", (unsigned long)value);
    autoneg_set_text(dialog, id, text);
}

// Fills every control from the current record, except those whose item the operator has marked and not
// yet applied.
static void autoneg_fill(HWND dialog, HCV_UIVIEW view, const AUTONEG_INFO* cur) {
    for (uint8_t i = 1; i <= AUTONEG_ITEMS; ++i) {
        // The reference uses the item number for both item and column, the same form
        // autoneg_command marks with. Without this test, new data arriving during an edit would
        // overwrite the check box or the advertised list.
        if (guiIsItemMarked(view, cvMakeItemRef(i, i, 0))) continue;
        switch (i) {
        case 2: autoneg_set_text(dialog, IDC_AN_SYSNAME, cur->sysName); break;
        case 3: autoneg_set_text(dialog, IDC_AN_TYPE, cur->moduleType); break;
        case 4: autoneg_set_text(dialog, 4, cur->spare); break; // the template has no control 4
        case 5: autoneg_set_number(dialog, IDC_AN_PORTS, cur->ports); break;
        case 6: autoneg_set_number(dialog, IDC_AN_SLOT, cur->slot); break;
        case 7: autoneg_set_number(dialog, IDC_AN_PORT, cur->port); break;
        // Only 1 shows as checked; 2, which the command handler writes for disabled, and other
        // values show as unchecked.
        case 8: CheckDlgButton(dialog, IDC_AN_ENABLE, cur->adminStatus == 1 ? BST_CHECKED : BST_UNCHECKED); break;
        case 9: autoneg_set_text(dialog, IDC_AN_SIGNALING, AUTONEG_TEXT(autoneg_signaling_texts, cur->remoteSignaling)); break;
        case 10: autoneg_set_text(dialog, IDC_AN_CONFIG, AUTONEG_TEXT(autoneg_config_texts, cur->config)); break;
        case 11: autoneg_fill_list(dialog, IDC_AN_AVAILABLE, cur->capability); break;
        case 12: autoneg_fill_list(dialog, IDC_AN_ADVERTISED, cur->advertised); break;
        case 13: autoneg_fill_list(dialog, IDC_AN_RECEIVED, cur->received); break;
        case 14: autoneg_set_text(dialog, IDC_AN_MAUTYPE, AUTONEG_TEXT(autoneg_mau_texts, cur->mauType)); break;
        default: break; // 1, 15, 16: nothing
        }
    }
}

// Recomputes the edit record's advertised code from the advertised list; a list that matches no code
// leaves it as it is.
static void autoneg_recompute(HWND dialog, AUTONEG_INFO* edit) {
    HWND list = GetDlgItem(dialog, IDC_AN_ADVERTISED);
    unsigned present = 0;
    // A failed count is LB_ERR (-1), so the loop does not run and the set stays empty.
    LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        LRESULT data = SendMessageA(list, LB_GETITEMDATA, (WPARAM)i, 0);
        // The range test drops LB_ERR and lines that carry no capability value. Bits are combined
        // with OR, so two lines with the same value count once.
        if (data >= AUTONEG_H10 && data <= AUTONEG_F100) present |= 1u << (data - AUTONEG_H10);
    }
    uint32_t code = autoneg_code_of(present);
    if (code) edit->advertised = code;
    EnableWindow(GetDlgItem(dialog, CV_IDOK), TRUE);
}

static void autoneg_add(HWND dialog) {
    HWND from = GetDlgItem(dialog, IDC_AN_AVAILABLE);
    HWND to = GetDlgItem(dialog, IDC_AN_ADVERTISED);
    LRESULT sel = SendMessageA(from, LB_GETCURSEL, 0, 0);
    if (sel == LB_ERR) return;
    char text[64];
    LRESULT len = SendMessageA(from, LB_GETTEXTLEN, (WPARAM)sel, 0);
    // The length excludes the closing zero, so 63 characters is the longest text that fits the
    // buffer; LB_ERR is caught as a negative length.
    if (len < 0 || len >= (LRESULT)sizeof text) return;
    SendMessageA(from, LB_GETTEXT, (WPARAM)sel, (LPARAM)text);
    // A start index of -1 searches the whole list, so a text that is already advertised is not
    // added twice.
    if (SendMessageA(to, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text) != LB_ERR) return;
    LRESULT i = SendMessageA(to, LB_ADDSTRING, 0, (LPARAM)text);
    // The item data has to travel with the text, or autoneg_recompute would skip the new line.
    if (i >= 0) SendMessageA(to, LB_SETITEMDATA, (WPARAM)i, SendMessageA(from, LB_GETITEMDATA, (WPARAM)sel, 0));
}

static LRESULT autoneg_command(HWND dialog, HCV_UIVIEW view, WPARAM wParam) {
    CV_DATABLOCK* block = view->dataBlock;
    AUTONEG_INFO* edit = block ? (AUTONEG_INFO*)block->editRecord : NULL;
    // Changes are written to the edit record only, so without one there is nothing a click could
    // change.
    if (!edit) return 0;
    if (HIWORD(wParam) != BN_CLICKED) return 0;
    switch (LOWORD(wParam)) {
    case IDC_AN_ENABLE:
        edit->adminStatus = IsDlgButtonChecked(dialog, IDC_AN_ENABLE) == BST_CHECKED ? 1 : 2;
        guiMarkItem(view, cvMakeItemRef(AUTONEG_ID_ADMIN, AUTONEG_ID_ADMIN, 0));
        return 0;
    case IDC_AN_ADD:
        autoneg_add(dialog);
        // Runs after the list has changed, because it reads the code back from the list's lines.
        autoneg_recompute(dialog, edit);
        guiMarkItem(view, cvMakeItemRef(AUTONEG_ID_ADVERTISED, AUTONEG_ID_ADVERTISED, 0));
        return 1;
    case IDC_AN_DELETE: {
        HWND list = GetDlgItem(dialog, IDC_AN_ADVERTISED);
        LRESULT sel = SendMessageA(list, LB_GETCURSEL, 0, 0);
        // Only the advertised list shrinks. Adding never removes a line from the available list,
        // so the capability can be added again.
        if (sel != LB_ERR) SendMessageA(list, LB_DELETESTRING, (WPARAM)sel, 0);
        autoneg_recompute(dialog, edit);
        guiMarkItem(view, cvMakeItemRef(AUTONEG_ID_ADVERTISED, AUTONEG_ID_ADVERTISED, 0));
        return 1;
    }
    case IDC_AN_RESTART:
        // The host's default processing runs the descriptor's command: the data manager's action 1.
        guiMarkItem(view, cvMakeItemRef(AUTONEG_ID_RESTART, AUTONEG_ID_RESTART, 0));
        return 0;
    default:
        return 0;
    }
}

LRESULT CV_STDCALL autoneg_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM, CV_VIEWINST* inst) {
    HCV_UIVIEW view = inst ? inst->view : NULL;
    if (!view) return 0;
    switch (msg) {
    case WM_INITDIALOG:
        inst->hwndDlg = dialog;
        view->helpInfo = (CV_HELPINFO*)&autoneg_help;
        pc_colours = view->colours;
        return 1;
    case VWM_DATACHANGED: {
        // Display reads the current record while commands write the edit record; the item marks
        // keep the two from clashing on screen.
        const AUTONEG_INFO* cur = view->dataBlock ? (const AUTONEG_INFO*)view->dataBlock->curRecord : NULL;
        if (cur) autoneg_fill(dialog, view, cur);
        return 1;
    }
    case WM_COMMAND:
        return autoneg_command(dialog, view, wParam);
    default:
        return 0;
    }
}

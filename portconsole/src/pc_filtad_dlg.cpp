// The Add/Modify Address Filter dialog: the address and the ports of one filter entry of the stack
// Address Filters view. It edits the edit record's entry (`selected` for an add, which the view points at
// `scratch`; `scratch` for a modify) and sends nothing to the agent.
#include <string.h>

#include <hostapi/cvclasses.h>

#include "pc_filtad.h"
#include "resource.h"

// Lets the user enter one address and choose the ports that stay open to it, then writes both into
// an entry of the edit record. A port button in state 1 means the address is filtered on that
// port, the same sense as the entry's mask bits. filtad_run_dialog blocks until the dialog ends,
// and its parameter reaches the handlers through DWLP_USER. An accepted address goes into the
// entry while the user is still typing, the mask only on OK, so after Cancel the caller must not
// use the entry. The All Ports box and filtad_picked together decide what a port click does.
static const char filtad_prop_block[] = "ptr";
static const char filtad_prop_mode[] = "db_type";
static const char filtad_prop_inited[] = "inited";
static const char filtad_face_dlgport[] = "B 3244 B 3245";

enum : UINT {
    FILTAD_HELP_CONTEXT = 270,
    FILTAD_HELP_ADD = 5, // VWM_CONTEXTHELP's wParam towards the parent
    FILTAD_HELP_MODIFY = 6,
    FILTAD_ADDRESS_MAX = 255,
};

// The host's colour table (HCV_UIVIEW +0x38), as far as the dialog paints with it.
struct PC_COLOURTABLE {
    uint8_t reserved00[0x64];
    HBRUSH background; // +0x64
    uint8_t reserved68[0x8C - 0x68];
    uint32_t index; // +0x8C
    uint8_t reserved90[0xBC - 0x90];
    const COLORREF* colours; // +0xBC
};
// The offsets hold only where pointers take four bytes: background at 0x64 then ends at 0x68,
// where the next reserved run starts. With eight-byte pointers it would be aligned to 0x68, and
// the build stops here before wrong fields of the host's table are read.
static_assert(offsetof(PC_COLOURTABLE, background) == 0x64);
static_assert(offsetof(PC_COLOURTABLE, index) == 0x8C);
static_assert(offsetof(PC_COLOURTABLE, colours) == 0xBC);

// The id of the single picked port button (0 = none); the dialog is modal, one at a time.
static int filtad_picked;

// NULL until WM_INITDIALOG has stored the parameter, so code that earlier messages can reach has
// to test the result.
static FILTAD_DLGPARAM* filtad_param(HWND dialog) { return (FILTAD_DLGPARAM*)GetWindowLongPtrA(dialog, DWLP_USER); }

// The entry the dialog edits.
static FILTAD_ENTRY* filtad_dlg_entry(const FILTAD_DLGPARAM* param) {
    FILTAD_INFO* edit = param && param->block ? (FILTAD_INFO*)param->block->editRecord : NULL;
    if (!edit) return NULL;
    // A modify works on the copy in scratch, so the listed entry keeps its old values until the
    // action runs.
    return param->mode == FILTAD_DLG_ADD ? edit->selected : &edit->scratch;
}

static void filtad_button_state(HWND dialog, int id, int state) {
    SendDlgItemMessageA(dialog, id, SPBM_SETSTATE, (WPARAM)state, 0);
}

static int filtad_get_button_state(HWND dialog, int id) {
    return (int)SendDlgItemMessageA(dialog, id, SPBM_GETSTATE, 0, 0);
}

static void filtad_all_buttons(HWND dialog, int state) {
    for (int p = 1; p <= (int)FILTAD_SHOWNPORTS; ++p) filtad_button_state(dialog, IDC_AF_PORT1 + p - 1, state);
}

// Type and address change together and only after the text has passed its check; on a failure the
// entry keeps what it had. That lets the dialog call this for half-typed text.
uint32_t filtad_read_address(FILTAD_ENTRY* entry, FILTAD_ADDRKIND kind, const char* text) {
    if (!entry) return 0;
    switch (kind) {
    case FILTAD_KIND_MAC: {
        uint8_t mac[6];
        // Parsed into a local array first, so that a bad text cannot leave a partly written
        // address in the entry.
        if (!pc_parse_mac(text, true, mac)) return 0;
        entry->type = FILTAD_MAC;
        memcpy(entry->mac, mac, sizeof mac);
        return FILTAD_ACCEPTED;
    }
    case FILTAD_KIND_KVLNET:
        // The limit leaves room for the terminator: 31 characters are accepted, 32 are refused and
        // not cut short.
        if (strnlen(text, sizeof entry->kvlnetText) >= sizeof entry->kvlnetText) return CVS_BADNAMELEN;
        entry->type = FILTAD_KVLNET_ADDR;
        pc_copy_text(entry->kvlnetText, sizeof entry->kvlnetText, text);
        return FILTAD_ACCEPTED;
    case FILTAD_KIND_IP:
        if (strnlen(text, sizeof entry->ipText) >= sizeof entry->ipText) return CVS_BADNAMELEN;
        entry->type = FILTAD_IP_ADDR;
        pc_copy_text(entry->ipText, sizeof entry->ipText, text);
        return FILTAD_ACCEPTED;
    default:
        return CVS_BADADDRTYPE;
    }
}

static uint32_t filtad_read_dialog_address(HWND dialog) {
    char text[FILTAD_ADDRESS_MAX + 1] = "";
    GetDlgItemTextA(dialog, IDC_AF_ADDRESS, text, sizeof text);
    FILTAD_DLGPARAM* param = filtad_param(dialog);
    FILTAD_ADDRKIND kind = FILTAD_KIND_NONE;
    // A modify edits the MAC address, whatever kind of address the entry was added by: the modify
    // action sends the entry's MAC address as it stands, so a text taken as anything else would leave
    // the old address in place while the action reported success.
    if (param && param->mode == FILTAD_DLG_MODIFY)
        kind = FILTAD_KIND_MAC;
    else if (IsDlgButtonChecked(dialog, IDC_AF_MAC) == BST_CHECKED)
        kind = FILTAD_KIND_MAC;
    else if (IsDlgButtonChecked(dialog, IDC_AF_KVLNET) == BST_CHECKED)
        kind = FILTAD_KIND_KVLNET;
    else if (IsDlgButtonChecked(dialog, IDC_AF_IP) == BST_CHECKED)
        kind = FILTAD_KIND_IP;
    return filtad_read_address(filtad_dlg_entry(param), kind, text);
}

static BOOL filtad_dlg_init(HWND dialog, FILTAD_DLGPARAM* param) {
    SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)param);
    SetPropA(dialog, filtad_prop_block, (HANDLE)param->block);
    SetPropA(dialog, filtad_prop_mode, (HANDLE)(uintptr_t)param->mode);
    FILTAD_ENTRY* entry = filtad_dlg_entry(param);
    bool add = param->mode == FILTAD_DLG_ADD;

    for (uint32_t p = 1; p <= FILTAD_SHOWNPORTS; ++p) {
        int show = p <= param->portCount ? SW_SHOW : SW_HIDE;
        ShowWindow(GetDlgItem(dialog, IDC_AF_LABEL1 + (int)p - 1), show);
        ShowWindow(GetDlgItem(dialog, IDC_AF_PORT1 + (int)p - 1), show);
    }
    if (add) {
        SetWindowTextA(dialog, "Add Filter");
        EnableWindow(GetDlgItem(dialog, IDC_AF_IP), FALSE);
    } else {
        SetWindowTextA(dialog, "Modify Filter");
        CheckDlgButton(dialog, IDC_AF_MAC, BST_CHECKED);
        for (int id = IDC_AF_MAC; id <= IDC_AF_KVLNET; ++id) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    }

    for (int p = 1; p <= (int)FILTAD_SHOWNPORTS; ++p) SetDlgItemTextA(dialog, IDC_AF_PORT1 + p - 1, filtad_face_dlgport);
    filtad_picked = 0;

    int open = 0;
    if (add || !entry) {
        filtad_all_buttons(dialog, 1);
    } else {
        for (int p = 1; p <= (int)FILTAD_SHOWNPORTS; ++p) {
            int state = (entry->mask & (1u << (p - 1))) ? 1 : 0;
            filtad_button_state(dialog, IDC_AF_PORT1 + p - 1, state);
            if (state == 0) {
                ++open;
                filtad_picked = IDC_AF_PORT1 + p - 1;
            }
        }
    }
    if (open >= 2) {
        CheckDlgButton(dialog, IDC_AF_ALLPORTS, BST_CHECKED);
        filtad_picked = 0;
    } else {
        CheckDlgButton(dialog, IDC_AF_ALLPORTS, BST_UNCHECKED);
    }

    // In modify mode the (hidden) choice stays "MAC", whatever the entry was added by.
    uint32_t type = entry && add ? entry->type : FILTAD_MAC;
    int choice = IDC_AF_MAC;
    if (type == FILTAD_IP_NAME || type == FILTAD_IP_ADDR) choice = IDC_AF_IP;
    if (type == FILTAD_KVLNET_NAME || type == FILTAD_KVLNET_ADDR) choice = IDC_AF_KVLNET;
    CheckRadioButton(dialog, IDC_AF_MAC, IDC_AF_KVLNET, choice);

    char text[24] = "";
    if (!add && entry) pc_format_mac(text, sizeof text, entry->mac);
    SetDlgItemTextA(dialog, IDC_AF_ADDRESS, text);
    SetPropA(dialog, filtad_prop_inited, (HANDLE)1);
    return TRUE;
}

// A click on port button b, after the button changed its own state.
static void filtad_port_clicked(HWND dialog, int b) {
    bool all = IsDlgButtonChecked(dialog, IDC_AF_ALLPORTS) == BST_CHECKED;
    if (all && filtad_picked == 0) {
        filtad_button_state(dialog, b, 0); // in "all ports" mode every port stays allowed
        return;
    }
    // Without All Ports at most one port is open, so the earlier pick goes back to filtered before
    // the new one is remembered.
    if (!all && filtad_picked != 0) filtad_button_state(dialog, filtad_picked, 1);
    filtad_picked = b;
}

static LRESULT filtad_dlg_ok(HWND dialog) {
    // Read again although typing already stored the text: a change of the radio choice alone sends
    // no EN_CHANGE, and the same text may be invalid for the new kind.
    if (filtad_read_dialog_address(dialog) != FILTAD_ACCEPTED) {
        MessageBoxA(NULL, "Invalid Address", pc_caption_error, MB_OK | MB_ICONSTOP);
        return 0;
    }
    FILTAD_ENTRY* entry = filtad_dlg_entry(filtad_param(dialog));
    if (entry) {
        uint32_t mask = 0;
        // Rebuilds the mask from the buttons alone. For an add where port 3 was picked, bit 2
        // stays clear and the other 13 are set, which gives 0x3FFB.
        for (int p = 1; p <= (int)FILTAD_SHOWNPORTS; ++p)
            if (filtad_get_button_state(dialog, IDC_AF_PORT1 + p - 1) != 0) mask |= 1u << (p - 1);
        entry->mask = mask;
    }
    EndDialog(dialog, 1);
    return 1;
}

static LRESULT filtad_dlg_command(HWND dialog, UINT id, UINT code) {
    if (id >= IDC_AF_PORT1 && id < IDC_AF_PORT1 + FILTAD_SHOWNPORTS) {
        if (code == BN_CLICKED) filtad_port_clicked(dialog, (int)id);
        return 0;
    }
    switch (id) {
    case IDC_AF_ALLPORTS:
        if (code != BN_CLICKED) return 0;
        // Checking the box opens the ports, clearing it filters them all. Either way no single
        // pick is left, so filtad_picked has to be reset with the buttons.
        filtad_all_buttons(dialog, IsDlgButtonChecked(dialog, IDC_AF_ALLPORTS) == BST_CHECKED ? 0 : 1);
        filtad_picked = 0;
        return 0;
    case IDC_AF_ADDRESS:
        if (code != EN_CHANGE) return 0;
        filtad_read_dialog_address(dialog); // the entry keeps the last text that was accepted
        return 1;
    case IDOK:
        return code == BN_CLICKED ? filtad_dlg_ok(dialog) : 0;
    case IDCANCEL:
        if (code != BN_CLICKED) return 0;
        EndDialog(dialog, 0);
        return 1;
    case IDC_AF_HELP:
        if (code != BN_CLICKED) return 0;
        WinHelpA(GetParent(dialog), "ledghelp.hlp", HELP_CONTEXT, FILTAD_HELP_CONTEXT);
        return 1;
    default:
        return 0;
    }
}

static bool filtad_is_ctlcolor(UINT msg) {
    return msg == WM_CTLCOLOR || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

INT_PTR CALLBACK filtad_dlg_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of the switch because the result is a brush handle, not a yes or no. Returning
    // 0 when the colour table is missing leaves the system's colours in place.
    if (filtad_is_ctlcolor(msg)) {
        const PC_COLOURTABLE* colours = (const PC_COLOURTABLE*)pc_colours;
        if (!colours || !colours->colours) return 0;
        SetBkColor((HDC)wParam, colours->colours[colours->index]);
        return (INT_PTR)colours->background;
    }
    switch (msg) {
    case WM_INITDIALOG:
        return filtad_dlg_init(dialog, (FILTAD_DLGPARAM*)lParam);
    case WM_COMMAND:
        return filtad_dlg_command(dialog, LOWORD(wParam), HIWORD(wParam));
    case VWM_CONTEXTHELP: {
        FILTAD_DLGPARAM* param = filtad_param(dialog);
        WPARAM which = param && param->mode == FILTAD_DLG_MODIFY ? FILTAD_HELP_MODIFY : FILTAD_HELP_ADD;
        SendMessageA(GetParent(dialog), VWM_CONTEXTHELP, which, 0);
        return 1;
    }
    case WM_DESTROY:
        // Windows expects a window to remove the properties it added before it is gone, so each
        // SetPropA of the initialisation needs its counterpart here.
        RemovePropA(dialog, filtad_prop_block);
        RemovePropA(dialog, filtad_prop_mode);
        RemovePropA(dialog, filtad_prop_inited);
        return 0;
    default:
        return 0;
    }
}

INT_PTR filtad_run_dialog(FILTAD_DLGPARAM* param) {
    INT_PTR r = DialogBoxParamA(pc_module, IDD_ADDRESSFILTER, GetActiveWindow(), filtad_dlg_proc, (LPARAM)param);
    // DialogBoxParamA gives -1 or 0 when the dialog cannot be created; both become 0, so callers
    // treat a failure like Cancel.
    return r == 1 ? 1 : 0;
}

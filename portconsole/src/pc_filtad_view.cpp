// The stack Address Filters view (112): a procedure view over the data manager's records. It shows the
// unit's identification and filtering counters and one table row per filter entry, and asks the data
// manager for every change as an action (VWM_DOACTION), whose outcome comes back as VWM_ACTIONDONE. OK,
// Apply, Refresh, Cancel and Help are the host's default processing.
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include <hostapi/cvclasses.h>

#include "pc_filtad.h"
#include "resource.h"

// Picture-button faces: host bitmaps.
static const char filtad_face_add[] = "W 3240";
static const char filtad_face_delete[] = "W 3241";
static const char filtad_face_modify[] = "W 3242";
static const char filtad_face_save[] = "W 3243";
static const char filtad_face_port[] = "B 3244 B 3245";
static const char filtad_face_cellport[] = "ZB 3244 ZB 3245";
static const char filtad_face_cellselect[] = "ZB 3250 ZB 3249";

static const char filtad_default_file[] = "addr_flt.lis";

// The last clicked cell's row, and the module of the view's dialog window (its string 522 titles the
// save dialog). One Address Filters view works at a time.
static WORD filtad_last_row;
static HINSTANCE filtad_dialog_module;

// These four helpers pass a NULL on, so a caller can chain them and test only the last result.
static HCV_UIVIEW filtad_view_of(CV_VIEWINST* inst) { return inst ? inst->view : NULL; }
static CV_DATABLOCK* filtad_block_of(HCV_UIVIEW view) { return view ? view->dataBlock : NULL; }
static FILTAD_INFO* filtad_cur(CV_DATABLOCK* block) { return block ? (FILTAD_INFO*)block->curRecord : NULL; }
static FILTAD_INFO* filtad_edt(CV_DATABLOCK* block) { return block ? (FILTAD_INFO*)block->editRecord : NULL; }

static void filtad_error_box(const char* text) { MessageBoxA(NULL, text, pc_caption_error, MB_OK | MB_ICONSTOP); }

// ---------------------------------------------------------------------------------------------------
// The table's cells

static HWND filtad_cell(HWND dialog, HCV_UIVIEW view, int row, int column) {
    // Id 0 means that the table has no control for this row and column. The result is then NULL,
    // which filtad_set_state ignores, so a row that has no cell needs no test by callers that only
    // set a state.
    UINT id = guiScrollCellId(view, IDC_FILTAD_TABLE, row, column);
    return id ? GetDlgItem(dialog, (int)id) : NULL;
}

static void filtad_set_state(HWND button, int state) {
    if (button) SendMessageA(button, SPBM_SETSTATE, (WPARAM)state, 0);
}

static int filtad_top_row(HCV_UIVIEW view) { return guiScrollTopRow(view, IDC_FILTAD_TABLE); }
static int filtad_page_rows(HCV_UIVIEW view) { return guiScrollPageRows(view, IDC_FILTAD_TABLE); }

// Prepares the cells' faces and visibility without looking at any entry. It also releases the
// select buttons, so the selected row has to be pressed again afterwards.
static void filtad_row_init(HWND dialog, HCV_UIVIEW view, const FILTAD_INFO* cur, int first, int last) {
    for (int row = first; row <= last; ++row) {
        for (uint32_t p = 1; p <= FILTAD_SHOWNPORTS; ++p) {
            int show = p <= cur->portCount ? SW_SHOW : SW_HIDE;
            HWND port = filtad_cell(dialog, view, row, (int)p);
            if (port) {
                SetWindowTextA(port, filtad_face_cellport);
                ShowWindow(port, show);
            }
            HWND label = filtad_cell(dialog, view, row, FILTAD_COL_LABEL1 + (int)p - 1);
            if (label) ShowWindow(label, show);
        }
        HWND select = filtad_cell(dialog, view, row, FILTAD_COL_SELECT);
        if (select) {
            SetWindowTextA(select, filtad_face_cellselect);
            filtad_set_state(select, 0);
        }
    }
}

// Every shown row: the entry's port mask and address. A row without an entry is emptied, so that an
// entry deleted or read away does not stay on the screen.
static void filtad_row_fill(HWND dialog, HCV_UIVIEW view, FILTAD_INFO* cur) {
    int top = filtad_top_row(view);
    int page = filtad_page_rows(view);
    for (int row = top; row < top + page; ++row) {
        // Rows count from 1 and may run past the list. With 3 entries and a page of 10 from row 1,
        // rows 4 to 10 get no entry, so their port buttons are released and their address is
        // blank.
        FILTAD_ENTRY* entry = (uint32_t)row <= cur->entryCount ? filtad_list_at(&cur->entries, (uint32_t)row) : NULL;
        for (uint32_t p = 1; p <= FILTAD_SHOWNPORTS; ++p)
            filtad_set_state(filtad_cell(dialog, view, row, (int)p), entry && (entry->mask & (1u << (p - 1))) ? 1 : 0);
        HWND address = filtad_cell(dialog, view, row, FILTAD_COL_ADDRESS);
        if (!address) continue;
        char text[24] = "";
        if (entry) pc_format_mac(text, sizeof text, entry->mac);
        SetWindowTextA(address, text);
    }
}

// The row of the selected entry, 0 when none is selected or it is no longer listed (then none is).
static int filtad_selected_row(FILTAD_INFO* cur, FILTAD_INFO* edit) {
    if (!edit->selected) return 0;
    uint32_t row = filtad_list_position(&cur->entries, edit->selected);
    if (row == 0) edit->selected = NULL;
    return (int)row;
}

static void filtad_press_selected(HWND dialog, HCV_UIVIEW view, FILTAD_INFO* cur, FILTAD_INFO* edit) {
    int row = filtad_selected_row(cur, edit);
    if (row) filtad_set_state(filtad_cell(dialog, view, row, FILTAD_COL_SELECT), 1);
}

static void filtad_release_selected(HWND dialog, HCV_UIVIEW view, FILTAD_INFO* cur, FILTAD_INFO* edit) {
    int row = filtad_selected_row(cur, edit);
    if (row) filtad_set_state(filtad_cell(dialog, view, row, FILTAD_COL_SELECT), 0);
}

// Works on the shown rows and not on the selection, since after a scroll or a change of the list
// the pressed button may no longer belong to the selected entry's row.
static void filtad_clear_selects(HWND dialog, HCV_UIVIEW view) {
    int top = filtad_top_row(view);
    int page = filtad_page_rows(view);
    for (int row = top; row < top + page; ++row) filtad_set_state(filtad_cell(dialog, view, row, FILTAD_COL_SELECT), 0);
}

// Brings the shown rows in line with the list. The offset is the first row of the page whose cells
// need preparing: with top 5, a page of 10 and offset 7, rows 12 to 14 are prepared. Offset 0
// prepares the whole page, and an offset equal to the page size prepares none. Filling always
// covers the whole page.
static void filtad_row_redraw(HWND dialog, HCV_UIVIEW view, int offset) {
    CV_DATABLOCK* block = filtad_block_of(view);
    FILTAD_INFO* cur = filtad_cur(block);
    FILTAD_INFO* edit = filtad_edt(block);
    if (!cur) return;
    filtad_clear_selects(dialog, view);
    int top = filtad_top_row(view);
    int page = filtad_page_rows(view);
    if (offset < page) filtad_row_init(dialog, view, cur, top + offset, top + page - 1);
    filtad_row_fill(dialog, view, cur);
    // Has to come last, because both the clearing and the preparation above release the select
    // buttons.
    if (edit) filtad_press_selected(dialog, view, cur, edit);
}

// ---------------------------------------------------------------------------------------------------
// Messages

static BOOL filtad_init_dialog(HWND dialog, CV_VIEWINST* inst) {
    inst->hwndDlg = dialog;
    HCV_UIVIEW view = filtad_view_of(inst);
    CV_DATABLOCK* block = filtad_block_of(view);
    view->helpInfo = (CV_HELPINFO*)&filtad_help;
    // The Add/Modify dialog paints from this shared pointer, so it has to be set before that
    // dialog can open.
    pc_colours = view->colours;
    filtad_dialog_module = (HINSTANCE)GetWindowLongPtrA(dialog, GWLP_HINSTANCE);
    filtad_last_row = 0;

    SetDlgItemTextA(dialog, IDC_FILTAD_ADD, filtad_face_add);
    SetDlgItemTextA(dialog, IDC_FILTAD_DELETE, filtad_face_delete);
    SetDlgItemTextA(dialog, IDC_FILTAD_MODIFY, filtad_face_modify);
    SetDlgItemTextA(dialog, IDC_FILTAD_SAVE, filtad_face_save);
    for (int p = 1; p <= (int)FILTAD_SHOWNPORTS; ++p) SetDlgItemTextA(dialog, IDC_FILTAD_TABLE + p, filtad_face_port);

    FILTAD_INFO* cur = filtad_cur(block);
    if (cur) {
        int top = filtad_top_row(view);
        filtad_row_init(dialog, view, cur, top, top + filtad_page_rows(view) - 1);
    }
    return TRUE;
}

static void filtad_data_changed(HWND dialog, HCV_UIVIEW view) {
    CV_DATABLOCK* block = filtad_block_of(view);
    FILTAD_INFO* cur = filtad_cur(block);
    if (!cur) return;
    CV_DATABASE* db = pc_block_database(block);
    // The item number serves three uses: it picks the field, it is the id of the control that
    // shows it, and k - 1 is its place in block->cells. Item 7, for example, is staticEntries,
    // control 7 and cells[6].
    for (uint8_t k = 1; k <= FILTAD_ITEMS; ++k) {
        if (k == 11 || k == 12) {
            filtad_row_redraw(dialog, view, filtad_page_rows(view)); // the shown rows, selection pressed
            continue;
        }
        const uint32_t* value = NULL;
        const char* text = NULL;
        switch (k) {
        case 2: text = cur->sysName; break;
        case 3: text = cur->model; break;
        case 5: value = &cur->portCount; break;
        case 6: value = &cur->slot; break;
        case 7: value = &cur->staticEntries; break;
        case 8: value = &cur->maxStaticEntries; break;
        case 9: value = &cur->nvStaticEntries; break;
        case 10: value = &cur->maxNvStaticEntries; break;
        default: continue; // items 1, 4 and 13 to 15 have no control
        }
        // A marked item keeps the text it shows; new data does not overwrite it.
        if (guiIsItemMarked(view, cvMakeItemRef(k, k, 0))) continue;
        // A block without a cell array counts as fully available; only a cell's CVI_UNAVAILABLE
        // bit turns its item into "NA".
        bool available = !(block->cells && (block->cells[k - 1].status & CVI_UNAVAILABLE));
        // For this block type the port count shows as "NA" unless the database attribute is 4.
        // Without a database the test is skipped and the count is shown.
        if (k == 5 && block->typeId == 9 && db && db->attribute != 4) available = false;
        char number[16];
        if (!available) {
            text = "NA";
        } else if (value) {
            snprintf(number, sizeof number, "%lu", (unsigned long)*value);
            text = number;
        }
        SetDlgItemTextA(dialog, k, text);
    }
}

// Callers inspect edit->selected right after this returns, so the send has to stay synchronous; a
// posted message would let them clear or free the entry before the action had used it. Without a
// host window nothing runs and no outcome is reported.
static void filtad_do_action(CV_DATABLOCK* block, int code) {
    HWND target = block->view ? block->view->hwndHost : NULL;
    // The host runs the action and answers with VWM_ACTIONDONE before the send returns.
    if (target) SendMessageA(target, VWM_DOACTION, 0, (LPARAM)code);
}

static void filtad_save(HWND dialog, CV_DATABLOCK* block, FILTAD_INFO* edit) {
    pc_copy_text(edit->fileName, sizeof edit->fileName, filtad_default_file);
    // The file dialog edits this local copy, and the record takes the chosen name only after OK.
    char file[256];
    pc_copy_text(file, sizeof file, edit->fileName);
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    char title[256] = "";
    bool hasTitle = LoadStringA(filtad_dialog_module, IDS_FILTAD_SAVETITLE, title, sizeof title) > 0;

    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    // The pairs of a filter list end with an extra NUL. The literal's own terminator supplies it,
    // after the one written behind the pattern.
    ofn.lpstrFilter = " \0*.lis\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = hasTitle ? title : NULL;
    // save_filter_list opens the file with mode "w", which empties an existing one, so the
    // question about overwriting has to be asked here.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    // Also taken when the chosen path does not fit into file: the call then fails and no action
    // starts.
    if (!GetSaveFileNameA(&ofn)) return;
    pc_copy_text(edit->fileName, sizeof edit->fileName, file);
    filtad_do_action(block, FILTAD_SAVE);
}

static void filtad_add(HWND dialog, HCV_UIVIEW view, CV_DATABLOCK* block, FILTAD_INFO* cur, FILTAD_INFO* edit) {
    // Must come before selected is pointed at scratch: the release looks the entry up in the list,
    // and scratch is never listed, so the button would stay pressed and selected would be cleared.
    filtad_release_selected(dialog, view, cur, edit);
    edit->selected = &edit->scratch;
    memset(&edit->scratch, 0, sizeof edit->scratch);
    edit->scratch.type = FILTAD_MAC;
    // Only a starting value: for an add the dialog sets its buttons without reading the mask, and
    // OK replaces it.
    edit->scratch.mask = 0xFF;

    FILTAD_DLGPARAM param = {block, view, FILTAD_DLG_ADD, cur->portCount};
    FILTAD_ENTRY* entry = NULL;
    // Allocated only after OK, so Cancel has nothing to free. Cancel and a failed allocation both
    // leave entry NULL and end the add without a message.
    if (filtad_run_dialog(&param) == 1) entry = (FILTAD_ENTRY*)utilAlloc(sizeof(FILTAD_ENTRY));
    if (!entry) {
        edit->selected = NULL;
        return;
    }
    *entry = edit->scratch;
    entry->next = entry->prev = NULL;
    // The action takes the new entry from here, no longer scratch, because the list keeps the
    // entry beyond this call while scratch is reused by the next add or modify.
    edit->selected = entry;
    filtad_do_action(block, FILTAD_ADD);

    // Three results are told apart: selected is NULL when the entry was released, listed when the
    // add succeeded, and set but unlisted when it is still owned here. A data manager that freed
    // the entry without clearing selected would cause a second free.
    if (edit->selected && filtad_list_position(&cur->entries, edit->selected) == 0) {
        // The action never ran (the data manager releases the entry on every outcome it sees), so
        // the entry is still the view's.
        utilFree(edit->selected);
        edit->selected = NULL;
    }
    int row = filtad_selected_row(cur, edit);
    if (!row) return;
    filtad_set_state(filtad_cell(dialog, view, row, FILTAD_COL_SELECT), 1);
    int top = filtad_top_row(view);
    int page = filtad_page_rows(view);
    if (row >= top && row < top + page) return;
    // Centres the new row, then keeps the page inside the list. With 30 entries, a page of 10 and
    // row 30, the first guess is 25; 25 + 9 is past 30, so the top becomes 21 and rows 21 to 30
    // show. A list shorter than the page gives a value below 1, which is raised to 1.
    int newTop = row - page / 2;
    if (newTop + page - 1 > (int)cur->entryCount) newTop = (int)cur->entryCount - page + 1;
    if (newTop < 1) newTop = 1;
    HWND container = GetDlgItem(dialog, IDC_FILTAD_TABLE);
    SendMessageA(dialog, VWM_SCROLLTO, 4, MAKELONG(newTop, LOWORD((uintptr_t)container)));
}

static void filtad_modify(HCV_UIVIEW view, CV_DATABLOCK* block, FILTAD_INFO* cur, FILTAD_INFO* edit) {
    // The selection may have left the list since the click, so it is looked up again before its
    // contents are copied.
    if (!edit->selected || filtad_list_position(&cur->entries, edit->selected) == 0) {
        edit->selected = NULL;
        filtad_error_box("No filter selected");
        return;
    }
    // The dialog changes only this copy, while selected goes on naming the original, so the action
    // has both the old and the new values. After Cancel the listed entry is unchanged.
    edit->scratch = *edit->selected;
    FILTAD_DLGPARAM param = {block, view, FILTAD_DLG_MODIFY, cur->portCount};
    if (filtad_run_dialog(&param) == 1) filtad_do_action(block, FILTAD_MODIFY);
}

static LRESULT filtad_cell_command(HWND dialog, HCV_UIVIEW view, FILTAD_INFO* cur, FILTAD_INFO* edit, UINT id,
                                   UINT code) {
    LONG pos = guiScrollCellPos(view, id);
    // The position packs the row in the low word and the column in the high word: 0x00020005 is
    // row 5, column 2, a port button, and is left alone below.
    int row = LOWORD(pos);
    int column = HIWORD(pos);
    filtad_last_row = (WORD)row;
    if (column != FILTAD_COL_SELECT) return 0;
    HWND cell = GetDlgItem(dialog, (int)id);
    if (code == BN_CLICKED) {
        // The old row is released before the new one is pressed, so one select button at most is
        // down. Clicking the selected row again leaves it selected.
        filtad_release_selected(dialog, view, cur, edit);
        edit->selected = (uint32_t)row <= cur->entryCount ? filtad_list_at(&cur->entries, (uint32_t)row) : NULL;
        // A row without an entry selects nothing, and its button does not stay pressed.
        filtad_set_state(cell, edit->selected ? 1 : 0);
        return 1;
    }
    if (code == BN_DOUBLECLICKED) {
        // Works on the selection that an earlier click made; without one filtad_modify only shows
        // its message.
        filtad_modify(view, filtad_block_of(view), cur, edit);
        filtad_release_selected(dialog, view, cur, edit);
        edit->selected = NULL;
        // The release above reaches the button only through a listed selection, so the cell is
        // also released directly.
        filtad_set_state(cell, 0);
        // As after the Modify button: the shown rows follow the modified entry.
        filtad_row_redraw(dialog, view, 0);
        return 1;
    }
    return 0;
}

static LRESULT filtad_command(HWND dialog, HCV_UIVIEW view, WPARAM wParam) {
    CV_DATABLOCK* block = filtad_block_of(view);
    FILTAD_INFO* cur = filtad_cur(block);
    FILTAD_INFO* edit = filtad_edt(block);
    if (!cur || !edit) return 0;
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // Every id above the table's own is taken for a table cell, so a new button of the view needs
    // a lower id or it never reaches the switch.
    if (id > IDC_FILTAD_TABLE) return filtad_cell_command(dialog, view, cur, edit, id, code);
    if (code != BN_CLICKED) return 0;

    switch (id) {
    case IDC_FILTAD_SAVE:
        filtad_save(dialog, block, edit);
        return 1;
    case IDC_FILTAD_DELETE:
        if (!edit->selected) {
            filtad_error_box("No filter selected");
            return 1;
        }
        filtad_do_action(block, FILTAD_DELETE);
        // Still selected: the delete failed.
        filtad_release_selected(dialog, view, cur, edit);
        edit->selected = NULL;
        return 1;
    case IDC_FILTAD_ADD:
        filtad_add(dialog, view, block, cur, edit);
        return 1;
    case IDC_FILTAD_MODIFY:
        filtad_modify(view, block, cur, edit);
        // The selection ends here whether the modify succeeded, failed or was cancelled, so the
        // next Modify or Delete needs a new click.
        filtad_release_selected(dialog, view, cur, edit);
        edit->selected = NULL;
        filtad_row_redraw(dialog, view, 0);
        return 1;
    case IDC_FILTAD_DELETEALL:
        if (MessageBoxA(NULL, "Confirm delete of Filter", pc_caption_confirm, MB_YESNO | MB_ICONSTOP) == IDYES)
            filtad_do_action(block, FILTAD_PURGE);
        return 1;
    case CV_IDREFRESH:
        filtad_release_selected(dialog, view, cur, edit);
        // A refresh can take the entry out of the list, so the selection is given up before the
        // host starts it.
        edit->selected = NULL;
        return 0; // the host runs the refresh callback
    default:
        return 0;
    }
}

// Runs inside the send of filtad_do_action, so an error box has to be closed before the add,
// delete or modify that asked for the action goes on. Success stays silent.
static void filtad_action_done(LPARAM status) {
    switch ((uint32_t)status) {
    case CVS_OK: break;
    case CVS_BADVALUE: filtad_error_box("Bad Value, Set Failed"); break;
    case CVS_DUPLICATE: filtad_error_box("Duplicate Address"); break;
    default: filtad_error_box("Generic SNMP Error"); break;
    }
}

LRESULT CV_STDCALL filtad_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst) {
    HCV_UIVIEW view = filtad_view_of(inst);
    // Without a view there is no record to work on, so the handlers below may rely on view being
    // set, but not on its data block.
    if (!view) return 0;
    switch (msg) {
    case WM_INITDIALOG:
        return filtad_init_dialog(dialog, inst);
    case WM_COMMAND:
        return filtad_command(dialog, view, wParam);
    case VWM_DATACHANGED:
        filtad_data_changed(dialog, view);
        return 1;
    case VWM_SCROLLTO:
        if (wParam != IDC_FILTAD_TABLE) return 0;
        // The high word carries the offset of the first row whose cells need preparing, as
        // filtad_row_redraw expects it.
        filtad_row_redraw(dialog, view, HIWORD(lParam));
        return 1;
    case VWM_GETROWCOUNT: {
        if (wParam != IDC_FILTAD_TABLE) return 1;
        FILTAD_INFO* cur = filtad_cur(filtad_block_of(view));
        // The count comes from the record's entryCount, the same limit that filling and selecting
        // rows use, so the table's length and its contents agree. It is 0 while there is no
        // record.
        return cur ? (LRESULT)cur->entryCount : 0;
    }
    case VWM_ACTIONDONE:
        filtad_action_done(lParam);
        return 0;
    default:
        return 0;
    }
}

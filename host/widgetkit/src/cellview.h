// How one cell of a row shows: the one reading of a PT_ROW that painting and the text dump share.
#pragma once

#include <string.h>

#include <string>

#include <hostapi/ptgrid.h>

namespace widgetkit {

struct CellView {
    bool present;       // the row has this cell (record, arrays and column within its count)
    int kind;           // PTC_ kind, -1 when not present
    const char* text;   // text kinds: the text ("" for no value); else NULL
    HBITMAP picture;    // picture kinds: the picture shown (a toggle's by its state); NULL for none
    HBITMAP value;      // the cellValues picture (toggle and picture kinds)
    HBITMAP altValue;   // the cellAltValues picture (toggles)
    int state;          // toggles: the state; else 0
    bool inert;         // a toggle with state -1: shows nothing, clicks do nothing
};

inline bool isTextKind(int kind) {
    return kind == PTC_TEXT || kind == PTC_EDIT || kind == PTC_EDIT2 || kind == PTC_LIST;
}

inline bool isPictureKind(int kind) { return kind == PTC_IMAGE || kind == PTC_TOGGLE || kind == PTC_BUTTON; }

inline HBITMAP pictureIn(void* const* values, int column) {
    if (!values || !values[column])
        return NULL;
    return *static_cast<const HBITMAP*>(values[column]);
}

// Reads only what the cell's kind gives meaning to: the states of other cells may be uninitialised.
inline CellView viewCell(const PT_ROW* row, int column) {
    CellView v = {false, -1, NULL, NULL, NULL, NULL, 0, false};
    if (!row || column < 0 || column >= row->columnCount || !row->cellKinds || !row->cellValues)
        return v;
    v.present = true;
    v.kind = row->cellKinds[column];
    if (isTextKind(v.kind)) {
        const char* text = static_cast<const char*>(row->cellValues[column]);
        v.text = text ? text : "";
    } else if (isPictureKind(v.kind)) {
        v.value = pictureIn(row->cellValues, column);
        v.picture = v.value;
        if (v.kind == PTC_TOGGLE) {
            v.altValue = pictureIn(row->cellAltValues, column);
            v.state = row->cellStates ? row->cellStates[column] : -1;
            v.inert = v.state == -1;
            v.picture = v.inert ? NULL : v.state == 1 ? v.altValue : v.value;
        }
    }
    return v;
}

// The text a drop-down entry shows: its PT_LISTITEM's text, or the combo box's own text for an entry
// without item data; "" for no such entry.
inline std::string entryText(HWND combo, int index) {
    LRESULT data = SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    if (data == CB_ERR)
        return "";
    if (data) {
        const PT_LISTITEM* item = reinterpret_cast<const PT_LISTITEM*>(data);
        return item->text ? item->text : "";
    }
    LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(strlen(text.c_str()));
    return text;
}

} // namespace widgetkit

/*
 * Builds, fills and frees the column layout that a parent hands to a grid window. ptNewLayout
 * makes the block and its per-column arrays, ptSetColumn fills one column with its own copy of the
 * title, and ptSetupGrid sends the result and then frees it. ptStrDup supplies the text copies
 * here and for cells and list entries.
 */
#include <string.h>

#include <ptgrid/helpers.h>

char* ptStrDup(const char* text) {
    if (!text)
        text = "";
    // NULL has become an empty text by now, so a NULL result means only that memory ran out.
    size_t bytes = strlen(text) + 1;
    char* copy = static_cast<char*>(ptAlloc(bytes));
    if (copy)
        memcpy(copy, text, bytes);
    return copy;
}

PT_LAYOUT* ptNewLayout(int columnCount, int spacing, int fixedColumns, int headerLines) {
    if (columnCount < 0)
        return NULL;
    PT_LAYOUT* layout = static_cast<PT_LAYOUT*>(ptAlloc(sizeof(PT_LAYOUT)));
    if (!layout)
        return NULL;
    size_t count = static_cast<size_t>(columnCount);
    layout->columnCount = columnCount;
    layout->columnWidths = static_cast<int*>(ptAlloc(count * sizeof(int)));
    layout->columnTitles = static_cast<char**>(ptAlloc(count * sizeof(char*)));
    layout->columnFlags = static_cast<int*>(ptAlloc(count * sizeof(int)));
    // Checked together once all three are stored, so ptFreeLayout can release whichever were
    // allocated; it needs the titles array zeroed.
    if (!layout->columnWidths || !layout->columnTitles || !layout->columnFlags) {
        ptFreeLayout(layout);
        return NULL;
    }
    layout->textColor = GetSysColor(COLOR_WINDOWTEXT);
    for (int& s : layout->spacing)
        s = spacing;
    layout->fixedColumns = fixedColumns;
    layout->headerLines = headerLines;
    layout->reserved44 = 0;
    layout->backColor = GetSysColor(COLOR_BTNFACE);
    layout->reserved52 = 1;
    layout->reserved56 = -1;
    return layout;
}

BOOL ptSetColumn(PT_LAYOUT* layout, int column, const char* title, int width, int flag) {
    if (!layout || column < 0 || column >= layout->columnCount || !layout->columnTitles)
        return FALSE;
    // Copied before the old title is freed, so a failure leaves the column unchanged and title may
    // even be the column's current text.
    char* copy = ptStrDup(title);
    if (!copy)
        return FALSE;
    ptFree(layout->columnTitles[column]);
    layout->columnTitles[column] = copy;
    layout->columnWidths[column] = width;
    layout->columnFlags[column] = flag;
    return TRUE;
}

void ptFreeLayout(PT_LAYOUT* layout) {
    if (!layout)
        return;
    if (layout->columnTitles) {
        for (int c = 0; c < layout->columnCount; ++c)
            ptFree(layout->columnTitles[c]);
    }
    ptFree(layout->columnTitles);
    ptFree(layout->columnWidths);
    ptFree(layout->columnFlags);
    ptFree(layout);
}

// Takes over layout and frees it whatever the grid answers, so the caller must not use it again.
LRESULT ptSetupGrid(HWND grid, PT_LAYOUT* layout, HFONT cellFont, HFONT gridFont) {
    LRESULT result = SendMessageA(grid, PTM_SETLAYOUT, 0, reinterpret_cast<LPARAM>(layout));
    // The grid has copied what it keeps by now.
    ptFreeLayout(layout);
    SendMessageA(grid, PTM_SETCELLFONT, reinterpret_cast<WPARAM>(cellFont), 0);
    SendMessageA(grid, WM_SETFONT, reinterpret_cast<WPARAM>(gridFont), 0);
    return result;
}

/*
 * Makes and frees the records behind combo box entries, each owning a heap copy of its text, and
 * attaches them as item data.
 */
#include <ptgrid/helpers.h>

PT_LISTITEM* ptNewListItem(const char* text) {
    PT_LISTITEM* item = static_cast<PT_LISTITEM*>(ptAlloc(sizeof(PT_LISTITEM)));
    if (!item)
        return NULL;
    item->text = ptStrDup(text);
    if (!item->text) {
        ptFree(item);
        return NULL;
    }
    return item;
}

void ptFreeListItem(PT_LISTITEM* item) {
    if (!item)
        return;
    ptFree(item->extra);
    ptFree(item->text);
    ptFree(item);
}

int ptAddListEntry(HWND combo, PT_LISTITEM* item) {
    LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, 0);
    // CB_ERR and CB_ERRSPACE are both negative, so either failure comes back as CB_ERR.
    if (index < 0)
        return CB_ERR;
    if (SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)) == CB_ERR)
        return CB_ERR;
    return static_cast<int>(index);
}

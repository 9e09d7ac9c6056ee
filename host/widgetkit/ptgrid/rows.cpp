/*
 * Builds grid rows, fills and reads their cells, and passes rows to the grid as list-box item
 * data. A row keeps parallel arrays indexed by column, and the kind decides how a cell's value is
 * read: as text or as a block holding a bitmap handle. The setters allocate the new value first
 * and store it through putCell, so a failed call leaves the cell as it was. The readers go through
 * ptCellKind for the bounds check.
 */
#include <ptgrid/helpers.h>

namespace {

bool hasCell(const PT_ROW* row, int column) {
    return row && column >= 0 && column < row->columnCount && row->cellKinds && row->cellValues &&
           row->cellAltValues && row->cellStates;
}

bool isTextKind(int kind) {
    return kind == PTC_TEXT || kind == PTC_EDIT || kind == PTC_EDIT2 || kind == PTC_LIST;
}

// Wraps the handle in a heap block so that a picture cell can be freed with ptFree like a text
// cell; the bitmap itself is not deleted with the block.
HBITMAP* newPictureBlock(HBITMAP bitmap) {
    HBITMAP* block = static_cast<HBITMAP*>(ptAlloc(sizeof(HBITMAP)));
    if (block)
        *block = bitmap;
    return block;
}

// Replaces the cell's value and second picture, freeing the old ones.
void putCell(PT_ROW* row, int column, int kind, void* value, void* altValue) {
    // cellStates is left alone: ptCellState reads it only for a toggle, and ptSetCellToggle writes
    // it after this call.
    ptFree(row->cellValues[column]);
    ptFree(row->cellAltValues[column]);
    row->cellKinds[column] = kind;
    row->cellValues[column] = value;
    row->cellAltValues[column] = altValue;
}

} // namespace

PT_ROW* ptNewRow(int columnCount, void* rowData) {
    if (columnCount < 0)
        return NULL;
    PT_ROW* row = static_cast<PT_ROW*>(ptAlloc(sizeof(PT_ROW)));
    if (!row)
        return NULL;
    size_t count = static_cast<size_t>(columnCount);
    row->columnCount = columnCount;
    row->cellKinds = static_cast<int*>(ptAlloc(count * sizeof(int)));
    row->cellValues = static_cast<void**>(ptAlloc(count * sizeof(void*)));
    row->cellAltValues = static_cast<void**>(ptAlloc(count * sizeof(void*)));
    row->cellStates = static_cast<int*>(ptAlloc(count * sizeof(int)));
    if (!row->cellKinds || !row->cellValues || !row->cellAltValues || !row->cellStates) {
        ptFreeRow(row); // rowData is not attached yet, so it stays the caller's
        return NULL;
    }
    row->rowData = rowData;
    return row;
}

void ptReleaseCellValues(PT_ROW* row) {
    if (!row)
        return;
    // Each array is tested by itself because ptNewRow also frees rows whose arrays were only
    // partly allocated. Clearing the pointers lets ptFreeRow run later without freeing a value
    // twice; the kinds stay.
    for (int c = 0; c < row->columnCount; ++c) {
        if (row->cellValues) {
            ptFree(row->cellValues[c]);
            row->cellValues[c] = NULL;
        }
        if (row->cellAltValues) {
            ptFree(row->cellAltValues[c]);
            row->cellAltValues[c] = NULL;
        }
    }
}

void ptFreeRow(PT_ROW* row) {
    if (!row)
        return;
    // The values go first, while the arrays that point to them still exist.
    ptReleaseCellValues(row);
    ptFree(row->rowData);
    ptFree(row->cellKinds);
    ptFree(row->cellValues);
    ptFree(row->extra);
    ptFree(row->cellAltValues);
    ptFree(row->cellStates);
    ptFree(row);
}

BOOL ptSetCellText(PT_ROW* row, int column, int kind, const char* text) {
    if (!hasCell(row, column) || !isTextKind(kind))
        return FALSE;
    char* copy = ptStrDup(text);
    if (!copy)
        return FALSE;
    putCell(row, column, kind, copy, NULL);
    return TRUE;
}

BOOL ptSetCellPicture(PT_ROW* row, int column, int kind, HBITMAP bitmap) {
    if (!hasCell(row, column) || (kind != PTC_IMAGE && kind != PTC_BUTTON))
        return FALSE;
    HBITMAP* block = newPictureBlock(bitmap);
    if (!block)
        return FALSE;
    putCell(row, column, kind, block, NULL);
    return TRUE;
}

BOOL ptSetCellToggle(PT_ROW* row, int column, HBITMAP picture, HBITMAP altPicture, int state) {
    if (!hasCell(row, column))
        return FALSE;
    HBITMAP* block = newPictureBlock(picture);
    HBITMAP* altBlock = newPictureBlock(altPicture);
    // One block may have been allocated when the other failed, so both are released and the cell
    // is not touched.
    if (!block || !altBlock) {
        ptFree(block);
        ptFree(altBlock);
        return FALSE;
    }
    putCell(row, column, PTC_TOGGLE, block, altBlock);
    row->cellStates[column] = state;
    return TRUE;
}

// -1 stands for no such cell; the readers below rely on it matching no PTC_ kind.
int ptCellKind(const PT_ROW* row, int column) {
    if (!row || column < 0 || column >= row->columnCount || !row->cellKinds)
        return -1;
    return row->cellKinds[column];
}

const char* ptCellText(const PT_ROW* row, int column) {
    if (!isTextKind(ptCellKind(row, column)) || !row->cellValues)
        return NULL;
    return static_cast<const char*>(row->cellValues[column]);
}

HBITMAP ptCellPicture(const PT_ROW* row, int column, BOOL alt) {
    int kind = ptCellKind(row, column);
    if (kind != PTC_IMAGE && kind != PTC_BUTTON && kind != PTC_TOGGLE)
        return NULL;
    // Only a toggle has a second picture, so asking a PTC_BUTTON cell for it gives NULL rather
    // than its first one.
    if (alt && kind != PTC_TOGGLE)
        return NULL;
    void* const* values = alt ? row->cellAltValues : row->cellValues;
    if (!values || !values[column])
        return NULL;
    return *static_cast<const HBITMAP*>(values[column]);
}

int ptCellState(const PT_ROW* row, int column) {
    if (ptCellKind(row, column) != PTC_TOGGLE || !row->cellStates)
        return -1;
    return row->cellStates[column];
}

int ptAddRow(HWND grid, PT_ROW* row) {
    LRESULT index = SendMessageA(grid, LB_ADDSTRING, 0, 0);
    if (index < 0)
        return LB_ERR;
    if (SendMessageA(grid, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(row)) == LB_ERR)
        return LB_ERR;
    return static_cast<int>(index);
}

// NULL can mean a bad index or a row whose record was never set.
PT_ROW* ptGetRow(HWND grid, int index) {
    LRESULT data = SendMessageA(grid, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    if (data == LB_ERR)
        return NULL;
    return reinterpret_cast<PT_ROW*>(data);
}

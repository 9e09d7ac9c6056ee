// Slot labels of the stack chassis (part 5010): "Slot %d: <module name>" painted on the part's device
// context in the host's label font.
#include <stdio.h>
#include <string.h>

#include "portconsole.h"
#include "resource.h"

enum : int {
    PC_NAME_SIZE = 128,
    PC_LABEL_SIZE = 152, // at most 151 characters
};

static const uint32_t PC_SUBTYPE_UNKNOWN = 1;

void pc_paint_slot_label(CV_PLUGINCTX* ctx, HCV_PART part, const CV_PICELEM* elem) {
    HDC dc = guiGetPartDC(part);
    int unit = elem->position;
    CV_CHASSIS* chassis = pc_chassis(pc_host_database(ctx));
    // Labels beyond the stack's (bounded) unit count stay blank.
    if (!dc || !chassis || unit < 1 || unit > pc_unit_count(chassis)) return;

    uint32_t subType = pc_slot_subtype(chassis, unit);
    char name[PC_NAME_SIZE] = "";
    char detail[PC_NAME_SIZE] = "";
    guiGetModuleName(subType, unit, name, detail);
    name[PC_NAME_SIZE - 1] = '\0';
    detail[PC_NAME_SIZE - 1] = '\0';

    char text[PC_LABEL_SIZE];
    if (subType == PC_SUBTYPE_UNKNOWN && detail[0])
        snprintf(text, sizeof text, "Slot %d: Unknown = %s", unit, detail);
    else if (subType == PC_SUBTYPE_UNKNOWN)
        snprintf(text, sizeof text, "Slot %d: Unknown", unit);
    else
        snprintf(text, sizeof text, "Slot %d: %s", unit, name);

    int oldMode = SetBkMode(dc, TRANSPARENT);
    HFONT font = utilCreateFont(IDF_LABEL_FACE, IDF_LABEL_SIZE, IDF_LABEL_FLAGS);
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : NULL;
    TextOutA(dc, elem->x, elem->y, text, (int)strlen(text));
    if (font) {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SetBkMode(dc, oldMode);
}

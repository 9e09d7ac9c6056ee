// The stack address list file: the current record's filter entries as a commented text file, written
// for the Save action. Nothing reads it back. The agent's community is never written.
#include <stdio.h>

#include "pc_filtad.h"

// Line 9's port list: " p " for each port the address is filtered on, three blanks for the others.
static void filtad_write_ports(FILE* f, uint32_t mask, uint32_t portCount) {
    uint32_t ports = portCount > FILTAD_MAXPORTS ? FILTAD_MAXPORTS : portCount;
    bool any = false;
    for (uint32_t p = 1; p <= ports; ++p) any = any || (mask & (1u << (p - 1)));
    if (!any) {
        fputs("<No port filters>", f);
        return;
    }
    for (uint32_t p = 1; p <= ports; ++p) {
        if (mask & (1u << (p - 1)))
            fprintf(f, "%2d ", (int)p);
        else
            fputs("   ", f);
    }
}

void save_filter_list(CV_DATABLOCK* block) {
    FILTAD_INFO* cur = (FILTAD_INFO*)block->curRecord;
    FILTAD_INFO* edit = (FILTAD_INFO*)block->editRecord;
    CV_AGENT* agent = mgmtGetAgent(block->slot, pc_database);

    edit->fileName[sizeof edit->fileName - 1] = '\0';
    FILE* f = fopen(edit->fileName, "w");
    if (!f) {
        mgmtLogError("STACK740: unable to open %s", edit->fileName);
        mgmtActionDone(block, CVS_FILEERROR, 0);
        return;
    }

    fputs("! Stellwark Address Filters\n", f);
    if (agent)
        fprintf(f, "!          Bridge management address:    %d.%d.%d.%d\n", agent->address[0], agent->address[1],
                agent->address[2], agent->address[3]);
    else
        fputs("!          Bridge management address:    <unknown>\n", f);
    fputs("!          Bridge management community:  <unknown>\n", f);
    fputs("! -------------------------------------------------------------------------\n", f);
    fprintf(f, "! Number of NV entries: %ld.   Maximum NV entries: %ld.\n!\n", (long)cur->nvStaticEntries,
            (long)cur->maxNvStaticEntries);
    fputs("!                          Filter specified address\n", f);
    fputs("! MAC Address              on the following ports:\n", f);
    fputs("!----------------          -", f);
    for (uint32_t p = 1; p < cur->portCount; ++p) fputs("---", f);
    fputs("\n", f);

    int lines = 0;
    if (!filtad_list_empty(&cur->entries)) {
        for (const FILTAD_ENTRY* e = cur->entries.next; e != (const FILTAD_ENTRY*)&cur->entries; e = e->next) {
            fprintf(f, "%02X-%02X-%02X-%02X-%02X-%02X  ", e->mac[0], e->mac[1], e->mac[2], e->mac[3], e->mac[4],
                    e->mac[5]);
            fputs("       ", f);
            filtad_write_ports(f, e->mask, cur->portCount);
            fputs("\n", f);
            ++lines;
        }
    }
    fprintf(f, "!\n! Number of listed filter entries: %d\n", lines);
    fclose(f); // errors while writing or closing are not looked at
    mgmtActionDone(block, CVS_OK, 0);
}

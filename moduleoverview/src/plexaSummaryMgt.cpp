// plexaSummaryMgt: reads, polls, sets and the domain action of the ZODODuzoror summary.
#include "plexaSummaryMgt.h"

#include <string>

#include <stdio.h>
#include <string.h>

#include <hostapi/cvhelpers.h>

#include "SummaryCalc.h"

namespace {

// Reads the device's scalars, port groups, domain lists and port rows over SNMP into one record,
// and derives the display values in handlers that run on the answers. mgtInit does the full read
// and registers MgtPoll, which rereads the lists and either starts mgtInit again when one changed
// or refreshes only port states and rates. The order of reads matters: groups and absent ports
// must be known before port details, and domain maps before ApplyDomainView picks the rows to
// show. mgtSet writes edited values from the same record, while mgtAction switches the community
// to another domain and rereads the spanning tree.
const uint32_t kInt = CVD_INTEGER;

// ---- Group tables ---------------------------------------------------------------------------------

const CV_GROUPDEF plexasum_info[] = {
    {515, 3, "sysDescr", CVD_STRING, 255},
    {1028, 6, "dot1dBaseNumPorts", kInt, 4},
    {51940, 0, "ebrMgmtHeardPort", kInt, 4},
    {0, 1, "sysName", CVD_STRING, 255},
    {51944, 12, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The order is part of the contract: the STP_ constants are positions in this table, so
// dot1dStpHelloTime must stay entry 5. An entry inserted before it would make OnSpanningTree test
// the wrong value.
const CV_GROUPDEF plexasum_spanning_tree[] = {
    {1104, 14, "dot1dStpDesignatedRoot", CVD_OCTETS, 23},
    {1128, 15, "dot1dStpRootCost", kInt, 4},
    {1132, 16, "dot1dStpPriority", kInt, 4},
    {1136, 17, "dot1dStpTopChanges", kInt, 4},
    {1140, 18, "dot1dStpProtocolSpecification", CVD_ENUM, 4},
    {1148, 20, "dot1dStpHelloTime", kInt, 4},
    {1152, 21, "dot1dStpMaxAge", kInt, 4},
    {1156, 22, "dot1dStpForwardDelay", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};
// Entries of the spanning-tree group whose values the handler derives.
enum { STP_ROOT = 0, STP_HELLO = 5, STP_MAXAGE = 6, STP_FWDDELAY = 7 };

const CV_GROUPDEF plexasum_ld_membership[] = {
    {0, 1, "learningDomainMembership", CVD_STRING, 255},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF plexasum_std_membership[] = {
    {0, 1, "plexaLBDomainMembership", CVD_STRING, 255},
    {0, 0, NULL, CVD_END, 0},
};

// The poll reads the same list into a second text field of the row, leaving the text of the last
// full read intact. MgtPoll compares the two to find a change.
const CV_GROUPDEF plexasum_ld_membership_poll[] = {
    {324, 4, "learningDomainMembership", CVD_STRING, 255},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF plexasum_std_membership_poll[] = {
    {385, 4, "plexaLBDomainMembership", CVD_STRING, 255},
    {0, 0, NULL, CVD_END, 0},
};

// Fills only group rows. The list text tells whether the group exists and which ports it has, and
// the port type later picks its media code in OnPortInfo.
const CV_GROUPDEF plexasum_port_membership[] = {
    {0, 1, "portGroupMembership", CVD_STRING, 256},
    {604, 24, "portGroupPortType", CVD_ENUM, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The full set of columns for a physical port. Through kPortGroups it also decides which port
// columns can be set and which marked values survive a poll.
const CV_GROUPDEF plexasum_perport_info[] = {
    {256, 2, "ifType", kInt, 4},
    {260, 3, "ifPhysAddress", CVD_OCTETS, 6},
    {266, 4, "ifDescr", CVD_STRING, 255},
    {524, 5, "dot1dStpPortState", kInt, 4},
    {528, 6, "dot1dStpPortEnable", kInt, 4},
    {532, 7, "dot1dStpPortPathCost", kInt, 4},
    {540, 9, "plexaStpPortSpanningTreeEnable", kInt, 4},
    {544, 10, "cutThroughInbound", kInt, 4},
    {548, 11, "cutThroughOutbound", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The entry of the port-information group the handler checks.
enum { PORTINFO_ADDRESS = 1 };

// The columns a poll refreshes; places and column numbers must match the full table, since both
// write the same fields.
const CV_GROUPDEF plexasum_perport_info_poll[] = {
    {524, 5, "dot1dStpPortState", kInt, 4},
    {528, 6, "dot1dStpPortEnable", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// Type, address and description are not asked for a group, because OnPortInfo makes them up from
// the group number and the physical ports.
const CV_GROUPDEF plexasum_perport_group_info[] = {
    {524, 5, "dot1dStpPortState", kInt, 4},
    {528, 6, "dot1dStpPortEnable", kInt, 4},
    {532, 7, "dot1dStpPortPathCost", kInt, 4},
    {540, 9, "plexaStpPortSpanningTreeEnable", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// Starting counters, read once per full read. They also serve as the test of whether a physical
// port exists at all.
const CV_GROUPDEF plexasum_perport_sample_init[] = {
    {584, 19, "dot1dTpPortInFrames", kInt, 4},
    {588, 21, "dot1dTpPortOutFrames", kInt, 4},
    {592, 20, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF plexasum_time_sample[] = {
    {51948, 0, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The current counters. They land in their own fields beside the baselines, and OnPortRates works
// on them as soon as a row arrives.
const CV_GROUPDEF plexasum_perport_sample[] = {
    {572, 16, "dot1dTpPortInFrames", kInt, 4},
    {580, 18, "dot1dTpPortOutFrames", kInt, 4},
    {576, 17, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const uint32_t kRowSize = sizeof(PLEXA_PORTROW);
// Both ends count: groups 37 to 64 make 28 rows.
const uint32_t kGroupRows = PLEXA_MAXPORTS - PLEXA_FIRSTGROUP + 1;

const char kInitTimeSample[] = "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_time_sample";
const char kInitSpanningTree[] = "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_spanning_tree";

// Search lists for FindField, closed by NULL. A table left out here has no marked values restored
// after a poll.
const CV_GROUPDEF* const kScalarGroups[] = {plexasum_info, plexasum_spanning_tree, NULL};
const CV_GROUPDEF* const kPortGroups[] = {plexasum_perport_info, NULL};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// The change entries of the per-port table whose column names an object of the per-port group and
// whose row is a port of the table; the automatic table set reads the marked row's record, so a mark
// past the table must not reach it.
uint32_t plexaSummaryMgt::PortChanges(const CV_ITEMREF* changes, CV_ITEMREF* out, uint32_t room) {
    uint32_t n = 0;
    FieldPlace place;
    // One place is kept free for the end mark, so room must be at least 1; with room for 4 at most
    // 3 changes are copied.
    for (; changes && !cvItemRefIsEnd(*changes) && n + 1 < room; ++changes) {
        if (changes->item != PLEXA_ITEM_PORTTABLE) continue;
        if (changes->row < 1 || changes->row > PLEXA_MAXPORTS) continue;
        if (FindField(kPortGroups, changes->column, &place)) out[n++] = *changes;
    }
    out[n] = cvMakeItemRef(0);
    return n;
}

// ---- Membership lists and the domain community ----------------------------------------------------

int plexaParseMembership(const char* text, uint8_t* map, size_t size, uint32_t value, bool clear) {
    // Writes value into the map entry of each listed port, with port 1 at index 0. For "(3-5,8)"
    // and value 1 it sets indexes 2, 3, 4 and 7 and returns 1 at the closing bracket. Value may be
    // 0, 1 or a group number; any other is refused before the map is touched.
    if (value != 0 && value != 1 && (value < PLEXA_FIRSTGROUP || value > PLEXA_MAXPORTS)) return 0;
    if (!map) return 0;
    // Clearing comes before the text test, so a missing text leaves an empty map and not the old
    // one.
    if (clear) memset(map, 0, size);
    if (!text) return 0;
    // Agent texts: the scan never passes the 255-byte field they were read into.
    const size_t limit = 255;
    uint32_t start = 0, end = 0;
    bool range = false;
    // Writes the pending number or range and forgets it. A start of 0 means nothing is pending, as
    // in "()". The size limit drops ports past the map, and a range such as 5-3 marks nothing.
    auto apply = [&]() {
        if (start != 0) {
            uint32_t last = range ? end : start;
            for (uint32_t k = start; k <= last && k <= size; ++k) map[k - 1] = uint8_t(value);
        }
        start = end = 0;
        range = false;
    };
    for (size_t i = 0; i < limit && text[i];) {
        char c = text[i];
        if (IsDigit(c)) {
            uint32_t n = uint32_t(c - '0');
            ++i;
            // Numbers have one or two digits, which covers the highest port, 64. The number is
            // only remembered here; a comma or closing bracket writes it.
            if (i < limit && IsDigit(text[i])) n = n * 10 + uint32_t(text[i++] - '0');
            start = n;
            end = 0;
            range = false;
            continue;
        }
        // A dash makes a range only when a digit follows it directly; otherwise it is skipped like
        // a space.
        if (c == '-' && i + 1 < limit && IsDigit(text[i + 1])) {
            ++i;
            uint32_t n = uint32_t(text[i++] - '0');
            if (i < limit && IsDigit(text[i])) n = n * 10 + uint32_t(text[i++] - '0');
            end = n;
            range = true;
            continue;
        }
        if (c == ',') {
            apply();
        } else if (c == ')') {
            apply();
            return 1;
        }
        ++i;
    }
    // The text ended without a closing bracket. Entries closed by a comma are already in the map,
    // but the last one is not: "(3,5" marks port 3 only.
    return 0;
}

// The digit stands right after the four characters of the suffix: "abc:LBD3" gives 3. No suffix,
// or a character outside 1-8 there, means domain 1.
uint32_t plexaDomainFromCommunity(const char* community) {
    const char* suffix = community ? strstr(community, ":LBD") : NULL;
    if (!suffix) return 1;
    char digit = suffix[4];
    return digit >= '1' && digit <= '8' ? uint32_t(digit - '0') : 1;
}

// An existing suffix is replaced, not added to: "abc:LBD2" with domain 3 becomes "abc:LBD3". On
// false the output buffer is left untouched.
bool plexaDomainCommunity(const char* community, uint32_t domain, char* out, size_t size) {
    if (!out || size == 0) return false;
    const char* base = community ? community : "";
    const char* suffix = strstr(base, ":LBD");
    size_t baseLength = suffix ? size_t(suffix - base) : strlen(base);
    char text[64];
    // At most 39 characters of base, 4 of suffix and 10 digits make 53, so the text with its end
    // always fits the 64 bytes.
    if (baseLength >= 40) return false;
    int written = snprintf(text, sizeof text, "%.*s:LBD%u", int(baseLength), base, domain);
    if (written < 0 || size_t(written) >= size) return false;
    memcpy(out, text, size_t(written) + 1);
    return true;
}

// ---- The object -----------------------------------------------------------------------------------

plexaSummaryMgt::plexaSummaryMgt(int viewId)
    : CSummaryMgt(viewId), m_seconds(1), m_keepActive(FALSE) {
    // Zeroing must come before the table shapes are stored, or it would wipe them from the cells.
    // A currentDomain of 0 is harmless, since CurrentDomain reads it as 1.
    memset(&m_record, 0, sizeof m_record);
    memset(m_cells, 0, sizeof m_cells);
    memset(m_ldElements, 0, sizeof m_ldElements);
    memset(m_lbElements, 0, sizeof m_lbElements);
    memset(m_portElements, 0, sizeof m_portElements);
    // The table cells carry their shape, so the host and the framework reach elements only inside the
    // arrays: the per-port rows are 25 items long; the domain tables have columns 1 and 4.
    SetTableShape(m_cells, PLEXA_ITEM_LDTABLE, PLEXA_MAXDOMAINS, 4, m_ldElements);
    SetTableShape(m_cells, PLEXA_ITEM_LBTABLE, PLEXA_MAXDOMAINS, 4, m_lbElements);
    SetTableShape(m_cells, PLEXA_ITEM_PORTTABLE, PLEXA_MAXPORTS, PLEXA_ROWLENGTH, m_portElements);
    BindRecord(&m_record, m_cells, PLEXA_ITEMCOUNT);
}

plexaSummaryMgt::~plexaSummaryMgt() {}

uint32_t plexaSummaryMgt::PortCount() const { return moPortCount(m_record.numPorts, PLEXA_MAXPORTS); }

// The record field can hold a number outside the table, so users of it as an index go through
// here; 0 or 9 gives domain 1.
uint32_t plexaSummaryMgt::CurrentDomain() const {
    uint32_t domain = m_record.currentDomain;
    return domain >= 1 && domain <= PLEXA_MAXDOMAINS ? domain : 1;
}

void plexaSummaryMgt::UseCommunity(const char* community) {
    CSummaryMgt::UseCommunity(community, m_record.community, sizeof m_record.community);
}

// ---- Reads ----------------------------------------------------------------------------------------

uint32_t plexaSummaryMgt::ReadPortRow(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler) {
    // The range test must precede the address of the row. The port number goes along as the
    // handler's value, which is how OnPortInfo and OnPortRates know their row.
    if (port < 1 || port > PLEXA_MAXPORTS) return CVS_FAILED;
    return snmpGetRowsW(group, port, 1, PLEXA_ITEM_PORTTABLE, &m_record.ports[port], handler, kRowSize, int(port));
}

// Rows 1-8 of a domain table: never more than the table holds, whatever rows the agent has. A domain
// the agent has no row for is a domain without members, so a partial answer is no failure.
uint32_t plexaSummaryMgt::ReadDomainRows(const CV_GROUPDEF* group, uint32_t tableItem, void* dest, MGT_HANDLER handler,
                                         uint32_t rowSize) {
    uint32_t s = StatusOf(snmpGetRowsW(group, 0, PLEXA_MAXDOMAINS, tableItem, dest, handler, rowSize));
    return s == CVS_PARTIAL ? 0 : s;
}

// The interval of the rate step from the time sample now in the record.
void plexaSummaryMgt::ReadSampleInterval() { m_seconds = moStepTime(m_record); }

// Needs the absent flags and m_seconds from earlier steps, as OnPortRates computes with that
// interval while each row is read. A port that fails is reported and the rest are still read.
void plexaSummaryMgt::ReadPortSamples(const char* failText) {
    for (uint32_t p = 1; p <= PLEXA_PHYSPORTS; ++p) {
        if (m_record.ports[p].absent) continue;
        uint32_t s = StatusOf(ReadPortRow(plexasum_perport_sample, p, MgtHandler(&plexaSummaryMgt::OnPortRates)));
        if (s) ReportGetError(s, 0, 0, failText);
    }
}

// Which ports the current logical-bridge domain shows.
void plexaSummaryMgt::ApplyDomainView() {
    PLEXA_RECORD& r = m_record;
    const PLEXA_LBROW& domain = r.lb[CurrentDomain()];
    uint32_t count = 0;
    for (uint32_t p = 1; p <= PLEXA_MAXPORTS; ++p) {
        PLEXA_PORTROW& row = r.ports[p];
        // The bridge domain's portMap is indexed by the port number itself, unlike a learning
        // domain's, which starts at index 0 for port 1. An absent port stays hidden even when the
        // domain lists it.
        row.excluded = (domain.portMap[p] == 0 || row.absent) ? 1 : 0;
        if (!row.excluded) ++count;
    }
    r.portsShown = count;
}

int plexaSummaryMgt::Notify() {
    // Marked values go back before the host is told of new data, or the view would briefly lose
    // what the user typed.
    if (m_keepActive) RestoreMarkedValues();
    return NotifyRead();
}

// Full read. A failure in the scalars, group rows, domain lists, spanning tree or time sample ends
// it before Notify and before a poll is registered; a failed port row is only reported, and the
// remaining ports go on.
int plexaSummaryMgt::mgtInit() {
    PLEXA_RECORD& r = m_record;
    // The table items' statuses hold their shapes, not read flags.
    for (uint32_t item = 1; item <= PLEXA_ITEMCOUNT; ++item) {
        if (item == PLEXA_ITEM_LDTABLE || item == PLEXA_ITEM_LBTABLE || item == PLEXA_ITEM_PORTTABLE) continue;
        ClearItemFlags(CVI_FRESH | CVI_UNAVAILABLE, item);
    }

    uint32_t s = StatusOf(snmpGetW(plexasum_info));
    if (s) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_info");
        return int(s);
    }
    uint32_t n = PortCount();
    // Rows 0 to n are cleared, hence n + 1. Row 0 is no port, but its empty label is what a heard
    // port of 0 shows.
    memset(&r.ports[0], 0, sizeof(PLEXA_PORTROW) * (n + 1));
    memset(r.ld, 0, sizeof r.ld);
    memset(r.lb, 0, sizeof r.lb);

    // At most the 28 group rows, so the walk never writes past the per-port table; rows past the
    // agent's last group come back empty, which makes the answer partial, not failed.
    s = StatusOf(snmpGetTblW(plexasum_port_membership, NULL, kGroupRows, PLEXA_ITEM_PORTTABLE,
                             &r.ports[PLEXA_FIRSTGROUP], MgtHandler(&plexaSummaryMgt::OnGroupRows), kRowSize));
    if (s && s != CVS_PARTIAL) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_port_membership");
        return int(s);
    }

    SetRowsByInstance(TRUE);
    for (uint32_t p = 1; p <= PLEXA_PHYSPORTS; ++p) {
        // The baseline item is preset to CVI_FRESH so that its status shows afterwards whether the
        // read brought a value. If it is still exactly CVI_FRESH, or CVI_UNAVAILABLE, the port is
        // marked absent and later reads skip it.
        CV_ITEMREF baseline = cvMakeItemRef(PLEXA_ITEM_PORTTABLE, PLEXA_COL_INBASELINE, uint16_t(p));
        SetTableItemFlags(CVI_FRESH, baseline, PLEXA_ROWLENGTH);
        SetRowLength(PLEXA_ROWLENGTH);
        s = StatusOf(ReadPortRow(plexasum_perport_sample_init, p, NULL));
        // No values is the expected answer for a port that is not there, so it is not reported.
        if (s && GetResultCode() != CVS_NOVALUES)
            ReportGetError(s, 0, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_perport_sample_init");
        const CV_ITEMCELL* element = GetTableElement(baseline, PLEXA_ROWLENGTH);
        uint32_t status = element ? element->status : CVI_UNAVAILABLE;
        if (status == CVI_UNAVAILABLE || status == CVI_FRESH) r.ports[p].absent = 1;
    }

    // The learning domains come first and without a handler: OnMembership runs on the next read
    // and needs both lists.
    s = ReadDomainRows(plexasum_ld_membership, PLEXA_ITEM_LDTABLE, &r.ld[1], NULL, sizeof(PLEXA_LDROW));
    if (s) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_ld_membership");
        return int(s);
    }
    s = ReadDomainRows(plexasum_std_membership, PLEXA_ITEM_LBTABLE, &r.lb[1],
                       MgtHandler(&plexaSummaryMgt::OnMembership), sizeof(PLEXA_LBROW));
    if (s) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_std_membership");
        return int(s);
    }
    s = StatusOf(snmpGetW(plexasum_spanning_tree, 0, MgtHandler(&plexaSummaryMgt::OnSpanningTree)));
    if (s) {
        ReportGetError(s, 1, 0, kInitSpanningTree);
        return int(s);
    }

    r.typeId = GetTypeId();
    for (uint32_t p = 1; p <= PLEXA_MAXPORTS; ++p) r.ports[p].portNumber = p;

    // Slots 1 to 14 without 7 and 8; slots 1-4, 13 and 14 have two ports, the others four.
    uint32_t port = 1;
    // Numbers the 36 physical ports through the slots. Slots 1-4 take ports 1-8, slots 5 and 6
    // take 9-16, so port 17 is "9.1" and port 36 is "14.2".
    for (uint32_t slot = 1; slot <= 14 && port <= PLEXA_PHYSPORTS; ++slot) {
        if (slot == 7 || slot == 8) continue;
        uint32_t count = (slot <= 4 || slot >= 13) ? 2 : 4;
        for (uint32_t k = 1; k <= count && port <= PLEXA_PHYSPORTS; ++k, ++port)
            snprintf(r.ports[port].label, sizeof r.ports[port].label, "%ld.%ld", long(slot), long(k));
    }
    for (uint32_t p = PLEXA_FIRSTGROUP; p <= PLEXA_MAXPORTS; ++p)
        snprintf(r.ports[p].label, sizeof r.ports[p].label, "%ld.%ld", 99L, long(p));

    GetAgentAddress(r.ipAddress);
    moCopyText(r.community, sizeof r.community, GetAgentCommunity());
    // The view starts on the domain the agent is already answering for.
    r.currentDomain = plexaDomainFromCommunity(GetAgentCommunity());

    // Needs the labels made above: heard port 5 shows "3.1", while a group such as 40 shows
    // "99.40".
    if (r.heardPort < PLEXA_FIRSTGROUP)
        moCopyText(r.mgmtPort, sizeof r.mgmtPort, r.ports[r.heardPort].label);
    else
        moCopyText(r.mgmtPort, sizeof r.mgmtPort, ("99." + std::to_string(r.heardPort)).c_str());

    // Port groups show no rates.
    for (uint32_t p = PLEXA_FIRSTGROUP; p <= PLEXA_MAXPORTS; ++p)
        for (uint8_t column : {PLEXA_COL_INRATE, PLEXA_COL_OUTRATE, PLEXA_COL_FILTERED})
            SetTableItemFlags(CVI_FRESH, cvMakeItemRef(PLEXA_ITEM_PORTTABLE, column, uint16_t(p)), PLEXA_ROWLENGTH);

    // Ascending order is needed: a group's address is worked out from a physical port's address,
    // so ports 1-36 must be read before the groups.
    for (uint32_t p = 1; p <= n; ++p) {
        PLEXA_PORTROW& row = r.ports[p];
        if (row.absent) {
            row.portClass = 0;
            row.stpPathCost = 0;
        } else if (p < PLEXA_FIRSTGROUP) {
            s = StatusOf(ReadPortRow(plexasum_perport_info, p, MgtHandler(&plexaSummaryMgt::OnPortInfo)));
            if (s) ReportGetError(s, 0, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_perport_info");
        } else {
            s = StatusOf(ReadPortRow(plexasum_perport_group_info, p, MgtHandler(&plexaSummaryMgt::OnPortInfo)));
            if (s) ReportGetError(s, 0, 0, "PLEXA SUMMARY::MgtInit - snmpGet - plexasum_perport_group_info");
        }
    }

    s = StatusOf(snmpGetW(plexasum_time_sample));
    if (s) {
        ReportGetError(s, 1, 0, kInitTimeSample);
        return int(s);
    }
    // The interval comes from the time sample just read and must be set before the port samples,
    // whose handler uses it.
    ReadSampleInterval();
    ReadPortSamples("PLEXA SUMMARY::MgtInit - snmpGet - plexasum_perport_sample");
    ApplyDomainView();

    int result = Notify();
    // One poll per object: a read started again by a refresh or by the poll registers no other.
    if (r.marker != PLEXA_MARKER_POLLED) PollOnce(plexasum_time_sample, MgtHandler(&plexaSummaryMgt::MgtPoll));
    return result;
}

int plexaSummaryMgt::MgtPoll(CV_RESPONSE*, int) {
    PLEXA_RECORD& r = m_record;
    // Set before anything else, so that an mgtInit started from this poll does not register a
    // second one.
    r.marker = PLEXA_MARKER_POLLED;
    // The copy must be taken before the reads below overwrite edited fields. Each way out clears
    // m_keepActive, so a later full read outside the poll does not bring back stale values.
    KeepMarkedValues();
    int result = 0;

    uint32_t s = ReadDomainRows(plexasum_ld_membership_poll, PLEXA_ITEM_LDTABLE, &r.ld[1], NULL, sizeof(PLEXA_LDROW));
    if (s) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtPoll - snmpGet - plexasum_ld_membership_poll");
        m_keepActive = FALSE;
        return int(s);
    }
    s = ReadDomainRows(plexasum_std_membership_poll, PLEXA_ITEM_LBTABLE, &r.lb[1],
                       MgtHandler(&plexaSummaryMgt::OnMembership), sizeof(PLEXA_LBROW));
    if (s) {
        ReportGetError(s, 1, 0, "PLEXA SUMMARY::MgtPoll - snmpGet - plexasum_std_membership_poll");
        m_keepActive = FALSE;
        return int(s);
    }

    // The first difference in either list is enough. A changed list can alter groups, hidden ports
    // and descriptions, so it leads to the full read.
    bool changed = false;
    for (uint32_t d = 1; d <= PLEXA_MAXDOMAINS && !changed; ++d)
        changed = strncmp(r.ld[d].polledMembership, r.ld[d].membership, sizeof r.ld[d].membership) != 0 ||
                  strncmp(r.lb[d].polledMembership, r.lb[d].membership, sizeof r.lb[d].membership) != 0;
    if (changed) {
        // m_keepActive is still set during this call, which lets the Notify inside mgtInit restore
        // the marked values.
        result = mgtInit();
        m_keepActive = FALSE;
        return result;
    }

    uint32_t n = PortCount();
    for (uint32_t p = 1; p <= n; ++p) {
        if (r.ports[p].absent) continue;
        s = StatusOf(ReadPortRow(plexasum_perport_info_poll, p, NULL));
        if (s) ReportGetError(s, 0, 0, "PLEXA SUMMARY::MgtPoll - snmpGet - plexasum_perport_info_poll");
    }
    ReadSampleInterval();
    s = StatusOf(snmpGetW(plexasum_time_sample));
    if (s) {
        ReportGetError(s, 1, 0, kInitTimeSample);
        m_keepActive = FALSE;
        return int(s);
    }
    ReadPortSamples("PLEXA SUMMARY::MgtPoll - snmpGet - plexasum_perport_sample");
    result = Notify();
    m_keepActive = FALSE;
    return result;
}

// ---- Marked values across polls -------------------------------------------------------------------

void plexaSummaryMgt::KeepMarkedValues() { m_keepActive = KeepIfMarked(&m_keep, &m_record, sizeof m_keep); }

// Copies back only the fields the user has marked, so unedited fields keep their new values.
// Record and copy have the same layout, and one offset serves both.
void plexaSummaryMgt::RestoreMarkedValues() {
    const CV_ITEMREF* changes = ViewChanges();
    if (!changes) return;
    uint8_t* record = reinterpret_cast<uint8_t*>(&m_record);
    const uint8_t* kept = reinterpret_cast<const uint8_t*>(&m_keep);
    for (; !cvItemRefIsEnd(*changes); ++changes) {
        FieldPlace place;
        if (changes->item == PLEXA_ITEM_PORTTABLE) {
            uint32_t port = changes->row;
            if (port < 1 || port > PLEXA_MAXPORTS || !FindField(kPortGroups, changes->column, &place)) continue;
            // A port field's place is the start of the port array, plus the port number times the
            // row size, plus the field's place in the row. Row 0 takes space too, so the port
            // number is used without subtracting 1.
            size_t base = offsetof(PLEXA_RECORD, ports) + port * sizeof(PLEXA_PORTROW) + place.offset;
            memcpy(record + base, kept + base, place.size);
        } else if (changes->row == 0 && FindField(kScalarGroups, changes->item, &place)) {
            memcpy(record + place.offset, kept + place.offset, place.size);
        }
    }
}

// ---- Handlers -------------------------------------------------------------------------------------

// The group rows landed in rows 37, 38, ... in the walk's order.
int plexaSummaryMgt::OnGroupRows(CV_RESPONSE*, int) {
    PLEXA_RECORD& r = m_record;
    for (uint32_t p = PLEXA_FIRSTGROUP; p <= PLEXA_MAXPORTS; ++p) {
        PLEXA_PORTROW& row = r.ports[p];
        // "()" is an empty group; a row the walk did not return has no list at all.
        bool empty = row.groupMembership[0] == '\0' || row.groupMembership[1] == ')';
        row.groupInUse = empty ? 0 : 1;
        row.absent = empty ? 1 : 0;
        // Only the first group clears the map; later groups add to it. With 37 as "(1-2)" and 38
        // as "(5)", indexes 0 and 1 hold 37 and index 4 holds 38. OnPortInfo reads this to name a
        // port's group.
        plexaParseMembership(row.groupMembership, r.groupMap, sizeof r.groupMap, p, p == PLEXA_FIRSTGROUP);
    }
    return 0;
}

int plexaSummaryMgt::OnMembership(CV_RESPONSE*, int) {
    PLEXA_RECORD& r = m_record;
    for (uint32_t d = 1; d <= PLEXA_MAXDOMAINS; ++d)
        plexaParseMembership(r.ld[d].membership, r.ld[d].portMap, sizeof r.ld[d].portMap, 1, true);
    for (uint32_t b = 1; b <= PLEXA_MAXDOMAINS; ++b)
        plexaParseMembership(r.lb[b].membership, r.lb[b].ldMap, sizeof r.lb[b].ldMap, 1, true);
    // Joins the two levels: if bridge domain 2 lists learning domain 3, and that lists ports 1 and
    // 4, then domain 2 shows ports 1 and 4. Port flags are only added here, never removed; a port
    // that left disappears because mgtInit zeroes both tables first.
    for (uint32_t b = 1; b <= PLEXA_MAXDOMAINS; ++b) {
        PLEXA_LBROW& domain = r.lb[b];
        r.domainFlags[b] = 0;
        for (uint32_t d = 1; d <= PLEXA_MAXDOMAINS; ++d) {
            if (!domain.ldMap[d - 1]) continue;
            // Should two bridge domains list the same learning domain, the higher number stays as
            // its holder.
            r.ld[d].holder = b;
            for (uint32_t p = 1; p <= PLEXA_MAXPORTS; ++p) {
                if (!r.ld[d].portMap[p - 1]) continue;
                r.domainFlags[b] = 1;
                domain.portMap[p] = 1;
            }
        }
    }
    return 0;
}

int plexaSummaryMgt::OnSpanningTree(CV_RESPONSE* response, int) {
    PLEXA_RECORD& r = m_record;
    // Only values this answer brought are derived: an old text or old seconds are not derived again.
    if (response->status != 0) return 0;
    DeriveRootText(response, STP_ROOT, r.designatedRoot, sizeof r.designatedRoot);
    moDeriveSpanningTree(r, false, ValueValid(response, STP_HELLO), ValueValid(response, STP_MAXAGE),
                         ValueValid(response, STP_FWDDELAY));
    return 0;
}

int plexaSummaryMgt::OnPortInfo(CV_RESPONSE* response, int value) {
    uint32_t p = uint32_t(value);
    if (p < 1 || p > PLEXA_MAXPORTS) return 0;
    PLEXA_RECORD& r = m_record;
    PLEXA_PORTROW& row = r.ports[p];
    if (p < PLEXA_FIRSTGROUP) ClearIfNotAddress(response, PORTINFO_ADDRESS, row.physAddress);
    if (p >= PLEXA_FIRSTGROUP) {
        row.portClass = 3;
        row.mediaCode = row.groupPortType == 2 ? 14 : 11;
        // The group's address follows the first port with an address: that port's plus (p - q).
        memset(row.physAddress, 0, sizeof row.physAddress);
        for (uint32_t q = 1; q <= PLEXA_PHYSPORTS; ++q) {
            const uint8_t* mac = r.ports[q].physAddress;
            if (mac[0] == 0) continue;
            uint32_t carry = p - q;
            for (int i = 5; i >= 0; --i) {
                uint32_t sum = uint32_t(mac[i]) + (carry & 0xFF);
                row.physAddress[i] = uint8_t(sum);
                carry = (carry >> 8) + (sum >> 8);
            }
            break;
        }
        moCopyText(row.ifDescr, sizeof row.ifDescr, "Port Group");
    } else {
        switch (row.ifType) {
        case 6:
        case 7: row.portClass = 2; break;
        case 15:
            row.portClass = 1;
            row.mediaCode = 5;
            break;
        default:
            row.portClass = 5;
            row.mediaCode = 7;
            break;
        }
        uint32_t group = r.groupMap[p - 1];
        if (group) {
            char text[sizeof row.ifDescr + 32];
            snprintf(text, sizeof text, "%.254s, Member 99.%d", row.ifDescr, int(group));
            moCopyText(row.ifDescr, sizeof row.ifDescr, text);
        }
    }
    if (row.ifDescr[0] == '\0') snprintf(row.ifDescr, sizeof row.ifDescr, "<Port %ld>", long(p));
    return 0;
}

int plexaSummaryMgt::OnPortRates(CV_RESPONSE* response, int value) {
    uint32_t p = uint32_t(value);
    // Without an answer the fields still hold display values: nothing to compute.
    if (p < 1 || p > PLEXA_PHYSPORTS || response->status != 0 || response->rowCount < 1 ||
        !response->errors || response->lastValueIndex != 2)
        return 0;
    KeepUnansweredCounters(response->errors, m_record.ports[p]);
    moRateStepRow(m_record.ports[p], m_seconds);
    return 0;
}

// ---- Sets and the domain action -------------------------------------------------------------------

int plexaSummaryMgt::mgtSet(CV_ITEMREF* changes) {
    // The apply reports its first failure: a rejected value keeps the view open.
    uint32_t first = 0;
    // Shared by the three sets below. Each of them runs even when an earlier one failed, and the
    // first failure is what the caller gets.
    auto note = [&](uint32_t status, const char* text) { NoteSetFailure(&first, status, text); };
    note(StatusOf(snmpAutoSetW(plexasum_info, changes, &m_record, 1, NULL, 0)),
         "PLEXA SUMMARY - mgtSet - snmpAutoSetW - plexasum_info");
    note(StatusOf(snmpAutoSetW(plexasum_spanning_tree, changes, &m_record, 1, NULL, 0)),
         "PLEXA SUMMARY - mgtSet - snmpAutoSetW - plexasum_spanning_tree");

    // One more than the number of changes leaves room for the end mark, also when there are none.
    const uint32_t room = CountEntries(changes) + 1u;
    CV_ITEMREF* portChanges = new CV_ITEMREF[room];
    PortChanges(changes, portChanges, room);
    note(StatusOf(snmpAutoSetCompactTblW(plexasum_perport_info, portChanges, PLEXA_ITEM_PORTTABLE, &m_record.ports[1],
                                         kRowSize, 1, NULL, 0)),
         "PLEXA SUMMARY - mgtSet - snmpAutoSetCompactTblW - plexasum_perport_info");
    delete[] portChanges;

    FinishSet(first, 1);
    return int(first);
}

int plexaSummaryMgt::mgtAction(int code) {
    if (code != PLEXA_ACTION_SHOWDOMAIN) return 0;
    PLEXA_RECORD& r = m_record;

    // The agent answers for a domain under the community with ":LBD" and its digit. A community that
    // would not fit is refused (a cut community is a wrong secret): the view goes back to the domain
    // the agent still answers for.
    char community[sizeof m_community];
    if (!plexaDomainCommunity(GetAgentCommunity(), CurrentDomain(), community, sizeof community)) {
        r.currentDomain = plexaDomainFromCommunity(GetAgentCommunity());
        ApplyDomainView();
        ReportGetError(CVS_BADVALUE, 1, 0, "PLEXA SUMMARY::mgtAction - logical-bridge community does not fit");
        return CVS_BADVALUE;
    }
    // The community must change before the read, because it selects the domain whose spanning tree
    // the agent returns.
    UseCommunity(community);
    uint32_t s = StatusOf(snmpGetW(plexasum_spanning_tree, 0, MgtHandler(&plexaSummaryMgt::OnSpanningTree)));
    // A failed read is reported but does not undo the switch: the port selection still follows the
    // new domain, the view is notified and the action returns 0.
    if (s) ReportGetError(s, 0, 0, kInitSpanningTree);
    ApplyDomainView();
    Notify();
    return 0;
}

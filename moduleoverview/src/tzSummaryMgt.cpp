// tzSummaryMgt: reads, polls, sets and actions of the DErovaza summary.
#include "tzSummaryMgt.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/cvhelpers.h>

#include "SummaryCalc.h"

namespace {

const uint32_t kInt = CVD_INTEGER;
const uint32_t kMediumType = CVD_INTEGER | 0x40000; // the integer type with the host's flag bit

// ---- Group tables ---------------------------------------------------------------------------------

const CV_GROUPDEF tzsum_probe[] = {
    {1028, 6, "dot1dBaseNumPorts", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The first column is the byte offset in the bound record, the second the item number the view
// marks, then object name, type and size. The uptime lands at 54020 here and at 54024 in
// tzsum_time_sample, so the starting reading and the later one do not overwrite each other.
const CV_GROUPDEF tzsum_info[] = {
    {260, 3, "sysDescr", CVD_STRING, 255},
    {1036, 8, "bridgeGroupNum", kInt, 4},
    {1040, 9, "bridgeGroupRqBusTagMin", kInt, 4},
    {1044, 10, "bridgeGroupRqBusTagMax", kInt, 4},
    {0, 1, "sysName", CVD_STRING, 255},
    {54020, 16, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_vsd_group[] = {
    {0, 1, "bridgeGroupName", CVD_STRING, 255},
    {256, 2, "bridgeGroupRqBusTag", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// Order matters here: the STP_ constants below are positions in this table, counted from 0. An
// entry put in before dot1dStpHelloTime would make OnSpanningTree test the validity of the wrong
// value.
const CV_GROUPDEF tzsum_spanning_tree[] = {
    {1144, 18, "ebrRateLimitSwitch", CVD_ENUM, 4},
    {1148, 19, "ebrRateLimit", kInt, 4},
    {1152, 20, "dot1dStpDesignatedRoot", CVD_OCTETS, 23},
    {1176, 21, "dot1dStpRootCost", kInt, 4},
    {1180, 22, "dot1dStpPriority", kInt, 4},
    {1184, 23, "dot1dStpTopChanges", kInt, 4},
    {1188, 24, "dot1dStpProtocolSpecification", CVD_ENUM, 4},
    {1192, 25, "ebrSpanningTreeModeChanges", kInt, 4},
    {1196, 26, "dot1dStpHelloTime", kInt, 4},
    {1200, 27, "dot1dStpMaxAge", kInt, 4},
    {1204, 28, "dot1dStpForwardDelay", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};
// Entries of the spanning-tree group whose values the handler derives.
enum { STP_ROOT = 2, STP_HELLO = 8, STP_MAXAGE = 9, STP_FWDDELAY = 10 };

const CV_GROUPDEF tzsum_port_vsd[] = {
    {0, 1, "bridgeGroupPortLocalTag", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// Offsets in the port groups count from the start of one TZ_PORTROW, not of the record, and the
// second column is the table column. RestoreMarkedValues relies on this when it turns a column
// into an address.
const CV_GROUPDEF tzsum_perport_info[] = {
    {8, 3, "ebrIfEthPhysicalMediumType", kMediumType, 4},
    {12, 4, "ifType", kInt, 4},
    {16, 5, "ifPhysAddress", CVD_OCTETS, 6},
    {22, 6, "ifDescr", CVD_STRING, 255},
    {280, 7, "dot1dStpPortState", kInt, 4},
    {284, 8, "dot1dStpPortEnable", kInt, 4},
    {288, 9, "dot1dStpPortPathCost", kInt, 4},
    {292, 10, "ebrIfSpanTurnOffStatus", kInt, 4},
    {420, 26, "cifDescr", CVD_STRING, 255},
    {0, 0, NULL, CVD_END, 0},
};

// The entry of the port-information group the handler checks.
enum { PORTINFO_ADDRESS = 2 };

const CV_GROUPDEF tzsum_rmon[] = {
    {296, 11, "ebrRmonSwitch", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The starting counters go to fields of their own (328 to 336). The sample group below reads the
// same three objects into 316 to 324, so a new sample leaves the starting values in place.
const CV_GROUPDEF tzsum_perport_sample_init[] = {
    {328, 18, "dot1dTpPortInFrames", kInt, 4},
    {332, 20, "dot1dTpPortOutFrames", kInt, 4},
    {336, 19, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_time_sample[] = {
    {54024, 16, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_perport_sample[] = {
    {316, 15, "dot1dTpPortInFrames", kInt, 4},
    {324, 17, "dot1dTpPortOutFrames", kInt, 4},
    {320, 16, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The value itself is not used. The read probes whether the agent has a row of this table at all,
// and OnEtherStats turns the answer into rmonFlag.
const CV_GROUPDEF tzsum_ether_stats[] = {
    {54004, 39, "etherStatsIndex", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_mau[] = {
    {352, 24, "ifMauTypeList", kInt, 4},
    {356, 25, "ifMauType", CVD_OCTETS, 60},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_autoneg[] = {
    {348, 23, "ifMauAutoNegAdminStatus", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tzsum_jack[] = {
    {4, 2, "ifJackType", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The two state columns of tzsum_perport_info, with the same offsets and column numbers. A poll
// can refresh them without fetching the texts and addresses again.
const CV_GROUPDEF tzsum_port_state[] = {
    {280, 7, "dot1dStpPortState", kInt, 4},
    {284, 8, "dot1dStpPortEnable", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

// The distance between neighbouring ports in the record. Multi-row reads step through
// m_record.ports by it, so it has to be the size of the full row and not of the fields a group
// fills.
const uint32_t kRowSize = sizeof(TZ_PORTROW);

const char kCannotContact[] = "DEROVAZA SUMMARY:: CANNOT CONTACT MODULE!";
const char kPortInfoFailure[] = "DEROVAZA SUMMARY::MgtInit - snmpGet - Perport info failure.";
const char kJackFailure[] = "DEROVAZA SUMMARY::MgtInit - snmpGet - Mau MIB/ifJackType failure.";
const char kMauFailure[] = "DEROVAZA SUMMARY::MgtInit - snmpGet - Mau MIB failure.";
const char kActionSetFailure[] = "tzSummaryMgt - mgtAction - snmpSet";

} // namespace

tzSummaryMgt::tzSummaryMgt(int viewId) : CSummaryMgt(viewId), m_keepActive(FALSE) {
    // The record starts as zeros because later code reads it before any answer has come:
    // ModuleCheck searches the community text, and mgtInit looks at the marker first.
    memset(&m_record, 0, sizeof m_record);
    memset(m_cells, 0, sizeof m_cells);
    memset(m_vsdElements, 0, sizeof m_vsdElements);
    memset(m_portElements, 0, sizeof m_portElements);
    memset(&m_scratch, 0, sizeof m_scratch);
    // The table cells carry their shape, so the host marks elements only inside the arrays.
    SetTableShape(m_cells, TZ_ITEM_VSDTABLE, TZ_MAXVSD, 2, m_vsdElements);
    SetTableShape(m_cells, TZ_ITEM_PORTTABLE, TZ_MAXPORTS, TZ_COL_NAME, m_portElements);
    BindRecord(&m_record, m_cells, TZ_ITEMCOUNT);
    SetRowsByInstance(TRUE);
}

tzSummaryMgt::~tzSummaryMgt() {}

// The count comes from the agent, so it goes through the TZ_MAXPORTS bound before it is used.
// Loops here run p <= PortCount() and index ports[p] directly; use this and not numPorts for them.
uint32_t tzSummaryMgt::PortCount() const { return moPortCount(m_record.numPorts, TZ_MAXPORTS); }

// Gives a number that can index the vsd table even when the record holds none or a bad one: with
// 32 rows, 0 and 33 both give 1, while 7 stays 7.
uint32_t tzSummaryMgt::CurrentVsd() const {
    uint32_t vsd = m_record.currentVsd;
    return vsd >= 1 && vsd <= TZ_MAXVSD ? vsd : 1;
}

void tzSummaryMgt::UseCommunity(const char* community) {
    CSummaryMgt::UseCommunity(community, m_record.community, sizeof m_record.community);
}

// ---- Reads ----------------------------------------------------------------------------------------

uint32_t tzSummaryMgt::ReadPortRow(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler, BOOL wait) {
    // The range test comes before the address is formed, so a bad port never reaches the table.
    // The port number is also passed along as the handler's value, which is how OnPortInfo knows
    // whose row it has.
    if (port < 1 || port > TZ_MAXPORTS) return CVS_FAILED;
    void* dest = &m_record.ports[port];
    return wait ? snmpGetRowsW(group, port, 1, TZ_ITEM_PORTTABLE, dest, handler, kRowSize, int(port))
                : snmpGetRows(group, port, 1, TZ_ITEM_PORTTABLE, dest, handler, kRowSize, int(port));
}

// One row after the instance {port, 0} (depth 2) or {port, 1, 0} (depth 3). The row lands in the
// scratch row; its handler takes it only when it belongs to the port.
uint32_t tzSummaryMgt::ReadPortWalk(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, MGT_HANDLER handler,
                                    BOOL wait) {
    return WalkAfterPort(group, port, depth, TZ_ITEM_PORTTABLE, &m_scratch, kRowSize, handler, wait);
}

// The VSD of ports 2 to the port count; the read asks for exactly those rows, so it never writes past
// the table. Answers the request's status, or its data status when it returned 0 (1: all read).
uint32_t tzSummaryMgt::ReadPortVsds() {
    // With fewer than two ports there is nothing to ask for, and the answer is 1, the same as a
    // complete read. pollingCB would take another value as a change and start a full read at each
    // poll.
    uint32_t n = PortCount();
    if (n < 2) return 1;
    uint32_t issued = snmpGetRowsW(tzsum_port_vsd, 2, n - 1, TZ_ITEM_PORTTABLE, &m_record.ports[2], NULL, kRowSize);
    return issued ? issued : GetDataStatus();
}

// Answers 0 when the probe was fully read, otherwise the failure, already reported. The probe also
// brings the port count, so callers take PortCount() after this. When the retry below is used, the
// base community stays in force, and mgtInit derives the current VSD from it.
int tzSummaryMgt::ModuleCheck() {
    uint32_t issued = snmpGetW(tzsum_probe);
    uint32_t r = issued ? issued : GetDataStatus();
    if (r == 1) return 0;
    if (strchr(m_record.community, ':')) {
        // The agent may not know the VSD any more: try once with the base community.
        char base[sizeof m_record.community];
        // base has the size of the source, so the colon found above is still in the copy and the
        // second strchr cannot come back empty. A community such as "name:3" becomes "name".
        moCopyText(base, sizeof base, m_record.community);
        *strchr(base, ':') = '\0';
        UseCommunity(base);
        issued = snmpGetW(tzsum_probe);
    }
    uint32_t s = StatusOf(issued);
    if (s) ReportGetError(s, 1, 0, kCannotContact);
    return int(s);
}

// Information, jack, MAU (or its zeroing) and RMON of the current VSD's ports; port 1 when the VSD has
// a VIrir tag. A port-information failure other than a partial answer is fatal when fatalText is set.
uint32_t tzSummaryMgt::ReadCurrentPorts(BOOL waitRmon, const char* fatalText) {
    TZ_RECORD& r = m_record;
    uint32_t vsd = CurrentVsd();
    uint32_t n = PortCount();
    // Port 1 is handled apart from the loop: it belongs to the VSD only through the tag, and it
    // gets no jack, MAU or RMON read. Its failure ends the read even when fatalText is NULL.
    if (r.vsd[vsd].bridgeGroupRqBusTag && n >= 1) {
        uint32_t s = StatusOf(ReadPortRow(tzsum_perport_info, 1, MgtHandler(&tzSummaryMgt::OnPortInfo)));
        if (s && s != CVS_PARTIAL) {
            ReportGetError(s, 1, 0, fatalText ? fatalText : "DEROVAZA SUMMARY::MgtInit - snmpGet - VIrir port info failure.");
            return s;
        }
    }
    for (uint32_t p = 2; p <= n; ++p) {
        TZ_PORTROW& row = r.ports[p];
        // This filter needs the VSD numbers from ReadPortVsds. Rows of other VSDs are left as they
        // are, so their details may date from an earlier read.
        if (row.localTag != vsd) continue;
        uint32_t s = StatusOf(ReadPortRow(tzsum_perport_info, p, MgtHandler(&tzSummaryMgt::OnPortInfo)));
        if (s && s != CVS_PARTIAL) {
            if (fatalText) {
                ReportGetError(s, 1, 0, fatalText);
                return s;
            }
            ReportGetError(s, 0, 0, kPortInfoFailure);
        }
        // The order of the reads counts: OnPortInfo sets mediaCode, OnJack may replace it, and the
        // test below decides on the result whether the port has a MAU to read. Jack type 1, for
        // example, gives code 9 and skips the MAU walk.
        s = StatusOf(ReadPortWalk(tzsum_jack, p, 3, MgtHandler(&tzSummaryMgt::OnJack)));
        if (s) ReportGetError(s, 0, 0, kJackFailure);
        if (row.mediaCode == 9 || row.mediaCode == 5 || row.ifType == 15) {
            // Zeroed and not just skipped, so that a choice from an earlier read does not stay on
            // a port that no longer has a MAU to show.
            row.mauCapability = 0;
            row.mauChoice = 0;
        } else {
            s = StatusOf(ReadPortWalk(tzsum_mau, p, 2, MgtHandler(&tzSummaryMgt::OnMau)));
            if (s) ReportGetError(s, 0, 0, kMauFailure);
        }
        // rmonFlag comes from OnEtherStats, so that probe has to run before this method. The
        // status is not looked at: a missing RMON switch does not stop the other ports.
        if (r.rmonFlag == 1) ReadPortRow(tzsum_rmon, p, NULL, waitRmon);
    }
    return 0;
}

void tzSummaryMgt::CountShownPorts() {
    const TZ_VSDROW& vsd = m_record.vsd[CurrentVsd()];
    // portCount covers ports 2 and up, so the VIrir port is added here when the VSD has a tag.
    // Five counted ports and a non-zero tag give 6.
    m_record.portsShown = vsd.portCount + (vsd.bridgeGroupRqBusTag ? 1 : 0);
}

// The time sample and the per-port sample with the rate step (none without ports). Answers the time sample's
// failure (fatal, reported) or 0; *sampleStatus gets the per-port sample's status.
uint32_t tzSummaryMgt::ReadSamples(const char* timeFailText, const char* sampleFailText, uint32_t* sampleStatus) {
    uint32_t s = StatusOf(snmpGetW(tzsum_time_sample));
    if (s) {
        ReportGetError(s, 1, 0, timeFailText);
        return s;
    }
    // No port, no per-port read: a count of 0 would read to the column's end, past the port table.
    // The up-time and the interval still step.
    uint32_t n = PortCount();
    if (n == 0) {
        moStepTime(m_record);
        if (sampleStatus) *sampleStatus = 0;
        return 0;
    }
    SetHandlerEveryPart(TRUE);
    uint32_t sample = snmpGetRowsW(tzsum_perport_sample, 0, n, TZ_ITEM_PORTTABLE, &m_record.ports[1],
                                   MgtHandler(&tzSummaryMgt::OnRates), kRowSize);
    SetHandlerEveryPart(FALSE);
    uint32_t status = StatusOf(sample);
    if (status) ReportGetError(status, 0, 0, sampleFailText);
    if (sampleStatus) *sampleStatus = sample;
    return 0;
}

void tzSummaryMgt::ReportGetError(uint32_t status, BOOL notify, int notRead, const char* text) {
    // A poll that fails after its port reads must not show (nor later apply) the agent's old value
    // over a change the operator has not applied yet.
    if (notify && m_keepActive) RestoreMarkedValues();
    CSummaryMgt::ReportGetError(status, notify, notRead, text);
}

// Puts the operator's pending changes back before the view is told, so a poll does not replace
// them on screen. Outside a poll m_keepActive is FALSE and the values just read are shown.
int tzSummaryMgt::Notify() {
    if (m_keepActive) RestoreMarkedValues();
    return NotifyRead();
}

int tzSummaryMgt::mgtInit() {
    TZ_RECORD& r = m_record;
    if (r.marker == TZ_MARKER_REFRESH) {
        memset(&r.ports[0], 0, sizeof(TZ_PORTROW) * (PortCount() + 1));
        memset(r.vsd, 0, sizeof r.vsd);
        r.marker = 0;
    }
    if (int s = ModuleCheck()) return s;

    uint32_t s = StatusOf(snmpGetW(tzsum_info, 0, MgtHandler(&tzSummaryMgt::OnInfo)));
    if (s) {
        ReportGetError(s, 1, 0, "DEROVAZA SUMMARY::MgtInit - snmpGet - tzsum_info");
        return int(s);
    }
    uint32_t n = PortCount();
    if (n) {
        s = StatusOf(snmpGetRowsW(tzsum_perport_sample_init, 0, n, TZ_ITEM_PORTTABLE, &r.ports[1], NULL, kRowSize));
        if (s) ReportGetError(s, 0, 0, "DEROVAZA SUMMARY::MgtInit - snmpGet - tzsum_perport_sample_init");
    }
    snmpGetW(tzsum_spanning_tree, 0, MgtHandler(&tzSummaryMgt::OnSpanningTree));
    snmpGetTblW(tzsum_ether_stats, NULL, 1, TZ_ITEM_CMD_RMON, NULL, MgtHandler(&tzSummaryMgt::OnEtherStats));

    CV_INSTANCE start;
    memset(&start, 0, sizeof start);
    start.count = 1;
    // The handler decodes the rows itself, so it sees every part of the walk's answer.
    SetHandlerEveryPart(TRUE);
    s = StatusOf(snmpGetTblW(tzsum_vsd_group, &start, 0, TZ_ITEM_VSDTABLE, NULL, MgtHandler(&tzSummaryMgt::OnVsdRows)));
    SetHandlerEveryPart(FALSE);
    if (s) {
        ReportGetError(s, 1, 0, "DEROVAZA SUMMARY - MgtInit - snmpGetTblW - tzsum_vsd_group");
        return int(s);
    }
    for (uint32_t v = 1; v <= TZ_MAXVSD; ++v) r.vsdPresent[v] = r.vsd[v].present == 1;

    r.typeId = GetTypeId();
    r.slot = GetSlot();
    GetAgentAddress(r.ipAddress);
    moCopyText(r.community, sizeof r.community, GetAgentCommunity());
    r.currentVsd = moVsdFromCommunity(r.community);

    SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_FDDI);
    if (r.typeId == 210 || r.typeId == 212) ClearItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_FDDI);
    if (r.typeId == 213) SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_STATIONCONFIG);
    if (IsChassisType(CV_CHASSIS_SINGLE)) {
        SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_SLOT);
        SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_STATIONCONFIG);
        SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_LANINTERCONNECT);
    }

    ReadPortVsds();
    if (s = ReadCurrentPorts(FALSE, NULL); s) return int(s);
    // The VSD port counts are counted afresh on every read.
    for (uint32_t v = 0; v <= TZ_MAXVSD; ++v) r.vsd[v].portCount = 0;
    for (uint32_t p = 2; p <= n; ++p) {
        uint32_t tag = r.ports[p].localTag;
        if (tag >= 1 && tag <= TZ_MAXVSD) r.vsd[tag].portCount += 1;
    }
    CountShownPorts();

    if (s = ReadSamples("DEROVAZA SUMMARY::MgtInit - snmpGet - tzsum_time_sample",
                        "DEROVAZA SUMMARY::MgtInit - snmpGet - tzsum_perport_sample_init", NULL);
        s)
        return int(s);

    int result = Notify();
    // One poll per object: a read started again by a refresh or by the poll registers no other.
    if (r.marker != TZ_MARKER_POLLED) PollOnce(tzsum_time_sample, MgtHandler(&tzSummaryMgt::pollingCB));
    return result;
}

int tzSummaryMgt::mgtRefresh() {
    // The marker makes mgtInit clear the tables first. It also replaces the polled marker, so
    // mgtInit reaches its PollOnce call again.
    m_record.marker = TZ_MARKER_REFRESH;
    return mgtInit();
}

// Reads the VSD numbers first and compares them with the old ones. If a port has moved, or a read
// is incomplete, the whole summary is read again; otherwise the port states of the current VSD and
// a new counter sample are enough.
int tzSummaryMgt::pollingCB(CV_RESPONSE*, int) {
    TZ_RECORD& r = m_record;
    r.marker = TZ_MARKER_POLLED;
    uint32_t n = PortCount();
    uint8_t before[TZ_MAXPORTS + 1];
    // Old and new numbers are both cut to one byte before they are compared, so the cut alone
    // cannot make them differ. Valid VSD numbers, 1 to 32, fit unchanged.
    for (uint32_t p = 0; p <= TZ_MAXPORTS; ++p) before[p] = uint8_t(r.ports[p].localTag);
    // The copy has to be taken before the first read below, since the reads write straight into
    // the record and would overwrite values the operator has changed but not applied.
    KeepMarkedValues();

    int result = 0;
    bool reread = ReadPortVsds() != 1;
    for (uint32_t p = 1; p <= n && !reread; ++p)
        if (uint8_t(r.ports[p].localTag) != before[p]) reread = true;
    if (!reread) {
        uint32_t vsd = CurrentVsd();
        if (r.vsd[vsd].bridgeGroupRqBusTag && n >= 1) ReadPortRow(tzsum_port_state, 1, NULL);
        for (uint32_t p = 2; p <= n && !reread; ++p) {
            if (r.ports[p].localTag != vsd) continue;
            uint32_t issued = ReadPortRow(tzsum_port_state, p, NULL);
            // Stricter than a plain error test: a data status other than 1, a partial answer
            // included, also leads to the full read.
            if ((issued ? issued : GetDataStatus()) != 1) reread = true;
        }
    }
    if (reread) {
        result = mgtInit();
    } else {
        uint32_t sample = 0;
        uint32_t s = ReadSamples("DEROVAZA SUMMARY::pollingCB - snmpGet - tzsum_time_sample",
                                 "DEROVAZA SUMMARY::pollingCB - snmpGet - tzsum_perport_sample_init", &sample);
        if (s) {
            result = int(s);
        } else {
            Notify();
            result = int(sample);
        }
    }
    // Cleared on both paths. If it stayed set, a later refresh by the operator would put old
    // pending values over what the agent has just answered.
    m_keepActive = FALSE;
    return result;
}

// ---- Marked values across polls -------------------------------------------------------------------

namespace {
// Scalars and port columns need separate lists because their numbers overlap: 3 is sysDescr in one
// and the medium type in the other. NULL ends each list.
const CV_GROUPDEF* const kScalarGroups[] = {tzsum_info, tzsum_spanning_tree, NULL};
const CV_GROUPDEF* const kPortGroups[] = {tzsum_perport_info, tzsum_rmon, tzsum_port_state, tzsum_mau, tzsum_autoneg, NULL};
} // namespace

// Turns a change mark into a port and the place of the field inside its row. Answers false for a
// column without a known field or a port outside the table, and the caller then skips the mark
// before copying anything.
bool tzSummaryMgt::PortFieldOf(CV_ITEMREF ref, uint32_t* port, FieldPlace* place) {
    if (ref.column == TZ_COL_MAUCHOICE) {
        // The view marks the MAU choice with the port number minus 1.
        *port = uint32_t(ref.row) + 1;
        place->offset = offsetof(TZ_PORTROW, mauChoice);
        place->size = 4;
    } else {
        *port = ref.row;
        if (!FindField(kPortGroups, ref.column, place)) return false;
    }
    return *port >= 1 && *port <= TZ_MAXPORTS;
}

// The same offsets are used in the copy and in the record when values are put back, so the two
// must keep the same layout.
void tzSummaryMgt::KeepMarkedValues() { m_keepActive = KeepIfMarked(&m_keep, &m_record, sizeof m_keep); }

void tzSummaryMgt::RestoreMarkedValues() {
    const CV_ITEMREF* changes = ViewChanges();
    if (!changes) return;
    uint8_t* record = reinterpret_cast<uint8_t*>(&m_record);
    const uint8_t* kept = reinterpret_cast<const uint8_t*>(&m_keep);
    for (; !cvItemRefIsEnd(*changes); ++changes) {
        FieldPlace place;
        if (changes->item == TZ_ITEM_PORTTABLE) {
            uint32_t port;
            if (!PortFieldOf(*changes, &port, &place)) continue;
            // Marked port 3, column 7 gives the start of ports, plus three rows, plus 280.
            // PortFieldOf has already checked the port, so this stays inside the table.
            size_t base = offsetof(TZ_RECORD, ports) + port * sizeof(TZ_PORTROW) + place.offset;
            memcpy(record + base, kept + base, place.size);
        } else if (FindField(kScalarGroups, changes->item, &place)) {
            memcpy(record + place.offset, kept + place.offset, place.size);
        }
    }
}

// ---- Handlers -------------------------------------------------------------------------------------

int tzSummaryMgt::OnInfo(CV_RESPONSE*, int) {
    TZ_RECORD& r = m_record;
    moSplitInfoText(r.sysDescr, &mgmtCleanString, true, r.typeText, sizeof r.typeText, r.revisionText,
                    sizeof r.revisionText);
    return 0;
}

int tzSummaryMgt::OnSpanningTree(CV_RESPONSE* response, int) {
    TZ_RECORD& r = m_record;
    // Only values this answer brought are derived: an old text or old seconds are not derived again.
    if (response->status != 0) return 0;
    DeriveRootText(response, STP_ROOT, r.designatedRoot, sizeof r.designatedRoot);
    moDeriveSpanningTree(r, false, ValueValid(response, STP_HELLO), ValueValid(response, STP_MAXAGE),
                         ValueValid(response, STP_FWDDELAY));
    return 0;
}

// An empty probe walk (no row, or an end-of-table row) means no RMON.
int tzSummaryMgt::OnEtherStats(CV_RESPONSE* response, int) {
    // A request that succeeded is not enough: the answer must hold a row with an instance and a
    // valid value. The tests run from left to right, so instances[0] is touched only when there is
    // a row.
    bool present = GetResultCode() == 0 && response->status == 0 && response->rowCount > 0 &&
                   response->instances && response->instances[0].count > 0 && ValueValid(response, 0);
    if (present) {
        m_record.rmonFlag = 1;
    } else {
        SetItemFlags(CVI_UNAVAILABLE, TZ_ITEM_CMD_RMON);
        m_record.rmonFlag = 0;
    }
    return 0;
}

// Each VSD row lands in the row of its number, taken from its instance; a number outside 1..32 is ignored.
// Called for every part of the walk's answer.
int tzSummaryMgt::OnVsdRows(CV_RESPONSE* response, int) {
    if (response->status != 0) return 0;
    CV_DATABLOCK* block = GetDataBlock();
    response->valueCursor = NULL;
    response->errorCursor = NULL;
    for (uint32_t i = 0; i < response->rowCount; ++i) {
        const CV_INSTANCE* instance = response->instances ? &response->instances[i] : NULL;
        uint32_t vsd = instance && instance->count > 0 ? instance->subIds[0] : 0;
        TZ_VSDROW ignored;
        bool known = vsd >= 1 && vsd <= TZ_MAXVSD;
        response->tableItem = TZ_ITEM_VSDTABLE;
        response->decodeRow = uint16_t(known ? vsd : 0);
        response->rowDestination = known ? static_cast<void*>(&m_record.vsd[vsd]) : static_cast<void*>(&ignored);
        // 1: this was the part's last row, which still counts; another answer decoded nothing.
        int decoded = mgmtDecodeRow(block, response);
        if (decoded != 0 && decoded != 1) break;
        if (known) m_record.vsd[vsd].present = 1;
        if (decoded == 1) break;
    }
    return 0;
}

int tzSummaryMgt::OnPortInfo(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TZ_MAXPORTS) return 0;
    TZ_RECORD& r = m_record;
    TZ_PORTROW& row = r.ports[port];
    ClearIfNotAddress(response, PORTINFO_ADDRESS, row.physAddress);
    if (port == 1) {
        moCopyText(row.label, sizeof row.label, "BP");
        // The VIrir port belongs to the current VSD when that VSD has a VIrir tag.
        if (r.vsd[CurrentVsd()].bridgeGroupRqBusTag) row.localTag = CurrentVsd();
    } else if (port >= 14 && r.typeId == 208) {
        snprintf(row.label, sizeof row.label, "13:%ld", long(port - 13));
    } else {
        snprintf(row.label, sizeof row.label, "%ld", long(port - 1));
    }
    moClassifyPort(row.ifType, row.mediumType, port == 1 ? 9 : 5, &row.portClass, &row.mediaCode);
    return 0;
}

int tzSummaryMgt::OnJack(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    // The walk asks for the row after an instance, so for a port without a jack entry the agent
    // may answer with the next port's row. RowOfPort drops such an answer, and the port keeps its
    // values.
    if (port < 1 || port > TZ_MAXPORTS || !RowOfPort(response, port)) return 0;
    TZ_PORTROW& row = m_record.ports[port];
    // Taken out of the scratch row first, since the auto-negotiation walk started below uses the
    // same scratch row.
    row.jackType = m_scratch.jackType;
    switch (row.jackType) {
    case 0: break;
    case 1: row.mediaCode = 9; break;
    case 2:
    case 3:
        row.mediaCode = 1;
        if ((m_record.typeId == 211 && port > 13) || m_record.typeId == 213) {
            // Started without waiting, as this already runs inside the handler of another read.
            // The value arrives later through OnAutoNeg; only a failure to start is reported here.
            uint32_t s = StatusOf(ReadPortWalk(tzsum_autoneg, port, 2, MgtHandler(&tzSummaryMgt::OnAutoNeg), FALSE));
            if (s) ReportGetError(s, 0, 0, "DEROVAZA SUMMARY::MgtInit - snmpGet - Auto-Negotiation MIB Failure ");
        }
        break;
    default: row.mediaCode = moJackMediaCode(row.jackType); break;
    }
    return 0;
}

int tzSummaryMgt::OnAutoNeg(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TZ_MAXPORTS || !RowOfPort(response, port)) return 0;
    m_record.ports[port].autoNegAdmin = m_scratch.autoNegAdmin;
    return 0;
}

int tzSummaryMgt::OnMau(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TZ_MAXPORTS || !RowOfPort(response, port)) return 0;
    moTakeMau(m_record.ports[port], m_scratch, true, OidLength(response, 1));
    return 0;
}

int tzSummaryMgt::OnRates(CV_RESPONSE* response, int) {
    TZ_RECORD& r = m_record;
    // Without an answer the fields still hold display values, not samples: nothing to compute.
    if (response->status != 0) return 0;
    // The handler sees every part of the sample: each part's unanswered counters are kept, and the
    // rate step runs once, after the last part.
    uint32_t n = PortCount();
    KeepUnansweredCounters(response, r.ports, n);
    if (!(response->flags & CVR_LASTPART)) return 0;
    uint32_t seconds = moStepTime(r);
    for (uint32_t p = 1; p <= n; ++p) moRateStepRow(r.ports[p], seconds);
    return 0;
}

// ---- Sets and actions -----------------------------------------------------------------------------

namespace {

// The change entries of the table item whose column names an object of group: the automatic table
// set sends a value for each, and a mark of another column (the MAU choice) cannot end its walk early.
uint32_t ChangesOfGroup(const CV_ITEMREF* changes, uint8_t tableItem, const CV_GROUPDEF* group, CV_ITEMREF* out,
                        uint32_t room) {
    uint32_t n = 0;
    // The n + 1 < room test keeps one place free for the end mark. With marks on columns 8, MAU
    // choice and 9, the port information group gets 8 and 9, in their old order.
    for (; changes && !cvItemRefIsEnd(*changes) && n + 1 < room; ++changes) {
        if (changes->item != tableItem) continue;
        for (const CV_GROUPDEF* def = group; !cvGroupDefIsEnd(*def); ++def)
            if (def->itemId == changes->column) {
                out[n++] = *changes;
                break;
            }
    }
    out[n] = cvMakeItemRef(0);
    return n;
}

} // namespace

// Changes one octet of the type read from the agent and sends the whole value back, so the MAU has
// to have been read before. The port is not checked here; mgtSet does that.
uint32_t tzSummaryMgt::SetMauDefaultType(uint32_t port) {
    TZ_PORTROW& row = m_record.ports[port];
    row.mauType[8] = moMauDefaultType(row.mauChoice, row.mediaCode == 1);
    return SendMauDefaultType(port, row.mauType);
}

int tzSummaryMgt::mgtSet(CV_ITEMREF* changes) {
    uint32_t issued = snmpGetW(tzsum_probe);
    uint32_t r = issued ? issued : GetDataStatus();
    if (r != 1) {
        if (strchr(m_record.community, ':')) {
            ReportSetError(CVS_SETREFUSED, 1, 0,
                           "DEROVAZA SUMMARY:: SETS NOT PREFORMED BECAUSE OF MODIFIED VSDS! REFRESH THE VIEW.");
            return CVS_SETREFUSED;
        }
        uint32_t s = StatusOf(issued);
        if (s) {
            ReportSetError(s, 1, 0, kCannotContact);
            return int(s);
        }
    }

    // The apply reports its first failure: a rejected value keeps the view open.
    uint32_t first = 0;
    auto note = [&](uint32_t status, const char* text) { NoteSetFailure(&first, status, text); };
    note(StatusOf(snmpAutoSetW(tzsum_info, changes, &m_record, 1, NULL, 0)),
         "tzSummaryMgt - mgtSet - snmpAutoSetW - tzsum_info");
    note(StatusOf(snmpAutoSetW(tzsum_spanning_tree, changes, &m_record, 1, NULL, 0)),
         "tzSummaryMgt - mgtSet - snmpAutoSetW - tzsum_spanning_tree");

    const uint32_t room = CountEntries(changes) + 1u;
    CV_ITEMREF* portChanges = new CV_ITEMREF[room];
    ChangesOfGroup(changes, TZ_ITEM_PORTTABLE, tzsum_perport_info, portChanges, room);
    note(StatusOf(snmpAutoSetCompactTblW(tzsum_perport_info, portChanges, TZ_ITEM_PORTTABLE, &m_record.ports[1],
                                         kRowSize, 1, NULL, 0)),
         "tzSummaryMgt - mgtSet - snmpAutoSetCompactTblW - tzsum_perport_info");
    // The RMON switch (column 11) is an object of its own group.
    ChangesOfGroup(changes, TZ_ITEM_PORTTABLE, tzsum_rmon, portChanges, room);
    note(StatusOf(snmpAutoSetCompactTblW(tzsum_rmon, portChanges, TZ_ITEM_PORTTABLE, &m_record.ports[1],
                                         kRowSize, 1, NULL, 0)),
         "tzSummaryMgt - mgtSet - snmpAutoSetCompactTblW - tzsum_rmon");
    delete[] portChanges;

    for (const CV_ITEMREF* c = changes; c && !cvItemRefIsEnd(*c); ++c) {
        if (c->item != TZ_ITEM_PORTTABLE || c->column != TZ_COL_MAUCHOICE) continue;
        uint32_t port = uint32_t(c->row) + 1;
        uint32_t choice = port <= TZ_MAXPORTS ? m_record.ports[port].mauChoice : 0;
        // A stored type too short for the set's sub-identifiers would go out malformed.
        if (choice >= 3 && choice <= 6 && m_record.ports[port].mauTypeCount < MO_MAU_SUBIDS) choice = 0;
        if (choice < 3 || choice > 6) {
            mgmtLogError("DErovaza: set of illegal field (DID=%d) for port %d requested.", int(TZ_COL_MAUCHOICE),
                         int(port));
            // The sequence ends here, and the view learns that it failed.
            uint32_t status = first ? first : CVS_BADVALUE;
            FinishSet(status, 1);
            return int(status);
        }
        note(SetMauDefaultType(port), kActionSetFailure);
    }
    FinishSet(first, 1);
    return int(first);
}

int tzSummaryMgt::mgtAction(int code) {
    if (code == TZ_ACTION_RESTART) {
        uint32_t s = SetInteger("proPrivateRestart", 3);
        if (s) {
            ReportSetError(s, 1, 0, kActionSetFailure);
            return int(s);
        }
        return 0;
    }
    if (code != TZ_ACTION_SHOWVSD) return 0;

    // The agent answers for a VSD under the community with ":vsd" and its number. A community that
    // would not fit is refused: a cut community is a wrong secret.
    char community[sizeof m_community];
    if (!moVsdCommunity(GetAgentCommunity(), CurrentVsd(), community, sizeof community)) {
        // The agent still answers for the old community's VSD: the record and the view stay on it, or
        // the polls would show the chosen VSD's ports, which were never read.
        m_record.currentVsd = moVsdFromCommunity(GetAgentCommunity());
        ReportGetError(CVS_BADVALUE, 1, 0, "DEROVAZA SUMMARY::mgtAction - VSD community does not fit");
        return CVS_BADVALUE;
    }
    // The community has to change before the reads, because it decides for which VSD the agent
    // answers.
    UseCommunity(community);
    snmpGetW(tzsum_spanning_tree, 0, MgtHandler(&tzSummaryMgt::OnSpanningTree));
    // No new read of the VSD numbers is needed: mgtInit and the polls read them for the ports of
    // the other VSDs too. TRUE waits for the RMON switches so that they are in the record when
    // Notify runs, and the text makes a failed port read end the action.
    if (uint32_t s = ReadCurrentPorts(TRUE, "DEROVAZA SUMMARY::MgtInit - snmpGet - tzsum_perport_info"))
        return int(s);
    CountShownPorts();
    Notify();
    return 0;
}

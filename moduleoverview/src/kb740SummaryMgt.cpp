// kb740SummaryMgt: reads, polls, sets and actions of the 740-series summary.
#include "kb740SummaryMgt.h"

#include <stdio.h>
#include <string.h>

#include <hostapi/cvhelpers.h>

#include "SummaryCalc.h"

namespace {

const uint32_t kInt = CVD_INTEGER;
const uint32_t kFlagged = CVD_INTEGER | 0x40000; // the integer type with the host's flag bit

// ---- Group tables ---------------------------------------------------------------------------------

const CV_GROUPDEF kb740sum_info[] = {
    {260, 3, "sysDescr", CVD_STRING, 255},
    {1032, 7, "pcomSlotNumber", kInt, 4},
    {1028, 6, "dot1dBaseNumPorts", kInt, 4},
    {13276, 0, "ebrMgmtHeardPort", kInt, 1},
    {0, 1, "sysName", CVD_STRING, 255},
    {13280, 10, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740sum_spanning_tree[] = {
    {1092, 12, "ebrRateLimitSwitch", CVD_ENUM, 4},
    {1096, 13, "ebrRateLimit", kInt, 4},
    {1100, 14, "dot1dStpDesignatedRoot", CVD_OCTETS, 23},
    {1124, 15, "dot1dStpRootCost", kInt, 4},
    {1128, 16, "dot1dStpPriority", kInt, 4},
    {1132, 17, "dot1dStpTopChanges", kInt, 4},
    {1136, 18, "dot1dStpProtocolSpecification", CVD_ENUM, 4},
    {1140, 19, "ebrSpanningTreeModeChanges", kInt, 4},
    {1144, 20, "dot1dStpHelloTime", kInt, 4},
    {1148, 21, "dot1dStpMaxAge", kInt, 4},
    {1152, 22, "dot1dStpForwardDelay", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740sum_perport_info[] = {
    {0, 1, "ebrIfEthPhysicalMediumType", kFlagged, 4},
    {4, 2, "ifType", kInt, 4},
    {8, 3, "ifPhysAddress", CVD_OCTETS, 6},
    {14, 4, "ifDescr", CVD_STRING, 255},
    {272, 5, "dot1dStpPortState", kInt, 4},
    {276, 6, "dot1dStpPortEnable", kInt, 4},
    {280, 7, "dot1dStpPortPathCost", kInt, 4},
    {288, 9, "ebrIfSpanTurnOffStatus", kInt, 4},
    {292, 10, "ebrRmonSwitch", kFlagged, 4},
    {0, 0, NULL, CVD_END, 0},
};

// Entries the handlers check: the management port (a one-byte field) and the port's address.
enum { INFO_HEARDPORT = 3, PORTINFO_ADDRESS = 2, STP_ROOT = 2 };

const CV_GROUPDEF kb740sum_perport_sample_init[] = {
    {324, 0, "dot1dTpPortInFrames", kInt, 4},
    {328, 0, "dot1dTpPortOutFrames", kInt, 4},
    {332, 0, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740_time_sample[] = {
    {13284, 0, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740sum_perport_sample[] = {
    {312, 15, "dot1dTpPortInFrames", kInt, 4},
    {320, 17, "dot1dTpPortOutFrames", kInt, 4},
    {316, 16, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740sum_perport_pollstat[] = {
    {272, 5, "dot1dStpPortState", kInt, 4},
    {276, 6, "dot1dStpPortEnable", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF kb740sum_ether_stats[] = {
    {13263, 34, "etherStatsIndex", kInt, 1},
    {0, 0, NULL, CVD_END, 0},
};

const uint32_t kRowSize = sizeof(KB740_PORTROW);

// The texts of the steps, as the host's log shows them. The sample read of the rate step reports
// under the name of the baseline read.
const char kInfoFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740sum_info";
const char kSampleFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740sum_perport_sample_init";
const char kSpanningTreeFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740sum_spanning_tree";
const char kPortInfoFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740sum_perport_info";
const char kTimeSampleFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740_time_sample";
const char kPollStatFailure[] = "740SUMMARY::MgtInit - snmpGet - kb740sum_perport_pollstat";
const char kActionFailure[] = "kb740SummaryMgt - mgtAction - snmpSet";

bool IsMarked(const CV_ITEMREF* changes, uint8_t item, uint8_t column, uint32_t row) {
    for (; changes && !cvItemRefIsEnd(*changes); ++changes)
        if (changes->item == item && changes->column == column && changes->row == row) return true;
    return false;
}

} // namespace

kb740SummaryMgt::kb740SummaryMgt(int viewId) : CSummaryMgt(viewId) {
    memset(&m_record, 0, sizeof m_record);
    memset(m_cells, 0, sizeof m_cells);
    memset(m_portElements, 0, sizeof m_portElements);
    // The table cell carries its shape (35 ports, row length 24), so the host and the framework
    // address elements only inside the array.
    SetTableShape(m_cells, KB_ITEM_PORTTABLE, KB740_MAXPORTS, KB_ROWLENGTH, m_portElements);
    BindRecord(&m_record, m_cells, KB_ITEMCOUNT);
}

kb740SummaryMgt::~kb740SummaryMgt() {}

// ---- Reads ----------------------------------------------------------------------------------------

// Rows 1 to the port count. Without ports nothing is asked: a count of 0 would read to the column's
// end, past the table.
uint32_t kb740SummaryMgt::ReadAllPorts(const CV_GROUPDEF* group, MGT_HANDLER handler) {
    uint32_t n = PortCount();
    if (n == 0) return 0;
    return snmpGetRowsW(group, 0, n, KB_ITEM_PORTTABLE, &m_record.ports[1], handler, kRowSize);
}

uint32_t kb740SummaryMgt::ReadPort(const CV_GROUPDEF* group, uint32_t port, MGT_HANDLER handler) {
    if (port < 1 || port > KB740_MAXPORTS) return CVS_FAILED;
    return snmpGetRowsW(group, port, 1, KB_ITEM_PORTTABLE, &m_record.ports[port], handler, kRowSize, int(port));
}

// The per-port sample with the rate step. A module without ports still gets its up-time and interval.
uint32_t kb740SummaryMgt::ReadSamples() {
    if (PortCount() == 0) {
        moStepTime(m_record);
        return 0;
    }
    SetHandlerEveryPart(TRUE);
    uint32_t issued = ReadAllPorts(kb740sum_perport_sample, MgtHandler(&kb740SummaryMgt::OnRates));
    SetHandlerEveryPart(FALSE);
    return issued;
}

// Hundredths of a second as seconds (the root's text the answer's handler made). Only after a complete
// answer: a missing value ends the read before this.
void kb740SummaryMgt::DeriveSpanningTree() {
    moDeriveSpanningTree(m_record, false, true, true, true);
}

// Commands and fields that do not apply to this module type or chassis.
void kb740SummaryMgt::SetItemAvailability() {
    uint32_t type = m_record.typeId;
    bool single = IsChassisType(CV_CHASSIS_SINGLE);
    if (single) SetItemFlags(CVI_UNAVAILABLE, KB_ITEM_SLOT);
    if (type == 201 || type == 205) SetItemFlags(CVI_UNAVAILABLE, KB_ITEM_CMD_FDDI);
    if (type == 205 || single) SetItemFlags(CVI_UNAVAILABLE, KB_ITEM_CMD_LANINTERCONNECT);
    if (type == 205) SetItemFlags(CVI_UNAVAILABLE, KB_ITEM_CMD_STATIONCONFIG);
}

int kb740SummaryMgt::mgtInit() {
    KB740_RECORD& r = m_record;
    for (uint32_t item = 1; item <= KB_ITEMCOUNT; ++item) ClearItemFlags(CVI_FRESH | CVI_UNAVAILABLE, item);

    uint32_t s = StatusOf(snmpGetW(kb740sum_info, 0, MgtHandler(&kb740SummaryMgt::OnInfo)));
    if (s) {
        ReportGetError(s, 1, 0, kInfoFailure);
        return int(s);
    }
    uint32_t n = PortCount();
    memset(&r.ports[0], 0, sizeof(KB740_PORTROW) * (n + 1));
    s = StatusOf(ReadAllPorts(kb740sum_perport_sample_init, NULL));
    if (s) ReportGetError(s, 0, 0, kSampleFailure);
    s = StatusOf(snmpGetW(kb740sum_spanning_tree, 0, MgtHandler(&kb740SummaryMgt::OnSpanningTree)));
    if (s) {
        ReportGetError(s, 1, 0, kSpanningTreeFailure);
        return int(s);
    }
    snmpGetTblW(kb740sum_ether_stats, NULL, 1, KB_ITEM_CMD_RMON, NULL, MgtHandler(&kb740SummaryMgt::OnEtherStats));

    moSplitInfoText(r.sysDescr, &mgmtCleanString, false, r.typeText, sizeof r.typeText, r.revisionText,
                    sizeof r.revisionText);
    r.typeId = GetTypeId();
    GetAgentAddress(r.ipAddress);
    moCopyText(r.community, sizeof r.community, GetAgentCommunity());
    if (r.mgmtHeardPort == 0 || r.mgmtHeardPort > r.numPorts)
        moCopyText(r.mgmtPort, sizeof r.mgmtPort, "<obm>");
    else
        snprintf(r.mgmtPort, sizeof r.mgmtPort, "%ld", long(r.mgmtHeardPort));
    DeriveSpanningTree();
    SetItemAvailability();
    for (uint32_t p = 1; p <= n; ++p)
        for (uint8_t c = 1; c <= 20; ++c)
            ClearTableItemFlags(CVI_FRESH | CVI_UNAVAILABLE, cvMakeItemRef(KB_ITEM_PORTTABLE, c, uint16_t(p)),
                                KB_ROWLENGTH);

    for (uint32_t p = 1; p <= n; ++p) {
        s = StatusOf(ReadPort(kb740sum_perport_info, p, MgtHandler(&kb740SummaryMgt::OnPortInfo)));
        if (s && s != CVS_PARTIAL) ReportGetError(s, 0, 0, kPortInfoFailure);
    }

    s = StatusOf(snmpGetW(kb740_time_sample));
    if (s) {
        ReportGetError(s, 1, 0, kTimeSampleFailure);
        return int(s);
    }
    s = StatusOf(ReadSamples());
    if (s) ReportGetError(s, 0, 0, kSampleFailure);

    int result = NotifyRead();
    // One poll per object. A second one, registered by a refresh, would sample again within the same
    // moment and show rates near 0 over a one-second interval.
    PollOnce(kb740_time_sample, MgtHandler(&kb740SummaryMgt::pollingCB));
    return result;
}

int kb740SummaryMgt::pollingCB(CV_RESPONSE*, int) {
    KB740_RECORD& r = m_record;
    uint32_t n = PortCount();
    uint32_t last = StatusOf(ReadSamples());
    if (last) ReportGetError(last, 0, 0, kSampleFailure);

    // A forwarding switch the operator changed and has not applied yet keeps the operator's value:
    // the poll would otherwise put the agent's back, and the apply would send that.
    const CV_ITEMREF* changes = ViewChanges();
    for (uint32_t p = 1; p <= n; ++p) {
        KB740_PORTROW& row = r.ports[p];
        bool keep = IsMarked(changes, KB_ITEM_PORTTABLE, KB_COL_STPENABLE, p);
        uint32_t enable = row.stpPortEnable;
        last = StatusOf(ReadPort(kb740sum_perport_pollstat, p, NULL));
        if (last && last != CVS_PARTIAL) ReportGetError(last, 0, 0, kPollStatFailure);
        if (keep) row.stpPortEnable = enable;
    }
    NotifyRead();
    return int(last);
}

// ---- Handlers -------------------------------------------------------------------------------------

// The probe walk found a row: the module has an RMON probe. No row (or no answer): the RMON command
// is unavailable.
int kb740SummaryMgt::OnEtherStats(CV_RESPONSE* response, int) {
    if (response->status == 0 && response->rowCount != 0) {
        m_record.rmonFlag = 1;
    } else {
        SetItemFlags(CVI_UNAVAILABLE, KB_ITEM_CMD_RMON);
        m_record.rmonFlag = 0;
    }
    return 0;
}

// The management port is a one-byte field: a number that does not fit (or no integer) is no port.
int kb740SummaryMgt::OnInfo(CV_RESPONSE* response, int) {
    if (ValueValid(response, INFO_HEARDPORT) && !IntegerIn(response, INFO_HEARDPORT, 0, 255))
        m_record.mgmtHeardPort = 0;
    return 0;
}

int kb740SummaryMgt::OnSpanningTree(CV_RESPONSE* response, int) {
    if (response->status == 0)
        DeriveRootText(response, STP_ROOT, m_record.designatedRoot, sizeof m_record.designatedRoot);
    return 0;
}

int kb740SummaryMgt::OnPortInfo(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > KB740_MAXPORTS) return 0;
    KB740_PORTROW& row = m_record.ports[port];
    ClearIfNotAddress(response, PORTINFO_ADDRESS, row.physAddress);
    row.portNumber = port;
    moClassifyPort(row.ifType, row.mediumType, 5, &row.portClass, &row.mediaCode);
    return 0;
}

int kb740SummaryMgt::OnRates(CV_RESPONSE* response, int) {
    KB740_RECORD& r = m_record;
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

int kb740SummaryMgt::mgtSet(CV_ITEMREF* changes) {
    // The apply reports its first failure, so a rejected value keeps the view open even when a later
    // group went through.
    uint32_t first = 0;
    auto note = [&](uint32_t status, const char* text) { NoteSetFailure(&first, status, text); };
    note(StatusOf(snmpAutoSetW(kb740sum_info, changes, &m_record, 1, NULL, 0)),
         "kb740SummaryMgt - mgtSet - snmpAutoSetW - kb740sum_info");
    note(StatusOf(snmpAutoSetW(kb740sum_spanning_tree, changes, &m_record, 1, NULL, 0)),
         "kb740SummaryMgt - mgtSet - snmpAutoSetW - kb740sum_spanning_tree");
    note(StatusOf(snmpAutoSetCompactTblW(kb740sum_perport_info, changes, KB_ITEM_PORTTABLE, &m_record.ports[1],
                                         kRowSize, 1, NULL, 0)),
         "kb740SummaryMgt - mgtSet - snmpAutoSetCompactTblW - kb740sum_perport_info");
    FinishSet(first, 1);
    return int(first);
}

int kb740SummaryMgt::mgtAction(int code) {
    int32_t value;
    if (code == int(KB_ACTION_RESET))
        value = 2;
    else if (code == int(KB_ACTION_FACTORY))
        value = 3;
    else
        return 0;
    uint32_t s = SetInteger("esysInitSwitch", value);
    if (s) ReportSetError(s, 0, 0, kActionFailure);
    // The host ends the action with this result: a refused reset is not reported as done.
    return int(s);
}

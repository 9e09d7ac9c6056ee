// tm520SummaryMgt: reads, polls, sets and actions of the 520-series summary.
#include "tm520SummaryMgt.h"

#include <math.h>
#include <string.h>

#include <hostapi/cvhelpers.h>

#include "SummaryCalc.h"

namespace {

const uint32_t kInt = CVD_INTEGER;

// ---- Group tables ---------------------------------------------------------------------------------

const CV_GROUPDEF tm520sum_info[] = {
    {260, 3, "sysDescr", CVD_STRING, 255},
    {1032, 7, "pcomSlotNumber", kInt, 4},
    {1028, 6, "dot1dBaseNumPorts", kInt, 4},
    {0, 1, "sysName", CVD_STRING, 255},
    {15760, 10, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_broadcast_storm[] = {
    {1148, 21, "stackSwitchStormFrameTypeRegulated", CVD_ENUM, 4},
    {1152, 22, "stackSwitchStormPollingInterval", kInt, 4},
    {1168, 24, "stackSwitchStormRateLimit", kInt, 4},
    {1172, 25, "stackSwitchStormControlAction", CVD_ENUM, 4},
    {1176, 26, "stackSwitchStormResumptionPolicy", CVD_ENUM, 4},
    {1180, 27, "stackSwitchStormAutoInterval", kInt, 4},
    {1184, 28, "stackSwitchStormFramesLost", kInt, 4},
    {1188, 29, "stackSwitchStormActionsInitiated", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_jack_info[] = {
    {0, 1, "ifJackType", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_mau_info[] = {
    {4, 2, "ifMauTypeList", kInt, 4},
    {8, 3, "ifMauType", CVD_OCTETS, 60},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_autoneg_status[] = {
    {68, 4, "ifMauAutoNegAdminStatus", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_availability[] = {
    {72, 5, "stackSwitchPortPresent", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_info[] = {
    {76, 6, "stackSwitchPortStatus", CVD_ENUM, 4},
    {80, 7, "stackSwitchPortShutDownReason", CVD_ENUM, 4},
    {84, 8, "stackSwitchPortSwitchingMode", CVD_ENUM, 4},
    {88, 9, "stackSwitchStormPortControlStatus", CVD_ENUM, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_sample_init[] = {
    {384, 0, "dot1dTpPortInFrames", kInt, 4},
    {388, 0, "dot1dTpPortOutFrames", kInt, 4},
    {392, 0, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520_time_sample[] = {
    {15764, 0, "sysUpTime", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const CV_GROUPDEF tm520sum_perport_sample[] = {
    {372, 17, "dot1dTpPortInFrames", kInt, 4},
    {380, 19, "dot1dTpPortOutFrames", kInt, 4},
    {376, 18, "dot1dTpPortInDiscards", kInt, 4},
    {0, 0, NULL, CVD_END, 0},
};

const uint32_t kRowSize = sizeof(TM520_PORTROW);
const uint32_t kShutDownReasonHalfDuplex = 5;

const char kMauSetFailure[] = "tm520SummaryMgt - mgtAction - snmpSet";

// The interval in hundredths of a second that the agent gets for an interval in seconds: truncated
// toward zero, as the agent's unit is the hundredth. The last binary digits of a decimal text such as
// 0.29 (28.999... hundredths) are not taken as a lost hundredth, and values beyond the object's
// 32-bit range are held at its ends.
int32_t TicksOfSeconds(double seconds) {
    if (!(seconds == seconds)) return 0; // NaN
    double ticks = seconds * 100.0;
    ticks += ticks < 0 ? -1e-6 : 1e-6;
    ticks = trunc(ticks);
    if (ticks >= 2147483647.0) return 2147483647;
    if (ticks <= -2147483648.0) return INT32_MIN;
    return int32_t(ticks);
}

} // namespace

tm520SummaryMgt::tm520SummaryMgt(int viewId) : CSummaryMgt(viewId) {
    memset(&m_record, 0, sizeof m_record);
    memset(m_cells, 0, sizeof m_cells);
    memset(m_portElements, 0, sizeof m_portElements);
    memset(&m_scratch, 0, sizeof m_scratch);
    memset(m_keep, 0, sizeof m_keep);
    // The table cell carries its shape, so the host marks elements only inside the array.
    SetTableShape(m_cells, TM520_ITEM_PORTTABLE, TM520_MAXPORTS, TM520_ROWLENGTH, m_portElements);
    BindRecord(&m_record, m_cells, TM520_ITEMCOUNT);
}

tm520SummaryMgt::~tm520SummaryMgt() {}

uint32_t tm520SummaryMgt::PortCount() const { return moPortCount(m_record.numPorts, TM520_MAXPORTS); }

// ---- Reads ----------------------------------------------------------------------------------------

// One port's row of a rows group, without waiting and without handler.
uint32_t tm520SummaryMgt::ReadPortRows(const CV_GROUPDEF* group, uint32_t port) {
    if (port < 1 || port > TM520_MAXPORTS) return CVS_FAILED;
    return StatusOf(snmpGetRows(group, port, 1, TM520_ITEM_PORTTABLE, &m_record.ports[port], NULL, kRowSize,
                                int(port)));
}

// One row after the instance {port, 0} (depth 2) or {port, 1, 0} (depth 3). The row lands in the
// scratch row; its handler takes it only when it belongs to the port.
uint32_t tm520SummaryMgt::ReadPortWalk(const CV_GROUPDEF* group, uint32_t port, uint32_t depth, MGT_HANDLER handler,
                                       BOOL wait) {
    return StatusOf(WalkAfterPort(group, port, depth, TM520_ITEM_PORTTABLE, &m_scratch, kRowSize, handler, wait));
}

// The per-port sample with the rate handler. Without ports there is no row to ask for (a read of 0
// rows would ask for every row the agent has): the time part of the rate step runs alone.
uint32_t tm520SummaryMgt::ReadSample(MGT_HANDLER handler) {
    uint32_t n = PortCount();
    if (n == 0) {
        CV_RESPONSE none;
        memset(&none, 0, sizeof none);
        none.flags = CVR_LASTPART;
        OnRates(&none, 0);
        return 0;
    }
    SetHandlerEveryPart(TRUE);
    uint32_t issued = snmpGetRowsW(tm520sum_perport_sample, 0, n, TM520_ITEM_PORTTABLE, &m_record.ports[1],
                                   handler, kRowSize);
    SetHandlerEveryPart(FALSE);
    return StatusOf(issued);
}

// A port shut down for a half-duplex mismatch shows status 0 (it cannot be switched from the grid) and
// the half-duplex capability, at every read of its status.
void tm520SummaryMgt::ApplyShutDownReason(TM520_PORTROW& row) {
    if (row.shutDownReason != kShutDownReasonHalfDuplex) return;
    row.portStatus = 0;
    row.mauCapability = 3;
}

void tm520SummaryMgt::MarkPortUnavailable(uint32_t port) {
    for (uint8_t c = 1; c <= 25; ++c)
        SetTableItemFlags(CVI_UNAVAILABLE | CVI_FRESH, cvMakeItemRef(TM520_ITEM_PORTTABLE, c, uint16_t(port)),
                          TM520_ROWLENGTH);
}

int tm520SummaryMgt::mgtInit() {
    TM520_RECORD& r = m_record;
    for (uint32_t item = 1; item <= TM520_ITEMCOUNT; ++item) ClearItemFlags(CVI_FRESH | CVI_UNAVAILABLE, item);

    uint32_t s = StatusOf(snmpGetW(tm520sum_info, 0, MgtHandler(&tm520SummaryMgt::OnInfo)));
    if (s) {
        ReportGetError(s, 1, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_info");
        return int(s);
    }

    uint32_t n = PortCount();
    memset(&r.ports[0], 0, sizeof(TM520_PORTROW) * (n + 1));
    if (n) {
        s = StatusOf(snmpGetRows(tm520sum_perport_sample_init, 0, n, TM520_ITEM_PORTTABLE, &r.ports[1], NULL,
                                 kRowSize));
        if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_sample_init");
    }

    s = StatusOf(snmpGetW(tm520sum_broadcast_storm));
    if (s) {
        ReportGetError(s, 1, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_broadcast_storm");
        return int(s);
    }
    r.stormPollSeconds = int32_t(r.stormPollTicks) / 100.0;

    r.typeId = GetTypeId();
    GetAgentAddress(r.ipAddress);
    moCopyText(r.community, sizeof r.community, GetAgentCommunity());
    moCopyText(r.mgmtPort, sizeof r.mgmtPort, "<backplane>");

    if (IsChassisType(CV_CHASSIS_SINGLE)) {
        SetItemFlags(CVI_UNAVAILABLE, TM520_ITEM_SLOT);
        SetItemFlags(CVI_UNAVAILABLE, TM520_ITEM_CMD_LANINTERCONNECT);
        SetItemFlags(CVI_UNAVAILABLE, TM520_ITEM_CMD_STATIONCONFIG);
    }

    for (uint32_t p = 1; p <= n; ++p)
        for (uint8_t c = 1; c <= 25; ++c)
            ClearTableItemFlags(CVI_FRESH | CVI_UNAVAILABLE, cvMakeItemRef(TM520_ITEM_PORTTABLE, c, uint16_t(p)),
                                TM520_ROWLENGTH);

    if (n) {
        s = StatusOf(snmpGetRowsW(tm520sum_perport_availability, 0, n, TM520_ITEM_PORTTABLE, &r.ports[1], NULL,
                                  kRowSize));
        if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_availability");
    }

    for (uint32_t p = 1; p <= n; ++p) {
        TM520_PORTROW& row = r.ports[p];
        row.portNumber = p;
        if (row.present == 1) {
            s = ReadPortRows(tm520sum_perport_info, p);
            if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_info");
            s = ReadPortWalk(tm520sum_perport_mau_info, p, 2, MgtHandler(&tm520SummaryMgt::OnMau), TRUE);
            if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_mau_info");
            s = ReadPortWalk(tm520sum_perport_jack_info, p, 3, MgtHandler(&tm520SummaryMgt::OnJack), TRUE);
            if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_jack_info");
            ApplyShutDownReason(row);
        } else {
            row.mediaCode = 0;
            row.mauChoice = 0;
            row.portStatus = 0;
            row.switchingMode = 0;
            row.stormControlStatus = 0;
            row.autoNegAdmin = 0;
            MarkPortUnavailable(p);
        }
    }

    // The time sample only logs its failure here: the view is told all the same.
    s = StatusOf(snmpGetW(tm520_time_sample));
    if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520_time_sample");
    s = ReadSample(MgtHandler(&tm520SummaryMgt::OnRates));
    if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_sample_init");

    int result = NotifyRead();
    // One poll for the object's life: a poll more per refresh would run the rate step again within
    // the same second and show every rate as 0.
    PollOnce(tm520_time_sample, MgtHandler(&tm520SummaryMgt::pollingCB));
    return result;
}

int tm520SummaryMgt::pollingCB(CV_RESPONSE*, int) {
    uint32_t s = ReadSample(MgtHandler(&tm520SummaryMgt::OnRates));
    if (s) {
        ReportGetError(s, 1, 0, "520SUMMARY::MgtInit - snmpPoll - tm520sum_perport_sample_init");
        return int(s);
    }
    uint32_t n = PortCount();
    KeepMarkedPortValues();
    for (uint32_t p = 1; p <= n; ++p) {
        if (m_record.ports[p].present != 1) continue;
        s = ReadPortRows(tm520sum_perport_info, p);
        if (s) ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpPoll - tm520sum_perport_info");
        ApplyShutDownReason(m_record.ports[p]);
    }
    RestoreMarkedPortValues();
    NotifyRead();
    return int(s);
}

// ---- Marked values across polls -------------------------------------------------------------------

// The poll re-reads the port settings of every present port; a setting the operator changed and the
// view marked keeps the operator's value until it is applied.
void tm520SummaryMgt::KeepMarkedPortValues() { memcpy(m_keep, m_record.ports, sizeof m_keep); }

void tm520SummaryMgt::RestoreMarkedPortValues() {
    for (const CV_ITEMREF* c = ViewChanges(); c && !cvItemRefIsEnd(*c); ++c) {
        if (c->item != TM520_ITEM_PORTTABLE || c->row < 1 || c->row > TM520_MAXPORTS) continue;
        for (const CV_GROUPDEF* def = tm520sum_perport_info; !cvGroupDefIsEnd(*def); ++def) {
            if (def->itemId != c->column) continue;
            uint8_t* row = reinterpret_cast<uint8_t*>(&m_record.ports[c->row]);
            const uint8_t* kept = reinterpret_cast<const uint8_t*>(&m_keep[c->row]);
            memcpy(row + def->recordOffset, kept + def->recordOffset, 4);
        }
    }
}

// ---- Handlers -------------------------------------------------------------------------------------

int tm520SummaryMgt::OnInfo(CV_RESPONSE*, int) {
    TM520_RECORD& r = m_record;
    moSplitInfoText(r.sysDescr, &mgmtCleanString, false, r.typeText, sizeof r.typeText, r.revisionText,
                    sizeof r.revisionText);
    return 0;
}

int tm520SummaryMgt::OnMau(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TM520_MAXPORTS || !RowOfPort(response, port)) return 0;
    moTakeMau(m_record.ports[port], m_scratch, false, OidLength(response, 1));
    return 0;
}

// RFC 2239 ifJackType -> media code. A copper port above 12 is the uplink with auto-negotiation.
int tm520SummaryMgt::OnJack(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TM520_MAXPORTS) return 0;
    TM520_PORTROW& row = m_record.ports[port];
    row.jackType = RowOfPort(response, port) ? m_scratch.jackType : 0;
    switch (row.jackType) {
    case 1: row.mediaCode = 0; break;
    case 2:
    case 3:
        if (port <= 12) {
            row.mediaCode = 1;
            break;
        }
        SetTableItemFlags(CVI_UNAVAILABLE | CVI_FRESH,
                          cvMakeItemRef(TM520_ITEM_PORTTABLE, TM520_COL_AUTONEG, uint16_t(port)), TM520_ROWLENGTH);
        if (uint32_t s = ReadPortWalk(tm520sum_perport_autoneg_status, port, 2, MgtHandler(&tm520SummaryMgt::OnAutoNeg),
                                      FALSE))
            ReportGetError(s, 0, 0, "520SUMMARY::MgtInit - snmpGet - tm520sum_perport_autoneg_status");
        row.mediaCode = 13;
        break;
    default: row.mediaCode = moJackMediaCode(row.jackType); break;
    }
    return 0;
}

int tm520SummaryMgt::OnAutoNeg(CV_RESPONSE* response, int value) {
    uint32_t port = uint32_t(value);
    if (port < 1 || port > TM520_MAXPORTS || !RowOfPort(response, port)) return 0;
    m_record.ports[port].autoNegAdmin = m_scratch.autoNegAdmin;
    return 0;
}

int tm520SummaryMgt::OnRates(CV_RESPONSE* response, int) {
    TM520_RECORD& r = m_record;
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

uint32_t tm520SummaryMgt::SetMauDefaultType(uint32_t port) {
    TM520_PORTROW& row = m_record.ports[port];
    bool copper = row.mediaCode == 1 || row.mediaCode == 13;
    row.mauType[8] = moMauDefaultType(row.mauChoice, copper);
    return SendMauDefaultType(port, row.mauType);
}

int tm520SummaryMgt::mgtSet(CV_ITEMREF* changes) {
    // The apply reports its first failure: a rejected value keeps the view open for a retry, even
    // when a later set of the same apply went through.
    uint32_t first = 0;
    auto note = [&](uint32_t status, const char* text) { NoteSetFailure(&first, status, text); };
    note(StatusOf(snmpAutoSetW(tm520sum_info, changes, &m_record, 1, NULL, 0)),
         "tm520SummaryMgt - mgtSet - snmpAutoSetW - tm520sum_info");
    m_record.stormPollTicks = uint32_t(TicksOfSeconds(m_record.stormPollSeconds));
    note(StatusOf(snmpAutoSetW(tm520sum_broadcast_storm, changes, &m_record, 1, NULL, 0)),
         "tm520SummaryMgt - mgtSet - snmpAutoSetW - tm520sum_broadcast_storm");
    note(StatusOf(snmpAutoSetCompactTblW(tm520sum_perport_info, changes, TM520_ITEM_PORTTABLE, &m_record.ports[1],
                                         kRowSize, 1, NULL, 0)),
         "tm520SummaryMgt - mgtSet - snmpAutoSetCompactTblW - tm520sum_perport_info");

    for (const CV_ITEMREF* c = changes; c && !cvItemRefIsEnd(*c); ++c) {
        if (c->item != TM520_ITEM_PORTTABLE || c->column != TM520_COL_MAUCHOICE) continue;
        uint32_t port = c->row;
        uint32_t choice = port >= 1 && port <= TM520_MAXPORTS ? m_record.ports[port].mauChoice : 0;
        // A stored type too short for the set's sub-identifiers would go out malformed.
        if (choice >= 3 && choice <= 6 && m_record.ports[port].mauTypeCount < MO_MAU_SUBIDS) choice = 0;
        if (choice < 3 || choice > 6) {
            mgmtLogError("tmount520: set of illegal field (DID=%d) for port %d requested.", int(TM520_COL_MAUCHOICE),
                         int(port));
            // The sequence ends here, and the view learns that the apply failed.
            uint32_t status = first ? first : 1;
            FinishSet(status, 1);
            return int(status);
        }
        note(SetMauDefaultType(port), kMauSetFailure);
    }
    FinishSet(first, 1);
    return int(first);
}

uint32_t tm520SummaryMgt::SetAdminStatus(int adminStatus) { return SetInteger("pcomAdminStatus", adminStatus); }

// Reset and factory defaults. A failed set is logged and its status given back, so the action does
// not end as a success.
int tm520SummaryMgt::mgtAction(int code) {
    int adminStatus;
    if (code == int(TM520_ACTION_RESET))
        adminStatus = 3;
    else if (code == int(TM520_ACTION_FACTORY))
        adminStatus = 4;
    else
        return 0;
    uint32_t s = SetAdminStatus(adminStatus);
    if (s) ReportSetError(s, 0, 0, "tm520SummaryMgt - mgtAction - snmpSet");
    return int(s);
}

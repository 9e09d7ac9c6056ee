// The 520-series summary through the stand-in host: the plug-in with a simulated Tessamux 520 Switch
// 526EX in slot 3 (moduleoverview/samples/tm520-summary.walk: ports 1-13 present, port 7 shut down
// for a half-duplex mismatch, port 9 off, port 13 the copper uplink, port 14 an empty option slot).
#pragma once

#include <string>
#include <vector>

#include <hostapi/ptgrid.h>

#include "fixture.h"

// Grid columns of the 520-series summary.
enum {
    TM_COL_PORT,
    TM_COL_TYPE,
    TM_COL_STATUS,
    TM_COL_CAPABILITY,
    TM_COL_MODE,
    TM_COL_AUTONEG,
    TM_COL_SECURITY,
    TM_COL_STORM,
    TM_COL_INFRAMES,
    TM_COL_OUTFRAMES,
};

// Offsets in the management record (its wire format) and in one per-port row.
enum : uint32_t {
    TM_PORTS = 1196,
    TM_ROWSIZE = 404,
    TM_INTERVALSECONDS = 1160,
    TM_ROW_MAUTYPELIST = 4,
    TM_ROW_AUTONEG = 68,
    TM_ROW_STATUS = 76,
    TM_ROW_MODE = 84,
    TM_ROW_CAPABILITY = 348,
    TM_ROW_CHOICE = 352,
    TM_ROW_MEDIA = 364,
};

// The texts of a grid drop-down's entries (their PT_LISTITEM records).
std::vector<std::string> ListEntries(HWND list);

class Tm520Host : public SummaryHost {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Open520();
    bool Enabled(int id) const;
    // The picture a picture or button cell shows, by its resource name ("#170").
    std::string Picture(int row, int column) const;
    uint32_t PortWord(uint32_t port, uint32_t offset) const { return RecordWord(TM_PORTS + port * TM_ROWSIZE + offset); }
    double IntervalSeconds() const;
    // Types into an edit, then moves the focus to the description field, as leaving the edit does.
    void TypeAndLeave(int id, const std::string& text);
    // The views the dialog asked the host for by name through a stand-in "portconsole" plug-in (its
    // view ids), and the host views it opened ("116" with the port).
    std::vector<unsigned> ConsoleViewsAsked() const;

    skgui::Plugin* console = nullptr;
};

/*
 * Drives the summary dialog for the tests and reads its state back from the window's controls, the
 * grid rows' item data and the raw management record. SetUp registers a plug-in whose callback, a
 * plain function without access to the fixture, notes requested view ids in a file-level list.
 * That list outlives a test, so SetUp empties it before registering.
 */
#include "tm520_fixture.h"

#include <string.h>

#include <win32_test.h>

#include <hostapi/ptgrid.h>
#include <skmgmt/host.h>

namespace {

std::vector<unsigned> g_consoleViews;
CV_PLUGINCTX g_consoleCtx;

// Answers no view: the request for the view's description is all the test needs to see.
int CV_STDCALL ConsoleMessage(CV_PLUGINCTX*, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == DLLMSG_GETVIEWDESC) g_consoleViews.push_back(unsigned(wParam));
    return 0;
}

} // namespace

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> texts;
    for (LPARAM data : win32test::ItemData(list)) {
        // A null item or text becomes "", so positions still match the list's entries.
        const PT_LISTITEM* item = reinterpret_cast<const PT_LISTITEM*>(data);
        texts.push_back(item && item->text ? item->text : "");
    }
    return texts;
}

void Tm520Host::SetUp() {
    Start("slot 3", "tm520-summary.walk", kSlot, kAgentAddress, kCommunity);
    g_consoleViews.clear();
    console = skgui::registerPlugin("portconsole", nullptr, &g_consoleCtx, &ConsoleMessage);
}

void Tm520Host::TearDown() {
    if (console) skgui::unregisterPlugin(console);
    console = nullptr;
    SummaryHost::TearDown();
}

HWND Tm520Host::Open520() { return Open(206); }

bool Tm520Host::Enabled(int id) const { return win32test::IsEnabled(GetDlgItem(window, id)); }

std::string Tm520Host::Picture(int row, int column) const {
    LRESULT data = SendMessageA(Grid(), LB_GETITEMDATA, WPARAM(row), 0);
    // LB_ERR is -1, which must not be cast to a row pointer.
    if (data == LB_ERR) return "";
    const PT_ROW* r = reinterpret_cast<const PT_ROW*>(data);
    if (column >= r->columnCount || !r->cellValues[column]) return "";
    int kind = r->cellKinds[column];
    // Only these kinds are read as a pointer to a bitmap handle; a text cell such as port 14's
    // mode gives "".
    if (kind != PTC_IMAGE && kind != PTC_BUTTON && kind != PTC_TOGGLE) return "";
    return win32test::ResourceNameOf(*static_cast<const HBITMAP*>(r->cellValues[column]));
}

double Tm520Host::IntervalSeconds() const {
    double seconds;
    // Copying the bytes avoids relying on the record's alignment for a double.
    memcpy(&seconds, static_cast<const uint8_t*>(view->dataBlock->curRecord) + TM_INTERVALSECONDS, sizeof seconds);
    return seconds;
}

// A failed ASSERT_TRUE leaves only this helper; the calling test runs on.
void Tm520Host::TypeAndLeave(int id, const std::string& text) {
    ASSERT_TRUE(win32test::Type(GetDlgItem(window, id), text));
    // A value the range check refuses takes the focus back, so the move need not stick.
    win32test::Focus(GetDlgItem(window, 1100));
}

std::vector<unsigned> Tm520Host::ConsoleViewsAsked() const { return g_consoleViews; }

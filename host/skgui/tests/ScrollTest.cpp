// The scroll-container queries and the view-side scroll request, through the tests' procedure view.
#include <gmock/gmock.h>

#include "HostFixture.h"

using ::testing::Contains;

namespace {

// Checks how a container's rows, cells and control ids map to each other, and how a scroll or a
// cell click comes back to the view as an event.
class Scroll : public HostFixture {};

TEST_F(Scroll, CellsMapBetweenRowsAndControlIds) {
    HCV_UIVIEW v = open(kProcedureView);
    int page = guiScrollPageRows(v, 4000);
    ASSERT_GE(page, 2);
    EXPECT_EQ(guiScrollTopRow(v, 4000), 1);
    // Cell ids run 100 to a row: 4000 + (2 - 1) * 100 + 2 = 4102. A row below the page or an id
    // that is no container gives 0.
    EXPECT_EQ(guiScrollCellId(v, 4000, 2, 2), 4102u);
    EXPECT_EQ(guiScrollCellPos(v, 4102), MAKELONG(2, 2));
    EXPECT_EQ(guiScrollCellId(v, 4000, page + 1, 1), 0u);
    EXPECT_EQ(guiScrollCellId(v, 1001, 1, 1), 0u) << "not a container";
    EXPECT_EQ(guiScrollPageRows(v, 3999), 0);
}

TEST_F(Scroll, ViewAsksTheHostToScrollItsContainer) {
    HCV_UIVIEW v = open(kProcedureView);
    int page = guiScrollPageRows(v, 4000);
    // The view must report enough rows first, or row 6 could lie out of range.
    pluginMessage(kMsgRowCount, WPARAM(page + 10));
    takeEvents();
    HWND container = control(v, 4000);
    WORD handleWord = LOWORD(reinterpret_cast<uintptr_t>(container));
    SendMessageA(window(v), VWM_SCROLLTO, 4, MAKELPARAM(6, handleWord));
    EXPECT_EQ(guiScrollTopRow(v, 4000), 6);
    EXPECT_THAT(takeEvents(), Contains("view10 VWM_SCROLLTO 4000 6"));
    // With row 6 on top, the second visible row is 6 + 2 - 1 = 7.
    EXPECT_EQ(guiScrollCellPos(v, 4101), MAKELONG(7, 1));
}

TEST_F(Scroll, CellButtonClickReachesTheViewWithItsNewState) {
    HCV_UIVIEW v = open(kProcedureView);
    takeEvents();
    HWND cell = control(v, int(guiScrollCellId(v, 4000, 2, 1)));
    ASSERT_TRUE(win32test::Click(cell));
    EXPECT_THAT(takeEvents(), Contains("view10 cell 4101 code 0"));
    EXPECT_EQ(SendMessageA(cell, SPBM_GETSTATE, 0, 0), 1);
}

} // namespace

// kb740SummaryView: the summary dialog of the 740-series bridges and switches (types 200-205): the
// rate-limiting state, all spanning-tree fields, every port of the module in the grid, and the Reset
// and Factory buttons.
#pragma once

#include <hostapi/ptgrid.h>

#include "SummaryView.h"
#include "kb740SummaryMgt.h"

#include "../resource.h"

class kb740SummaryView : public CSummaryView {
public:
    kb740SummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent);
    ~kb740SummaryView() override;

    int GetTemplateId() override { return IDD_KB740SUMMARY; }
    void OnDataChanged() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnReset();
    afx_msg void OnFactory();
    afx_msg void OnPriorityKillFocus();
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The layout goes out at the first data change, and again whenever the port count changes.
    void SetupGrid() override;
    int ButtonTable(LaunchButtonDef* table, int room) override;
    UINT ToolbarBitmap() const override { return IDB_TOOLBAR_KB740; }
    const int* GrowingGroups(int* count) const override;
    const int* BottomButtons(int* count) const override;

private:
    KB740_RECORD* Record() const { return static_cast<KB740_RECORD*>(m_record); }
    uint32_t PortCount() const;
    // The port of grid row index (row i is port i + 1), 0 when the grid has no such row.
    uint32_t PortOfRow(int index) const override;
    void BuildRows(uint32_t count);
    void FillRow(PT_ROW* row, uint32_t port) override;

    CEdit m_rateLimit;
    int m_priority;
    uint32_t m_savedRowCount;
    int m_rowsBuilt;
};

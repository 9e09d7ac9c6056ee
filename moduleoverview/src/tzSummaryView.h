// tzSummaryView: the summary dialog of the DErovaza modules (types 208-213). It shows the ports of one
// VLAN secure domain at a time with a selector for the others, the rate-limiting state, and guards the
// switching-off of spanning tree on a port with a warning.
#pragma once

#include <hostapi/ptgrid.h>

#include "SummaryView.h"
#include "tzSummaryMgt.h"

#include "../resource.h"

class tzSummaryView : public CSummaryView {
public:
    tzSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent);
    ~tzSummaryView() override;

    int GetTemplateId() override { return IDD_TZSUMMARY; }
    void OnDataChanged() override;

    // Shared by every DErovaza summary of the process; each new dialog starts it again at 0.
    static int s_spanningTreeWarnings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnApplyButton();
    afx_msg void OnReset();
    afx_msg void OnVsdSelected();
    afx_msg void OnPriorityKillFocus();
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridFillList(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SetupGrid() override;
    int ButtonTable(LaunchButtonDef* table, int room) override;
    UINT ToolbarBitmap() const override { return IDB_TOOLBAR_TZ; }
    const int* GrowingGroups(int* count) const override;
    const int* BottomButtons(int* count) const override;

private:
    TZ_RECORD* Record() const { return static_cast<TZ_RECORD*>(m_record); }
    // The port of a grid row (its rowData byte + 1), 0 when the row has none.
    uint32_t PortOfRow(int index) const override;
    uint32_t PortCount() const;
    void FillRow(PT_ROW* row, uint32_t port) override;

    CEdit m_rateLimit;
    CComboBox m_selector;
    int m_priority;
};

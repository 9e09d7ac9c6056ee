// plexaSummaryView: the summary dialog of the ZODODuzoror (type 207). It shows the ports of one
// logical-bridge domain at a time with a selector for the others, the two cut-through settings of each
// port, and every grid value the management object has not read as unknown ("N/A" or the grey picture).
#pragma once

#include <hostapi/ptgrid.h>

#include "SummaryView.h"
#include "plexaSummaryMgt.h"

#include "../resource.h"

class plexaSummaryView : public CSummaryView {
public:
    plexaSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent);
    ~plexaSummaryView() override;

    int GetTemplateId() override { return IDD_PLEXASUMMARY; }
    void OnDataChanged() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDomainSelected();
    afx_msg void OnPriorityKillFocus();
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SetupGrid() override;
    int ButtonTable(LaunchButtonDef* table, int room) override;
    UINT ToolbarBitmap() const override { return IDB_TOOLBAR_PLEXA; }
    const int* GrowingGroups(int* count) const override;
    const int* BottomButtons(int* count) const override;

private:
    PLEXA_RECORD* Record() const { return static_cast<PLEXA_RECORD*>(m_record); }
    // The port of a grid row (its rowData byte), 0 when the row has none.
    uint32_t PortOfRow(int index) const override;
    uint32_t PortCount() const;
    // The management object has not read the port's value of the column item.
    bool Unread(uint32_t port, uint8_t column) const;
    void FillRow(PT_ROW* row, uint32_t port) override;

    CComboBox m_selector;
    int m_priority;
};

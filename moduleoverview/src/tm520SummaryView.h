// tm520SummaryView: the summary dialog of the Tessamux 520 stack switch (type 206). In place of
// spanning tree it shows and edits broadcast and multicast storm control; its grid shows port
// presence, port status (toggled by a click), capability and switching mode (drop-down lists),
// auto-negotiation, port security and storm state, and opens a port's auto-negotiation and security
// views.
#pragma once

#include <hostapi/ptgrid.h>

#include "SummaryView.h"
#include "tm520SummaryMgt.h"

#include "../resource.h"

class tm520SummaryView : public CSummaryView {
public:
    tm520SummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent);
    ~tm520SummaryView() override;

    int GetTemplateId() override { return IDD_TM520SUMMARY; }
    void OnDataChanged() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnReset();
    afx_msg void OnFactory();
    afx_msg void OnIntervalKillFocus();
    afx_msg void OnRateLimitKillFocus();
    afx_msg void OnAutoIntervalKillFocus();
    afx_msg void OnResumptionChange();
    afx_msg void OnRegulationChange();
    afx_msg void OnActionChange();
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridFillList(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SetupGrid() override;
    int ButtonTable(LaunchButtonDef* table, int room) override;
    UINT ToolbarBitmap() const override { return IDB_TOOLBAR_TM520; }
    const int* GrowingGroups(int* count) const override;
    const int* BottomButtons(int* count) const override;

private:
    TM520_RECORD* Record() const { return static_cast<TM520_RECORD*>(m_record); }
    // dot1dBaseNumPorts bounded by the record's per-port table.
    uint32_t PortCount() const;
    // The port of grid row index (index + 1), 0 when the record has no such port.
    uint32_t PortOfRow(int index) const override;
    void BuildRows();
    void FillRow(PT_ROW* row, uint32_t port) override;
    // The storm fields follow the storm-regulation choice; the auto interval also needs port
    // resumption "Auto Interval".
    void EnableStormFields(bool on);

    CComboBox m_stormAction;
    CComboBox m_stormRegulation;
    CComboBox m_stormResumption;
    CStatic m_slotField;
    double m_interval;
    UINT m_rateLimit;
    UINT m_autoInterval;
    UINT m_actionsInitiated; // counters: shown unsigned
    UINT m_framesLost;
    uint32_t m_savedRowCount; // the record's dot1dBaseNumPorts the rows were built for
    int m_rowsBuilt;
};

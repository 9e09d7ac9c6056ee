// addressFilterView: the Address Filters view (view 200). It shows the filter table that the data manager
// pushed into the shared store as port-grid rows, writes the operator's additions, changes and deletions
// back into the store with change states, and has the data manager apply them (action 3) or delete all
// non-static filters (action 2).
#pragma once

#include "FilterViewCommon.h"

// The key block of every grid row (PT_ROW::rowData).
struct addressRowKey {
    int changeStatus; // 0 unchanged, 1 new (not yet applied), 3 changed
    int access;       // the entry's access (CVA_RO: a reserved entry); 0 for new rows and row 0
    int storeIndex;   // index in the store's open arrays; -1 for row 0 and rows not yet in the store
};

class addressFilterView : public CFilterView {
public:
    // The images and the hold on the container go with the members.
    addressFilterView(HCV_UIVIEW view, CHostParentWnd* parent);

    int GetTemplateId() override { return IDD_ADDRESSFILTERS; }
    BOOL Apply() override;
    void OnDataChanged() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAddEntry();
    afx_msg void OnCopyEntry();
    afx_msg void OnDeleteEntry();
    afx_msg void OnSaveToFile();
    afx_msg void OnDeleteAll();
    afx_msg void OnGridSelChange();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnGridDeleteRow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridBeginEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum Image { IMG_ALLOWED, IMG_FILTERED, IMG_RATELIMIT, IMG_NORATELIMIT, IMG_AUTOMODE, IMG_MANUALMODE, IMG_COUNT };

    void SetUpGrid();
    void AddModeRow();
    void AddEntryRow(int index, const CDataElement& address);
    PT_ROW* NewRow(int changeStatus, int access, int storeIndex);
    void AppendNewRow(const PT_ROW* source);
    void ReportFailures();
    void BuildRowElements(const PT_ROW* row, CDataElement* elements);
    addressRowKey* KeyOf(int row) const;
    HBITMAP Picture(Image image) const { return static_cast<HBITMAP>(m_images[image].GetSafeHandle()); }

    CListBox m_grid;
    CBitmap m_images[IMG_COUNT];
    CRect m_initFilterBox;
    CRect m_initGrid;
};

// protocolFilterView: the Protocol Filters view (view 201). It shows what the data manager pushed into
// the shared store in two port grids, the per-port defaults for protocols no entry names and one row per
// protocol filter, writes the operator's additions, changes and deletions back into the store with
// change states, and has the data manager apply them (action 3) or delete all protocol filters
// (action 2).
#pragma once

#include "FilterViewCommon.h"

// The key block of every grid row (PT_ROW::rowData).
struct protocolRowKey {
    int changeStatus; // 0 unchanged, 1 new (not yet applied), 3 changed
    int storeIndex;   // list rows: index in the store's open arrays, -1 none; defaults rows: 0 to 2
    int kind;         // 1 ENET, 2 DSAP, 3 SNAP (a loaded row: the stored "ProtocolType")
};

class protocolFilterView : public CFilterView {
public:
    protocolFilterView(HCV_UIVIEW view, CHostParentWnd* parent);
    ~protocolFilterView() override;

    int GetTemplateId() override { return IDD_PROTOCOLFILTERS; }
    BOOL Apply() override;
    void OnDataChanged() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnAddEntry();
    afx_msg void OnCopyEntry();
    afx_msg void OnDeleteEntry();
    afx_msg void OnSaveToFile();
    afx_msg void OnDeleteAll();
    afx_msg void OnGridSelChange();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnGridDeleteRow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridFillList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDeleteListItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridBeginEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEndEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCellClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum Image { IMG_ALLOWED, IMG_FILTERED, IMG_RATELIMIT, IMG_NORATELIMIT, IMG_LISTBUTTON, IMG_COUNT };

    void SetUpGrids();
    void AddDefaultsRow(int row);
    void AddEntryRow(int index, DWORD kind);
    void AppendNewRow(const PT_ROW* source);
    void ReportFailures();
    BOOL CheckRowsBeforeApply();
    void WriteDefaults(BOOL* defaultsChanged);
    void WriteEntryRow(const PT_ROW* row, const protocolRowKey* key, int* nextIndex, BOOL* result);
    void OpenPicker(int row);
    void ReleaseHolders();
    BOOL InOpenDropDown(const PT_LISTITEM* item) const;
    PT_ROW* NewRow(int columns, int changeStatus, int storeIndex, int kind);
    protocolRowKey* KeyOf(HWND grid, int row) const;
    HBITMAP Picture(Image image) const { return static_cast<HBITMAP>(m_images[image].GetSafeHandle()); }

    CListBox m_listGrid;
    CListBox m_defaultsGrid;
    CBitmap m_images[IMG_COUNT];
    CObList m_holders; // comboItemHolder*: every drop-down entry this view made and has not freed
    HWND m_dropDown;   // the combo box of the last drop-down filled
    CRect m_initDefaultsBox;
    CRect m_initListBox;
    CRect m_initDefaultsGrid;
    CRect m_initListGrid;
};

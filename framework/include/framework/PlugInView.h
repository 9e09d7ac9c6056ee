// CPlugInView: the view base, a modeless dialog standing for one host view inside a window the host
// owns. It routes the host's view messages to hooks, leaves the rest to the host's default view
// processing (guiDefViewProc), and does OK, Apply and Cancel through the host's apply path.
//
// The object belongs to its window: it deletes itself after WM_NCDESTROY, and its destructor gives
// back its reference to the parent window object.
#pragma once

#include <afxwin.h>

#include <hostapi/hostapi.h>

class CHostParentWnd;

class CPlugInView : public CDialog {
public:
    CPlugInView(HCV_UIVIEW hostView, CHostParentWnd* parent);
    ~CPlugInView() override;

    // The dialog template's id (its low 16 bits); the view id by default.
    virtual int GetTemplateId();
    // Applies the view's pending changes; TRUE when nothing failed.
    virtual BOOL Apply();
    virtual void OnDataChanged();
    // Non-zero: handled here, the host's processing is skipped.
    virtual BOOL OnSetDone(uint32_t status);
    virtual BOOL OnActionDone(uint32_t status);
    virtual BOOL OnContextHelp(WPARAM wParam, LPARAM lParam);

    // Creates the modeless dialog from GetTemplateId with owner as its parent (NULL: none). On failure
    // the object still exists and belongs to the caller.
    BOOL CreateModeless(CWnd* owner);

    LRESULT DefViewProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Runs a data-manager action; the status of the VWM_ACTIONDONE that arrived meanwhile, else 0.
    uint32_t PerformAction(int code);
    // As if the Refresh button had been pressed: the host runs the block's refresh.
    void RequestRefresh();

    HCV_UIVIEW GetHostView() const { return m_hostView; }
    int GetViewId() const { return m_viewId; }
    CHostParentWnd* GetParentWnd() const { return m_parentWnd; }
    CV_DATABLOCK* GetDataBlock() const;
    void* GetCurrentRecord() const;
    void* GetEditRecord() const;
    uint8_t GetSlot() const;
    uint8_t GetPort() const;

    // Item marks of the host view. A zero reference means any (IsItemMarked) or all (UnmarkItem).
    static void PackItemRef(CV_ITEMREF* ref, uint8_t item, uint8_t column, uint16_t row);
    void MarkItem(CV_ITEMREF ref);
    void MarkTableItem(uint8_t item, uint8_t column, uint16_t row);
    BOOL IsItemMarked(CV_ITEMREF ref);
    void UnmarkItem(CV_ITEMREF ref);
    BOOL IsTableItemMarked(uint8_t item, uint8_t column, uint16_t row);
    void UnmarkTableItem(uint8_t item, uint8_t column, uint16_t row);

    // Item cells of the view's data block (item id n is cell n-1). Items, rows and columns outside what
    // exists answer NULL or 0, and the setters then change nothing.
    CV_ITEMCELL* GetItemCell(uint32_t item) const;
    CV_ITEMCELL* GetTableElement(uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength) const;
    uint32_t GetItemFlags(uint32_t item) const;
    uint32_t GetTableItemFlags(uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength) const;
    uint32_t GetTableItemFlags(CV_ITEMREF ref, uint32_t rowLength) const;
    void SetItemFlags(uint32_t bits, uint32_t item);
    void ClearItemFlags(uint32_t bits, uint32_t item);
    void SetTableItemFlags(uint32_t bits, uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength);
    void SetTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength);
    void ClearTableItemFlags(uint32_t bits, uint32_t item, uint32_t column, uint32_t row, uint32_t rowLength);
    void ClearTableItemFlags(uint32_t bits, CV_ITEMREF ref, uint32_t rowLength);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnDestroy();
    afx_msg void OnApplyCmd();
    afx_msg void OnOKCmd();
    afx_msg void OnCancelCmd();
    afx_msg LRESULT OnSetDoneMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActionDoneMsg(WPARAM wParam, LPARAM lParam);
    // Calls OnDataChanged and answers 1; no map entry names it (OnWndMsg routes VWM_DATACHANGED).
    afx_msg LRESULT OnDataChangedMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HCV_UIVIEW m_hostView;
    int m_viewId;
    CHostParentWnd* m_parentWnd;
    uint32_t m_setStatus;
    uint32_t m_actionStatus;

private:
    uint32_t ItemCellCount() const;

    BOOL m_creating;     // inside CreateModeless: a window destroyed now is not deleted with its object
    HWND m_destroyedHwnd; // the handle WM_NCDESTROY came for, for the host's notice after it
};

// CSummaryView: what the four summary dialogs share. A modeless view dialog that shows its view's
// management record: the bound controls are filled by the host from the view description, the port
// grid by the dialog, and the view-launch toolbar opens the module's other views. Changes are written
// into the record at once and marked; the host's apply path hands the marks to the management object.
#pragma once

#include <afxwin.h>

#include <framework/PlugInView.h>

#include "LaunchToolBar.h"

struct PT_LISTITEM;

// One drop-down entry the dialog created and has not had back from the grid yet.
class comboItemHolder : public CObject {
public:
    comboItemHolder() : m_item(NULL), m_text(NULL) {}
    comboItemHolder(PT_LISTITEM* item, char* text) : m_item(item), m_text(text) {}
    ~comboItemHolder() override {} // frees nothing: the list's release does

    PT_LISTITEM* m_item;
    char* m_text;
};

class CSummaryView : public CPlugInView {
public:
    CSummaryView(HCV_UIVIEW hostView, int viewType, CHostParentWnd* parent);
    ~CSummaryView() override;

    int GetViewType() const { return m_viewType; }
    HICON GetModuleIcon() const { return m_moduleIcon; }

protected:
    BOOL OnInitDialog() override;

    // The family's pieces of the frame.
    virtual void SetupGrid() = 0;
    virtual int ButtonTable(LaunchButtonDef* table, int room) = 0;
    virtual UINT ToolbarBitmap() const = 0;
    virtual const int* GrowingGroups(int* count) const = 0;
    virtual const int* BottomButtons(int* count) const = 0;

    // "%s Switch Summary - slot:%d" with the type's name.
    void SetSummaryTitle(int slot);
    // Sends the layout of columns (titles, widths; flag 1 on flagColumn) and the grid font.
    void SendGridLayout(int columnCount, const char* const* titles, const int* widths, int flagColumn);
    // Frees the values of every row below count before the rows are filled again.
    void ReleaseRowValues(int count);
    // The rate-limiting text of the switch and the rate.
    static void RateLimitText(uint32_t rateSwitch, uint32_t rate, char* text, size_t size);

    // The holder list: entries created for the drop-down and not yet handed back by the grid.
    void HoldListItem(PT_LISTITEM* item);
    // A drop-down entry the grid hands back: freed when this dialog still holds it (once only).
    void DropListItem(PT_LISTITEM* item);
    // Frees what the holder list still holds. The open drop-down is emptied first, so the grid hands
    // its entries back and none is freed while the list still shows it.
    void ReleaseHolders();

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnGridDeleteRow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDeleteListItem(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_viewType;
    HICON m_moduleIcon;
    CListBox m_grid;
    CStatic m_iconField;
    void* m_record;
    CRect m_initWindowRect;
    CRect m_initClientRect;
    CRect m_groupRects[2];
    CRect m_gridRect;
    int m_buttonBottom;
    int m_okLeft;
    int m_buttonSpacing;
    CLaunchToolBar* m_toolbar;
    int m_initialised;
    CPtrList m_holders; // comboItemHolder*
    HWND m_listWindow;  // the drop-down the grid last asked to fill
};

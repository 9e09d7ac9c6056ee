// CSummaryView: what the four summary dialogs share. A modeless view dialog that shows its view's
// management record: the bound controls are filled by the host from the view description, the port
// grid by the dialog, and the view-launch toolbar opens the module's other views. Changes are written
// into the record at once and marked; the host's apply path hands the marks to the management object.
#pragma once

#include <afxwin.h>

#include <framework/PlugInView.h>

#include "LaunchToolBar.h"

struct PT_LISTITEM;
struct PT_ROW;
struct PT_CELLEDIT;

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
    // An open drop-down's entries go back before the dialog closes.
    void OnOK() override;
    void OnCancel() override;

    // The family's pieces of the frame.
    virtual void SetupGrid() = 0;
    virtual int ButtonTable(LaunchButtonDef* table, int room) = 0;
    virtual UINT ToolbarBitmap() const = 0;
    virtual const int* GrowingGroups(int* count) const = 0;
    virtual const int* BottomButtons(int* count) const = 0;
    // A family's list of control ids for GrowingGroups and BottomButtons, with its count.
    template <size_t N> static const int* ControlList(const int (&ids)[N], int* count) {
        *count = int(N);
        return ids;
    }
    // The port a grid row shows, 0 when none; and the row's cells filled for that port.
    virtual uint32_t PortOfRow(int index) const = 0;
    virtual void FillRow(PT_ROW* row, uint32_t port) = 0;

    // "%s Switch Summary - slot:%d" with the type's name.
    void SetSummaryTitle(int slot);
    // Sends the layout of columns (titles, widths; flag 1 on flagColumn) and the grid font.
    void SendGridLayout(int columnCount, const char* const* titles, const int* widths, int flagColumn);
    // Frees the values of every row below count before the rows are filled again.
    void ReleaseRowValues(int count);
    // The rate-limiting text of the switch and the rate, shown in field when it exists.
    static void ShowRateLimit(CWnd& field, uint32_t rateSwitch, uint32_t rate);
    // Toolbar buttons of {command, item} pairs: each enabled unless its item is unavailable. At most
    // room entries; the count made.
    int ItemCommandButtons(LaunchButtonDef* table, int room, const uint32_t (*commands)[2], int count) const;

    // Grid rows. A keyed row carries a 4-byte key of the grid's memory whose first byte is key; false
    // when the row could not be made (the key is then freed). RowKey: that first byte, -1 without one.
    bool AddKeyedRow(int columns, uint8_t key);
    int RowKey(int index) const;
    // The row values of the first count rows are released, then each row with a port is filled.
    void FillRows(int count);

    // The grid's pictures (MO_PIC_*), NULL outside the set or without the application.
    static HBITMAP Picture(int index);
    // A two-state cell: a read value of 1 or 2 toggles between the enabled and disabled pictures
    // (firstPicture + 1 and + 2); a value not read, or any other value, shows the unknown picture and
    // ignores clicks.
    static void SetTwoState(PT_ROW* row, int column, uint32_t value, int firstPicture, bool unread = false);
    // The media-type button of a media code; codes beyond 14 show picture 0.
    static void SetMediaButton(PT_ROW* row, int column, uint32_t mediaCode);
    // The picture of a spanning-tree port state; states beyond 6 show picture 0.
    static void SetPortStatePicture(PT_ROW* row, int column, uint32_t state);
    // "xx-xx-xx-xx-xx-xx" of six address octets.
    static void SetMacText(PT_ROW* row, int column, const uint8_t* mac);
    // The decimal text of value in a cell of kind: a counter or rate unsigned; isSigned, an INTEGER
    // object (a path cost) with its sign.
    static void SetNumberText(PT_ROW* row, int column, int kind, uint32_t value, bool isSigned = false);

    // The edit's text differs from its cell's (a cell without text counts as "").
    static bool EditChangesCell(const PT_CELLEDIT* edit, const PT_ROW* row);
    // Marks a scalar item the operator changed.
    void MarkScalar(uint8_t item);
    // Runs the action code when the operator answers yes to question.
    void ConfirmAction(const char* question, int code);
    // Adds the NULL-ended entries to the drop-down, each held until the grid hands it back; *selected
    // (when still below 0) becomes the index of the first entry equal to current. The count added.
    int AddHeldEntries(HWND combo, const char* const* entries, const char* current, int* selected);

    // The holder list: entries created for the drop-down and not yet handed back by the grid.
    void HoldListItem(PT_LISTITEM* item);
    // A drop-down entry the grid hands back: freed when this dialog still holds it (once only).
    void DropListItem(PT_LISTITEM* item);
    // Frees what the holder list still holds. The open drop-down is emptied first, so the grid hands
    // its entries back and none is freed while the list still shows it.
    void ReleaseHolders();

    // An edited field enables OK and Apply.
    afx_msg void OnFieldUpdate();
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

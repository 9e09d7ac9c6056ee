// CLaunchToolBar: the view-launch toolbar along the top of a summary dialog. Each button sends its
// command (2000-2013) to the dialog, which leaves it to the host's default view processing; the host
// opens the view the view description's command table names. Tool tips come from the string table.
#pragma once

#include <afxcmn.h>

struct LaunchButtonDef {
    uint32_t commandId;
    uint32_t enabled; // 0: the button is greyed
};

class CLaunchToolBar : public CToolBarCtrl {
public:
    CLaunchToolBar();
    ~CLaunchToolBar() override;

    // The control with the family's picture strip (bitmapId is also the control id) and one button per
    // table entry after a separator. The result of the control's creation.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT bitmapId, const LaunchButtonDef* buttons,
                        int count);

    // The text a tool tip of the command shows: its string, at most 79 characters.
    static void ToolTipText(UINT commandId, char* text, size_t size);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    int m_buttonCount;
    TBBUTTON* m_buttons; // owned; freed by the destructor

private:
    // The tool-tip control's wrapper: its notifications, reflected to it by the dialog, reach the toolbar.
    class CTipWnd : public CWnd {
    public:
        explicit CTipWnd(CLaunchToolBar* toolbar) : m_toolbar(toolbar) {}
    protected:
        BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    private:
        CLaunchToolBar* m_toolbar;
    };
    CTipWnd m_tip;
};

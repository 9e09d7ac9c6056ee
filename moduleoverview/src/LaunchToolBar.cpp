// CLaunchToolBar: buttons from the dialog's table, tool tips from the string table.
#include "LaunchToolBar.h"

#include <string.h>

#include <new>

// Both the ANSI and the wide request are mapped, since the tool-tip control may send either. A
// button whose command lies outside 2000-2013 gets no text from this handler.
BEGIN_MESSAGE_MAP(CLaunchToolBar, CToolBarCtrl)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 2000, 2013, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 2000, 2013, OnToolTipText)
END_MESSAGE_MAP()

CLaunchToolBar::CLaunchToolBar() : m_buttonCount(0), m_buttons(NULL), m_tip(this) {}

CLaunchToolBar::~CLaunchToolBar() {
    // The CWnd destructor destroys a window that is still attached. The tip control was made by
    // the toolbar control and is only borrowed, so it is detached first.
    if (m_tip.GetSafeHwnd()) m_tip.Detach();
    delete[] m_buttons;
    m_buttons = NULL;
}

BOOL CLaunchToolBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT bitmapId, const LaunchButtonDef* buttons,
                            int count) {
    BOOL created = CToolBarCtrl::Create(style, rect, parent, bitmapId);
    if (!created) return created;
    m_buttonCount = count;
    SetBitmapSize(CSize(20, 16));
    AutoSize();
    AddBitmap(count, bitmapId);

    TBBUTTON separator;
    memset(&separator, 0, sizeof separator);
    separator.fsState = TBSTATE_ENABLED;
    separator.fsStyle = TBSTYLE_SEP;
    // The separator takes index 0 of the control, so the table's entry i becomes the control's
    // button i + 1.
    AddButtons(1, &separator);

    // Asks for at least one element, so a count of 0 still gives a valid array.
    m_buttons = new (std::nothrow) TBBUTTON[count > 0 ? count : 1];
    if (!m_buttons) {
        m_buttonCount = 0;
        return created;
    }
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = m_buttons[i];
        memset(&button, 0, sizeof button);
        button.iBitmap = i;
        button.idCommand = int(buttons[i].commandId);
        button.fsState = buttons[i].enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE;
        button.fsStyle = TBSTYLE_BUTTON;
        AddButtons(1, &button);
    }
    HWND tip = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS));
    // A handle that already has a permanent wrapper must not get a second one. Attaching puts
    // m_tip in the permanent map, which is how reflected notifications find
    // CTipWnd::OnChildNotify.
    if (tip && !CWnd::FromHandlePermanent(tip)) m_tip.Attach(tip);
    return created;
}

void CLaunchToolBar::ToolTipText(UINT commandId, char* text, size_t size) {
    if (!text || size == 0) return;
    char loaded[256] = "";
    LoadStringA(AfxGetResourceHandle(), commandId, loaded, sizeof loaded);
    // One byte is kept for the NUL: a size of 80 allows 79 characters, a size of 10 only 9.
    size_t limit = size - 1 < 79 ? size - 1 : 79;
    size_t length = strnlen(loaded, limit);
    memcpy(text, loaded, length);
    text[length] = '\0';
}

// Tool-tip requests go to this toolbar's own message map by the tool's id (the command id in wParam),
// after the class library's usual checks; every other notification takes the default path.
BOOL CLaunchToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW)) {
        AFX_NOTIFY notify = {pResult, header};
        // The class library expects the notification code in the low word and WM_NOTIFY in the
        // high word to pick the notify entries of the map.
        return OnCmdMsg(UINT(wParam), int(MAKELONG(header->code, WM_NOTIFY)), &notify, NULL);
    }
    return CToolBarCtrl::OnNotify(wParam, lParam, pResult);
}

BOOL CLaunchToolBar::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
    char text[80];
    ToolTipText(id, text, sizeof text);
    if (header->code == TTN_NEEDTEXTA) {
        TOOLTIPTEXTA* tip = reinterpret_cast<TOOLTIPTEXTA*>(header);
        // The text has at most 79 characters, so with its NUL it fits the 80 of szText.
        memcpy(tip->szText, text, strlen(text) + 1);
        tip->lpszText = tip->szText;
    } else {
        TOOLTIPTEXTW* tip = reinterpret_cast<TOOLTIPTEXTW*>(header);
        size_t i = 0;
        // Widening goes through unsigned char so that a byte such as 0xE9 becomes 0x00E9 and is
        // not sign-extended to 0xFFE9.
        for (; text[i]; ++i) tip->szText[i] = WCHAR(static_cast<unsigned char>(text[i]));
        tip->szText[i] = 0;
        tip->lpszText = tip->szText;
    }
    if (result) *result = 0;
    return TRUE;
}

BOOL CLaunchToolBar::CTipWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY) return m_toolbar->OnNotify(wParam, lParam, pResult);
    // FALSE tells the class library that the message wasn't handled here, so its normal processing
    // goes on.
    return FALSE;
}

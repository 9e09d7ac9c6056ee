// The class library's common controls: the toolbar.
#pragma once

#include <afxwin.h>

#include <commctrl.h>

// Buttons are named by their command ids except where an index is asked for.
class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl() = default;

    // The toolbar control, routed through this object, told the size of TBBUTTON.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL EnableButton(int nID, BOOL bEnable = TRUE) { return Send(TB_ENABLEBUTTON, nID, MAKELONG(bEnable, 0)); }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE) { return Send(TB_CHECKBUTTON, nID, MAKELONG(bCheck, 0)); }
    BOOL PressButton(int nID, BOOL bPress = TRUE) { return Send(TB_PRESSBUTTON, nID, MAKELONG(bPress, 0)); }
    BOOL HideButton(int nID, BOOL bHide = TRUE) { return Send(TB_HIDEBUTTON, nID, MAKELONG(bHide, 0)); }
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE) { return Send(TB_INDETERMINATE, nID, MAKELONG(bIndeterminate, 0)); }
    BOOL IsButtonEnabled(int nID) const { return Send(TB_ISBUTTONENABLED, nID, 0); }
    BOOL IsButtonChecked(int nID) const { return Send(TB_ISBUTTONCHECKED, nID, 0); }
    BOOL IsButtonPressed(int nID) const { return Send(TB_ISBUTTONPRESSED, nID, 0); }
    BOOL IsButtonHidden(int nID) const { return Send(TB_ISBUTTONHIDDEN, nID, 0); }
    BOOL IsButtonIndeterminate(int nID) const { return Send(TB_ISBUTTONINDETERMINATE, nID, 0); }
    // TBSTATE_ bits.
    BOOL SetState(int nID, UINT nState) { return Send(TB_SETSTATE, nID, MAKELONG(nState, 0)); }
    int GetState(int nID) const { return Send(TB_GETSTATE, nID, 0); }

    // nNumButtons images from the bitmap resource nBitmapID of the current resource module
    // (AfxGetResourceHandle), or from a bitmap the caller keeps. Answers the first image's index, -1.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, CBitmap* pBitmap);
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons) { return Send(TB_ADDBUTTONS, nNumButtons, reinterpret_cast<LPARAM>(lpButtons)); }
    BOOL DeleteButton(int nIndex) { return Send(TB_DELETEBUTTON, nIndex, 0); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const { return Send(TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(lpButton)); }
    int GetButtonCount() const { return Send(TB_BUTTONCOUNT, 0, 0); }
    UINT CommandToIndex(UINT nID) const { return static_cast<UINT>(Send(TB_COMMANDTOINDEX, nID, 0)); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return Send(TB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect)); }

    void SetButtonStructSize(int nSize) { Send(TB_BUTTONSTRUCTSIZE, nSize, 0); }
    BOOL SetButtonSize(CSize size) { return Send(TB_SETBUTTONSIZE, 0, MAKELONG(size.cx, size.cy)); }
    BOOL SetBitmapSize(CSize size) { return Send(TB_SETBITMAPSIZE, 0, MAKELONG(size.cx, size.cy)); }
    void AutoSize() { Send(TB_AUTOSIZE, 0, 0); }

private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const { return static_cast<int>(::SendMessageA(m_hWnd, message, wParam, lParam)); }
};

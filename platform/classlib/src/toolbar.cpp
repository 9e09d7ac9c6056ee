// The toolbar control.
#include "afximpl.h"

#include <afxcmn.h>

// Creates the system toolbar control and adds button images to it, from a bitmap resource or an
// existing bitmap object.
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    ::InitCommonControls();
    if (!CWnd::Create(TOOLBARCLASSNAME, NULL, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control must know the structure size before any button is added.
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP tbab = {AfxGetResourceHandle(), nBitmapID};
    return Send(TB_ADDBITMAP, nNumButtons, reinterpret_cast<LPARAM>(&tbab));
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap)
{
    // With a NULL instance the control takes the second field as a bitmap handle, not a resource
    // number.
    TBADDBITMAP tbab = {NULL, reinterpret_cast<UINT_PTR>(pBitmap != NULL ? pBitmap->m_hObject : NULL)};
    return Send(TB_ADDBITMAP, nNumButtons, reinterpret_cast<LPARAM>(&tbab));
}

// Dialogs: modeless and modal creation, the dialog procedure that binds the object, OK and Cancel.
#include "afximpl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Binds the dialog being created to its window at the window's first call here, so that the rest of
// its messages, WM_INITDIALOG included, go through the object. Everything else is left to the dialog
// manager's default processing.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pWndInit = pState->m_pWndInit;
    if (pWndInit == NULL || CWnd::FromHandlePermanent(hWnd) != NULL)
        return FALSE;
    pState->m_pWndInit = NULL;
    if (!pWndInit->SubclassWindow(hWnd))
        return FALSE;
    // This first message came past the object; WM_INITDIALOG is the one that matters.
    if (message == WM_INITDIALOG)
        return static_cast<INT_PTR>(AfxCallWndProc(pWndInit, hWnd, message, wParam, lParam));
    return FALSE;
}

CDialog::CDialog() : m_lpszTemplateName(NULL), m_pParentWnd(NULL) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_hWnd != NULL)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;

    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pWndInitOld = pState->m_pWndInit;
    pState->m_pWndInit = this;
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), lpszTemplateName,
                                     pParentWnd != NULL ? pParentWnd->m_hWnd : NULL, AfxDlgProc, 0);
    BOOL bBound = pState->m_pWndInit != this;
    pState->m_pWndInit = pWndInitOld;

    if (hWnd == NULL) {
        // A window that was bound and then destroyed has run PostNcDestroy through WM_NCDESTROY (and
        // this object may be gone); one that never came to be runs it here, as for a destroyed window.
        if (!bBound)
            PostNcDestroy();
        return FALSE;
    }
    if (!bBound && !SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != NULL)
        return -1;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pWndInitOld = pState->m_pWndInit;
    pState->m_pWndInit = this;
    INT_PTR nResult = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName,
                                        m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : NULL, AfxDlgProc, 0);
    if (pState->m_pWndInit == this)
        pState->m_pWndInit = pWndInitOld;
    return nResult;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard and mouse input gets the dialog keys (Tab, Enter, Escape, arrows).
    if ((pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
        (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST))
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return FALSE;
}

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_hDlgBkBrush != NULL &&
        (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN)) {
        pDC->SetBkColor(pState->m_crDlgBkClr);
        pDC->SetTextColor(pState->m_crDlgTextClr);
        return pState->m_hDlgBkBrush;
    }
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The file dialog over the platform's save-file dialog.
#include "afximpl.h"

#include <afxdlgs.h>

#include <string.h>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt),
      m_szFileName()
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.Flags = dwFlags;
    if (lpszDefExt != NULL)
        m_ofn.lpstrDefExt = m_strDefExt;
    if (lpszFileName != NULL) {
        strncpy(m_szFileName, lpszFileName, MAX_PATH - 1); // an over-long name is cut, never overruns
        m_szFileName[MAX_PATH - 1] = '\0';
    }
    if (lpszFilter != NULL) {
        // "a|b||" becomes "a\0b\0\0": the string's own NUL ends the list. A filter written without
        // the closing "||" gets one more NUL, so that the dialog never reads past the list.
        m_strFilter = lpszFilter;
        for (int i = 0; i < m_strFilter.GetLength(); i++) {
            if (m_strFilter[i] == '|')
                m_strFilter.SetAt(i, '\0');
        }
        m_strFilter += '\0';
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    if (m_bOpenFileDialog)
        return IDCANCEL;
    m_ofn.hwndOwner = m_pParentWnd != NULL ? m_pParentWnd->m_hWnd : AfxGetSafeOwner();
    return ::GetSaveFileNameA(&m_ofn) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    const char* pszPath = m_ofn.lpstrFile;
    const char* pszName = pszPath;
    for (const char* p = pszPath; *p != '\0'; p++) {
        if (*p == '\\' || *p == '/')
            pszName = p + 1;
    }
    return pszName;
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

// The class library's common dialogs: the file dialog.
#pragma once

#include <afxwin.h>

#include <commdlg.h>

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog() { m_pParentWnd = pParentWnd; }
};

// The save-file dialog. The filter is "description|pattern|...||" as the class library writes it. The
// platform has no open-file dialog: an open-mode DoModal answers IDCANCEL.
class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAME m_ofn; // set up by the constructor; may be changed before DoModal

    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    // IDOK with the chosen path, IDCANCEL when the operator cancelled.
    INT_PTR DoModal() override;

    CString GetPathName() const { return m_ofn.lpstrFile; }
    CString GetFileName() const; // the path's last part
    CString GetFileExt() const;  // the file name's extension, without the dot
    CString GetFileTitle() const; // the file name without its extension

protected:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFilter; // the filter with its separators turned into NULs
    TCHAR m_szFileName[MAX_PATH];
};

// The class library's state for the library it is linked into, and its internal helpers. Every plug-in
// has its own copy of all of it (the class library is linked statically with hidden visibility).
#pragma once

#include <afxwin.h>

#include <new>

// Handle to object maps: the permanent objects (Attach) and the temporary wrappers (FromHandle).
template <class T>
class CHandleMap {
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap() { DeleteTemp(); }

    T* LookupPermanent(void* h) const
    {
        void* p;
        return m_permanentMap.Lookup(h, p) ? static_cast<T*>(p) : NULL;
    }
    T* LookupTemporary(void* h) const
    {
        void* p;
        return m_temporaryMap.Lookup(h, p) ? static_cast<T*>(p) : NULL;
    }
    void SetPermanent(void* h, T* pObject) { m_permanentMap[h] = pObject; }
    // Forgets h's permanent object when it is pObject.
    void RemovePermanent(void* h, T* pObject)
    {
        if (LookupPermanent(h) == pObject)
            m_permanentMap.RemoveKey(h);
    }

    // The permanent object, else a temporary wrapper made now.
    T* FromHandle(void* h)
    {
        if (h == NULL)
            return NULL;
        T* pObject = LookupPermanent(h);
        if (pObject == NULL)
            pObject = LookupTemporary(h);
        if (pObject == NULL) {
            pObject = new (std::nothrow) T;
            if (pObject == NULL)
                AfxThrowMemoryException();
            SetHandle(pObject, h);
            TRY {
                m_temporaryMap[h] = pObject;
            }
            CATCH_ALL(e) {
                SetHandle(pObject, NULL);
                delete pObject;
                THROW_LAST();
            }
            END_CATCH_ALL
        }
        return pObject;
    }

    void DeleteTemp()
    {
        POSITION pos = m_temporaryMap.GetStartPosition();
        while (pos != NULL) {
            void* h;
            void* p;
            m_temporaryMap.GetNextAssoc(pos, h, p);
            T* pObject = static_cast<T*>(p);
            SetHandle(pObject, NULL); // a wrapper owns nothing
            delete pObject;
        }
        m_temporaryMap.RemoveAll();
    }

    int GetTemporaryCount() const { return m_temporaryMap.GetCount(); }

private:
    static void SetHandle(CWnd* p, void* h) { p->m_hWnd = static_cast<HWND>(h); }
    static void SetHandle(CDC* p, void* h) { p->m_hDC = p->m_hAttribDC = static_cast<HDC>(h); }
    static void SetHandle(CGdiObject* p, void* h) { p->m_hObject = h; }

    CMapPtrToPtr m_permanentMap;
    CMapPtrToPtr m_temporaryMap;
};

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = NULL;
    HINSTANCE m_hCurrentInstanceHandle = NULL; // set by the library's entry
    HINSTANCE m_hCurrentResourceHandle = NULL; // NULL: the instance handle

    CHandleMap<CWnd> m_mapHWND;
    CHandleMap<CDC> m_mapHDC;
    CHandleMap<CGdiObject> m_mapHGDIOBJ;
    int m_nTempMapLock = 0;

    MSG m_lastSentMsg = {};            // the message the library's window procedure is handling
    CWnd* m_pWndInit = NULL;           // the dialog being created, until its first message arrives
    HWND m_hLockoutNotifyWindow = NULL; // the window whose data exchange is running

    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = NULL;

    HBRUSH m_hDlgBkBrush = NULL; // SetDialogBkColor
    COLORREF m_crDlgBkClr = 0;
    COLORREF m_crDlgTextClr = 0;

    char m_szWndClass[40] = {}; // the library's own plain window class, once registered
};

AFX_MODULE_STATE* AfxGetModuleState();

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg);
LRESULT AfxDefaultProcessWndProcException(CException* e, const MSG* pMsg);
int AfxDefaultMessageBox(LPCTSTR lpszPrompt, UINT nType, LPCTSTR lpszCaption);
void AfxDoWaitCursor(int nCode);
// The owner of a library message box: the top-level window that holds the active window or the focus.
HWND AfxGetSafeOwner();
// The library's plain window class (registered on first use).
LPCTSTR AfxRegisterDefaultClass();
// Frees what the library made for itself (temporary objects, dialog brush, window class).
void AfxTermModule();
// The window text as a CString.
CString AfxGetWindowText(HWND hWnd);
// Sets the text only when it differs, so that an unchanged control sends no change notifications.
void AfxSetWindowText(HWND hWnd, LPCTSTR lpszNew);

// Drawing objects and device contexts.
#include "afximpl.h"

// Ties C++ objects to drawing handles through handle maps in the module state. Creation functions
// pass their new handle to Attach, which stores and registers it; Detach undoes both and hands the
// handle back. Deletion goes through Detach, and the destructors delete what is still attached.
// CPaintDC differs: its context is closed by EndPaint and must be detached before the base
// destructor runs.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

// ---- GDI objects ----

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return AfxGetModuleState()->m_mapHGDIOBJ.FromHandle(hObject); }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle is refused, so a failed creation call passed straight in comes out as FALSE.
    // An object that already holds a handle keeps it.
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    m_hObject = hObject;
    AfxGetModuleState()->m_mapHGDIOBJ.SetPermanent(hObject, this);
    return TRUE;
}

// Ownership passes to the caller: the destructor then finds no handle to delete.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL)
        AfxGetModuleState()->m_mapHGDIOBJ.RemovePermanent(hObject, this);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach runs first, so the map no longer leads to this object once the system is free to
    // reuse the handle value.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

CBrush::CBrush(COLORREF crColor)
{
    // A constructor has no return value, so failure is reported by an exception.
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

// ---- Device contexts ----

CDC::~CDC()
{
    // Releases contexts such as those from CreateCompatibleDC. One obtained in another way, like a
    // painting context, must be detached beforehand.
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) { return AfxGetModuleState()->m_mapHDC.FromHandle(hDC); }

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL || m_hDC != NULL)
        return FALSE;
    // Output and attribute queries start out on the same context.
    m_hDC = m_hAttribDC = hDC;
    AfxGetModuleState()->m_mapHDC.SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != NULL)
        AfxGetModuleState()->m_mapHDC.RemovePermanent(hDC, this);
    m_hDC = m_hAttribDC = NULL;
    return hDC;
}

// A NULL pDC gives a memory context compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC != NULL ? pDC->m_hDC : NULL)); }

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

// Returns the object that was selected before, so that the caller can select it back before
// deleting its own. NULL means that pObject had no handle, in which case the selection is
// unchanged, or that no previous object was found.
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == NULL || pObject->m_hObject == NULL)
        return NULL;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd)
{
    // When this throws, ~CPaintDC does not run, so there is no EndPaint for a BeginPaint that gave
    // no context.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

// EndPaint needs the m_ps filled in by BeginPaint. Detach then leaves m_hDC null, which makes ~CDC
// skip DeleteDC.
CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach(); // the painting context is not ours to delete
}

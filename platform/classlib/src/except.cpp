// Exceptions and the guard's bookkeeping.
#include <afx.h>

#include <new>
#include <string.h>

// Throws exceptions by pointer and tracks which guard has to release each one. A guard and its
// exception point at each other through m_pException and m_pLink; whichever goes first clears the
// other's pointer, so the object is released once. The guard's destructor calls Delete, which
// frees the object if its auto-delete flag is positive. Memory shortage is reported with a static
// object that needs no allocation.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CException::CException() : m_bAutoDelete(TRUE) {}
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException()
{
    // Without this, a guard outliving the exception would call Delete on a destroyed object.
    if (m_pLink != nullptr)
        m_pLink->m_pException = nullptr;
}

void CException::Delete()
{
    // A guard that still holds this exception must not release it a second time.
    if (m_pLink != nullptr) {
        m_pLink->m_pException = nullptr;
        m_pLink = nullptr;
    }
    // The static memory exception is built with FALSE and so survives Delete.
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError != 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    LPCTSTR text = GetMessageText();
    // Without a usable buffer the result still tells whether there is a text.
    if (lpszError == NULL || nMaxError == 0)
        return text != NULL;
    if (text == NULL) {
        *lpszError = '\0';
        return FALSE;
    }
    // strncpy adds no NUL when the text fills the space, hence the explicit one. With nMaxError 5,
    // "Out of memory." becomes "Out " plus the NUL.
    strncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}

LPCTSTR CMemoryException::GetMessageText() const { return "Out of memory."; }
LPCTSTR CNotSupportedException::GetMessageText() const { return "An unsupported operation was attempted."; }
LPCTSTR CResourceException::GetMessageText() const { return "A required resource was unavailable."; }
// NULL makes GetErrorMessage return FALSE, so a caller can tell that there is nothing to show.
LPCTSTR CUserException::GetMessageText() const { return NULL; }

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    CException* e = m_pException;
    if (e != nullptr) {
        // Both links are cut before Delete runs, so neither Delete nor the exception's destructor
        // reaches back into this dying guard.
        m_pException = nullptr;
        e->m_pLink = nullptr;
        e->Delete();
    }
}

void AFX_EXCEPTION_LINK::Catch(CException* e)
{
    // An exception caught again after a rethrow belongs to the innermost guard only.
    Detach(e);
    m_pException = e;
    if (e != nullptr)
        e->m_pLink = this;
}

void AFX_EXCEPTION_LINK::Detach(CException* e)
{
    if (e != nullptr && e->m_pLink != nullptr) {
        e->m_pLink->m_pException = nullptr;
        e->m_pLink = nullptr;
    }
}

namespace {

// Thrown when memory is short, so throwing needs no allocation; never deleted.
CMemoryException s_memoryException(FALSE);

// Falls back to the memory exception when T can't be allocated, so callers may see a
// CMemoryException instead of the type asked for.
template <class T>
[[noreturn]] void ThrowNew()
{
    T* e = new (std::nothrow) T;
    if (e == nullptr)
        throw &s_memoryException;
    throw e;
}

} // namespace

void AfxThrowMemoryException() { throw &s_memoryException; }
void AfxThrowNotSupportedException() { ThrowNew<CNotSupportedException>(); }
void AfxThrowResourceException() { ThrowNew<CResourceException>(); }
void AfxThrowUserException() { ThrowNew<CUserException>(); }

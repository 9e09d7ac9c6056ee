// Command targets: message-map lookup, command routing and the wait cursor.
#include "afximpl.h"

// Matches a command or notification to an entry in the message maps, starting with the object's
// most derived map and climbing through its bases, then either names this object as the target or
// calls the entry's function. The wait-cursor functions all funnel into one routine that keeps a
// nesting count and the cursor to put back in the module state. Begin and End calls must therefore
// balance; CWaitCursor does this by scope.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null pfn ends the entry scan and the null base pointer ends the climb, so a lookup that
    // reaches this map finds nothing and stops.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The first match wins, so a derived class's entry hides a base entry for the same message. Both
// ends of the ID range count: an entry for 100 to 110 takes 100, 105 and 110.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != NULL; pEntry++) {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode && nID >= pEntry->nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Notifications carry WM_NOTIFY in the high word; commands have 0 there.
    UINT nMsg = HIWORD(nCode);
    UINT nNotifyCode = LOWORD(nCode);
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMsg, nNotifyCode, nID);
    if (pEntry == NULL)
        return FALSE;
    // With pHandlerInfo given, the call is a query: the target is reported and the handler does
    // not run.
    if (pHandlerInfo != NULL) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }

    AFX_MSGCALL call = {nMsg, 0, 0, nID, NULL, NULL, 0};
    if (nMsg == WM_NOTIFY && pExtra != NULL) {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        call.pNMHDR = pNotify->pNMHDR;
        call.pResult = pNotify->pResult;
    }
    return pEntry->pfn(this, call);
}

// ---- Wait cursor ----

void AfxDoWaitCursor(int nCode)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    HCURSOR hcurWait = ::LoadCursorA(NULL, IDC_WAIT);
    // Begin, Begin, End, End takes the count through 1, 2, 1, 0: the outermost Begin saves the
    // cursor and the last End puts it back.
    if (nCode > 0) {
        HCURSOR hcurPrev = ::SetCursor(hcurWait);
        if (pState->m_nWaitCursorCount++ == 0)
            pState->m_hcurWaitCursorRestore = hcurPrev;
    } else if (nCode < 0) {
        // An End without a Begin changes nothing.
        if (pState->m_nWaitCursorCount > 0 && --pState->m_nWaitCursorCount == 0)
            ::SetCursor(pState->m_hcurWaitCursorRestore);
    } else if (pState->m_nWaitCursorCount > 0) {
        ::SetCursor(hcurWait);
    }
}

namespace {
void DoWaitCursor(int nCode)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->DoWaitCursor(nCode);
    else
        AfxDoWaitCursor(nCode);
}
} // namespace

void CCmdTarget::BeginWaitCursor() { DoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { DoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { DoWaitCursor(0); }

CWaitCursor::CWaitCursor() { DoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { DoWaitCursor(-1); }
void CWaitCursor::Restore() { DoWaitCursor(0); }

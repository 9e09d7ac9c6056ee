// Doubly linked pointer list.
#include <afx.h>

#include <new>

// Keeps untyped pointers in a chain of heap nodes linked both ways, with the node's address
// serving as POSITION. The list owns its nodes but not what the data pointers refer to. Insertions
// take a node from NewNode and removals return it through FreeNode, which between them keep the
// count; the callers do the linking. An empty list has head and tail both NULL, and a position is
// valid until its node is removed.
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)


CPtrList::CPtrList(int nBlockSize)
    : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CPtrList::~CPtrList() { RemoveAll(); }

// Sets the new node's own links; the caller must still point the neighbours, or head and tail, at
// it.
CPtrList::CNode* CPtrList::NewNode(CNode* pPrev, CNode* pNext)
{
    // The nothrow form lets a shortage surface as the library's own exception, thrown before the
    // list has changed.
    CNode* pNode = new (std::nothrow) CNode;
    if (pNode == NULL)
        AfxThrowMemoryException();
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    pNode->data = NULL;
    m_nCount++;
    return pNode;
}

// The node must be unlinked already, since its neighbours are not touched here.
void CPtrList::FreeNode(CNode* pNode)
{
    delete pNode;
    m_nCount--;
}

void CPtrList::RemoveAll()
{
    CNode* pNode = m_pNodeHead;
    while (pNode != NULL) {
        // The link is read before the node holding it is deleted.
        CNode* pNext = pNode->pNext;
        delete pNode;
        pNode = pNext;
    }
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
}

// The reference lets the caller replace the stored pointer in place. The list must not be empty.
void*& CPtrList::GetHead()
{
    ASSERT(m_pNodeHead != NULL);
    return m_pNodeHead->data;
}

void* CPtrList::GetHead() const
{
    ASSERT(m_pNodeHead != NULL);
    return m_pNodeHead->data;
}

void*& CPtrList::GetTail()
{
    ASSERT(m_pNodeTail != NULL);
    return m_pNodeTail->data;
}

void* CPtrList::GetTail() const
{
    ASSERT(m_pNodeTail != NULL);
    return m_pNodeTail->data;
}

POSITION CPtrList::AddHead(void* newElement)
{
    CNode* pNewNode = NewNode(NULL, m_pNodeHead);
    pNewNode->data = newElement;
    // In an empty list the new node becomes the tail as well as the head.
    if (m_pNodeHead != NULL)
        m_pNodeHead->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    m_pNodeHead = pNewNode;
    return reinterpret_cast<POSITION>(pNewNode);
}

POSITION CPtrList::AddTail(void* newElement)
{
    CNode* pNewNode = NewNode(m_pNodeTail, NULL);
    pNewNode->data = newElement;
    if (m_pNodeTail != NULL)
        m_pNodeTail->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    m_pNodeTail = pNewNode;
    return reinterpret_cast<POSITION>(pNewNode);
}

void CPtrList::AddHead(CPtrList* pNewList)
{
    // Backwards, so that the added elements keep their order at the head.
    POSITION pos = pNewList->GetTailPosition();
    while (pos != NULL)
        AddHead(pNewList->GetPrev(pos));
}

void CPtrList::AddTail(CPtrList* pNewList)
{
    // Copies the pointers into new nodes; the source list keeps its own.
    POSITION pos = pNewList->GetHeadPosition();
    while (pos != NULL)
        AddTail(pNewList->GetNext(pos));
}

void* CPtrList::RemoveHead()
{
    ASSERT(m_pNodeHead != NULL);
    CNode* pOldNode = m_pNodeHead;
    // The value is saved because FreeNode destroys the node that holds it.
    void* returnValue = pOldNode->data;
    m_pNodeHead = pOldNode->pNext;
    // Removing the last remaining element has to clear the tail too, or it would point at a freed
    // node.
    if (m_pNodeHead != NULL)
        m_pNodeHead->pPrev = NULL;
    else
        m_pNodeTail = NULL;
    FreeNode(pOldNode);
    return returnValue;
}

void* CPtrList::RemoveTail()
{
    ASSERT(m_pNodeTail != NULL);
    CNode* pOldNode = m_pNodeTail;
    void* returnValue = pOldNode->data;
    m_pNodeTail = pOldNode->pPrev;
    if (m_pNodeTail != NULL)
        m_pNodeTail->pNext = NULL;
    else
        m_pNodeHead = NULL;
    FreeNode(pOldNode);
    return returnValue;
}

// Returns the element at the position and moves the position on, to NULL after the last one. It
// must not be called with NULL. Because the step is taken first, the element just returned can be
// removed through a saved copy of its position without upsetting the loop.
void*& CPtrList::GetNext(POSITION& rPosition)
{
    CNode* pNode = reinterpret_cast<CNode*>(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pNext);
    return pNode->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const
{
    CNode* pNode = reinterpret_cast<CNode*>(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pNext);
    return pNode->data;
}

// The same walk towards the head, ending with NULL after the first element.
void*& CPtrList::GetPrev(POSITION& rPosition)
{
    CNode* pNode = reinterpret_cast<CNode*>(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
    return pNode->data;
}

void* CPtrList::GetPrev(POSITION& rPosition) const
{
    CNode* pNode = reinterpret_cast<CNode*>(rPosition);
    rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
    return pNode->data;
}

void*& CPtrList::GetAt(POSITION position) { return reinterpret_cast<CNode*>(position)->data; }
void* CPtrList::GetAt(POSITION position) const { return reinterpret_cast<CNode*>(position)->data; }
void CPtrList::SetAt(POSITION pos, void* newElement) { reinterpret_cast<CNode*>(pos)->data = newElement; }

void CPtrList::RemoveAt(POSITION position)
{
    CNode* pOldNode = reinterpret_cast<CNode*>(position);
    // Head and tail are tested separately because a sole node is both, and then both become NULL.
    // For a middle node B in A, B, C, A's next becomes C and C's previous becomes A.
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    FreeNode(pOldNode);
}

POSITION CPtrList::InsertBefore(POSITION position, void* newElement)
{
    // No position means the very front.
    if (position == NULL)
        return AddHead(newElement);
    CNode* pOldNode = reinterpret_cast<CNode*>(position);
    CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode);
    pNewNode->data = newElement;
    // This uses the old node's pPrev, so it has to come before that link is redirected to the new
    // node.
    if (pOldNode->pPrev != NULL)
        pOldNode->pPrev->pNext = pNewNode;
    else
        m_pNodeHead = pNewNode;
    pOldNode->pPrev = pNewNode;
    return reinterpret_cast<POSITION>(pNewNode);
}

POSITION CPtrList::InsertAfter(POSITION position, void* newElement)
{
    // No position means the very end, the mirror of InsertBefore.
    if (position == NULL)
        return AddTail(newElement);
    CNode* pOldNode = reinterpret_cast<CNode*>(position);
    CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext);
    pNewNode->data = newElement;
    if (pOldNode->pNext != NULL)
        pOldNode->pNext->pPrev = pNewNode;
    else
        m_pNodeTail = pNewNode;
    pOldNode->pNext = pNewNode;
    return reinterpret_cast<POSITION>(pNewNode);
}

POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing the last result back in finds the next
    // duplicate. Pointers are compared, not what they refer to.
    CNode* pNode = startAfter == NULL ? m_pNodeHead : reinterpret_cast<CNode*>(startAfter)->pNext;
    for (; pNode != NULL; pNode = pNode->pNext) {
        if (pNode->data == searchValue)
            return reinterpret_cast<POSITION>(pNode);
    }
    return NULL;
}

POSITION CPtrList::FindIndex(int nIndex) const
{
    // This check keeps the walk below from running off the end; in an empty list every index gives
    // NULL.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    // Index 0 takes no step and index 2 takes two, so the cost grows with the index.
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return reinterpret_cast<POSITION>(pNode);
}

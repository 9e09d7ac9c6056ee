// Hash maps with pointer-sized and 16-bit keys.
#include <afx.h>

#include <new>

// Maps pointers to pointers through a chained hash table, and offers a walk over the entries; the
// 16-bit variant forwards the walk to such a map and narrows the key. The bucket array is
// allocated at the first insertion and freed by RemoveAll. Insertion, lookup, removal and the walk
// pick a bucket as HashKey modulo m_nHashTableSize, so the size must stay fixed while entries
// exist.
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

namespace {
const UINT kDefaultHashTableSize = 17;
}

CMapPtrToPtr::CMapPtrToPtr(int nBlockSize)
    : m_pHashTable(NULL), m_nHashTableSize(kDefaultHashTableSize), m_nCount(0),
      m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
{
}

CMapPtrToPtr::~CMapPtrToPtr() { RemoveAll(); }

UINT CMapPtrToPtr::HashKey(void* key) const
{
    // Pointers are aligned and sequence numbers small: spread the low bits.
    UINT_PTR k = reinterpret_cast<UINT_PTR>(key);
    // Key 0x1230 gives 0x123 ^ 0x1230 = 0x1313, or 4883, which falls in bucket 4 of 17.
    return static_cast<UINT>((k >> 4) ^ k);
}

void CMapPtrToPtr::InitHashTable(UINT hashSize)
{
    ASSERT(m_nCount == 0);
    // Existing chains were filed under the old size and could not be found under another; zero is
    // refused because the size is a divisor.
    if (m_nCount != 0 || hashSize == 0)
        return;
    delete[] m_pHashTable;
    m_pHashTable = NULL;
    m_nHashTableSize = hashSize;
}

void CMapPtrToPtr::RemoveAll()
{
    if (m_pHashTable != NULL) {
        for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++) {
            CAssoc* pAssoc = m_pHashTable[nHash];
            while (pAssoc != NULL) {
                // The link is read before the delete, as it lies in the freed entry.
                CAssoc* pNext = pAssoc->pNext;
                delete pAssoc;
                pAssoc = pNext;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = NULL;
    }
    m_nCount = 0;
}

CMapPtrToPtr::CAssoc* CMapPtrToPtr::GetAssocAt(void* key, UINT& nHash) const
{
    // nHash is set even without a table, because operator[] uses it after allocating one.
    nHash = HashKey(key) % m_nHashTableSize;
    if (m_pHashTable == NULL)
        return NULL;
    for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext) {
        if (pAssoc->key == key)
            return pAssoc;
    }
    return NULL;
}

BOOL CMapPtrToPtr::Lookup(void* key, void*& rValue) const
{
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc == NULL)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

// A missing key is inserted with a NULL value, so reading through this operator can grow the map;
// Lookup does not. The reference points into the entry and holds until that entry is removed.
void*& CMapPtrToPtr::operator[](void* key)
{
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc != NULL)
        return pAssoc->value;
    if (m_pHashTable == NULL) {
        // The trailing parentheses zero the array, which makes each bucket an empty chain.
        m_pHashTable = new (std::nothrow) CAssoc*[m_nHashTableSize]();
        if (m_pHashTable == NULL)
            AfxThrowMemoryException();
    }
    pAssoc = new (std::nothrow) CAssoc;
    if (pAssoc == NULL)
        AfxThrowMemoryException();
    pAssoc->key = key;
    pAssoc->value = NULL;
    pAssoc->pNext = m_pHashTable[nHash];
    m_pHashTable[nHash] = pAssoc;
    m_nCount++;
    return pAssoc->value;
}

BOOL CMapPtrToPtr::RemoveKey(void* key)
{
    if (m_pHashTable == NULL)
        return FALSE;
    // ppAssocPrev addresses the link that leads to the current entry, either the bucket head or
    // the previous pNext, so unlinking needs no special case for the first.
    CAssoc** ppAssocPrev = &m_pHashTable[HashKey(key) % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext) {
        if (pAssoc->key == key) {
            *ppAssocPrev = pAssoc->pNext;
            delete pAssoc;
            m_nCount--;
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

// A position is the association itself; the special value 1 starts a walk without naming one.
POSITION CMapPtrToPtr::GetStartPosition() const
{
    return m_nCount == 0 ? NULL : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

void CMapPtrToPtr::GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const
{
    ASSERT(m_pHashTable != NULL && rNextPosition != NULL);
    CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
    UINT nBucket = 0;
    if (reinterpret_cast<UINT_PTR>(pAssocRet) == 1) {
        for (pAssocRet = NULL; nBucket < m_nHashTableSize; nBucket++) {
            if ((pAssocRet = m_pHashTable[nBucket]) != NULL)
                break;
        }
    } else {
        nBucket = HashKey(pAssocRet->key) % m_nHashTableSize;
    }
    ASSERT(pAssocRet != NULL);

    // The successor is found before returning, so the caller may remove the entry just returned,
    // but not the one the position now names. With single entries in buckets 2 and 5, the first
    // call returns the one in 2 and stores the one in 5; the second stores NULL, which ends the
    // walk.
    CAssoc* pAssocNext = pAssocRet->pNext;
    for (UINT n = nBucket + 1; pAssocNext == NULL && n < m_nHashTableSize; n++)
        pAssocNext = m_pHashTable[n];

    rNextPosition = reinterpret_cast<POSITION>(pAssocNext);
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

void CMapWordToPtr::GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const
{
    void* key;
    m_map.GetNextAssoc(rNextPosition, key, rValue);
    rKey = static_cast<WORD>(reinterpret_cast<UINT_PTR>(key));
}

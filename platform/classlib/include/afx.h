// The class library's core: root object and run-time classes, exceptions and their guard macros,
// strings and the object and pointer collections.
//
// The library is static and linked into each plug-in with hidden visibility, so every plug-in has its
// own copy of every global below (application object, handle maps, resource handle).
#pragma once

#include <windows.h>

#include <stdarg.h>
#include <stddef.h>

#ifndef afx_msg
#define afx_msg
#endif

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#endif
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)

[[noreturn]] void AfxAssertFailedLine(const char* file, int line, const char* expr);

class CObject;
class CArchive;     // serialisation is not part of this library; the slot is kept for the
class CDumpContext; // root class's virtual layout only

// ---------------------------------------------------------------------------------------------------
// Run-time class information

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                     \
public:                                                                                                 \
    static CRuntimeClass class##class_name;                                                             \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                   \
    DECLARE_DYNAMIC(class_name)                                                                         \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                                   \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name), pfnNew,        \
                                                   RUNTIME_CLASS(base_class_name)};                     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                  \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                \
    CObject* class_name::CreateObject() { return new class_name; }                                      \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject)

#define DYNAMIC_DOWNCAST(class_name, object)                                                            \
    ((object) != NULL && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(object) \
                                                                         : static_cast<class_name*>(NULL))

// ---------------------------------------------------------------------------------------------------
// Root object. Its only data is the table of virtual operations, so a derived class's first field
// sits at byte offset 4 (layouts shared with the host rely on it).

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

static_assert(sizeof(CObject) == 4, "CObject holds only its virtual table pointer");

// ---------------------------------------------------------------------------------------------------
// Exceptions. They are thrown as pointers (THROW(new CUserException)); whoever catches one releases it
// with Delete(). The guard macros release the caught exception themselves when the handler ends,
// unless the handler rethrows it with THROW_LAST(); a handler may still call Delete() itself.

struct AFX_EXCEPTION_LINK;

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    ~CException() override;

    // Deletes a heap exception; a static one (thrown when memory is short) is left alone.
    void Delete();

    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL);
    // Shows the error message in the class library's message box; an exception without a message
    // shows nMessageID's string, or nothing when that is 0 too. Answers the message box's result.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

protected:
    BOOL m_bAutoDelete;

private:
    friend struct AFX_EXCEPTION_LINK;
    AFX_EXCEPTION_LINK* m_pLink = nullptr; // guard that holds this exception, or none
};

// An exception with a fixed message (a string of the library's own table).
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) override;

protected:
    virtual LPCTSTR GetMessageText() const = 0;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

// Thrown after the user has been told (a failed data-exchange check); it carries no message.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
    explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();

// The guard's bookkeeping: owns the exception its handler caught until the handler's scope ends.
struct AFX_EXCEPTION_LINK {
    CException* m_pException = nullptr;

    AFX_EXCEPTION_LINK() = default;
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
    ~AFX_EXCEPTION_LINK();

    void Catch(CException* e);
    // Detaches e from the guard that holds it, so that throwing it again does not release it.
    template <class T>
    static T* Release(T* e)
    {
        Detach(e);
        return e;
    }

private:
    static void Detach(CException* e);
};

#define TRY                                                                                             \
    {                                                                                                   \
        AFX_EXCEPTION_LINK _afxExceptionLink;                                                           \
        try {
#define CATCH(class_name, e)                                                                            \
    }                                                                                                   \
    catch (class_name * e) {                                                                            \
        _afxExceptionLink.Catch(e);
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH                                                                                       \
    }                                                                                                   \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw AFX_EXCEPTION_LINK::Release(e)
#define THROW_LAST()                                                                                    \
    do {                                                                                                \
        AFX_EXCEPTION_LINK::Release(_afxExceptionLink.m_pException);                                    \
        throw;                                                                                          \
    } while (0)

// ---------------------------------------------------------------------------------------------------
// Strings. A CString is exactly one pointer to its NUL-ended text; the length and the allocated size
// are kept in a header right before the text, so a CString field may be read as a char pointer.
// Texts are never shared between strings; every string owns its buffer.

struct CStringData {
    int nDataLength;  // characters, without the NUL
    int nAllocLength; // characters the buffer holds, without the NUL; 0 for the shared empty text
    LPTSTR data() { return reinterpret_cast<LPTSTR>(this + 1); }
};

class CString {
public:
    CString();
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(TCHAR ch, int nRepeat = 1);
    CString(LPCTSTR lpsz); // an integer resource id (MAKEINTRESOURCE) loads that string
    CString(LPCTSTR lpch, int nLength);
    ~CString();

    int GetLength() const { return GetData()->nDataLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();

    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);
    operator LPCTSTR() const { return m_pchData; }

    const CString& operator=(const CString& stringSrc);
    const CString& operator=(CString&& stringSrc) noexcept;
    const CString& operator=(TCHAR ch);
    const CString& operator=(LPCTSTR lpsz);

    const CString& operator+=(const CString& string);
    const CString& operator+=(TCHAR ch);
    const CString& operator+=(LPCTSTR lpsz);

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, TCHAR ch);
    friend CString operator+(TCHAR ch, const CString& string);
    friend CString operator+(const CString& string, LPCTSTR lpsz);
    friend CString operator+(LPCTSTR lpsz, const CString& string);

    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    void MakeUpper();
    void MakeLower();
    // White space is what isspace() calls white space.
    void TrimLeft();
    void TrimRight();

    // Zero-based index of the first match at or after nStart, or -1.
    int Find(TCHAR ch) const { return Find(ch, 0); }
    int Find(LPCTSTR lpszSub) const { return Find(lpszSub, 0); }
    int Find(TCHAR ch, int nStart) const;
    int Find(LPCTSTR lpszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // printf formatting. Pass a CString argument as (LPCTSTR)str.
    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT nFormatID, ...); // the format is a string of the resource module
    void FormatV(LPCTSTR lpszFormat, va_list argList) __attribute__((format(printf, 2, 0)));

    // The string nID of the current resource module (AfxGetResourceHandle); FALSE and an empty string
    // when it has none.
    BOOL LoadString(UINT nID);

    // A writable buffer of at least nMinBufLength characters plus the NUL, holding the text so far;
    // ReleaseBuffer ends the writing (nNewLength -1: up to the first NUL).
    LPTSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();

protected:
    LPTSTR m_pchData;

    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void AllocBuffer(int nLen);
    void AssignCopy(int nSrcLen, LPCTSTR lpszSrcData);
    void ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData);
    void Release();
    static CString Concat(int nSrc1Len, LPCTSTR lpszSrc1Data, int nSrc2Len, LPCTSTR lpszSrc2Data);
};

static_assert(sizeof(CString) == sizeof(char*), "a CString is one pointer to its text");

bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, LPCTSTR s2);
bool operator==(LPCTSTR s1, const CString& s2);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, LPCTSTR s2);
bool operator!=(LPCTSTR s1, const CString& s2);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, LPCTSTR s2);
bool operator<(LPCTSTR s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator>(const CString& s1, LPCTSTR s2);
bool operator>(LPCTSTR s1, const CString& s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator<=(const CString& s1, LPCTSTR s2);
bool operator<=(LPCTSTR s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, LPCTSTR s2);
bool operator>=(LPCTSTR s1, const CString& s2);

// ---------------------------------------------------------------------------------------------------
// Collections. A POSITION names one element of a list or one association of a map; it stays valid
// until that element is removed.

struct __POSITION {};
typedef __POSITION* POSITION;

// Doubly linked list of void pointers; CObList keeps CObject pointers the same way. The list owns its
// nodes, never the elements.
class CPtrList : public CObject {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10);
    ~CPtrList() override;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void*& GetHead();
    void* GetHead() const;
    void*& GetTail();
    void* GetTail() const;
    void* RemoveHead();
    void* RemoveTail();
    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    void AddHead(CPtrList* pNewList);
    void AddTail(CPtrList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetPrev(POSITION& rPosition);
    void* GetPrev(POSITION& rPosition) const;
    void*& GetAt(POSITION position);
    void* GetAt(POSITION position) const;
    void SetAt(POSITION pos, void* newElement);
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, void* newElement);
    POSITION InsertAfter(POSITION position, void* newElement);

    // The first element equal to searchValue after startAfter (NULL: from the head), or NULL.
    POSITION Find(void* searchValue, POSITION startAfter = NULL) const;
    // The element with zero-based index nIndex, or NULL.
    POSITION FindIndex(int nIndex) const;

protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };
    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
    int m_nBlockSize; // kept as given; nodes are allocated one at a time

    CNode* NewNode(CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);
};

class CObList : public CObject {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(int nBlockSize = 10) : m_list(nBlockSize) {}

    int GetCount() const { return m_list.GetCount(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }

    CObject*& GetHead() { return Ref(m_list.GetHead()); }
    CObject* GetHead() const { return Ptr(m_list.GetHead()); }
    CObject*& GetTail() { return Ref(m_list.GetTail()); }
    CObject* GetTail() const { return Ptr(m_list.GetTail()); }
    CObject* RemoveHead() { return Ptr(m_list.RemoveHead()); }
    CObject* RemoveTail() { return Ptr(m_list.RemoveTail()); }
    POSITION AddHead(CObject* newElement) { return m_list.AddHead(newElement); }
    POSITION AddTail(CObject* newElement) { return m_list.AddTail(newElement); }
    void AddHead(CObList* pNewList) { m_list.AddHead(&pNewList->m_list); }
    void AddTail(CObList* pNewList) { m_list.AddTail(&pNewList->m_list); }
    void RemoveAll() { m_list.RemoveAll(); }

    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_list.GetTailPosition(); }
    CObject*& GetNext(POSITION& rPosition) { return Ref(m_list.GetNext(rPosition)); }
    CObject* GetNext(POSITION& rPosition) const { return Ptr(m_list.GetNext(rPosition)); }
    CObject*& GetPrev(POSITION& rPosition) { return Ref(m_list.GetPrev(rPosition)); }
    CObject* GetPrev(POSITION& rPosition) const { return Ptr(m_list.GetPrev(rPosition)); }
    CObject*& GetAt(POSITION position) { return Ref(m_list.GetAt(position)); }
    CObject* GetAt(POSITION position) const { return Ptr(m_list.GetAt(position)); }
    void SetAt(POSITION pos, CObject* newElement) { m_list.SetAt(pos, newElement); }
    void RemoveAt(POSITION position) { m_list.RemoveAt(position); }
    POSITION InsertBefore(POSITION position, CObject* newElement) { return m_list.InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, CObject* newElement) { return m_list.InsertAfter(position, newElement); }
    POSITION Find(CObject* searchValue, POSITION startAfter = NULL) const { return m_list.Find(searchValue, startAfter); }
    POSITION FindIndex(int nIndex) const { return m_list.FindIndex(nIndex); }

private:
    CPtrList m_list;
    static CObject*& Ref(void*& p) { return reinterpret_cast<CObject*&>(p); }
    static CObject* Ptr(void* p) { return static_cast<CObject*>(p); }
};

// Hash map from a pointer-sized key to a void pointer. The map owns its associations, never the
// values. Iteration order is unspecified.
class CMapPtrToPtr : public CObject {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10);
    ~CMapPtrToPtr() override;

    int GetCount() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(void* key, void*& rValue) const;
    void*& operator[](void* key); // adds the key with a NULL value when it is new
    void SetAt(void* key, void* newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(void* key);
    void RemoveAll();

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count; only while the map is empty.
    void InitHashTable(UINT hashSize);

protected:
    struct CAssoc {
        CAssoc* pNext;
        void* key;
        void* value;
    };
    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    int m_nCount;
    int m_nBlockSize;

    UINT HashKey(void* key) const;
    CAssoc* GetAssocAt(void* key, UINT& nHash) const;
};

// The same with 16-bit keys.
class CMapWordToPtr : public CObject {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : m_map(nBlockSize) {}

    int GetCount() const { return m_map.GetCount(); }
    BOOL IsEmpty() const { return m_map.IsEmpty(); }
    BOOL Lookup(WORD key, void*& rValue) const { return m_map.Lookup(Key(key), rValue); }
    void*& operator[](WORD key) { return m_map[Key(key)]; }
    void SetAt(WORD key, void* newValue) { m_map.SetAt(Key(key), newValue); }
    BOOL RemoveKey(WORD key) { return m_map.RemoveKey(Key(key)); }
    void RemoveAll() { m_map.RemoveAll(); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const;
    UINT GetHashTableSize() const { return m_map.GetHashTableSize(); }
    void InitHashTable(UINT hashSize) { m_map.InitHashTable(hashSize); }

private:
    CMapPtrToPtr m_map;
    static void* Key(WORD key) { return reinterpret_cast<void*>(static_cast<UINT_PTR>(key)); }
};

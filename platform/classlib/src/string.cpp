// CString: one pointer to a NUL-ended text whose length and size sit in a header right before it.
#include <afx.h>

#include <ctype.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

// The text of every empty string that has no buffer of its own; never written or freed.
struct {
    // Both lengths are zero, so a text of one or more characters never fits here and AssignCopy
    // and ConcatInPlace move to a real buffer. The NUL must follow the header directly, where
    // data() points.
    CStringData header;
    TCHAR nul;
} s_emptyString = {{0, 0}, '\0'};

LPTSTR EmptyText() { return s_emptyString.header.data(); }

// NULL counts as a text of length zero.
int SafeLength(LPCTSTR lpsz) { return lpsz == NULL ? 0 : static_cast<int>(strlen(lpsz)); }

} // namespace

CString::CString() : m_pchData(EmptyText()) {}

// A copy gets a buffer of its own; two strings never share one. The member must first point at the
// empty text, because AssignCopy reads the header and may release the old buffer.
CString::CString(const CString& stringSrc) : m_pchData(EmptyText())
{
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    // The buffer has changed owner; without this both destructors would free it.
    stringSrc.m_pchData = EmptyText();
}

CString::CString(TCHAR ch, int nRepeat) : m_pchData(EmptyText())
{
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCTSTR lpsz) : m_pchData(EmptyText())
{
    // A pointer value that fits in 16 bits is a string resource number, not an address. NULL would
    // pass that test as number 0, so it is sorted out first and gives an empty text.
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString(LOWORD(reinterpret_cast<UINT_PTR>(lpsz)));
    else
        AssignCopy(SafeLength(lpsz), lpsz);
}

CString::CString(LPCTSTR lpch, int nLength) : m_pchData(EmptyText())
{
    // Exactly nLength characters are taken without looking for a NUL, so that many must be
    // readable at lpch.
    if (lpch != NULL && nLength > 0)
        AssignCopy(nLength, lpch);
}

CString::~CString() { Release(); }

void CString::Release()
{
    // The shared empty text did not come from malloc and must not reach free. Afterwards the
    // string points at it again, so a second Release does nothing.
    if (m_pchData != EmptyText())
        free(GetData());
    m_pchData = EmptyText();
}

// A new buffer for nLen characters; the old text is released. Throws CMemoryException.
void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0) {
        Release();
        return;
    }
    // The limit is subtracted from INT_MAX rather than added to nLen, so the test itself cannot
    // overflow.
    if (nLen > (INT_MAX - static_cast<int>(sizeof(CStringData)) - 1))
        AfxThrowMemoryException();
    CStringData* pData = static_cast<CStringData*>(malloc(sizeof(CStringData) + nLen + 1));
    if (pData == NULL)
        AfxThrowMemoryException();
    // The length counts all nLen characters although none is written yet; the caller has to fill
    // them or correct the length.
    pData->nDataLength = nLen;
    pData->nAllocLength = nLen;
    pData->data()[nLen] = '\0';
    // The old text goes only after the allocation has succeeded, so a thrown exception leaves the
    // string as it was.
    Release();
    m_pchData = pData->data();
}

void CString::AssignCopy(int nSrcLen, LPCTSTR lpszSrcData)
{
    // An empty source gives the buffer back rather than keeping its capacity.
    if (nSrcLen <= 0) {
        Empty();
        return;
    }
    // With a capacity of 10, a 4-character text is stored in place and the capacity stays 10; 11
    // characters get a new buffer of exactly 11.
    if (nSrcLen <= GetData()->nAllocLength) {
        memmove(m_pchData, lpszSrcData, nSrcLen); // the source may lie inside this text
    } else {
        // Copy before the old text is released: the source may lie inside it.
        CString copy;
        copy.AllocBuffer(nSrcLen);
        memcpy(copy.m_pchData, lpszSrcData, nSrcLen);
        *this = static_cast<CString&&>(copy);
        return;
    }
    GetData()->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = '\0';
}

void CString::Empty() { Release(); }

TCHAR CString::GetAt(int nIndex) const
{
    // The terminator's index, GetLength(), is out of range here, although it could be read.
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    m_pchData[nIndex] = ch;
}

const CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    // Without this test a self-move would free the text and then take the dangling pointer.
    if (this != &stringSrc) {
        Release();
        m_pchData = stringSrc.m_pchData;
        stringSrc.m_pchData = EmptyText();
    }
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCTSTR lpsz)
{
    AssignCopy(SafeLength(lpsz), lpsz);
    return *this;
}

CString CString::Concat(int nSrc1Len, LPCTSTR lpszSrc1Data, int nSrc2Len, LPCTSTR lpszSrc2Data)
{
    CString result;
    // Tested by subtraction because the sum could overflow int before it could be compared.
    if (nSrc1Len > INT_MAX - nSrc2Len)
        AfxThrowMemoryException();
    int nNewLen = nSrc1Len + nSrc2Len;
    if (nNewLen > 0) {
        result.AllocBuffer(nNewLen);
        memcpy(result.m_pchData, lpszSrc1Data, nSrc1Len);
        memcpy(result.m_pchData + nSrc1Len, lpszSrc2Data, nSrc2Len);
    }
    return result;
}

void CString::ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    int nOldLen = GetLength();
    // A sum that would overflow goes to Concat, which throws. Concat also allocates exactly the
    // new length, so later appends reallocate again unless GetBuffer has reserved more room.
    if (nOldLen <= INT_MAX - nSrcLen && nOldLen + nSrcLen <= GetData()->nAllocLength) {
        // The source may be this same text: "ab" with a capacity of 4, appended to itself, becomes
        // "abab". The old terminator is overwritten first and a new one set last.
        memmove(m_pchData + nOldLen, lpszSrcData, nSrcLen);
        GetData()->nDataLength = nOldLen + nSrcLen;
        m_pchData[nOldLen + nSrcLen] = '\0';
    } else {
        *this = Concat(nOldLen, m_pchData, nSrcLen, lpszSrcData);
    }
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    ConcatInPlace(SafeLength(lpsz), lpsz);
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    return CString::Concat(string1.GetLength(), string1.m_pchData, string2.GetLength(), string2.m_pchData);
}

CString operator+(const CString& string, TCHAR ch) { return CString::Concat(string.GetLength(), string.m_pchData, 1, &ch); }
CString operator+(TCHAR ch, const CString& string) { return CString::Concat(1, &ch, string.GetLength(), string.m_pchData); }

CString operator+(const CString& string, LPCTSTR lpsz)
{
    return CString::Concat(string.GetLength(), string.m_pchData, SafeLength(lpsz), lpsz);
}

CString operator+(LPCTSTR lpsz, const CString& string)
{
    return CString::Concat(SafeLength(lpsz), lpsz, string.GetLength(), string.m_pchData);
}

// The comparison ends at the first NUL, even if the stored length goes beyond it, and NULL
// compares as an empty text.
int CString::Compare(LPCTSTR lpsz) const { return strcmp(m_pchData, lpsz == NULL ? "" : lpsz); }
int CString::CompareNoCase(LPCTSTR lpsz) const { return strcasecmp(m_pchData, lpsz == NULL ? "" : lpsz); }

// A start beyond the end makes the count negative, which the other overload clips to zero.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    // Out-of-range arguments are clipped to the text, as the class library has always done.
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    // The start is clipped before the count, whose limit depends on it. For "abcde", Mid(3, 10)
    // leaves a count of 2 and gives "de". Comparing with the remaining length also avoids the
    // overflow that nFirst + nCount could cause.
    if (nFirst > GetLength())
        nFirst = GetLength();
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return CString(m_pchData + GetLength() - nCount, nCount);
}

void CString::MakeUpper()
{
    // An empty string makes no pass, so the shared text is not written. The cast to unsigned char
    // is needed because toupper is undefined for negative values other than EOF.
    for (int i = 0; i < GetLength(); i++)
        m_pchData[i] = static_cast<TCHAR>(toupper(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeLower()
{
    for (int i = 0; i < GetLength(); i++)
        m_pchData[i] = static_cast<TCHAR>(tolower(static_cast<unsigned char>(m_pchData[i])));
}

void CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && isspace(static_cast<unsigned char>(m_pchData[n])))
        n++;
    if (n > 0) {
        int nNewLen = GetLength() - n;
        // The extra character is the terminator. For "  ab", n is 2 and three characters move
        // down, leaving length 2; the capacity does not change.
        memmove(m_pchData, m_pchData + n, nNewLen + 1);
        GetData()->nDataLength = nNewLen;
    }
}

void CString::TrimRight()
{
    int nNewLen = GetLength();
    while (nNewLen > 0 && isspace(static_cast<unsigned char>(m_pchData[nNewLen - 1])))
        nNewLen--;
    // Writing only when something was trimmed keeps the terminator of the shared empty text
    // untouched.
    if (nNewLen < GetLength()) {
        m_pchData[nNewLen] = '\0';
        GetData()->nDataLength = nNewLen;
    }
}

int CString::Find(TCHAR ch, int nStart) const
{
    // A NUL is never reported as found, not even one stored inside the text.
    if (nStart < 0 || nStart >= GetLength() || ch == '\0')
        return -1;
    LPCTSTR p = static_cast<LPCTSTR>(memchr(m_pchData + nStart, ch, GetLength() - nStart));
    // The index counts from the start of the whole text: in "abcabc", searching 'a' from 1 gives
    // 3.
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // Unlike the character search, a start equal to the length is allowed, and an empty lpszSub is
    // found there.
    if (lpszSub == NULL || nStart < 0 || nStart > GetLength())
        return -1;
    LPCTSTR p = strstr(m_pchData + nStart, lpszSub);
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::ReverseFind(TCHAR ch) const
{
    // strrchr would otherwise match the terminator and return its index.
    if (ch == '\0')
        return -1;
    LPCTSTR p = strrchr(m_pchData, ch);
    return p == NULL ? -1 : static_cast<int>(p - m_pchData);
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (lpszCharSet == NULL)
        return -1;
    size_t n = strcspn(m_pchData, lpszCharSet);
    // If no character matches, strcspn runs to the terminator, and its result equals the length.
    return static_cast<int>(n) < GetLength() ? static_cast<int>(n) : -1;
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    FormatV(strFormat, argList);
#pragma GCC diagnostic pop
    va_end(argList);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    va_list argCopy;
    // Measuring uses up an argument list, so it works on a copy and leaves argList for the real
    // pass.
    va_copy(argCopy, argList);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int nLen = vsnprintf(NULL, 0, lpszFormat, argCopy);
    va_end(argCopy);
    // A negative count is a formatting error; the string ends up empty instead of keeping its old
    // text.
    if (nLen < 0) {
        Empty();
        return;
    }
    // Format into a new string first: an argument may be this string's own text.
    CString result;
    if (nLen > 0) {
        result.AllocBuffer(nLen);
        vsnprintf(result.m_pchData, nLen + 1, lpszFormat, argList);
    }
#pragma GCC diagnostic pop
    *this = static_cast<CString&&>(result);
}

// Keeps the text and returns room for at least nMinBufLength characters plus the terminator. The
// pointer holds only until the buffer is replaced or released; after writing, ReleaseBuffer must
// bring the stored length up to date.
LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        nMinBufLength = 0;
    // A capacity of zero means the shared empty text, which must not be handed out for writing
    // even if no room was asked for.
    if (GetData()->nAllocLength == 0 || nMinBufLength > GetData()->nAllocLength) {
        int nOldLen = GetLength();
        int nAlloc = nMinBufLength > nOldLen ? nMinBufLength : nOldLen;
        if (nAlloc == 0)
            nAlloc = 1; // the caller gets a buffer it may write, even for an empty text
        CString grown;
        grown.AllocBuffer(nAlloc);
        memcpy(grown.m_pchData, m_pchData, nOldLen + 1);
        // AllocBuffer set the length to the full capacity; only the old characters are valid.
        grown.GetData()->nDataLength = nOldLen;
        *this = static_cast<CString&&>(grown);
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (GetData()->nAllocLength == 0)
        return;
    // A negative or too large length means "measure it". The scan stops at the capacity, since the
    // caller may have left no NUL. With capacity 10 and "abc" written, both -1 and 25 give length
    // 3.
    if (nNewLength < 0 || nNewLength > GetData()->nAllocLength)
        nNewLength = static_cast<int>(strnlen(m_pchData, GetData()->nAllocLength));
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    // Even for length 0 this yields a buffer of the string's own, so the writes below never hit
    // the shared text. Characters beyond the old text are not initialised; the caller has to fill
    // them.
    GetBuffer(nNewLength);
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
    return m_pchData;
}

void CString::FreeExtra()
{
    // The copy's capacity equals its length; if the text is empty, the buffer is dropped
    // altogether.
    if (GetData()->nAllocLength > GetLength()) {
        CString exact(m_pchData, GetLength());
        *this = static_cast<CString&&>(exact);
    }
}

bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2) == 0; }
bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
bool operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return s1.Compare(s2) != 0; }
bool operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
// The CString must be the left side of Compare, so the operands are swapped and the sign is
// mirrored, here and in the other operators with a plain text on the left.
bool operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
bool operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
bool operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
bool operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

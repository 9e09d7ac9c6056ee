/*
 * Keeps one typed value in a heap block that the element owns, with its name and three state
 * codes. Construction, assignment and Set go through CopyValue, where NewValueBlock sizes the
 * block from m_type, so the type has to be in place before the value is copied. SetValue takes the
 * same route unless it can overwrite a fixed-size block where it lies. The getters check type and
 * presence before they read the block. The free functions at the end carry an element over into a
 * plain CV_ELEMENT record, either as a deep copy or sharing the value.
 */
#include "DataElement.h"

#include <afxwin.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// The store reaches these fields by offset, so a field added, moved or resized has to stop the
// build here instead of corrupting values at run time.
static_assert(sizeof(CDataElement) == sizeof(CV_ELEMENTOBJECT), "the store's element layout");
static_assert(offsetof(CDataElement, m_type) == offsetof(CV_ELEMENTOBJECT, type));
static_assert(offsetof(CDataElement, m_value) == offsetof(CV_ELEMENTOBJECT, value));
static_assert(offsetof(CDataElement, m_name) == offsetof(CV_ELEMENTOBJECT, name));
static_assert(offsetof(CDataElement, m_changeState) == offsetof(CV_ELEMENTOBJECT, changeState));
static_assert(offsetof(CDataElement, m_access) == offsetof(CV_ELEMENTOBJECT, access));
static_assert(offsetof(CDataElement, m_status) == offsetof(CV_ELEMENTOBJECT, status));
#pragma GCC diagnostic pop

namespace {

const int kMaxShownText = 127;

// Size of a fixed-size value of `type`; 0 for the types of variable size and for unknown ones.
size_t FixedSize(int type)
{
    // Values of these types are copied as raw bytes of this size. A result of 0 sends the caller
    // to the code for strings and octets, whose size comes from the data itself. A pointer counts
    // as 4 bytes, in line with the 32-bit layout asserted above.
    switch (type) {
    case CVT_UINT16:
        return 2;
    case CVT_UINT32:
    case CVT_TIME:
    case CVT_POINTER:
        return 4;
    case CVT_DOUBLE:
    case CVT_ARRAYNAME:
        return 8;
    default:
        return 0;
    }
}

bool KnownValueType(int type) { return type >= CVT_UINT16 && type <= CVT_ARRAYNAME; }

// A new block holding src in `type`'s form; NULL for a NULL src, zero-length octets and any type
// outside the table (the caller decides what an unknown type means).
BYTE* NewValueBlock(int type, const void* src)
{
    if (src == NULL)
        return NULL;
    if (type == CVT_STRPTR) {
        // The closing NUL is counted, so "abc" takes a block of 4 bytes and an empty string still
        // has a value, a block of 1 byte.
        size_t size = strlen(static_cast<const char*>(src)) + 1;
        BYTE* block = new BYTE[size];
        memcpy(block, src, size);
        return block;
    }
    if (type == CVT_OCTPTR) {
        // The source begins with its own 2-byte length. It is read with memcpy because a byte
        // block need not be aligned for a WORD.
        WORD length;
        memcpy(&length, src, sizeof length);
        return CDataElement::MakeOctetValue(length, static_cast<const BYTE*>(src) + sizeof length);
    }
    size_t size = FixedSize(type);
    if (size == 0)
        return NULL;
    BYTE* block = new BYTE[size];
    memcpy(block, src, size);
    return block;
}

LPCTSTR TypeName(int type)
{
    // The type code is the index, so the order must follow the CVT_ codes. A new code needs an
    // entry here and a new upper bound in the check below, and the same goes for the three tables
    // that follow.
    static const LPCTSTR names[] = {"NONE", "UINT16", "UINT32", "DOUBLE", "STRPTR",
                                    "TIME", "OCTPTR", "POINTER", "ARRAYNAME"};
    return type >= 0 && type <= CVT_ARRAYNAME ? names[type] : "Invalid element data type.";
}

LPCTSTR ChangeStateName(int changeState)
{
    static const LPCTSTR names[] = {"UNMODIFIED", "NEW", "DELETED", "CHANGED"};
    return changeState >= 0 && changeState <= CVC_CHANGED ? names[changeState] : "<UNKNOWN>";
}

LPCTSTR AccessName(int access)
{
    static const LPCTSTR names[] = {"R/W", "R/O", "W/O"};
    return access >= 0 && access <= CVA_WO ? names[access] : "<UNKNOWN>";
}

LPCTSTR StatusName(int status)
{
    static const LPCTSTR names[] = {"VALID", "UNREADABLE", "DISABLED", "FAILED"};
    return status >= 0 && status <= CVE_FAILED ? names[status] : "<UNKNOWN>";
}

} // namespace

CDataElement::CDataElement()
    : m_type(CVT_NONE), m_value(NULL), m_changeState(CVC_NEW), m_access(CVA_RW), m_status(CVE_VALID)
{
}

// Delegating to the default constructor first sets m_value to NULL. The assignment begins by
// freeing the old value and would otherwise free an uninitialised pointer.
CDataElement::CDataElement(const CV_ELEMENT& element) : CDataElement() { *this = element; }

CDataElement::CDataElement(int type, const void* value, LPCTSTR name, int changeState, int access, int status)
    : CDataElement()
{
    // Only this constructor forces the change state of an array name; Set called directly stores
    // the state it is given.
    Set(type, value, name, type == CVT_ARRAYNAME ? CVC_UNMODIFIED : changeState, access, status);
}

CDataElement::CDataElement(const CDataElement& element) : CDataElement() { *this = element; }

CDataElement::~CDataElement() { FreeValue(); }

void CDataElement::FreeValue()
{
    delete[] static_cast<BYTE*>(m_value);
    m_value = NULL;
}

// The source may be one of the store's elements: its name is read as text only.
CDataElement& CDataElement::operator=(const CDataElement& element)
{
    // Without this test, FreeValue would destroy the very value that is about to be copied.
    if (&element == this)
        return *this;
    FreeValue();
    // CopyValue chooses the block's form from m_type, so the type goes first. An unknown type with
    // a value comes out of CopyValue as CVT_NONE, which is why m_type is not written again
    // afterwards.
    m_type = element.m_type;
    CopyValue(element.m_value);
    SetName(static_cast<LPCTSTR>(element.m_name));
    m_changeState = element.m_changeState;
    m_access = element.m_access;
    m_status = element.m_status;
    return *this;
}

// The record's value and name belong to the store: copied, never kept or freed.
CDataElement& CDataElement::operator=(const CV_ELEMENT& element)
{
    FreeValue();
    m_type = static_cast<int>(element.type);
    CopyValue(element.value);
    SetName(element.name);
    m_changeState = static_cast<int>(element.changeState);
    m_access = static_cast<int>(element.access);
    m_status = static_cast<int>(element.status);
    return *this;
}

void CDataElement::Set(int type, const void* value, LPCTSTR name, int changeState, int access, int status)
{
    FreeValue();
    m_type = type;
    CopyValue(value);
    SetName(name);
    m_changeState = changeState;
    m_access = access;
    m_status = status;
}

void CDataElement::CopyValue(const void* src)
{
    FreeValue();
    // The NULL test comes before the type check, so an element without a value keeps even an
    // unknown type and shows no message.
    if (src == NULL)
        return;
    // CVT_NONE is not a value type either: a non-NULL source with it brings up the message and
    // leaves the element without a value.
    if (!KnownValueType(m_type)) {
        AfxMessageBox("Invalid element data type.", MB_OK);
        m_type = CVT_NONE;
        return;
    }
    m_value = NewValueBlock(m_type, src);
}

void CDataElement::SetValue(int type, const void* src)
{
    // A block can be reused only if it was made for the same type. After SetType on an empty
    // element the types already match but there is no block yet, so the missing value has to lead
    // here as well.
    if (type != m_type || m_value == NULL) {
        FreeValue();
        m_type = type;
        CopyValue(src);
        return;
    }
    // A NULL source leaves no value, as CopyValue does, rather than copying from it.
    if (src == NULL) {
        FreeValue();
        return;
    }
    size_t size = FixedSize(type);
    // The size is unchanged, so the block stays where it is and a pointer from GetValuePtr remains
    // valid. Strings and octets may change length and get a new block; their source must lie
    // outside the old one, which is freed before the copy.
    if (size != 0)
        memcpy(m_value, src, size);
    else
        CopyValue(src);
}

DWORD CDataElement::GetUInt32() const
{
    if (!HasValue())
        return 0;
    if (m_type == CVT_UINT16) {
        WORD value;
        memcpy(&value, m_value, sizeof value);
        return value;
    }
    // Strings and octets have a fixed size of 0 and so give 0 here. The 8-byte types pass the test
    // and give their first 4 bytes as they are, not a converted number.
    if (FixedSize(m_type) < sizeof(DWORD))
        return 0;
    DWORD value;
    memcpy(&value, m_value, sizeof value);
    return value;
}

const BYTE* CDataElement::GetOctets() const
{
    if (!HasValue() || m_type != CVT_OCTPTR)
        return NULL;
    return static_cast<const BYTE*>(m_value) + sizeof(WORD);
}

WORD CDataElement::GetOctetLength() const
{
    if (!HasValue() || m_type != CVT_OCTPTR)
        return 0;
    WORD length;
    memcpy(&length, m_value, sizeof length);
    return length;
}

LPCTSTR CDataElement::GetString() const
{
    // The empty string instead of NULL lets callers print or compare the result without a test.
    if (!HasValue() || m_type != CVT_STRPTR)
        return "";
    return static_cast<LPCTSTR>(m_value);
}

void CDataElement::Format(CString& out) const
{
    CString value;
    if (!HasValue()) {
        value = "<UNKNOWN>";
    } else {
        switch (m_type) {
        case CVT_UINT16: {
            WORD v;
            memcpy(&v, m_value, sizeof v);
            value.Format("%d", v);
            break;
        }
        case CVT_UINT32:
            value.Format("%ld", static_cast<long>(GetUInt32()));
            break;
        case CVT_DOUBLE: {
            double v;
            memcpy(&v, m_value, sizeof v);
            value.Format("%f", v);
            break;
        }
        case CVT_STRPTR:
            // The precision cuts long text at 127 characters without changing the stored value.
            value.Format("%.*s", kMaxShownText, GetString());
            break;
        case CVT_TIME: {
            // The standard 24-character local-time text, without its closing newline.
            time_t when = static_cast<time_t>(GetUInt32());
            struct tm local;
            char text[32];
            // %e pads the day to two places, which keeps the text at 24 characters: 0 seconds in
            // UTC gives "Thu Jan  1 00:00:00 1970".
            if (localtime_r(&when, &local) != NULL && strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) != 0)
                value = text;
            else
                value = "<UNKNOWN>";
            break;
        }
        case CVT_OCTPTR: {
            // The text is always 127 characters wide: longer values are cut and shorter ones
            // filled with spaces. The bytes 41 00 42 show as "A.B" followed by 124 spaces, since
            // bytes outside 32 to 126 become dots.
            int length = GetOctetLength() < kMaxShownText ? GetOctetLength() : kMaxShownText;
            const BYTE* octets = GetOctets();
            char text[kMaxShownText + 1];
            for (int i = 0; i < kMaxShownText; ++i)
                text[i] = i >= length ? ' ' : (octets[i] >= 32 && octets[i] <= 126 ? static_cast<char>(octets[i]) : '.');
            text[kMaxShownText] = '\0';
            value = text;
            break;
        }
        case CVT_POINTER: {
            void* pointer;
            memcpy(&pointer, m_value, sizeof pointer);
            value.Format("%p", pointer);
            break;
        }
        case CVT_ARRAYNAME: {
            int pair[2];
            memcpy(pair, m_value, sizeof pair);
            value.Format("Array(%d, %d)", pair[0], pair[1]);
            break;
        }
        default:
            value = "<UNKNOWN>";
            break;
        }
    }
    out.Format("%s\t%s\t%s\t%s\t%s\t%s", TypeName(m_type), static_cast<LPCTSTR>(m_name), ChangeStateName(m_changeState),
               AccessName(m_access), StatusName(m_status), static_cast<LPCTSTR>(value));
}

BYTE* CDataElement::MakeOctetValue(WORD length, const void* bytes)
{
    if (length == 0 || bytes == NULL)
        return NULL;
    // Six address bytes make a block of 8. The length is stored in the machine's own byte order,
    // as the readers copy it straight back into a WORD.
    BYTE* block = new BYTE[sizeof length + length];
    memcpy(block, &length, sizeof length);
    memcpy(block + sizeof length, bytes, length);
    return block;
}

void Assign(CV_ELEMENT& record, const CDataElement& element)
{
    LPCTSTR name = element.m_name;
    size_t nameLength = name != NULL ? strlen(name) : 0;
    record.type = static_cast<uint32_t>(element.m_type);
    // The record's former pointers are overwritten without being freed, so its owner has to
    // release them before reusing it.
    record.value = element.HasValue() ? NewValueBlock(element.m_type, element.m_value) : NULL;
    record.name = NULL;
    if (nameLength != 0) {
        record.name = new char[nameLength + 1];
        memcpy(record.name, name, nameLength + 1);
    }
    record.changeState = static_cast<uint32_t>(element.m_changeState);
    record.access = static_cast<uint32_t>(element.m_access);
    record.status = static_cast<uint32_t>(element.m_status);
}

void AssignShared(CV_ELEMENT& record, const CDataElement& element)
{
    // Shared by all calls; the copy is bounded and always NUL-ended.
    static char s_name[CV_PANELNAME_SIZE];
    LPCTSTR name = element.m_name;
    strncpy(s_name, name != NULL ? name : "", sizeof s_name - 1);
    s_name[sizeof s_name - 1] = '\0';
    record.type = static_cast<uint32_t>(element.m_type);
    // The value is not copied: the record must not be used after the element changes or is
    // destroyed, and its owner must not free this pointer.
    record.value = element.m_value;
    record.name = s_name;
    record.changeState = static_cast<uint32_t>(element.m_changeState);
    record.access = static_cast<uint32_t>(element.m_access);
    record.status = static_cast<uint32_t>(element.m_status);
}

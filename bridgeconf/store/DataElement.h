// A typed element of the panel data store: a value with a name, a change state, an access right and a
// status (codes CVT_, CVC_, CVA_, CVE_ in <hostapi/panelutil.h>).
#pragma once

#include <afx.h>

#include <hostapi/panelutil.h>

// The store reads and writes objects of this class in place, so the layout is fixed: the class table at
// 0, then the six fields below at 4 to 24 (28 bytes, the store's CV_ELEMENTOBJECT).
//
// Memory: m_value is a block of this element's own (new BYTE[], freed by the element). Elements that
// CDataContainer::GetNextElement and FindNextElement answer are the store's, not objects of this class:
// read them through the accessors and (LPCTSTR)m_name only; never delete them, call a virtual function
// on them, assign to them or use m_name's string operations (its text has no string header). Copy one
// with the copy constructor or assignment to get an element of your own.
class CDataElement : public CObject {
public:
    CDataElement();
    explicit CDataElement(const CV_ELEMENT& element);
    // A CVT_ARRAYNAME element is always CVC_UNMODIFIED; a NULL name leaves the name empty.
    CDataElement(int type, const void* value, LPCTSTR name, int changeState, int access, int status);
    CDataElement(const CDataElement& element);
    ~CDataElement() override;

    CDataElement& operator=(const CDataElement& element);
    CDataElement& operator=(const CV_ELEMENT& element);

    // Replaces everything; a NULL name empties the name.
    void Set(int type, const void* value, LPCTSTR name, int changeState, int access, int status);
    // Replaces the value with a copy of src in m_type's form; NULL src leaves no value.
    void CopyValue(const void* src);
    // Same type with a value present: fixed-size values are overwritten in place.
    void SetValue(int type, const void* src);

    void SetUInt16(WORD value) { SetValue(CVT_UINT16, &value); }
    void SetUInt32(DWORD value) { SetValue(CVT_UINT32, &value); }
    void SetDouble(double value) { SetValue(CVT_DOUBLE, &value); }
    void SetString(LPCTSTR text) { SetValue(CVT_STRPTR, text); }
    void SetTime(DWORD seconds) { SetValue(CVT_TIME, &seconds); }
    // octetValue: a u16 length, then the bytes (as MakeOctetValue builds it).
    void SetOctets(const void* octetValue) { SetValue(CVT_OCTPTR, octetValue); }
    void SetPointer(void* pointer) { SetValue(CVT_POINTER, &pointer); }

    // 0 without a value or for a type narrower than 4 bytes other than CVT_UINT16 (widened).
    DWORD GetUInt32() const;
    BOOL HasValue() const { return m_value != NULL && m_type != CVT_NONE; }
    // The bytes after the length of a CVT_OCTPTR value; NULL and 0 for anything else.
    const BYTE* GetOctets() const;
    WORD GetOctetLength() const;
    // The text of a CVT_STRPTR value; "" for anything else.
    LPCTSTR GetString() const;
    void* GetValuePtr() const { return m_value; }
    int GetChangeState() const { return m_changeState; }
    void SetChangeState(int changeState) { m_changeState = changeState; }
    int GetStatus() const { return m_status; }
    int GetAccess() const { return m_access; }
    // Sets the type only; a typed setter then gives the value.
    void SetType(int type) { m_type = type; }
    void SetName(LPCTSTR name) { m_name = name != NULL ? name : ""; }

    // One diagnostic line: type, name, change state, access, status and value, joined by TABs.
    void Format(CString& out) const;

    // A new block of length + 2 bytes: the u16 length, then the bytes; NULL when length is 0 or bytes is
    // NULL. The caller frees it with delete[].
    static BYTE* MakeOctetValue(WORD length, const void* bytes);

    int m_type;
    void* m_value;
    CString m_name;
    int m_changeState;
    int m_access;
    int m_status;

private:
    void FreeValue();
};

// CV_ELEMENT operations, used by nothing in the plug-in.
// A deep copy into the record: the value in its type's form and the name in new BYTE/char blocks (NULL
// for no value and for an empty name) that the record's owner frees with delete[].
void Assign(CV_ELEMENT& record, const CDataElement& element);
// The record takes the element's own value pointer and a copy of the name, cut at 255 characters, in one
// static buffer that the next call overwrites.
void AssignShared(CV_ELEMENT& record, const CDataElement& element);

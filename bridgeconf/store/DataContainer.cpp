/*
 * Each method passes its arguments and m_handle to one panel store function, so the container's
 * data stays in the store and an object keeps only a handle. The default constructor creates a
 * container; the other constructor and Attach take a hold on an existing one, which the destructor
 * gives back. Elements going in are passed as the store's own object type, which relies on the two
 * layouts being equal. The two Get calls for a named or indexed element copy a record out, while
 * the walks answer pointers into the store.
 */
#include "DataContainer.h"

#include <string.h>

// With a class table pointer and a handle of 4 bytes each, this holds only for 32-bit pointers and
// no further data members.
static_assert(sizeof(CDataContainer) == 8, "the class table and m_handle");

namespace {

// Our elements are laid out as the store's element objects; the store reads only their plain fields.
const CV_ELEMENTOBJECT* AsObject(const CDataElement* element)
{
    return reinterpret_cast<const CV_ELEMENTOBJECT*>(element);
}

// A NULL argument stays NULL through the cast, so a walk can be called without an element pointer.
CV_ELEMENTOBJECT** AsObjectOut(CDataElement** element) { return reinterpret_cast<CV_ELEMENTOBJECT**>(element); }

} // namespace

CDataContainer::CDataContainer() : m_handle(panelCreate()) {}

CDataContainer::CDataContainer(HCV_CONTAINER handle) : m_handle(NULL)
{
    // The handle is stored only after the attach succeeds, so the destructor cannot give back a
    // hold that was never taken.
    if (panelAttach(handle) == PANEL_OK)
        m_handle = handle;
}

CDataContainer::~CDataContainer() { panelRelease(m_handle); }

int CDataContainer::Attach(HCV_CONTAINER handle)
{
    // On failure m_handle keeps its former value, so the caller must test the result. The
    // destructor releases only the handle stored last.
    int result = panelAttach(handle);
    if (result == PANEL_OK)
        m_handle = handle;
    return result;
}

int CDataContainer::SetValue(LPCTSTR name, int type, const void* value, int changeState, int access, int status)
{
    return panelSetValue(m_handle, name, type, value, changeState, access, status);
}

void CDataContainer::DefineArray(LPCTSTR name, int count, int count2) { panelDefineArray(m_handle, name, count, count2); }

void CDataContainer::SetArrayValue(LPCTSTR name, int type, const void* value, int changeState, int access, int status,
                                   int index)
{
    panelSetArrayValue(m_handle, name, type, value, changeState, access, status, index);
}

void CDataContainer::Remove(LPCTSTR name) { panelRemove(m_handle, name); }

void CDataContainer::RemoveArrayElement(LPCTSTR name, int index) { panelRemoveArrayElement(m_handle, name, index); }

void CDataContainer::Clear() { panelClear(m_handle); }

void CDataContainer::SetArrayState(LPCTSTR name, int changeState, int index)
{
    panelSetArrayState(m_handle, name, changeState, index);
}

void CDataContainer::EndRefresh() { panelEndRefresh(m_handle); }

CV_POSITION CDataContainer::GetFirstPosition() { return panelGetFirstPosition(m_handle); }

void CDataContainer::AddArrayElement(LPCTSTR name, const CDataElement* element, int index)
{
    panelAddArrayElement(m_handle, name, AsObject(element), index);
}

void CDataContainer::PutArrayElement(LPCTSTR name, const CDataElement* element, int index)
{
    panelPutArrayElement(m_handle, name, AsObject(element), index);
}

// The record points into the store: copied at once, never kept or freed.
int CDataContainer::GetElement(LPCTSTR name, CDataElement& element)
{
    // The record starts uninitialised and is read only after PANEL_OK.
    CV_ELEMENT record;
    int result = panelGetElement(m_handle, name, &record);
    if (result == PANEL_OK)
        element = record;
    return result;
}

int CDataContainer::GetArrayElement(LPCTSTR name, CDataElement& element, int index)
{
    CV_ELEMENT record;
    int result = panelGetArrayElement(m_handle, name, &record, index);
    if (result == PANEL_OK)
        element = record;
    return result;
}

void CDataContainer::GetNextElement(CV_POSITION* pos, CString& name, CDataElement** element, int* index, int* index2)
{
    char buffer[CV_PANELNAME_SIZE];
    // Zeroing first gives an empty name if the call writes none, and the forced NUL below bounds
    // the text before CString reads it.
    memset(buffer, 0, sizeof buffer);
    panelGetNextElement(m_handle, pos, buffer, AsObjectOut(element), index, index2);
    buffer[sizeof buffer - 1] = '\0';
    name = buffer;
}

int CDataContainer::FindNextElement(CV_POSITION* pos, LPCTSTR name, CDataElement** element, int* index, int* index2)
{
    return panelFindNextElement(m_handle, pos, name, AsObjectOut(element), index, index2);
}

// bridgeconf's client of one panel data store container: one forwarding member per store operation.
#pragma once

#include "DataElement.h"

// The data manager constructs one with the default constructor (a new container) and puts the handle in
// its current record; the view constructs one with handle 0 and attaches to that handle. Each releases its
// hold from the destructor; the container lives until both have.
class CDataContainer {
public:
    CDataContainer();
    // m_handle = handle when it names a live container, else 0.
    explicit CDataContainer(HCV_CONTAINER handle);
    virtual ~CDataContainer();

    // m_handle = handle on PANEL_OK; the old handle is not released.
    int Attach(HCV_CONTAINER handle);

    // The value is copied; the caller may free its buffer at once.
    int SetValue(LPCTSTR name, int type, const void* value, int changeState, int access, int status);
    // count: the array takes indices 0 to count; -1 for an open list.
    void DefineArray(LPCTSTR name, int count, int count2 = 0);
    void SetArrayValue(LPCTSTR name, int type, const void* value, int changeState, int access, int status, int index);
    void Remove(LPCTSTR name);
    void RemoveArrayElement(LPCTSTR name, int index);
    void Clear();
    void SetArrayState(LPCTSTR name, int changeState, int index);
    // Every element's change state becomes CVC_UNMODIFIED.
    void EndRefresh();

    CV_POSITION GetFirstPosition();
    void AddArrayElement(LPCTSTR name, const CDataElement* element, int index);
    void PutArrayElement(LPCTSTR name, const CDataElement* element, int index);
    // On PANEL_OK `element` holds a deep copy; otherwise it is untouched.
    int GetElement(LPCTSTR name, CDataElement& element);
    int GetArrayElement(LPCTSTR name, CDataElement& element, int index);

    // Walks (see <hostapi/panelutil.h>). `name` receives the scalar's or array's name; *element is the
    // store's own element object, read in place (see CDataElement) and never freed.
    void GetNextElement(CV_POSITION* pos, CString& name, CDataElement** element, int* index, int* index2);
    int FindNextElement(CV_POSITION* pos, LPCTSTR name, CDataElement** element, int* index, int* index2);

    HCV_CONTAINER GetHandle() const { return m_handle; }

protected:
    HCV_CONTAINER m_handle;

private:
    // One hold per object: a copy would release the container twice.
    CDataContainer(const CDataContainer&) = delete;
    CDataContainer& operator=(const CDataContainer&) = delete;
};

// panelutil: the host's panel data store (all stdcall). Ordinals noted beside each function.
//
// A container holds named scalars and named arrays of typed elements. Element objects cross the boundary
// in place in one fixed layout (CV_ELEMENTOBJECT, the layout of bridgeconf's CDataElement); copies of one
// element come back in the plain CV_ELEMENT record. Memory never changes owner across the boundary:
// - what the store hands out (element objects, the value and name pointers of a CV_ELEMENT) belongs to the
//   store and lives until that element is replaced, removed or cleared, or the container is freed; the
//   caller reads it and never frees or keeps it;
// - what the caller passes in (values, names, element objects) stays the caller's: the store copies it
//   during the call and reads none of it afterwards.
// Neither side calls a virtual function of the other's element objects: the store's have no class table.
#pragma once

#include <hostapi/cvtypes.h>

// A container; 0 = none. Handles are never reused, so a released handle stays dead.
DECLARE_HANDLE(HCV_CONTAINER);
// A place in a container's walk; 0 = no further element. Only meaningful for the container it came from.
DECLARE_HANDLE(CV_POSITION);

// Results. Any result other than PANEL_OK means nothing was found or changed.
enum : int {
    PANEL_OK = 0,
    PANEL_BAD_HANDLE = 1,   // not a live container
    PANEL_NOT_FOUND = 2,    // no scalar, array or element of that name and index
    PANEL_BAD_INDEX = 3,    // index below 0 or above the array's declared count
    PANEL_BAD_ARGUMENT = 4, // NULL name, element or out-pointer; a value of an unknown type; a second index
    PANEL_NO_MORE = 5,      // panelFindNextElement: no further element of that name
    PANEL_NO_MEMORY = 6,
};

// Element type: what an element's value pointer points to.
enum : int {
    CVT_NONE = 0,      // no value
    CVT_UINT16 = 1,    // 2-byte unsigned integer
    CVT_UINT32 = 2,    // 4-byte unsigned integer
    CVT_DOUBLE = 3,    // 8-byte floating-point number
    CVT_STRPTR = 4,    // NUL-ended text
    CVT_TIME = 5,      // 4-byte seconds since 1 January 1970, 00:00 UTC
    CVT_OCTPTR = 6,    // u16 length, then that many bytes; a length of 0 is stored as no value
    CVT_POINTER = 7,   // a 4-byte pointer value
    CVT_ARRAYNAME = 8, // two 4-byte integers
};

// Change state: what the operator did to an element since the last push.
enum : int {
    CVC_UNMODIFIED = 0,
    CVC_NEW = 1,
    CVC_DELETED = 2,
    CVC_CHANGED = 3,
};

// Access right.
enum : int {
    CVA_RW = 0,
    CVA_RO = 1,
    CVA_WO = 2,
};

// Element status.
enum : int {
    CVE_VALID = 0,
    CVE_UNREADABLE = 1,
    CVE_DISABLED = 2,
    CVE_FAILED = 3,
};

// Size of the name buffer of panelGetNextElement: at most 255 characters and the NUL.
enum : int { CV_PANELNAME_SIZE = 256 };

// An element object in place (28 bytes): the layout of bridgeconf's CDataElement, read as plain data.
// `name` is the text pointer that the plug-in's string object consists of; the store reads only the text.
struct CV_ELEMENTOBJECT {
    const void* classTable; // the plug-in's class table in its own objects; NULL in the store's
    uint32_t type;          // CVT_
    void* value;            // value in the type's form, owned by whoever made the object; NULL = none
    const char* name;       // NUL-ended; never NULL in the store's objects
    uint32_t changeState;   // CVC_
    uint32_t access;        // CVA_
    uint32_t status;        // CVE_
};

// A copy of one element (24 bytes) as panelGetElement and panelGetArrayElement fill it: value and name
// point into the store (see the ownership rules above).
struct CV_ELEMENT {
    uint32_t type;
    void* value;
    char* name;
    uint32_t changeState;
    uint32_t access;
    uint32_t status;
};

static_assert(sizeof(CV_ELEMENTOBJECT) == 28);
static_assert(offsetof(CV_ELEMENTOBJECT, classTable) == 0);
static_assert(offsetof(CV_ELEMENTOBJECT, type) == 4);
static_assert(offsetof(CV_ELEMENTOBJECT, value) == 8);
static_assert(offsetof(CV_ELEMENTOBJECT, name) == 12);
static_assert(offsetof(CV_ELEMENTOBJECT, changeState) == 16);
static_assert(offsetof(CV_ELEMENTOBJECT, access) == 20);
static_assert(offsetof(CV_ELEMENTOBJECT, status) == 24);
static_assert(sizeof(CV_ELEMENT) == 24);
static_assert(offsetof(CV_ELEMENT, type) == 0);
static_assert(offsetof(CV_ELEMENT, value) == 4);
static_assert(offsetof(CV_ELEMENT, name) == 8);
static_assert(offsetof(CV_ELEMENT, changeState) == 12);
static_assert(offsetof(CV_ELEMENT, access) == 16);
static_assert(offsetof(CV_ELEMENT, status) == 20);
static_assert(sizeof(HCV_CONTAINER) == 4 && sizeof(CV_POSITION) == 4);

extern "C" {

// Containers. panelCreate's caller is the first holder; each panelAttach adds one; the container is freed
// when the last holder calls panelRelease, in whichever order they do. panelRelease of 0 does nothing.
CV_HOSTAPI HCV_CONTAINER CV_STDCALL panelCreate(void);                            // #1: 0 when out of memory
CV_HOSTAPI int CV_STDCALL panelRelease(HCV_CONTAINER container);                  // #2
CV_HOSTAPI int CV_STDCALL panelAttach(HCV_CONTAINER container);                   // #3: PANEL_OK for a live one

// Scalars: one element per name, kept in the order they were first stored. The element's own name is
// the scalar's name. A stored scalar of the same name is replaced in place.
CV_HOSTAPI int CV_STDCALL panelSetValue(HCV_CONTAINER container, const char* name, int type, const void* value,
                                        int changeState, int access, int status); // #5
CV_HOSTAPI int CV_STDCALL panelRemove(HCV_CONTAINER container, const char* name); // #10

// Arrays: elements of one name by index from 0, kept in the order the arrays were first defined. count
// >= 0 accepts indices 0 to count (one more than count); -1 is an open list. count2 must be 0 (arrays
// have one index). Defining an existing array empties it and keeps its place.
CV_HOSTAPI int CV_STDCALL panelDefineArray(HCV_CONTAINER container, const char* name, int count, int count2); // #6
// The element's own name is the array's name.
CV_HOSTAPI int CV_STDCALL panelSetArrayValue(HCV_CONTAINER container, const char* name, int type,
                                             const void* value, int changeState, int access, int status,
                                             int index); // #8
CV_HOSTAPI int CV_STDCALL panelRemoveArrayElement(HCV_CONTAINER container, const char* name, int index); // #11
CV_HOSTAPI int CV_STDCALL panelSetArrayState(HCV_CONTAINER container, const char* name, int changeState,
                                             int index); // #15
// Copies type, value, own name, change state, access and status of `element` (which need not be the
// store's) into element `index`, replacing one that is there. panelPutArrayElement only replaces:
// PANEL_NOT_FOUND when the index holds no element.
CV_HOSTAPI int CV_STDCALL panelAddArrayElement(HCV_CONTAINER container, const char* name,
                                               const CV_ELEMENTOBJECT* element, int index); // #35
CV_HOSTAPI int CV_STDCALL panelPutArrayElement(HCV_CONTAINER container, const char* name,
                                               const CV_ELEMENTOBJECT* element, int index); // #41

// Every scalar, array and element gone. Positions of the container end.
CV_HOSTAPI int CV_STDCALL panelClear(HCV_CONTAINER container);                    // #13
// Every element's change state becomes CVC_UNMODIFIED; nothing is removed.
CV_HOSTAPI int CV_STDCALL panelEndRefresh(HCV_CONTAINER container);               // #20

// Copies: on PANEL_OK *out is filled with pointers into the store; on any other result it is untouched.
CV_HOSTAPI int CV_STDCALL panelGetElement(HCV_CONTAINER container, const char* name, CV_ELEMENT* out); // #37
CV_HOSTAPI int CV_STDCALL panelGetArrayElement(HCV_CONTAINER container, const char* name, CV_ELEMENT* out,
                                               int index); // #38

// Walks: all scalars in their order, then every array in its order with its elements by ascending index.
// Each walk answers the store's own element object, the scalar's or array's name (not the element's own
// name, which callers may change), the index (-1 for a scalar) and the second index (always -1), and moves
// *pos to the next element, 0 after the last. name, element, index and index2 may be NULL. Removing the
// element just answered leaves *pos valid; a position whose element has gone since ends the walk.
CV_HOSTAPI CV_POSITION CV_STDCALL panelGetFirstPosition(HCV_CONTAINER container); // #33: 0 when empty
// `name` receives at most 255 characters and the NUL (CV_PANELNAME_SIZE bytes). PANEL_NO_MORE when *pos
// is 0 or has ended.
CV_HOSTAPI int CV_STDCALL panelGetNextElement(HCV_CONTAINER container, CV_POSITION* pos, char* name,
                                              CV_ELEMENTOBJECT** element, int* index, int* index2); // #44
// The next element of `name` at or after *pos; *pos then points at the following element of that name,
// 0 when there is none (so the last match answers PANEL_OK with *pos = 0). PANEL_NO_MORE with *pos = 0
// when nothing of that name is at or after *pos.
CV_HOSTAPI int CV_STDCALL panelFindNextElement(HCV_CONTAINER container, CV_POSITION* pos, const char* name,
                                               CV_ELEMENTOBJECT** element, int* index, int* index2); // #60

} // extern "C"

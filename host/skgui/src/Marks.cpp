// Change marks and the view's change list.
//
// The host keeps each view's marks in a zero-ended CV_ITEMREF list, and HCV_UIVIEW +0x28 points at it,
// unless a procedure view points +0x28 at a list of its own; Apply hands whatever +0x28 points at to the
// data block's fnSet. A mark matches a reference with the same item and row whose column is the same, or
// 0 in either (0 stands for the whole item).
//
// guiViewHasChanges: non-zero while the view is modified, or while a list of the view's own at +0x28 holds
// an entry. The view becomes modified by a new mark and by guiSetViewModified(TRUE); it stops being
// modified by guiSetViewModified(FALSE), when its last mark goes, and when an apply succeeds. A failed
// apply leaves it modified, so that Apply can be tried again.
#include <algorithm>

#include <hostapi/cvhelpers.h>

#include "HostView.h"

namespace skgui {
namespace {

constexpr size_t kMaxForeignList = 256; // a view's own list is read at most this far

bool matches(CV_ITEMREF mark, CV_ITEMREF ref) {
    return mark.item == ref.item && mark.row == ref.row &&
           (mark.column == ref.column || mark.column == 0 || ref.column == 0);
}

// Keeps +0x28 on the host's list when the list moves.
template <typename F>
void editMarks(HostView* v, F edit) {
    bool onHostList = v->usesHostList();
    edit(v->marks);
    if (onHostList) v->changeList = v->marks.data();
}

size_t hostMarkCount(const HostView* v) { return v->marks.size() - 1; }

bool foreignListHasEntries(const HostView* v) {
    return !v->usesHostList() && v->changeList && !cvItemRefIsEnd(v->changeList[0]);
}

bool inForeignList(const HostView* v, CV_ITEMREF ref) {
    if (v->usesHostList() || !v->changeList) return false;
    for (size_t i = 0; i < kMaxForeignList && !cvItemRefIsEnd(v->changeList[i]); ++i) {
        if (matches(v->changeList[i], ref)) return true;
    }
    return false;
}

} // namespace

void markModified(HostView* v, bool on) { v->modified = on; }

} // namespace skgui

using namespace skgui;

extern "C" {

CV_HOSTAPI void CV_STDCALL guiMarkItem(HCV_UIVIEW view, CV_ITEMREF ref) {
    if (!isLiveView(view) || cvItemRefIsEnd(ref)) return;
    HostView* v = hostView(view);
    bool present = std::any_of(v->marks.begin(), v->marks.end() - 1,
                               [ref](CV_ITEMREF m) { return m == ref; });
    if (!present) {
        editMarks(v, [ref](std::vector<CV_ITEMREF>& marks) { marks.insert(marks.end() - 1, ref); });
    }
    v->modified = true;
}

CV_HOSTAPI BOOL CV_STDCALL guiIsItemMarked(HCV_UIVIEW view, CV_ITEMREF ref) {
    if (!isLiveView(view) || cvItemRefIsEnd(ref)) return FALSE;
    HostView* v = hostView(view);
    bool marked = std::any_of(v->marks.begin(), v->marks.end() - 1,
                              [ref](CV_ITEMREF m) { return matches(m, ref); });
    return marked || inForeignList(v, ref);
}

CV_HOSTAPI BOOL CV_STDCALL guiIsAnyItemMarked(HCV_UIVIEW view) {
    if (!isLiveView(view)) return FALSE;
    HostView* v = hostView(view);
    return hostMarkCount(v) > 0 || foreignListHasEntries(v);
}

CV_HOSTAPI void CV_STDCALL guiUnmarkItem(HCV_UIVIEW view, CV_ITEMREF ref) {
    if (!isLiveView(view) || cvItemRefIsEnd(ref)) return;
    HostView* v = hostView(view);
    editMarks(v, [ref](std::vector<CV_ITEMREF>& marks) {
        marks.erase(std::remove_if(marks.begin(), marks.end() - 1, [ref](CV_ITEMREF m) { return matches(m, ref); }),
                    marks.end() - 1);
    });
    if (hostMarkCount(v) == 0) v->modified = false;
}

CV_HOSTAPI void CV_STDCALL guiUnmarkAllItems(HCV_UIVIEW view) {
    if (!isLiveView(view)) return;
    HostView* v = hostView(view);
    editMarks(v, [](std::vector<CV_ITEMREF>& marks) { marks.assign(1, CV_ITEMREF{}); });
    v->modified = false;
}

CV_HOSTAPI BOOL CV_STDCALL guiViewHasChanges(HCV_UIVIEW view) {
    if (!isLiveView(view)) return FALSE;
    HostView* v = hostView(view);
    return v->modified || foreignListHasEntries(v);
}

CV_HOSTAPI void CV_STDCALL guiSetViewModified(HCV_UIVIEW view, BOOL modified) {
    if (!isLiveView(view)) return;
    hostView(view)->modified = modified != FALSE;
}

} // extern "C"

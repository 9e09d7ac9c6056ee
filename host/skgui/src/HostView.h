// The host's view record: the fields the plug-ins read (HCV_UIVIEW__) first, the host's own after them.
#pragma once

#include <string>
#include <vector>

#include <hostapi/cvhelpers.h>
#include <hostapi/cvpanel.h>
#include <hostapi/cvtypes.h>
#include <hostapi/skgui.h>
#include <skgui/host.h>

namespace skgui {

// The colour record a view's +0x38 points to; the procedure views colour their controls from it.
struct ColourRecord {
    uint8_t reserved00[0x64];
    HBRUSH background;        // +0x64
    uint8_t reserved68[0x8C - 0x68];
    uint32_t colourIndex;     // +0x8C: which of `colours` is the background
    uint8_t reserved90[0xBC - 0x90];
    const COLORREF* colours;  // +0xBC
};
static_assert(offsetof(ColourRecord, background) == 0x64);
static_assert(offsetof(ColourRecord, colourIndex) == 0x8C);
static_assert(offsetof(ColourRecord, colours) == 0xBC);

struct HostView;

// The fifth argument of a procedure view's CV_VIEWPROC calls.
struct HostViewInstance {
    CV_VIEWINST pub;
    HostView* view;
};
static_assert(offsetof(HostViewInstance, pub) == 0);

enum class ViewState {
    Opening, // descriptor, data and window being made
    Open,
    WindowGone, // the window is destroyed; fnFree and the frees follow once no host frame uses the view
    Freed,
};

struct HostView : HCV_UIVIEW__ {
    Plugin* plugin = nullptr;
    uint32_t viewId = 0;
    int slot = 0;
    int port = 0;
    const CV_VIEWDESC* desc = nullptr;
    HostViewInstance instance{};
    ViewState state = ViewState::Opening;
    HWND window = nullptr;   // the view's dialog (also at +0x0C once it exists)
    bool dataReady = false;  // the block was made and prepared; fnFree is owed
    int busy = 0;            // host frames inside a call for this view

    // Marks: the host's change list; +0x28 points at marks.data() unless the view pointed it elsewhere.
    std::vector<CV_ITEMREF> marks{CV_ITEMREF{}}; // always ends with a zero entry
    bool modified = false;

    // What the last VWM_SETDONE / VWM_ACTIONDONE that reached the default processing said.
    bool setDoneSeen = false;
    uint32_t setStatus = 0;

    bool isProcedureView() const { return desc && desc->viewProc; }
    bool usesHostList() const { return changeList == marks.data(); }
};

inline HostView* hostView(HCV_UIVIEW view) { return static_cast<HostView*>(view); }

// Keeps a view alive while a host frame works on it: the view is torn down when the last guard of a
// view whose window is gone ends.
class ViewGuard {
public:
    explicit ViewGuard(HostView* v);
    ~ViewGuard();
    ViewGuard(const ViewGuard&) = delete;
    ViewGuard& operator=(const ViewGuard&) = delete;

private:
    HostView* view_;
};

// Internal entry points shared by the source files.
bool isLiveView(HCV_UIVIEW view);            // a view the host opened and has not freed
void windowDestroyed(HostView* view);        // WM_NCDESTROY reached the default processing
Plugin* currentPlugin();                     // the plug-in the host is calling into, if any
ColourRecord* hostColours();
bool applyChanges(HostView* view);           // the default Apply; true when it succeeded (or had nothing)
void markModified(HostView* view, bool on);

// Calls into a plug-in; sets currentPlugin() for the duration so numbered guiOpenView calls resolve.
class PluginCall {
public:
    explicit PluginCall(Plugin* p);
    ~PluginCall();
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

private:
    Plugin* saved_;
};

} // namespace skgui

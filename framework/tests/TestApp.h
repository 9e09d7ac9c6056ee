// The application, data object and view of the direct test programs: each hook records what reached it.
#pragma once

#include <string>
#include <vector>

#include <framework/DataMgt.h>
#include <framework/PlugInApp.h>
#include <framework/PlugInView.h>

// Data object that logs its requests in seen and can be told to throw from mgtInit, mgtAction and
// mgtFree; the other overrides ignore throwKind.
class TestMgt : public CDataMgt {
public:
    enum class Throw { None, MemoryException, BadAlloc, UserException, RuntimeError, Integer };

    explicit TestMgt(int viewId);
    ~TestMgt() override;

    int mgtInit() override;
    int mgtRefresh() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    int mgtFree() override;
    int mgtExtra(int a, int b) override;

    // One entry per completed request, each ending in a space, for example "init set:5 action:2 "
    // for an init, a set whose first item is 5 and action code 2.
    std::string seen;
    Throw throwKind = Throw::None;
    // Raised in the constructor and lowered in the destructor, so 0 means that no data object has
    // leaked.
    static int live;
    static int freed;

private:
    void MaybeThrow();
};

// View that counts data changes before passing them to the base class, and answers the set and
// action notices with takeSetDone and takeActionDone whatever the status.
class TestView : public CPlugInView {
public:
    TestView(HCV_UIVIEW view, CHostParentWnd* parent, int templateId);
    ~TestView() override;

    int GetTemplateId() override { return m_templateId; }
    void OnDataChanged() override;
    BOOL OnSetDone(uint32_t status) override;
    BOOL OnActionDone(uint32_t status) override;

    using CPlugInView::m_actionStatus;
    using CPlugInView::m_setStatus;

    int dataChanged = 0;
    BOOL takeSetDone = FALSE;
    BOOL takeActionDone = FALSE;
    static int live;

protected:
    afx_msg LRESULT OnMappedMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_templateId;
};

// Application whose overrides append to hooks or store their arguments, then return what the
// public fields below say. Set those fields before the call under test; ResetForTest puts the
// defaults back.
class TestApp : public CPlugInApp {
public:
    static constexpr int kViewId = 100;       // has a data object and a view on template kTemplateId
    static constexpr int kBadTemplateView = 101; // a view object whose template does not exist
    static constexpr int kTemplateId = 300;
    static constexpr UINT kMappedMessage = WM_APP + 5; // only the view's message map takes it

    static TestApp& Get();
    void ResetForTest();

    BOOL InitPlugIn() override;
    void ExitPlugIn() override;
    BOOL InitLibraries() override;
    void FreeLibraries() override;
    CPlugInView* CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) override;
    int OnDllMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnMenuCommand(WPARAM wParam, LPARAM lParam) override;
    const CV_VIEWDESC* GetViewDesc(int viewId) override;
    int OnDataBlockQuery(CV_DATABLOCK* block, LPARAM lParam) override;
    CDataMgt* CreateDataObject(int viewId) override;
    BOOL OnIdle(LONG count) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Hook names in call order, each followed by a space, so one string comparison checks both
    // which hooks ran and their order.
    std::string hooks;
    BOOL initPlugInResult = TRUE;
    BOOL initLibrariesResult = TRUE;
    bool throwInInitPlugIn = false;
    bool throwInDllMessage = false;
    bool describeNothing = false;
    bool makeNoView = false;
    int blockQueries = 0;
    int blockQueryResult = 0;
    int idleRounds = 1;
    std::vector<LONG> idleCounts;
    BOOL preTranslateResult = FALSE;
    // Holds the caller's pointer, not a copy of the message, so compare it but don't read through
    // it once the caller's MSG is gone.
    MSG* preTranslated = nullptr;
    // Not an owning pointer, and not cleared when the view is destroyed; use it only while the
    // view is known to exist.
    TestView* lastView = nullptr;
    CHostParentWnd* lastParent = nullptr;
};

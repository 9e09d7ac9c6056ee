// The test folder's own object plug-in: one application class, one view (view 100, "System", on
// template 300) and one data object that reads the system group and the interface table.
#pragma once

#include <framework/DataMgt.h>
#include <framework/PlugInApp.h>
#include <framework/PlugInView.h>

enum : int {
    IDD_SYSTEM = 300,
    IDC_SYSNAME = 1100,  // shows sysName (display field)
    IDC_SYSDESCR = 1101, // shows sysDescr (display field)
    IDC_NEWNAME = 1102,  // the operator's new sysName
    IDC_IDENTITY = 1103, // group box with a help context of its own
};

enum : int { kSystemViewId = 100 };

enum : uint8_t { ITEM_SYSNAME = 1, ITEM_UPTIME = 2, ITEM_SYSDESCR = 3, ITEM_IFTABLE = 10, ITEM_IFINDEX = 11, ITEM_IFDESCR = 12 };

// The current record of the view, as the group tables and the display fields address it.
struct SysRecord {
    char sysName[64];  // 0
    int32_t upTime;    // 64
    char sysDescr[64]; // 68
};

struct IfRow {
    int32_t ifIndex; // 0
    char ifDescr[28]; // 4
};

class sysMgt : public CDataMgt {
public:
    explicit sysMgt(int viewId);
    ~sysMgt() override;

    int mgtInit() override;
    int mgtSet(CV_ITEMREF* changes) override;
    int mgtAction(int code) override;
    int mgtFree() override;

    SysRecord* Record() { return &m_record; }

private:
    int OnInfo(CV_RESPONSE* response, int value);
    int OnRows(CV_RESPONSE* response, int value);

    SysRecord m_record;
    IfRow m_rows[8];
};

class sysView : public CPlugInView {
public:
    sysView(HCV_UIVIEW view, CHostParentWnd* parent);

    int GetTemplateId() override { return IDD_SYSTEM; }
    BOOL OnSetDone(uint32_t status) override;

protected:
    afx_msg void OnNewNameChange();
    DECLARE_MESSAGE_MAP()
};

class testPluginApp : public CPlugInApp {
public:
    BOOL InitLibraries() override;
    void FreeLibraries() override;
    CPlugInView* CreateViewObject(HCV_UIVIEW view, int viewId, CHostParentWnd* parent) override;
    const CV_VIEWDESC* GetViewDesc(int viewId) override;
    CDataMgt* CreateDataObject(int viewId) override;
};

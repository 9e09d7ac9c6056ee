// switchPortInfoView: the Switch Port Information view (view 202), a read-only window about one port of
// a DErovaza bridge: the module's identification, the agent's management address, the port's type, MAC
// address and spanning-tree state, and a list of counters and times, all from the store the data
// manager fills. SONET ports get a "Sonet Info" button that opens the host's "SONET" view.
#pragma once

#include <framework/PlugInView.h>

#include "DataContainer.h"
#include "resource.h"

class switchPortInfoView : public CPlugInView {
public:
    // The logo and the hold on the container are taken here and given back by the destructor.
    switchPortInfoView(HCV_UIVIEW view, CHostParentWnd* parent);
    ~switchPortInfoView() override;

    int GetTemplateId() override { return IDD_SWITCHPORTINFO; }
    void OnDataChanged() override;

    void ShowStatics();
    void FillStatisticsList();
    // Octets as two-digit lower-case hexadecimal joined by "-".
    static CString FormatOctets(const BYTE* octets, int length);
    // A value of the statistics list in one of its formats (1 to 6); "??" for any other format.
    static CString FormatValue(const CDataElement& element, int format);

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSonetInfo();
    DECLARE_MESSAGE_MAP()

private:
    CRect ClientRectOf(int id) const;

    CDataContainer m_store;
    DWORD m_ifType; // as last shown; 0 when not available
    HBITMAP m_logo; // bitmap 164, NULL when it could not be loaded
    HICON m_icon;   // the class library's shared icon: not destroyed here
    CRect m_initWindowRect;
    CRect m_initClientRect;
    CRect m_listRect; // only widths and heights are used
    int m_buttonOffset; // client height at initialisation minus the top of the Refresh button
    BOOL m_initialized;
};

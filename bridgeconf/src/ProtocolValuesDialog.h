// The Protocol Values picker, a modal dialog that offers the rows of one protocol description table,
// and comboItemHolder, the record with which the Protocol Filters view tracks its drop-down entries.
#pragma once

#include <afxwin.h>

#include <hostapi/ptgrid.h>

#include "resource.h"

class protocolValuesDialog : public CDialog {
public:
    explicit protocolValuesDialog(CWnd* parent = NULL);

    // Set by the caller before DoModal; m_value is read back afterwards.
    CString m_value;
    const char* const* m_table;
    int m_rowCount;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelChange();
    afx_msg void OnSelCancel();
    DECLARE_MESSAGE_MAP()

    CListBox m_list;
};

// One drop-down entry and its text. The holder frees nothing: whoever keeps the list frees both first.
class comboItemHolder : public CObject {
public:
    comboItemHolder() : m_item(NULL), m_text(NULL) {}
    comboItemHolder(PT_LISTITEM* item, char* text) : m_item(item), m_text(text) {}

    PT_LISTITEM* m_item;
    char* m_text;
};

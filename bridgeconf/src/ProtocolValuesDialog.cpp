#include "ProtocolValuesDialog.h"

#include <strings.h>

protocolValuesDialog::protocolValuesDialog(CWnd* parent)
    : CDialog(IDD_PROTOCOLVALUES, parent), m_table(NULL), m_rowCount(0) {}

void protocolValuesDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROTOCOLLIST, m_list);
    DDX_Text(pDX, IDC_PROTOCOLVALUE, m_value);
}

BEGIN_MESSAGE_MAP(protocolValuesDialog, CDialog)
ON_LBN_SELCHANGE(IDC_PROTOCOLLIST, OnSelChange)
ON_LBN_SELCANCEL(IDC_PROTOCOLLIST, OnSelCancel)
END_MESSAGE_MAP()

BOOL protocolValuesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int r = 0; m_table && r < m_rowCount; ++r) m_list.AddString(m_table[r]);
    m_list.SetCurSel(0);
    if (!m_value.IsEmpty()) {
        // The first row that begins with the value, row 0 tried last; no row when none does.
        int found = -1;
        const int length = m_value.GetLength();
        for (int i = 1; i <= m_rowCount && found < 0; ++i) {
            int r = i % m_rowCount;
            if (strncasecmp(m_table[r], m_value, size_t(length)) == 0) found = r;
        }
        m_list.SetCurSel(found);
    }
    return TRUE;
}

// A choice in the list becomes the value at once.
void protocolValuesDialog::OnSelChange() {
    int r = m_list.GetCurSel();
    if (r < 0 || r >= m_rowCount) return;
    m_value = m_table[r];
    SetDlgItemText(IDC_PROTOCOLVALUE, m_value);
}

void protocolValuesDialog::OnSelCancel() {
    for (int r = 0; r < m_rowCount; ++r)
        if (m_value.CompareNoCase(m_table[r]) == 0) {
            m_list.SetCurSel(r);
            return;
        }
}

void protocolValuesDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

// The edit's text is not read back.
void protocolValuesDialog::OnCancel() { EndDialog(IDCANCEL); }

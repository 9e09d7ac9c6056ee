// CFilterView: what the Address Filters and Protocol Filters views share. Both show a bridge's
// identification above port grids, the same toolbar (add, delete, copy, undo, save) and button row, and
// the same store container the data manager pushed; both check an edit where it ends and report what
// failed after a push. The grids, their rows and what Apply writes are each view's own.
#pragma once

#include <afxcmn.h>

#include <framework/PlugInView.h>
#include <hostapi/ptgrid.h>
#include <ptgrid/helpers.h>

#include <string>

#include "DataContainer.h"
#include "resource.h"

// Bit k of a port mask, most significant bit of octet 0 first; bits past the mask are clear.
BOOL MaskBit(const CDataElement& mask, int bit);

class CFilterView : public CPlugInView {
public:
    // The fonts and the icon go with the members; the derived view attaches the store.
    CFilterView(HCV_UIVIEW view, CHostParentWnd* parent);

protected:
    // OK applies only from the OK button itself; from anywhere else (an open cell editor) it first
    // takes the focus there, which ends the edit, and a second OK applies.
    void OnOK() override;

    afx_msg void OnUndoChanges();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // OnInitDialog's shared part: the client, identification and button-row places.
    void CaptureLayout();
    // The port count the data manager pushed before the window was made, 0 without one.
    void ReadPortCount();
    void CreateToolBar();
    // Module sub-type 200 numbers its ports from 13 on in a second run, so those titles take two lines.
    BOOL TwoLineTitles();
    static CString PortTitle(int j, BOOL twoLines);
    // The identification box; the two count names are the view's table's, slot NULL without a record.
    void ShowIdentification(const char* maxEntriesName, const char* currentEntriesName, const DWORD* slot);
    // Every "error%d" text, each removed once shown, so it is reported once.
    void ReportErrorTexts();
    // The operation a failed element's change state names (IDS_OPADD, IDS_OPDELETE, IDS_OPMODIFY).
    static UINT OperationTextId(int changeState);
    // An edit that ends while the view closes, or towards Cancel or Delete, is taken as it stands:
    // TRUE then, with Add enabled again.
    BOOL EndEditTakenAsIs();
    // OnSize's shared part: FALSE when the default sizing was done (too small, minimised, before the
    // window was set up); else the button row moved and the growth in dx and dy (dy held at half the
    // growing grid's height).
    BOOL MoveButtonRow(UINT nType, int cx, int cy, int growingGridHeight, int* dx, int* dy);
    // A group box resized in place; height -1 keeps its present height.
    void ResizeBox(int id, int width, int height);
    // Save: the confirmation for unapplied edits, the file dialog (FALSE: nothing to write), the write.
    BOOL ConfirmSaveUnapplied(BOOL unapplied);
    BOOL AskListPath(const char* fileName, CString* path);
    void WriteListOrReport(const CString& path, const std::string& text);
    // The agent address of the container, if it has one (4 octets).
    BOOL ReadAgentAddress(BYTE address[4]);
    // The validation messages use the view's own window and caption, and only while the operator works
    // in the view: an edit that ends because the focus left it is refused without a word.
    void RejectEdit(UINT messageId);
    BOOL FocusInView() const;
    void EnableApply(BOOL enable);
    void EnableButton(int command, BOOL enable);
    static CString LoadText(UINT id);
    // A row whose key block (its first int the change status) is copied from key; NULL when out of memory.
    template <class Key> static PT_ROW* NewKeyedRow(int columns, const Key& key) {
        Key* block = static_cast<Key*>(ptAlloc(sizeof(Key)));
        if (!block) return NULL;
        *block = key;
        PT_ROW* row = ptNewRow(columns, block);
        if (!row) ptFree(block);
        return row;
    }

    enum : int { STATUS_UNCHANGED = 0, STATUS_NEW = 1, STATUS_CHANGED = 3 };
    // A row's change status (the key's first int) becomes changed unless it is new.
    static void MarkRowChanged(PT_ROW* row);

    CButton m_okButton;
    CToolBarCtrl m_toolBar;
    int m_portCount;
    int m_lastWalkedIndex;
    CDataContainer m_store;
    CFont m_cellFont;
    CFont m_gridFont;
    HICON m_icon;
    BOOL m_endEditCheck;
    BOOL m_modified;
    BOOL m_initialised;
    CRect m_initClient;
    CRect m_initIdentification;
    int m_okFromBottom;
    int m_okLeft;
    int m_buttonSpacing;
};

/*
 * Lists the window classes the library registers and holds the painting and font code that the
 * controls share. A control's WM_PAINT builds a ControlPaint, draws on its device context and lets
 * the destructor restore the font and end the painting.
 */
#include "Controls.h"

#include <cstdlib>

#include "Button.h"
#include "ComboBox.h"
#include "Dialog.h"
#include "Edit.h"
#include "ListBox.h"
#include "Static.h"
#include "Toolbar.h"

namespace win32impl {

// The dialog class alone asks for extra window bytes, where DefDlgProcA keeps its message result
// and the dialog procedure.
std::vector<SystemClass> SystemClasses()
{
    return {
        {"Button", CS_DBLCLKS | CS_PARENTDC, ButtonProc, 0, 0x0080},
        {"Edit", CS_DBLCLKS | CS_PARENTDC, EditProc, 0, 0x0081},
        {"Static", CS_DBLCLKS | CS_PARENTDC, StaticProc, 0, 0x0082},
        {"ListBox", CS_DBLCLKS | CS_PARENTDC, ListBoxProc, 0, 0x0083},
        {"ComboBox", CS_DBLCLKS | CS_PARENTDC, ComboBoxProc, 0, 0x0085},
        {"#32770", CS_SAVEBITS | CS_DBLCLKS, DefDlgProcA, DLGWINDOWEXTRA, 0x8002},
        {TOOLBARCLASSNAMEA, CS_DBLCLKS, ToolbarProc, 0, 0},
        {TOOLTIPS_CLASSA, CS_DBLCLKS | CS_SAVEBITS, DefWindowProcA, 0, 0},
    };
}

ControlPaint::ControlPaint(HWND hwnd, UINT ctlColorMessage, HFONT font) : m_hwnd(hwnd)
{
    BeginPaint(hwnd, &m_paint);
    GetClientRect(hwnd, &m_client);
    HWND parent = GetParent(hwnd);
    LRESULT brush = parent ? SendMessageA(parent, ctlColorMessage, reinterpret_cast<WPARAM>(m_paint.hdc),
                                          reinterpret_cast<LPARAM>(hwnd))
                           : 0;
    // No parent, or a parent that answers 0, leaves the default brush.
    if (!brush)
        brush = DefWindowProcA(hwnd, ctlColorMessage, reinterpret_cast<WPARAM>(m_paint.hdc),
                               reinterpret_cast<LPARAM>(hwnd));
    FillRect(m_paint.hdc, &m_client, reinterpret_cast<HBRUSH>(brush));
    if (font)
        m_oldFont = SelectObject(m_paint.hdc, font);
}

ControlPaint::~ControlPaint()
{
    // The old font goes back before EndPaint gives up the device context.
    if (m_oldFont)
        SelectObject(m_paint.hdc, m_oldFont);
    EndPaint(m_hwnd, &m_paint);
}

LRESULT SetControlFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam)
{
    font = reinterpret_cast<HFONT>(wParam);
    if (lParam)
        InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// A height of -11 gives 11 + 2 = 13, 16 gives 16, and 0 falls back to 16.
int LineHeight(HFONT font)
{
    LOGFONTA lf{};
    // The system font also stands in when the handle cannot be read.
    if (!font || !GetObjectA(font, sizeof lf, &lf))
        GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    // A negative height is the character height; the line adds the internal leading.
    return lf.lfHeight < 0 ? -lf.lfHeight + 2 : (lf.lfHeight > 0 ? lf.lfHeight : 16);
}

}  // namespace win32impl

// Dialog data exchange and validation, with the class library's standard input-range texts.
#include "afximpl.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>

namespace {

// The standard texts (shown with the exclamation icon).
const char kParseInt[] = "Please enter an integer.";
const char kParseUInt[] = "Please enter a positive integer.";
const char kParseReal[] = "Please enter a number.";
// The limits arrive already formatted as text, so this one format serves signed and unsigned
// ranges alike.
const char kRangeInt[] = "Please enter an integer between %s and %s.";
const char kRangeReal[] = "Please enter a number between %s and %s.";
const char kMaxChars[] = "Please enter no more than %d characters.";

// The message box comes first, so that the focus Fail sets is not taken away again by the box.
// Fail ends in a throw, so the caller's remaining statements, such as storing the value, are
// skipped.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCTSTR lpszText)
{
    AfxMessageBox(lpszText, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

[[noreturn]] void FailRange(CDataExchange* pDX, LPCTSTR lpszFormat, const CString& strMin, const CString& strMax)
{
    CString text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The casts are needed because a variable argument list takes no conversions from the format:
    // %s must be handed a character pointer, not a CString object.
    text.Format(lpszFormat, static_cast<LPCTSTR>(strMin), static_cast<LPCTSTR>(strMax));
#pragma GCC diagnostic pop
    FailWith(pDX, text);
}

// Returns a pointer into the same string. The terminating NUL is not a blank, so the loop cannot
// run past the end; line breaks are not skipped.
const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

// A decimal integer with an optional sign, blanks around it allowed; FALSE for anything else and for a
// number outside [minVal, maxVal] of the type it is read into.
BOOL ParseSigned(LPCTSTR lpszText, long minVal, long maxVal, long& value)
{
    const char* p = SkipBlanks(lpszText);
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    // For text without digits strtol returns 0 and need not report an error, so an empty field
    // would read as 0 without this test.
    if (!isdigit(static_cast<unsigned char>(*digits)))
        return FALSE;
    char* end;
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    long l = strtol(p, &end, 10);
    // The rest after the number must be blank: "12 " passes, while "12x" stops at the x and fails.
    // 3000000000 read for an int fails too, through ERANGE where long has 32 bits and through
    // maxVal where it is wider.
    if (errno == ERANGE || l < minVal || l > maxVal || *SkipBlanks(end) != '\0')
        return FALSE;
    value = l;
    return TRUE;
}

// The same without a minus sign.
BOOL ParseUnsigned(LPCTSTR lpszText, unsigned long maxVal, unsigned long& value)
{
    const char* p = SkipBlanks(lpszText);
    const char* digits = *p == '+' ? p + 1 : p;
    // strtoul accepts a minus sign and wraps the result, turning "-1" into ULONG_MAX. Here the '-'
    // is not a digit, so such text is refused before the conversion.
    if (!isdigit(static_cast<unsigned char>(*digits)))
        return FALSE;
    char* end;
    errno = 0;
    unsigned long ul = strtoul(p, &end, 10);
    if (errno == ERANGE || ul > maxVal || *SkipBlanks(end) != '\0')
        return FALSE;
    value = ul;
    return TRUE;
}

// A decimal floating-point number ("12", "-0.5", "1e3"), blanks around it allowed.
BOOL ParseReal(LPCTSTR lpszText, double& value)
{
    const char* p = SkipBlanks(lpszText);
    const char* q = p;
    // Checks the characters up to the first blank, not their order; a text such as "e5" or "1-2"
    // gets through here and is left to the strtod checks below.
    while (*q != '\0' && *q != ' ' && *q != '\t') {
        // Only the plain decimal form: no hexadecimal, infinity or not-a-number texts.
        if (!isdigit(static_cast<unsigned char>(*q)) && *q != '+' && *q != '-' && *q != '.' && *q != 'e' && *q != 'E')
            return FALSE;
        q++;
    }
    // An empty or all-blank field has nothing to convert.
    if (p == q)
        return FALSE;
    char* end;
    errno = 0;
    double d = strtod(p, &end);
    // "1e999" fails as out of range, "1e" because strtod stops before the e, and "1 2" because
    // text remains after the blank.
    if (end == p || errno == ERANGE || !isfinite(d) || *SkipBlanks(end) != '\0')
        return FALSE;
    value = d;
    return TRUE;
}

CString FormatLong(long l)
{
    CString s;
    s.Format("%ld", l);
    return s;
}

CString FormatULong(unsigned long ul)
{
    CString s;
    s.Format("%lu", ul);
    return s;
}

CString FormatReal(double d)
{
    CString s;
    // Fifteen significant digits keep decimal input readable: 0.1 shows as 0.1, where seventeen
    // digits would show 0.10000000000000001.
    s.Format("%.15g", d);
    return s;
}

// Moves one value in the direction given by m_bSaveAndValidate. PrepareEditCtrl has to come first,
// since it records the control that Fail will focus.
void TextSigned(CDataExchange* pDX, int nIDC, long minVal, long maxVal, long& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long l;
        // Malformed text and a number outside the type's range both give FALSE, so both show the
        // same message. FailWith throws, which leaves value as it was.
        if (!ParseSigned(AfxGetWindowText(hWndCtrl), minVal, maxVal, l))
            FailWith(pDX, kParseInt);
        value = l;
    } else {
        AfxSetWindowText(hWndCtrl, FormatLong(value));
    }
}

void TextUnsigned(CDataExchange* pDX, int nIDC, unsigned long maxVal, unsigned long& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long ul;
        // As in TextSigned, value is assigned after a successful parse and is untouched when the
        // message is shown.
        if (!ParseUnsigned(AfxGetWindowText(hWndCtrl), maxVal, ul))
            FailWith(pDX, kParseUInt);
        value = ul;
    } else {
        AfxSetWindowText(hWndCtrl, FormatULong(value));
    }
}

} // namespace

// ---- The exchange ----

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL), m_bEditLastControl(FALSE)
{
}

// Each exchange routine looks its control up through here, so that a later failure can be tied to
// it. An ID the dialog doesn't have raises an exception and leaves the previously recorded control
// in place.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Does not return: it throws a CUserException, which unwinds the exchange in progress and carries
// no message text of its own. Focus moves when reading the controls, if one has been prepared; for
// an edit, the range 0 to -1 selects all its text, so that typing replaces it.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---- DDX ----

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != NULL)
        return; // bound at an earlier exchange
    // This is reached on the first exchange alone. Later ones return above without touching the
    // recorded last control.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    // The value travels through a long so that int and long share one routine. INT_MIN and INT_MAX
    // bound the parse, so the cast back loses nothing, and a failed parse throws before value is
    // assigned.
    long l = value;
    TextSigned(pDX, nIDC, INT_MIN, INT_MAX, l);
    value = static_cast<int>(l);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, LONG_MIN, LONG_MAX, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    // The UINT_MAX limit plays the same part for the cast back from unsigned long.
    unsigned long ul = value;
    TextUnsigned(pDX, nIDC, UINT_MAX, ul);
    value = static_cast<UINT>(ul);
}

// Binding a DWORD directly to the unsigned long reference works because the two are the same type
// here; a differently sized DWORD would need a temporary, as UINT has.
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { TextUnsigned(pDX, nIDC, ULONG_MAX, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d;
        if (!ParseReal(AfxGetWindowText(hWndCtrl), d))
            FailWith(pDX, kParseReal);
        value = d;
    } else {
        AfxSetWindowText(hWndCtrl, FormatReal(value));
    }
}

// Any text is accepted, so reading cannot fail on content; a length limit is the job of
// DDV_MaxChars.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = AfxGetWindowText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

// ---- DDV: checks of the value just exchanged; only when reading the controls ----

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both limits are allowed values. Call this straight after the DDX call for the same control,
    // because a failure focuses whichever control was prepared last. By then the variable already
    // holds the rejected value.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kRangeInt, FormatLong(minVal), FormatLong(maxVal));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kRangeInt, FormatLong(minVal), FormatLong(maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    // FormatULong keeps limits above INT_MAX from being shown as negative numbers.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kRangeInt, FormatULong(minVal), FormatULong(maxVal));
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kRangeInt, FormatULong(minVal), FormatULong(maxVal));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kRangeReal, FormatReal(minVal), FormatReal(maxVal));
}

// Works in both directions, unlike the range checks, and relies on the preceding DDX_Text having
// recorded its edit control.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // Loading: the edit itself refuses longer input from now on.
        if (pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl)
            ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
        return;
    }
    // A length equal to the limit passes: with nChars 5, "hello" is accepted and "hello!" is
    // refused.
    if (value.GetLength() > nChars) {
        CString text;
        text.Format(kMaxChars, nChars);
        FailWith(pDX, text);
    }
}

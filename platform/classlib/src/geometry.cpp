// Rectangle arithmetic.
#include <afxwin.h>

// Computes with rectangles edge by edge: ordering swapped edges, intersecting and uniting. The
// latter two don't reorder their inputs, so swapped edges should be normalized first.
void CRect::NormalizeRect()
{
    if (left > right) {
        LONG t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        LONG t = top;
        top = bottom;
        bottom = t;
    }
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    LONG l = lpRect1->left > lpRect2->left ? lpRect1->left : lpRect2->left;
    LONG t = lpRect1->top > lpRect2->top ? lpRect1->top : lpRect2->top;
    LONG r = lpRect1->right < lpRect2->right ? lpRect1->right : lpRect2->right;
    LONG b = lpRect1->bottom < lpRect2->bottom ? lpRect1->bottom : lpRect2->bottom;
    // Rectangles that merely touch don't intersect: 0 to 10 and 10 to 20 give l = r = 10. Working
    // in locals lets the result be one of the inputs.
    if (l >= r || t >= b) {
        SetRectEmpty();
        return FALSE;
    }
    SetRect(l, t, r, b);
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2)
{
    // An empty rectangle adds nothing to the union.
    CRect r1(lpRect1), r2(lpRect2);
    // The copies r1 and r2 allow *this to be an input. Without the empty cases, an empty rectangle
    // at 0,0 would stretch the union to the origin.
    if (r1.IsRectEmpty()) {
        *this = r2;
    } else if (r2.IsRectEmpty()) {
        *this = r1;
    } else {
        SetRect(r1.left < r2.left ? r1.left : r2.left, r1.top < r2.top ? r1.top : r2.top,
                r1.right > r2.right ? r1.right : r2.right, r1.bottom > r2.bottom ? r1.bottom : r2.bottom);
    }
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

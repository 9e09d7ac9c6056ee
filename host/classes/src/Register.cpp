/*
 * Registers and removes the host window classes; a class that already exists counts as registered,
 * so registration can be repeated.
 */
#include <hostclasses/hostclasses.h>

#include "Classes.h"

namespace hostclasses {

bool registerOnce(const WNDCLASSA& wc) {
    if (RegisterClassA(&wc)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool registerHostClasses(HINSTANCE instance) {
    bool ok = registerPictButton(instance);
    // With the call left of &&, an earlier failure does not keep later classes from being
    // registered.
    ok = registerGrayEdits(instance) && ok;
    ok = registerDlgContainer(instance) && ok;
    ok = registerDlgScroll(instance) && ok;
    return ok;
}

void unregisterHostClasses(HINSTANCE instance) {
    for (const char* name : {kPictButton, kGrayEdit, kGrayEdit1, kGrayEdit2, kDlgContainer, kDlgScroll}) {
        UnregisterClassA(name, instance);
    }
}

} // namespace hostclasses

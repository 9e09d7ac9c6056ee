// Temporary until the implementation lands: only the headers are ready.
#include <windows.h>
#include <win32_rc.h>
#include <win32_test.h>

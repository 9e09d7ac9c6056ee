// Stand-in Win32 KERNEL: libraries over dlopen, module handles, resources, errors, strings.
#pragma once

#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

typedef BOOL(WINAPI* PDLL_ENTRY)(HINSTANCE instance, DWORD reason, LPVOID reserved);

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L
#define ERROR_NOT_CHILD_WINDOW 1442L
#define ERROR_INVALID_GW_COMMAND 1443L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_DLL_INIT_FAILED 1114L

#define CP_ACP 0

// Loading a library by a bare file name ("widgetkit.dll") looks only in the folder of the module that
// calls LoadLibrary, never in the current folder or a search path; ".dll" stands for the ".so" the build
// makes. The calling module is found from the return address (win32_module.h has the explicit form).
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
BOOL WINAPI FreeLibrary(HMODULE module);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD bufferSize);

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferSize, LPSTR buffer);

DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);

int WINAPI MulDiv(int number, int numerator, int denominator);
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int textSize,
                               LPCSTR defaultChar, LPBOOL usedDefault);

int WINAPI lstrlenA(LPCSTR text);
LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src);
LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int dstSize);
int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);

#define ZeroMemory(p, n) memset((p), 0, (n))
#define CopyMemory(d, s, n) memcpy((d), (s), (n))
#define FillMemory(p, n, v) memset((p), (v), (n))

#ifdef __cplusplus
}  // extern "C"

// LoadLibrary must see its true caller, so the plain name is a macro, not a forwarding function.
#define LoadLibrary LoadLibraryA
inline HMODULE GetModuleHandle(LPCSTR moduleName) { return GetModuleHandleA(moduleName); }
inline DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size)
{
    return GetModuleFileNameA(module, buffer, size);
}
inline HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type) { return FindResourceA(module, name, type); }
inline DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) { return GetCurrentDirectoryA(size, buffer); }
inline int lstrlen(LPCSTR text) { return lstrlenA(text); }
inline LPSTR lstrcpy(LPSTR dst, LPCSTR src) { return lstrcpyA(dst, src); }
inline LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size) { return lstrcpynA(dst, src, size); }
inline int lstrcmp(LPCSTR a, LPCSTR b) { return lstrcmpA(a, b); }
inline int lstrcmpi(LPCSTR a, LPCSTR b) { return lstrcmpiA(a, b); }
#endif

// Modules (the program and its shared libraries) and the resource tables they registered.
#pragma once

#include <string>

#include <windows.h>

namespace win32impl {

enum class ImageKind { Bitmap, Icon, Cursor };

HINSTANCE ProgramModule();
// A NULL instance stands for the program, as FindResource takes it.
const win32::DialogTemplate* FindDialogTemplate(HINSTANCE module, LPCSTR name);
const win32::StringEntry* FindString(HINSTANCE module, UINT id);
const win32::ImageResource* FindImage(HINSTANCE module, LPCSTR name, ImageKind kind);
// "#126" for an id, the name in upper case otherwise.
std::string ResourceKey(LPCSTR name);
std::string ResourceKey(const win32::ResName& name);

}  // namespace win32impl

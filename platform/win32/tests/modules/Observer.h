// What the test modules' entry points were called with, kept in a library of its own so that it outlives
// the modules.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

struct EntryCall {
    std::string module;
    DWORD reason;
    HINSTANCE instance;
};

std::vector<EntryCall>& EntryCalls();
